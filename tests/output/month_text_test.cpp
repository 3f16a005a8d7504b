/*
 * Checks the month's text output against exact lines. The fixture computes a `MonthModel` from a
 * `MemoryStore` through the predict functions, then renders page lines and log lines with the zone
 * heading and report headings read from the same store, so settings must be saved before `month()`
 * and `page()` or `log()` are called. Page lines carry a 14-blank indent, while log lines start at
 * column 0 and are divided by 119- or 117-underscore rules. Free tests cover `MonthLogText`'s CRLF
 * joining and the suggested log file name.
 */
#include "output/month_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "predict/gradient.h"
#include "settings/catalogue.h"
#include "settings/place.h"

namespace quillmoor::output {
namespace {

namespace keys = settings::keys;

// A page row like "SAT 05" plus this indent is 20 characters, which is why the row checks take
// `substr(0, 20)`.
const std::string kIndent(14, ' ');
// Log separators: 119 underscores after most days, 117 after Saturdays (see the June 2025 test).
const std::string k119(119, '_');
const std::string k117(117, '_');

class MonthTextTest : public ::testing::Test {
 protected:
  predict::PhaseTable table;
  predict::GradientTable gradient = predict::InitializePhaseGradientArray();
  settings::MemoryStore store;

  // `month` is 1-based here and becomes the zero-based index `ReadMonthInputs` takes: `month(2026,
  // 12)` passes 11.
  predict::MonthModel month(int year, int month) {
    const auto inputs = predict::ReadMonthInputs(store, month - 1, year, 0);
    return predict::ComputeMonthModel(table, gradient, store, inputs);
  }
  // Read from the store on each call, so time-zone keys saved in a test change the heading.
  std::string zone() const { return settings::ReadTimeZone(store).ZoneHeadingText(); }
  std::vector<std::string> page(const predict::MonthModel& m) {
    return PrintedPageLines(m, zone(), ReadReportHeadings(store));
  }
  std::vector<std::string> log(const predict::MonthModel& m) {
    return MonthLogLines(m, zone(), ReadReportHeadings(store));
  }
};

// Index of the row of day d ("WED 09") in the lines.
std::size_t rowOf(const std::vector<std::string>& lines, const std::string& start) {
  // `rfind(start, 0)` can only match at position 0, so this finds the first line that starts with
  // `start`.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind(start, 0) == 0) return i;
  }
  ADD_FAILURE() << "no row " << start;
  return 0;
}

// Counts UTF-8 characters by skipping continuation bytes (`10xxxxxx`): "é" is C3 A9, and only C3
// is counted, giving 1.
std::size_t characters(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
  }));
}

TEST_F(MonthTextTest, PageOfDecember2026FromTheTop) {
  store.save(keys::kLocationDesc, "Sydney, Australia");
  store.save(keys::kHeadingsInOutput[0], "Bass");
  const auto lines = page(month(2026, 12));
  const std::vector<std::string> top{
      "",
      "",
      "",
      kIndent + "Q U I L L M O O R  -  DECEMBER, 2026 [GMT +10:00] ",
      "",
      kIndent + "Bass - Sydney, Australia",
      "",
      kIndent + "Last Quarter 01  New Moon 09  First Quarter 17",
      kIndent + "Full Moon 24  Last Quarter 31",
      "",
      kIndent + std::string(49, '_') + "C O M M E N T S",
      kIndent + "TUE 01                          LOWEST",
      kIndent + std::string(64, '_'),
  };
  ASSERT_GE(lines.size(), top.size());
  // The first 13 lines: three blanks, the heading, the title, the phases across two lines, the
  // comments ruling, and TUE 01 with its 64-underscore rule.
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 13), top);
  // Day 5 is a Saturday: two blank lines and no rule follow it.
  const std::size_t sat = rowOf(lines, kIndent + "SAT 05");
  EXPECT_EQ(lines[sat + 1], "");
  EXPECT_EQ(lines[sat + 2], "");
  EXPECT_EQ(lines[sat + 3].substr(0, 20), kIndent + "SUN 06");
  // 31 day rows; the month ends on Thursday 31 with its rule.
  EXPECT_EQ(lines[lines.size() - 2].substr(0, 20), kIndent + "THU 31");
  EXPECT_EQ(lines.back(), kIndent + std::string(64, '_'));
}

