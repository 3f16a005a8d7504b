#include "cli/report_command.h"

#include <ostream>

#include "astro/solunar_effect.h"
#include "cli/day_report.h"
#include "settings/place.h"

namespace quillmoor::cli {

output::SolunarEffectTexts EffectTexts(const DayReport& r) {
  output::SolunarEffectTexts texts;
  // A description no rule knows leaves the range empty, as in a window
  // that never rated one: the report then fails.
  if (const auto range = astro::TidalRangeOf(r.day.MoonDescTxt, r.moonAge)) {
    texts.TidalRangeDescription = range->description;
  }
  texts.MajorTime1 = r.periods.MajorText1;
  texts.MajorTime2 = r.periods.MajorText2;
  texts.MinorTime1 = r.periods.MinorText1;
  texts.MinorTime2 = r.periods.MinorText2;
  texts.MajorPeriod = astro::PeriodLengthText(r.periodSettings.MajorPeriodSteps);
  texts.MinorPeriod = astro::PeriodLengthText(r.periodSettings.MinorPeriodSteps);
  texts.ActivitySliderDisplay = astro::ActivityShiftText(r.periodSettings.ActivityShiftSteps);
  // No tide program runs from the command line: every row is empty and
  // reads N.A. in the page.
  for (output::ReportTideRow& row : texts.tides) {
    row = {" ", " ", " "};
  }
  return texts;
}

int RunReport(const ReportRequest& request, const settings::SettingsStore& store,
              output::ReportFiles& files, std::ostream& out, std::ostream& err) {
  DayReporter reporter(store);
  const DayReport r = reporter.compute(request.year, request.month, request.day, request.time);
  if (!r.errorText.empty()) {
    err << "quillmoor-cli: " << r.errorText << '\n';
    return 1;
  }
  std::string windowTitle = "Quillmoor - ";
  windowTitle.append(store.read(settings::keys::kCategoryType));
  const output::ReportHeading heading =
      output::MakeReportHeading(request.year, request.month, request.day, windowTitle,
                                settings::ReadLocation(store), settings::ReadTimeZone(store));
  const astro::SolunarDay& day = r.day;
  std::optional<std::string> page;
  if (!request.effect) {
    page = output::MakeReport(files, output::kInformationTemplateName, request.folder,
                              output::kInformationPageName, day.CurrentPhase,
                              [&](std::string_view joined) -> std::optional<std::string> {
                                return output::FillInformationReport(joined, heading, day);
                              });
  }
  if (request.effect) {
    const output::SolunarEffectTexts effect = EffectTexts(r);
    page = output::MakeReport(files, output::kSolunarTemplateName, request.folder,
                              output::kSolunarPageName, day.CurrentPhase,
                              [&](std::string_view joined) {
                                return output::FillSolunarReport(joined, heading, day, effect);
                              });
  }
  if (!page) {
    err << "quillmoor-cli: Solunar Report failure: the template could not be read or the page "
           "or picture could not be written in '"
        << request.folder << "'\n";
    return 1;
  }
  out << *page << '\n';
  return kExitOk;
}

}  // namespace quillmoor::cli
