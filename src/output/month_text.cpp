/*
 * Turns a MonthModel and the report headings into the printed month page and the month log as
 * plain text lines. Both start with a spaced-letter heading of month name and year followed by the
 * zone heading, an optional title line and the phase slots. Each day then gets a row of weekday,
 * two-digit day and rating, followed by rules and blanks. The weekday starts at model.firstCell,
 * counts 1 (Sunday) to 7 (Saturday) and wraps, and Saturday ends a week differently. MonthLogText
 * joins lines for the file, and SuggestedLogFileName builds its name.
 */
#include "output/month_text.h"

#include <cstdio>

#include "settings/catalogue.h"

namespace quillmoor::output {
namespace {

namespace keys = settings::keys;

// Index 0 is empty so that weekdays 1 to 7 index the names directly, 1 being Sunday.
constexpr std::array<std::string_view, 8> kWeekdayNames{"", "SUN", "MON", "TUE", "WED",
                                                        "THU", "FRI", "SAT"};
constexpr int kSaturday = 7;
constexpr std::array<std::string_view, 12> kMonthAbbreviations{
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
// 114 characters of columns (24 + 41 + 8 + 8 + 33) plus the gaps between them, 1 + 1 + 1 + 2, make
// 119.
constexpr std::size_t kLogWidth = 119;

// Month and category names are English or the user's own; only ASCII
// letters have a capital taken here.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

std::string twoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

std::string heading(const predict::MonthModel& model, std::string_view gap,
                    std::string_view zoneHeading) {
  // A monthName of "March" and a year of 2007 give "Q U I L L M O O R  -  MARCH, 2007", then the
  // gap and the zone heading.
  std::string line = "Q U I L L M O O R  -  ";
  line.append(upper(model.monthName)).append(", ").append(std::to_string(model.year));
  line.append(gap).append(zoneHeading);
  return line;
}

std::string slotText(const predict::PhaseSlot& slot) {
  std::string text = slot.name;
  // The timing mark follows the day with no blank between.
  text.append(" ").append(slot.day).append(slot.timingMark);
  return text;
}

// Slots first..last (0-based, inclusive) joined by two blanks.
std::string phaseLine(const predict::MonthModel& model, std::size_t first, std::size_t last) {
  std::string line;
  for (std::size_t i = first; i <= last; ++i) {
    // The separator goes only between slots, never before the first.
    if (i > first) line.append("  ");
    line.append(slotText(model.phases.slots[i]));
  }
  return line;
}

std::string dayStart(int weekday, int day) {
  // The weekday must be 0 to 7, since it indexes the array unchecked; dayStart(2, 5) gives "MON
  // 05".
  std::string row(kWeekdayNames[static_cast<std::size_t>(weekday)]);
  row.append(" ").append(twoDigits(day));
  return row;
}

std::string dashesUnder(std::size_t width) { return std::string(width, '-'); }

}  // namespace

std::string ReportTitle(std::string_view heading0, std::string_view locationDesc) {
  // An empty heading gives the location alone; "Club" and "Sydney" give "Club - Sydney".
  if (heading0.empty()) return std::string(locationDesc);
  std::string title(heading0);
  title.append(" - ").append(locationDesc);
  return title;
}

ReportHeadings ReadReportHeadings(const settings::SettingsStore& store) {
  ReportHeadings headings;
  const std::string heading0 = store.read(keys::kHeadingsInOutput[0]);
  // Which location key is read depends on whether heading 0 is empty.
  headings.title = ReportTitle(heading0, store.read(heading0.empty() ? keys::kLocationDescForTitle
                                                                     : keys::kLocationDescAfterHeading));
  for (std::size_t i = 0; i < headings.columns.size(); ++i) {
    // Columns take headings 1 to 5, because heading 0 feeds the title.
    headings.columns[i] = store.read(keys::kHeadingsInOutput[i + 1]);
  }
  return headings;
}

std::string RatingText(const predict::MonthModel& model, int day) {
  if (model.gradientMode) return {};
  // Any letter other than B, G or F falls to category 3, Poor: 18 blanks and then its name; 'G'
  // gives 6 blanks and the second name in capitals.
  std::size_t category = 3;
  switch (model.ratings.letter(day)) {
    case 'B': category = 0; break;
    case 'G': category = 1; break;
    case 'F': category = 2; break;
    default: break;
  }
  std::string text(6 * category, ' ');
  text.append(upper(model.categoryNames[category]));
  return text;
}

std::string FitToWidth(std::string_view text, std::size_t width) {
  std::string out;
  std::size_t characters = 0;
  for (const char c : text) {
    // A byte that continues a UTF-8 sequence belongs to the character
    // before it.
    const bool starts = (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    if (starts) {
      // The loop stops at the first starting byte past the width, so a multi-byte character is
      // never split; "Café" cut to 3 gives "Caf".
      if (characters == width) break;
      ++characters;
    }
    out.push_back(c);
  }
  // The count never exceeds the width, so the padding is never negative; "ab" at width 4 gives "ab
  // ".
  out.append(width - characters, ' ');
  return out;
}

std::vector<std::string> PrintedPageLines(const predict::MonthModel& model,
                                          std::string_view zoneHeading,
                                          const ReportHeadings& headings) {
  std::vector<std::string> lines;
  const std::string zone(kPrintZoneCells, ' ');
  // Only text lines get the print zone's 14 blanks; blank lines stay empty.
  const auto text = [&](std::string line) { lines.push_back(zone + line); };
  const auto blank = [&] { lines.emplace_back(); };

  for (int i = 0; i < 3; ++i) blank();
  text(heading(model, " ", zoneHeading));
  if (!headings.title.empty()) {
    blank();
    text(headings.title);
  }
  blank();
  // The page splits the five slots over two lines, 0 to 2 and 3 to 4, while the log puts all five
  // on one line; the model needs at least five slots.
  text(phaseLine(model, 0, 2));
  text(phaseLine(model, 3, 4));
  blank();
  // 49 underscores lead the spaced-out comments heading.
  text(std::string(49, '_').append("C O M M E N T S"));

  int weekday = model.firstCell;
  for (int day = 1; day <= model.daysInMonth; ++day) {
    text(dayStart(weekday, day).append(8, ' ').append(RatingText(model, day)));
    // A Saturday is followed by two blank lines instead of the 64-underscore rule, and the weekday
    // goes back to Sunday.
    if (weekday != kSaturday) {
      text(std::string(64, '_'));
      ++weekday;
    } else {
      blank();
      blank();
      weekday = 1;
    }
  }
  return lines;
}

std::vector<std::string> MonthLogLines(const predict::MonthModel& model,
                                       std::string_view zoneHeading,
                                       const ReportHeadings& headings) {
  std::vector<std::string> lines;
  lines.push_back(heading(model, "  ", zoneHeading));
  if (!headings.title.empty()) {
    lines.emplace_back();
    lines.push_back(headings.title);
  }
  lines.emplace_back();
  lines.push_back(phaseLine(model, 0, 4));
  lines.emplace_back();
  lines.emplace_back(kLogWidth, '_');

  // Columns are parted by one blank, the last by two.
  std::string headingRow;
  std::string ruling;
  for (std::size_t i = 0; i < kLogColumnWidths.size(); ++i) {
    if (i > 0) {
      // With five columns the gaps before columns 2, 3 and 4 are one blank, and the gap before
      // column 5 is two.
      const std::string_view gap = i + 1 == kLogColumnWidths.size() ? "  " : " ";
      headingRow.append(gap);
      ruling.append(gap);
    }
    headingRow.append(FitToWidth(headings.columns[i], kLogColumnWidths[i]));
    ruling.append(dashesUnder(kLogColumnWidths[i]));
  }

  int weekday = model.firstCell;
  for (int day = 1; day <= model.daysInMonth; ++day) {
    const std::string rating = RatingText(model, day);
    // The log drops the rating's leading blanks and sets it 19 blanks after the day, so every
    // category starts in the same place.
    const std::size_t start = rating.find_first_not_of(' ');
    lines.push_back(dayStart(weekday, day)
                        .append(19, ' ')
                        .append(start == std::string::npos ? std::string() : rating.substr(start)));
    lines.emplace_back();
    lines.push_back(headingRow);
    lines.push_back(ruling);
    // Three empty lines under the ruling leave room to write in.
    for (int i = 0; i < 3; ++i) lines.emplace_back();
    if (weekday != kSaturday) {
      lines.emplace_back(kLogWidth, '_');
      ++weekday;
    } else {
      // A Saturday's rule is two characters shorter, 117, which marks the end of the week.
      lines.emplace_back(kLogWidth - 2, '_');
      weekday = 1;
    }
  }
  return lines;
}

std::string MonthLogText(const std::vector<std::string>& lines) {
  std::string text;
  // Every line, the last included, ends with a carriage return and a line feed.
  for (const std::string& line : lines) text.append(line).append("\r\n");
  return text;
}

std::string SuggestedLogFileName(std::string_view monthName, int year,
                                 std::string_view categoryType, std::string_view locationDesc) {
  // Only the first three letters are taken and capitalised: "March" gives "MAR" and so month
  // number "03", while a shorter name gives fewer letters.
  const std::string mon = upper(monthName.substr(0, 3));
  std::string mm;
  for (std::size_t i = 0; i < kMonthAbbreviations.size(); ++i) {
    // At most one abbreviation can match, so the loop needs no break.
    if (mon == kMonthAbbreviations[i]) mm = twoDigits(static_cast<int>(i + 1));
  }
  std::string name = std::to_string(year);
  name.append("_").append(mm).append("_").append(mon).append(".");
  name.append(categoryType).append(".").append(locationDesc);
  // Only slashes are replaced; every other character of the category type and location is kept.
  for (char& c : name) {
    if (c == '/') c = '-';
  }
  return name;
}

}  // namespace quillmoor::output