// The model is built by hand: `letters[d-1]` picks day d's category. Each category is six columns
// further right and shown in capitals, and `'\0'` gives the fourth column. Example: day 2 has
// `'G'`, so "good" becomes "GOOD" after 6 blanks.
TEST_F(MonthTextTest, RatingsStandInTheirOwnColumns) {
  predict::MonthModel m;
  m.daysInMonth = 4;
  m.categoryNames = {"Best", "good", "Fair", "Pöor"};
  m.ratings.letters[0] = 'B';
  m.ratings.letters[1] = 'G';
  m.ratings.letters[2] = 'F';
  m.ratings.letters[3] = '\0';
  // Only ASCII letters are capitalised: "Pöor" becomes "PöOR".
  const std::string expected[] = {"BEST", "      GOOD", "            FAIR",
                                  "                  PöOR"};
  for (int d = 1; d <= 4; ++d) EXPECT_EQ(RatingText(m, d), expected[d - 1]) << d;
  // The log keeps the rating but not the blanks before it.
  const auto lines = MonthLogLines(m, "[GMT +10:00] ", {});
  EXPECT_EQ(lines[rowOf(lines, "WED 04")], "WED 04" + std::string(19, ' ') + "PöOR");
  EXPECT_EQ(lines[rowOf(lines, "MON 02")], "MON 02" + std::string(19, ' ') + "GOOD");
}

TEST_F(MonthTextTest, SaturdayFirstDayIsFollowedByTwoBlankLines) {
  // March 2025: 31 days, day 1 a Saturday.
  const auto m = month(2025, 3);
  // `firstCell` 7 is a Saturday, as 1 is a Sunday in the June 2025 test.
  ASSERT_EQ(m.firstCell, 7);
  const auto lines = page(m);
  const std::size_t first = rowOf(lines, kIndent + "SAT 01");
  EXPECT_EQ(lines[first - 1], kIndent + std::string(49, '_') + "C O M M E N T S");
  EXPECT_EQ(lines[first + 1], "");
  EXPECT_EQ(lines[first + 2], "");
  EXPECT_EQ(lines[first + 3].substr(0, 20), kIndent + "SUN 02");
  EXPECT_EQ(lines.back(), kIndent + std::string(64, '_'));  // after MON 31
}

