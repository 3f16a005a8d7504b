/*
 * Writes one day's report page from the command line. RunReport computes the day through
 * DayReporter and builds a heading from the date, the stored category type, the location and the
 * time zone. It then hands output::MakeReport a callback that fills the joined template. Without
 * the request's effect flag that callback is the information fill; with it, the solunar fill gets
 * the texts of EffectTexts, whose tide rows come from ComputeTides. Each failure ends with one
 * line on err and status 1.
 */
#include "cli/report_command.h"

#include <ostream>

#include "astro/solunar_effect.h"
#include "cli/day_report.h"
#include "cli/tides_report.h"
#include "settings/place.h"

namespace quillmoor::cli {

// Gathers the Solunar Effect texts: the period times are copied from the computed day, and the
// period lengths and activity shift are turned into text from the stored step counts.
output::SolunarEffectTexts EffectTexts(const DayReport& r, const tides::TideDisplay* tides) {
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
  // Rows 1 to 4, as the window's report takes them; without tides every
  // row is empty and reads N.A. in the page.
  for (std::size_t i = 0; i < texts.tides.size(); ++i) {
    // A null tides pointer puts three single blanks in every row; otherwise each text row copies
    // the tide row at the same index.
    if (tides == nullptr) {
      texts.tides[i] = {" ", " ", " "};
    } else {
      const tides::TideRow& row = tides->rows[i];
      texts.tides[i] = {row.time, row.height, row.type};
    }
  }
  return texts;
}

int RunReport(const ReportRequest& request, const settings::SettingsStore& store,
              output::ReportFiles& files, TideSource* tideSource, std::ostream& out, std::ostream& err) {
  DayReporter reporter(store);
  const DayReport r = reporter.compute(request.year, request.month, request.day, request.time);
  // Any error text from the computation stops the run before a heading or page is made.
  if (!r.errorText.empty()) {
    err << "quillmoor-cli: " << r.errorText << '\n';
    return 1;
  }
  // The title is this fixed prefix followed by the stored category type, read as it stands.
  std::string windowTitle = "Quillmoor - ";
  windowTitle.append(store.read(settings::keys::kCategoryType));
  const output::ReportHeading heading =
      output::MakeReportHeading(request.year, request.month, request.day, windowTitle,
                                settings::ReadLocation(store), settings::ReadTimeZone(store));
  const astro::SolunarDay& day = r.day;
  std::optional<std::string> page;
  // Both branches test the same flag, so exactly one of them sets the page.
  if (!request.effect) {
    page = output::MakeReport(files, output::kInformationTemplateName, request.folder,
                              output::kInformationPageName, day.CurrentPhase,
                              [&](std::string_view joined) -> std::optional<std::string> {
                                return output::FillInformationReport(joined, heading, day);
                              });
  }
  if (request.effect) {
    // Tides are computed only for the solunar report, and a null tideSource is passed on to
    // ComputeTides as it is.
    const TidesReport tidesOfDay = ComputeTides(store, request.year, request.month, request.day, tideSource);
    const output::SolunarEffectTexts effect = EffectTexts(r, &tidesOfDay.display);
    page = output::MakeReport(files, output::kSolunarTemplateName, request.folder,
                              output::kSolunarPageName, day.CurrentPhase,
                              [&](std::string_view joined) {
                                return output::FillSolunarReport(joined, heading, day, effect);
                              });
  }
  // An empty result from MakeReport stands for both the template read and the writing of page or
  // picture, so one message names the folder for either.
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
