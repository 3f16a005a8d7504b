/*
 * Checks ReadTideOutput, which parses the tide program's text into a TideDisplay. The station name
 * before the first comma becomes the description. Event lines become up to eight rows, each with a
 * time, a height or current text, a type and a colour. A current station with a fifth event shows
 * the next arrow, and flipPage then swaps the visible page from rows 1-4 to rows 5-8. On
 * unreadable text the reader returns false and leaves the display as far as it got.
 */
#include "tides/tide_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace quillmoor::tides {
namespace {

// The display as it stands while waiting for the program: rows cleared to the single-space texts
// that unused rows show, and the waiting description that failed reads must keep.
TideDisplay waiting() {
  TideDisplay d;
  d.clearRows();
  d.description = "Getting information...";
  return d;
}

// Six tide events under a two-line header. The heights are written with varied decimals, which
// shows that metres drop trailing zeros (1.450 gives 1.45m) while feet keep two places.
const char* const kTides =
    "Sydney Fort Denison, New South Wales, Australia, 33.8547 S 151.2258 E, heights above LAT\n"
    "Year,Month,Day,Hour,Minute,Height (m),Type\n"
    "2007,03,15,05,58,1.450,H\n"
    "2007,03,15,12,49,-0.3,L\n"
    "2007,03,15,18,44,2.00,H\n"
    "2007,03,16,00,21,0.51,L\n"
    "2007,03,16,06,30,1.5,H\n"
    "2007,03,16,12,40,0.4,L\n";

TEST(TideReading, SixTideEventsShowFourRowsAndNoArrow) {
  auto d = waiting();
  ASSERT_TRUE(ReadTideOutput(kTides, d));
  EXPECT_EQ(d.description, "Sydney Fort Denison");
  EXPECT_EQ(d.caption, "Height");
  EXPECT_FALSE(d.nextVisible);
  EXPECT_EQ(d.rows[0].time, "05:58");
  EXPECT_EQ(d.rows[0].height, "1.45m / 4.76ft");
  EXPECT_EQ(d.rows[0].type, "H");
  EXPECT_EQ(d.rows[0].colour, RowColour::White);
  EXPECT_EQ(d.rows[1].height, "-0.3m / -0.98ft");
  EXPECT_EQ(d.rows[1].colour, RowColour::Shaded);
  EXPECT_EQ(d.rows[2].height, "2m / 6.56ft");
  EXPECT_EQ(d.rows[5].time, "12:40");
  // Only the first page of four rows is visible, although rows 5 and 6 hold the fifth and sixth
  // events.
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(d.rows[i].visible, i < 4) << i;
  }
  EXPECT_EQ(d.rows[6].time, " ");
  EXPECT_EQ(d.rows[7].height, " ");
}

TEST(TideReading, EightCurrentEventsShowTheArrowAndFlipPages) {
  std::string text =
      "The Race Current, Connecticut, United States, 41.2282 N 72.0625 W\n"
      "Corrections: to somewhere: +0 min\n"
      "Year,Month,Day,Hour,Minute,Speed (knots),Type\n";
  const char* types[] = {"S", "F", "S", "E", "S", "F", "S", "E", "S"};
  // Nine events two hours apart, each at minute 5, with CR LF line ends; S, F and E take speeds
  // 0.00, 3.37 and -4.45.
  for (int i = 0; i < 9; ++i) {
    text.append("2025,02,10,");
    text.append(std::to_string(i * 2));
    text.append(",5,");
    text.append(types[i][0] == 'S' ? "0.00" : types[i][0] == 'F' ? "3.37" : "-4.45");
    text.append(",");
    text.append(types[i]);
    text.append("\r\n");
  }
  auto d = waiting();
  ASSERT_TRUE(ReadTideOutput(text, d));
  EXPECT_EQ(d.description, "The Race Current");
  EXPECT_EQ(d.caption, "Current");
  EXPECT_TRUE(d.nextVisible);
  EXPECT_EQ(d.rows[0].time, "00:05");
  EXPECT_EQ(d.rows[0].height, "0 knots");
  EXPECT_EQ(d.rows[0].colour, RowColour::White);
  EXPECT_EQ(d.rows[1].height, "3.37 knots");
  EXPECT_EQ(d.rows[1].colour, RowColour::Shaded);
  EXPECT_EQ(d.rows[3].height, "-4.45 knots");
  EXPECT_EQ(d.rows[7].time, "14:05");  // the ninth event is not read
  d.flipPage();
  for (std::size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(d.rows[i].visible, i >= 4) << i;
  }
}