TEST_F(MonthTextTest, TitleLineFromHeadingZeroAndLocation) {
  struct Case {
    const char* heading0;  // nullptr: never stored
    const char* location;  // nullptr: never stored
    std::string title;
  };
  // A location never stored falls back to "Sydney". Heading 0 with no location gives "NO TITLE
  // SETUP". Both stored empty gives an empty title.
  const Case cases[] = {
      {"Bass", "Sydney, Australia", "Bass - Sydney, Australia"},
      {nullptr, "Hobart", "Hobart"},
      {nullptr, nullptr, "Sydney"},
      {"Bass", nullptr, "Bass - NO TITLE SETUP"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    // A fresh store per case; only the headings come from it, while `month()` still uses the
    // fixture's store.
    settings::MemoryStore s;
    if (c.heading0 != nullptr) s.save(keys::kHeadingsInOutput[0], c.heading0);
    if (c.location != nullptr) s.save(keys::kLocationDesc, c.location);
    const ReportHeadings headings = ReadReportHeadings(s);
    EXPECT_EQ(headings.title, c.title);
    const auto m = month(2026, 12);
    const auto pageLines = PrintedPageLines(m, "[GMT +10:00] ", headings);
    const auto logLines = MonthLogLines(m, "[GMT +10:00] ", headings);
    // An empty title drops two lines: the page's phases move up from index 7 to 5, and the log's
    // from 4 to 2.
    if (c.title.empty()) {
      // Neither the title nor the blank line before it.
      EXPECT_EQ(pageLines[4], "");
      EXPECT_EQ(pageLines[5], kIndent + "Last Quarter 01  New Moon 09  First Quarter 17");
      EXPECT_EQ(logLines[1], "");
      EXPECT_EQ(logLines[2].substr(0, 15), "Last Quarter 01");
    } else {
      EXPECT_EQ(pageLines[5], kIndent + c.title);
      EXPECT_EQ(logLines[2], c.title);
    }
  }
}

TEST_F(MonthTextTest, EmptyFifthSlotLeavesAnEmptyPart) {
  // February 2014 has no New Moon: three phases, the next month's entry
  // in slot 4 and slot 5 empty.
  const auto m = month(2014, 2);
  // Slots are indices 0 to 4: slot 3 holds the next month's New Moon with the day "> Month 01",
  // and slot 4 is empty.
  ASSERT_TRUE(m.phases.slots[4].empty());
  const std::string slot4 = m.phases.slots[3].name + " " + m.phases.slots[3].day;
  ASSERT_EQ(slot4, "New Moon > Month 01");
  // Slot 5's part is the blank between its empty name and empty day.
  EXPECT_EQ(page(m)[8], kIndent + "New Moon > Month 01   ");
  const std::string logLine = log(m)[4];
  EXPECT_EQ(logLine.substr(logLine.size() - 24), "  New Moon > Month 01   ");
}

TEST_F(MonthTextTest, LogHeadingsAreCutAndPadded) {
  // Column widths follow the dash ruling: 24, 41, 8, 8 and 33, plus single blanks and one double
  // blank, for 119 characters.
  store.save(keys::kHeadingsInOutput[1], "Lieu précis du coup de pêche, rive gauche");
  store.save(keys::kHeadingsInOutput[3], "");
  store.save(keys::kHeadingsInOutput[4], "Finishing");
  const auto lines = log(month(2026, 12));
  const std::size_t row = rowOf(lines, "TUE 01");
  EXPECT_EQ(lines[row + 1], "");
  EXPECT_EQ(lines[row + 2],
            "Lieu précis du coup de p Specific Conditions" + std::string(22, ' ') + " " +
                std::string(8, ' ') + " Finishin  Results / Other" + std::string(18, ' '));
  EXPECT_EQ(characters(lines[row + 2]), 119u);
  EXPECT_EQ(lines[row + 3],
            "------------------------ ----------------------------------------- -------- --------  "
            "---------------------------------");
  // `FitToWidth` pads with blanks or cuts to the given count of characters, not bytes.
  EXPECT_EQ(FitToWidth("Start", 8), "Start   ");
  EXPECT_EQ(FitToWidth("", 3), "   ");
  EXPECT_EQ(FitToWidth("ééééé", 3), "ééé");
}

TEST_F(MonthTextTest, ThirtyDayMonthFromSundayHasFourShortWeekEnds) {
  // June 2025: 30 days, day 1 a Sunday.
  const auto m = month(2025, 6);
  ASSERT_EQ(m.firstCell, 1);
  ASSERT_EQ(m.daysInMonth, 30);
  const auto lines = log(m);
  std::vector<int> shortAfter;
  int longSeparators = 0;
  int day = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // A day row has a blank at index 3 and a digit at index 4; the "Q U I" check excludes the
    // title line, whose fourth character is also a blank.
    if (lines[i].size() > 4 && lines[i][3] == ' ' && lines[i].find("Q U I") == std::string::npos &&
        std::isdigit(static_cast<unsigned char>(lines[i][4]))) {
      day = std::stoi(lines[i].substr(4, 2));
      // Blank, headings, ruling, three blanks, then the day's separator.
      ASSERT_LT(i + 7, lines.size());
      const std::string& separator = lines[i + 7];
      if (separator == k117) {
        shortAfter.push_back(day);
      } else {
        EXPECT_EQ(separator, k119) << "after day " << day;
        ++longSeparators;
      }
    }
  }
  EXPECT_EQ(day, 30);
  // June 1 is a Sunday, so days 7, 14, 21 and 28 are Saturdays and get the 117 rule. The other 26
  // days get 119.
  EXPECT_EQ(shortAfter, (std::vector<int>{7, 14, 21, 28}));
  EXPECT_EQ(longSeparators, 26);
  EXPECT_EQ(lines.back(), k119);
  EXPECT_EQ(lines[rowOf(lines, "SUN 29")].substr(0, 6), "SUN 29");
}

