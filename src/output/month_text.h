// The printed month and the month log as lines of text: the printer, the
// Save command, quillmoor-cli and the tests all take them from here.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "predict/month_model.h"
#include "settings/settings_store.h"

namespace quillmoor::output {

// Lines of the printed page that carry text start after an empty first
// print zone of this many character cells.
inline constexpr std::size_t kPrintZoneCells = 14;

// The log's five columns, in characters.
inline constexpr std::array<std::size_t, 5> kLogColumnWidths{24, 41, 8, 8, 33};

// What the reports read from section "Report" at print time.
struct ReportHeadings {
  std::string title;                   // the title line; empty leaves it out
  std::array<std::string, 5> columns;  // "Heading 1" .. "Heading 5" as stored
};

// "Heading 0" empty: the location alone; otherwise "Heading 0 - location".
std::string ReportTitle(std::string_view heading0, std::string_view locationDesc);

// The title (with the location's own fallbacks) and the column headings.
ReportHeadings ReadReportHeadings(const settings::SettingsStore& store);

// The rating of day 1..31 in its column: the category name in capitals
// after 0, 6, 12 or 18 blanks for Best, Good, Fair and Poor; empty in
// gradient mode.
std::string RatingText(const predict::MonthModel& model, int day);

// `text` cut to `width` characters (UTF-8), or padded on the right.
std::string FitToWidth(std::string_view text, std::size_t width);

// The printed page of the shown month, top to bottom, each text line
// already indented by the first print zone; blank lines are empty.
// `zoneHeading` is the zone heading text, "[GMT +10:00] ".
std::vector<std::string> PrintedPageLines(const predict::MonthModel& model,
                                          std::string_view zoneHeading,
                                          const ReportHeadings& headings);

// The month log's lines, without line ends.
std::vector<std::string> MonthLogLines(const predict::MonthModel& model,
                                       std::string_view zoneHeading,
                                       const ReportHeadings& headings);

// The log file's content: every line ended by carriage return and line
// feed.
std::string MonthLogText(const std::vector<std::string>& lines);

// "2007_03_MAR.General.Sydney, Australia": year, month number and
// abbreviation, category type and location. A month name without a known
// abbreviation leaves the number empty; a slash, which would name a
// folder, becomes a dash.
std::string SuggestedLogFileName(std::string_view monthName, int year,
                                 std::string_view categoryType, std::string_view locationDesc);

}  // namespace quillmoor::output
