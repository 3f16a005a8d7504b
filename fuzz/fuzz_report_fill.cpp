// Report templates sit beside the program, and the texts put into them can
// come from a setting file: any template and any value must fill without a
// crash, and a value never becomes markup.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "output/report_fill.h"

using namespace quillmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  // The template, a NUL, then the text given to every value.
  const std::size_t split = input.find('\0');
  const std::string_view templateText = input.substr(0, split);
  const std::string value(split == std::string_view::npos ? std::string_view() : input.substr(split + 1));

  const std::string escaped = output::HtmlEscape(value);
  if (escaped.find_first_of("<>\"'") != std::string::npos) std::abort();

  const std::string joined = output::JoinTemplateLines(templateText);
  output::ReportHeading heading;
  heading.windowTitle = value;
  heading.location = value;
  heading.zoneCode = value;
  astro::SolunarDay day;
  day.MoonRiseTxt = value;
  day.SunRiseTxt = value;
  day.MoonDescTxt = value;
  output::SolunarEffectTexts effect;
  effect.TidalRangeDescription = value;
  effect.MajorTime1 = value;
  effect.MinorTime2 = value;
  effect.tides[0] = {value, value, value};
  (void)output::PeriodStartText(value);
  (void)output::PeriodEndText(value);

  const std::string page = output::FillInformationReport(joined, heading, day);
  const auto solunar = output::FillSolunarReport(joined, heading, day, effect);
  // Without a placeholder mark there is nothing to replace.
  if (joined.find('#') == std::string::npos) {
    if (page != joined) std::abort();
    if (solunar && *solunar != joined) std::abort();
  }
  return 0;
}