TEST_F(MonthTextTest, GradientModeRowsCarryNoRating) {
  store.save(keys::kCategoryType, "Illumination");
  const auto m = month(2026, 12);
  ASSERT_TRUE(m.gradientMode);
  int rows = 0;
  const auto logLines = log(m);
  for (const std::string& line : logLines) {
    // Digits at indices 4–5 and a blank at index 3 mark a day row.
    if (line.size() >= 6 && line.substr(4, 2).find_first_not_of("0123456789") == std::string::npos &&
        line[3] == ' ') {
      // In gradient mode a log row is the 6-character label plus 19 blanks, 25 in all. A page row
      // is the label plus 8 blanks.
      EXPECT_EQ(line.size(), 25u) << line;
      EXPECT_EQ(line.substr(6), std::string(19, ' '));
      ++rows;
    }
  }
  EXPECT_EQ(rows, 31);
  const auto pageLines = page(m);
  EXPECT_EQ(pageLines[rowOf(pageLines, kIndent + "TUE 01")], kIndent + "TUE 01" + std::string(8, ' '));
}

TEST_F(MonthTextTest, LogHeadingUsesTwoBlanksBeforeTheZone) {
  store.save(keys::kTimeZoneSgn, "-");
  store.save(keys::kTimeZoneHrs, "3");
  store.save(keys::kTimeZoneMin, "30");
  const auto lines = log(month(2007, 3));
  // The log heading has two blanks before the zone; the page heading has one.
  EXPECT_EQ(lines[0], "Q U I L L M O O R  -  MARCH, 2007  [GMT -03:30] ");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Sydney");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6], k119);
  EXPECT_EQ(lines[7].substr(0, 6), "THU 01");
}

TEST(MonthLogText, EveryLineEndsInCarriageReturnAndLineFeed) {
  // An empty list gives an empty string, not a lone CRLF.
  EXPECT_EQ(MonthLogText({"a", "", "b c"}), "a\r\n\r\nb c\r\n");
  EXPECT_EQ(MonthLogText({}), "");
}

TEST(SuggestedLogFileName, YearMonthTypeAndLocation) {
  struct Case {
    const char* month;
    int year;
    const char* type;
    const char* location;
    const char* name;
  };
  // The three letters are the month name's first three, in capitals, and the number is filled only
  // for names whose abbreviation it knows: "Marzo" gets 03, "Enero" gets none. A slash in the type
  // or location becomes a hyphen.
  const Case cases[] = {
      {"March", 2007, "General", "Sydney, Australia", "2007_03_MAR.General.Sydney, Australia"},
      {"December", 2026, "Astronomy", "Hobart", "2026_12_DEC.Astronomy.Hobart"},
      {"september", 2030, "Bass", "Eden", "2030_09_SEP.Bass.Eden"},
      // No known abbreviation: the number stays empty.
      {"Marzo", 2007, "General", "Roma", "2007_03_MAR.General.Roma"},
      {"Enero", 2007, "General", "Roma", "2007__ENE.General.Roma"},
      // A slash would make the suggestion a path into a folder.
      {"May", 2027, "Snapper/Bream", "Port Phillip N/E", "2027_05_MAY.Snapper-Bream.Port Phillip N-E"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SuggestedLogFileName(c.month, c.year, c.type, c.location), c.name);
  }
}

}  // namespace
}  // namespace quillmoor::output
