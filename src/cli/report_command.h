// quillmoor-cli report: the HTML pages of the two report buttons, written
// for a day without opening a window.
#pragma once

#include <string>

#include "cli/cli.h"
#include "output/report_fill.h"
#include "settings/settings_store.h"
#include "tides/tide_reading.h"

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

// The Solunar Effect window's texts for a computed day; the tide rows are
// the first four of `tides`, or empty (N.A. in the page) without them.
output::SolunarEffectTexts EffectTexts(const DayReport& day, const tides::TideDisplay* tides = nullptr);

// Writes the page and its picture into the request's folder and prints the
// page's path. Status 1 with one message when the report fails. The
// solunar report runs the tide program as the window does, when there is one.
int RunReport(const ReportRequest& request, const settings::SettingsStore& store,
              output::ReportFiles& files, TideSource* tideSource, std::ostream& out, std::ostream& err);

}  // namespace quillmoor::cli