// Four current events give no arrow and a fifth one shows it, while the six tide events of the
// first test gave none.
TEST(TideReading, TheArrowWaitsForTheFifthCurrentEvent) {
  std::string text = "Station, x\nheader\n";
  for (int i = 0; i < 4; ++i) text.append("2025,02,10,01,00,1.0,F\n");
  auto d = waiting();
  ASSERT_TRUE(ReadTideOutput(text, d));
  EXPECT_FALSE(d.nextVisible);
  text.append("2025,02,10,01,00,0,S\n");
  d = waiting();
  ASSERT_TRUE(ReadTideOutput(text, d));
  EXPECT_TRUE(d.nextVisible);
}

// An error line at the start, in any letter case, becomes the whole description and the event line
// after it is not shown. StartsWithError needs the full word at the very start of the text.
TEST(TideReading, AnErrorLineInAnyCaseIsShownWhole) {
  for (const char* line : {"ERROR: Location \"Atlantis\" is not a tide station", "Error - no such station",
                           "error"}) {
    auto d = waiting();
    ASSERT_TRUE(ReadTideOutput(std::string(line) + "\n2007,03,15,05,58,1.45,H\n", d));
    EXPECT_EQ(d.description, line);
    EXPECT_TRUE(d.showsError());
    EXPECT_EQ(d.rows[0].time, " ");
  }
  EXPECT_FALSE(StartsWithError("Erro"));
  EXPECT_FALSE(StartsWithError("Sydney, ERROR"));
}

// Every case returns false. The description changes only once a first line with a comma is read,
// and rows read before the failing line stay. A bad hour in the second event keeps the first row's
// 05:58, while an event line missing a field gives no row.
TEST(TideReading, UnreadableOutputKeepsWhatWasReached) {
  struct Case {
    const char* text;
    const char* description;
    const char* firstTime;
  };
  const Case cases[] = {
      {"", "Getting information...", " "},
      {"no comma in this line\nheader\n2007,03,15,05,58,1.45,H\n", "Getting information...", " "},
      {"Station, x\n", "Station", " "},
      {"Station, x\nheader\n2007,03,15,05,58,1.45,H\n2007,03,15,bad,58,1.45,L\n", "Station", "05:58"},
      {"Station, x\nheader\n2007,03,15,05,58,H\n", "Station", " "},
  };
  for (const auto& c : cases) {
    auto d = waiting();
    EXPECT_FALSE(ReadTideOutput(c.text, d)) << c.text;
    EXPECT_EQ(d.description, c.description) << c.text;
    EXPECT_EQ(d.rows[0].time, c.firstTime) << c.text;
    EXPECT_EQ(d.rows[1].time, " ") << c.text;
  }
}

// Feet are the metre value to two decimals, so -0.001 m prints as 0.00 ft with no sign; a negative
// zero current prints as 0.
TEST(TideReading, ValueTexts) {
  EXPECT_EQ(HeightText(1.45), "1.45m / 4.76ft");
  EXPECT_EQ(HeightText(2.0), "2m / 6.56ft");
  EXPECT_EQ(HeightText(-0.3), "-0.3m / -0.98ft");
  EXPECT_EQ(HeightText(0.0), "0m / 0.00ft");
  EXPECT_EQ(HeightText(-0.001), "-0.001m / 0.00ft");
  EXPECT_EQ(CurrentText(-4.45), "-4.45 knots");
  EXPECT_EQ(CurrentText(-0.0), "0 knots");
}

}  // namespace
}  // namespace quillmoor::tides
