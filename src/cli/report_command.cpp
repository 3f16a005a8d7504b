#include "cli/report_command.h"

#include <ostream>

#include "cli/day_report.h"
#include "settings/place.h"

namespace quillmoor::cli {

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
