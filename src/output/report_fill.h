// The two HTML solunar reports: a template's lines joined into one and its
// #name# placeholders replaced by the day's texts, every value escaped so
// that a place name or any other text reaches the page as text.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "astro/solunar_day.h"
#include "settings/place.h"

namespace quillmoor::output {

// File names: templates beside the program, pages and the shared moon
// picture in the user's data folder, next to each other so the page finds
// the picture by its bare name.
inline constexpr std::string_view kInformationTemplateName = "solunar_info_report.template";
inline constexpr std::string_view kInformationPageName = "solunar_info_report.html";
inline constexpr std::string_view kSolunarTemplateName = "solunar_report.template";
inline constexpr std::string_view kSolunarPageName = "solunar_report.html";
inline constexpr std::string_view kReportPictureName = "solunar_report_01.bmp";

// The marker of a start or end the day does not have.
inline constexpr std::string_view kNoPeriodMarker = "- - - -";

// &, <, >, " and ' as character references; everything else as it is.
std::string HtmlEscape(std::string_view text);

// The template's lines joined without any line break between them ("\n"
// and "\r\n" both end a line).
std::string JoinTemplateLines(std::string_view fileText);

// "15 March 2007": two-digit day, the English month name, four-digit year.
std::string ReportDateText(int year, int month, int day);

// What both reports show besides the day's sun and moon texts.
struct ReportHeading {
  int year = 2000;
  int month = 1;
  int day = 1;
  // The main window's title, "Quillmoor - General".
  std::string windowTitle;
  std::string location;    // "Location Desc"
  std::string zoneCode;    // "gmt+10:00", "gmtd+10:00"
  std::string latitude;    // "33.8667 S"
  std::string longitude;   // "151.2167 E"
  std::string hemisphere;  // "Northern" or "Southern"
};

ReportHeading MakeReportHeading(int year, int month, int day, std::string windowTitle,
                                const settings::LocationSetting& place,
                                const settings::TimeZoneSetting& zone);

// One tide row of the Solunar Effect window as it shows it.
struct ReportTideRow {
  std::string time;   // "06:12"
  std::string value;  // "1.45m / 4.76ft", "0.8 knots", or blank
  std::string type;   // "H", "L", "S", a current letter, or blank
};

// The Solunar Effect window's texts the solunar report adds.
struct SolunarEffectTexts {
  std::string TidalRangeDescription;  // "Maximum Tidal Range", ...
  std::string MajorTime1;
  std::string MajorTime2;
  std::string MinorTime1;
  std::string MinorTime2;
  std::string MajorPeriod;            // " 2"
  std::string MinorPeriod;            // " 1"
  std::string ActivitySliderDisplay;  // "0", "+ .5", "-1.5"
  std::array<ReportTideRow, 4> tides;  // rows 1 to 4
};

// Start and end of a period text: its first and last five characters
// ("23:50 < 00:50" gives 23:50 and 00:50); both "- - - -" for "No Moon".
std::string PeriodStartText(std::string_view label);
std::string PeriodEndText(std::string_view label);

// A high or low water reads "06:12 H" and "1.45m 4.76ft"; any other row
// "N.A." and an empty height.
std::string TideTimeAndType(const ReportTideRow& row);
std::string TideHeightText(const ReportTideRow& row);

// The solunar information report's page from its joined template.
std::string FillInformationReport(std::string_view joinedTemplate, const ReportHeading& heading,
                                  const astro::SolunarDay& day);

// The solunar report's page, or nothing when the tidal range has no first
// word to show (an empty description): the report then fails.
std::optional<std::string> FillSolunarReport(std::string_view joinedTemplate,
                                             const ReportHeading& heading,
                                             const astro::SolunarDay& day,
                                             const SolunarEffectTexts& effect);

// The files a report reads and writes: the program keeps them on disk
// (templates beside it, page and picture written whole), tests may keep
// them anywhere.
class ReportFiles {
 public:
  virtual ~ReportFiles() = default;
  // The template's whole text, or nothing when it cannot be read.
  virtual std::optional<std::string> readTemplate(std::string_view templateName) const = 0;
  // Saves moon picture `pictureIndex` as kReportPictureName and the page as
  // `pageName` in `folder`. The path of the page, or nothing on failure.
  virtual std::optional<std::string> write(const std::string& folder, std::string_view pageName,
                                           const std::string& page, int pictureIndex) = 0;
};

// Turns a joined template into the page, or nothing when it cannot be made.
using ReportFill = std::function<std::optional<std::string>(std::string_view joinedTemplate)>;

// One report: the template read and joined, filled, then the picture and
// the page written. The page's path, or nothing when any step failed.
std::optional<std::string> MakeReport(ReportFiles& files, std::string_view templateName,
                                      const std::string& folder, std::string_view pageName,
                                      int pictureIndex, const ReportFill& fill);

}  // namespace quillmoor::output
