// quillmoor-cli report: the HTML pages of the two report buttons, written
// for a day without opening a window.
#pragma once

#include <string>

#include "cli/cli.h"
#include "output/report_fill.h"
#include "settings/settings_store.h"

namespace quillmoor::cli {

struct ReportRequest {
  int year = 2000;
  int month = 1;
  int day = 1;
  bool effect = false;  // the solunar report instead of the information report
  std::string folder;
  TimeOfDay time;
};

struct DayReport;

// The Solunar Effect window's texts for a computed day, with empty tide
// rows.
output::SolunarEffectTexts EffectTexts(const DayReport& day);

// Writes the page and its picture into the request's folder and prints the
// page's path. Status 1 with one message when the report fails.
int RunReport(const ReportRequest& request, const settings::SettingsStore& store,
              output::ReportFiles& files, std::ostream& out, std::ostream& err);

}  // namespace quillmoor::cli
