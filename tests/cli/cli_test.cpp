/*
 * Drives the command-line front end through RunCli with in-memory streams, a fixed clock and a
 * settings store, covering the day, month, range, phase-table and help commands. It also tests
 * place lookup, argument parsing, error reporting and the output escapers. Each test builds its
 * arguments, runs them through a run helper and checks the status, standard output and standard
 * error. lines() removes \r so text checks ignore line-end style, and field() pulls one labelled
 * value out of the day output. Error cases share expectUsageError, which demands status
 * kExitUsage, empty output and a single error line naming the fault.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <sstream>
#include <string>
#include <vector>

#include "cli/output_format.h"
#include "settings/catalogue.h"

namespace quillmoor::cli {
namespace {

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

// Also passes QUILLMOOR_LOCATION_CSV to RunCli, which the --place tests rely on; the clock reads
// 09:15:42 and the output is not a terminal.
CliRun run(const std::vector<std::string>& args, const settings::SettingsStore& store) {
  std::ostringstream out;
  std::ostringstream err;
  const CliEnvironment env{store, out, err, false, {9, 15, 42}, "20261213T000000Z"};
  const int status = RunCli(args, env, QUILLMOOR_LOCATION_CSV);
  return {status, out.str(), err.str()};
}

// A fresh empty store, so every setting takes its default (Sydney, +10:00 in the tests below).
CliRun run(const std::vector<std::string>& args) {
  const settings::MemoryStore store;
  return run(args, store);
}

// Splits at \n and drops one trailing \r per line, so CRLF and LF output give the same lines. A
// final newline adds no empty line, and a last line without one is still kept.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    result.push_back(line);
  }
  return result;
}

// The value printed after "Label:" by the day command.
std::string field(const std::string& out, const std::string& label) {
  for (const std::string& line : lines(out)) {
    // Matches only a line that starts with the label and a colon, then skips the spaces after the
    // colon. For example, "Sunrise:   07:00" gives "07:00", and a label with nothing after it
    // gives "".
    if (line.rfind(label + ":", 0) == 0) {
      const auto start = line.find_first_not_of(' ', label.size() + 1);
      return start == std::string::npos ? "" : line.substr(start);
    }
  }
  // A marker instead of "", so a missing line never passes for an empty value and the failure
  // names the label.
  return "<missing " + label + ">";
}

TEST(CliDay, PrintsTheSydneyWorkedExample) {
  // The same day is asked for by coordinates and zone and by a lowercase place name; both must
  // print identical fields.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"day", "2024-06-21", "--lat", "-33.8667", "--lon", "151.2167", "--zone",
                                 "+10:00", "--time", "12:00"},
        std::vector<std::string>{"day", "2024-06-21", "--place", "sydney, australia", "--time", "12:00"}}) {
  const CliRun r = run(args);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.err, "");
  const std::pair<const char*, const char*> expected[] = {
      {"Date", "21 Jun 2024"},
      {"Time", "12:00:00"},
      {"Sunrise", "07:00"},
      {"Sunset", "16:54"},
      {"Sun transit", "11:56"},
      {"Civil twilight begins", "06:32"},
      {"Civil twilight ends", "17:22"},
      {"Nautical twilight begins", "06:01"},
      {"Nautical twilight ends", "17:53"},
      {"Astro twilight begins", "05:31"},
      {"Astro twilight ends", "18:23"},
      {"Sun azimuth", "359.17"},
      {"Sun altitude", "32.72"},
      {"Moonrise", "15:50"},
      {"Moonset", "06:08"},
      {"Moon transit", "23:30"},
      {"Moon distance", "381,795 kms"},
      {"Moon age", "15 days"},
      {"Phase", "Waxing Gibbous"},
      // The picture's bare index is not printed.
      {"Moon picture", "<missing Moon picture>"},
  };
  // args[3] is the latitude in one run and the place in the other, so a failure shows which form
  // went wrong.
  for (const auto& [label, text] : expected) EXPECT_EQ(field(r.out, label), text) << label << " " << args[3];
  // One line says what the "<" and ">" forms of a period mean.
  EXPECT_NE(r.out.find("\"from < to\" began the day before"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("\"from > to\" ends the next day"), std::string::npos) << r.out;
  }
}

// Place lookup ignores case. A text that is not a whole name must be the start of exactly one
// name, as "St. John's, C" and "Adelaide" are.
TEST(CliPlace, ExactNameElseAUniqueStart) {
  const struct {
    const char* place;
    const char* heading;  // the month's first line names the place and zone
  } cases[] = {
      {"SYDNEY, AUSTRALIA", "Sydney, Australia  gmt+10:00"},
      {"kathmandu", "Kathmandu, Nepal  gmt+05:45"},
      {"St. John's, C", "St. John's, Canada  gmt-03:30"},
      {"Adelaide", "Adelaide, Australia  gmt+09:30"},
  };
  for (const auto& c : cases) {
    const CliRun r = run({"month", "2026-12", "--place", c.place});
    ASSERT_EQ(r.status, kExitOk) << c.place << ": " << r.err;
    EXPECT_NE(lines(r.out).at(0).find(c.heading), std::string::npos) << lines(r.out).at(0);
  }
  // Options after the place refine it.
  const CliRun dst = run({"month", "2026-12", "--place", "Sydney, Australia", "--dst"});
  // --dst given after --place still applies, turning the heading's gmt into gmtd.
  EXPECT_NE(lines(dst.out).at(0).find("gmtd+10:00"), std::string::npos) << lines(dst.out).at(0);
}

TEST(CliPlace, AnAmbiguousStartNamesAtMostFiveOfItsPlaces) {
  const CliRun r = run({"day", "2024-06-21", "--place", "port"});
  ASSERT_EQ(r.status, kExitUsage);
  // The candidate names stay on the single error line.
  ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
  EXPECT_NE(r.err.find("ambiguous --place 'port'"), std::string::npos) << r.err;
  std::size_t named = 0;
  // Counts "Port" with its capital, so the lowercase 'port' quoted in the message is not counted
  // and only the listed place names are.
  for (std::size_t at = r.err.find("Port"); at != std::string::npos; at = r.err.find("Port", at + 1)) ++named;
  EXPECT_EQ(named, 5u) << r.err;
  // An unknown name gets a suggestion: the close name appears in the error.
  const CliRun typo = run({"day", "2024-06-21", "--place", "Sydnee, Australia"});
  EXPECT_EQ(typo.status, kExitUsage);
  EXPECT_NE(typo.err.find("Sydney, Australia"), std::string::npos) << typo.err;
}

TEST(CliDay, TheClockGivesTheTimeWhenNoneIsAskedFor) {
  const CliRun r = run({"day", "2024-06-21"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // The fixed clock {9, 15, 42} in run supplies the time when --time is absent.
  EXPECT_EQ(field(r.out, "Time"), "09:15:42");
}

TEST(CliDay, PeriodOptionsChangeThePeriods) {
  const std::vector<std::string> base{"day", "2024-06-21", "--time", "12:00"};
  std::vector<std::string> longer = base;
  longer.insert(longer.end(), {"--major-steps", "12", "--shift-steps", "2"});
  const CliRun a = run(base);
  const CliRun b = run(longer);
  ASSERT_EQ(a.status, kExitOk);
  ASSERT_EQ(b.status, kExitOk) << b.err;
  // 2-hour major periods become 3 hours long and one hour later; the one
  // centred on 23:30 moves past midnight and so comes first, extended back.
  EXPECT_EQ(field(a.out, "Major period 1"), "10:15 - 12:15");
  // ">" marks a period that ends the next day and "<" one that began the day before, as the day
  // output's legend says.
  EXPECT_EQ(field(a.out, "Major period 2"), "22:30 > 00:30");
  EXPECT_EQ(field(b.out, "Major period 1"), "23:00 < 02:00");
  EXPECT_EQ(field(b.out, "Major period 2"), "10:45 - 13:45");
}

TEST(CliMonth, ListsTheDecember2026PhasesAndRatings) {
  const CliRun r = run({"month", "2026-12", "--zone", "+10:00", "--format", "json", "--timing", "Y"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // Timing on: the marks of the strip and the shifted ratings.
  EXPECT_NE(r.out.find(R"({"name":"Last Quarter","day":"01","time":"16:09","mark":">"})"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find(R"({"name":"Last Quarter","day":"31","time":"04:59","mark":"<"})"), std::string::npos);
  // Indexed by day - 1, and a space stands for an empty rating. For example, day 1 is ' ' and day
  // 9 is 'G', matching the two full records checked below.
  const std::string ratings = "   FFGGBGGFF       FFGBGGFF    ";  // "Poor 1-3, Fair 4-5, ..."
  for (int day = 1; day <= 31; ++day) {
    const char letter = ratings[static_cast<std::size_t>(day - 1)];
    const std::string rating = letter == ' ' ? "" : std::string(1, letter);
    const std::string needle = "{\"day\":" + std::to_string(day) + ",\"rating\":\"" + rating + "\"";
    EXPECT_NE(r.out.find(needle), std::string::npos) << "day " << day;
  }
  // A day with no rating still has a category and a moon age.
  EXPECT_NE(r.out.find(R"({"day":1,"rating":"","category":"Lowest","moonAge":22})"), std::string::npos);
  EXPECT_NE(r.out.find(R"({"day":9,"rating":"G","category":"Good","moonAge":0})"), std::string::npos);
  // The request heads the answer, with the settings in force.
  EXPECT_EQ(r.out.rfind(R"({"request":{"year":2026,"month":12,"latitude":-33.8667,"longitude":151.2167,)"
                        R"("zone":"+10:00","daylightSaving":false,"hemisphere":"S","timing":"Y",)"
                        R"("location":"Sydney, Australia"},"slots":[)",
                        0),
            0u)
      << r.out;
}

TEST(CliMonth, TextFormUsesTheStoredSettings) {
  settings::MemoryStore store;
  store.save(settings::keys::kCategoryNames[0], "Red Hot");
  store.save(settings::keys::kTimeZoneSgn, "-");
  store.save(settings::keys::kTimeZoneHrs, "5");
  const CliRun r = run({"month", "2012-02"}, store);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_NE(r.out.find("February 2012"), std::string::npos);
  EXPECT_NE(r.out.find("gmt-05:00"), std::string::npos);
  EXPECT_NE(r.out.find("Red Hot"), std::string::npos);
  // The First Quarter pulled back to 29 February is a phase of the month.
  EXPECT_NE(r.out.find("First Quarter           29  20:22"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("> Month"), std::string::npos);
  EXPECT_EQ(store.size(), 3u) << "the user's store is only read";
  // Each day shows its category's name under "Category", and its age
  // under "Age", column for column.
  const auto all = lines(r.out);
  // The column heading is the first line starting with "Day"; its "Category" and "Age" positions
  // give the columns checked in each row.
  const auto heading = std::find_if(all.begin(), all.end(), [](const std::string& l) { return l.rfind("Day", 0) == 0; });
  ASSERT_NE(heading, all.end()) << r.out;
  const std::size_t category = heading->find("Category");
  const std::size_t age = heading->find("Age");
  // February 2012 has 29 days, so the heading and the rows after it make 30 lines, and nothing
  // follows the last day.
  ASSERT_EQ(std::distance(heading, all.end()), 30) << "a line per day of February 2012";
  for (auto row = heading + 1; row != all.end(); ++row) {
    ASSERT_GT(row->size(), age) << *row;
    // Each row needs a letter under the start of "Category", a blank just before "Age" and a digit
    // under it. Its category's first word must be one of the names in force; "Red" is the first
    // word of the renamed "Red Hot".
    EXPECT_NE(row->at(category), ' ') << *row;
    EXPECT_EQ(row->at(age - 1), ' ') << *row;
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(row->at(age)))) << *row;
    const std::string name = row->substr(category, row->find(' ', category) - category);
    EXPECT_TRUE(name == "Red" || name == "Good" || name == "Poor" || name == "Lowest") << *row;
  }
  // A whole row: weekday, day of month, the renamed category and a moon age of 14.
  EXPECT_NE(r.out.find("\nMon  6  Red Hot   14\n"), std::string::npos) << r.out;
}

TEST(CliPhaseTable, ListsEveryRecordInUniversalTime) {
  const CliRun r = run({"phase-table"});
  ASSERT_EQ(r.status, kExitOk);
  const auto all = lines(r.out);
  // The exact count and the first and last records pin the whole table.
  ASSERT_EQ(all.size(), 5047u);
  EXPECT_EQ(all.front(), "1999 01 1 M020249");
  EXPECT_EQ(all.back(), "2100 12 5 N302356");
}

TEST(CliRange, CsvHasOneRecordPerDayWithTheWindowTexts) {
  const CliRun r = run({"range", "2024-06-20", "2024-06-22", "--zone", "+10:00"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const auto all = lines(r.out);
  // A header line and one record per day of the three-day range.
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0],
            "date,rating,category,moonAge,phase,sunrise,sunset,sunTransit,civilBegin,civilEnd,"
            "nauticalBegin,nauticalEnd,astroBegin,astroEnd,moonrise,moonset,moonTransit,major1,major2,"
            "minor1,minor2");
  EXPECT_EQ(all[2].substr(0, 11), "2024-06-21,");
  // all[2] is the middle day; its times are those of the Sydney day example, in the order of the
  // header's columns.
  EXPECT_NE(all[2].find(",07:00,16:54,11:56,06:32,17:22,06:01,17:53,05:31,18:23,15:50,06:08,23:30,"),
            std::string::npos)
      << all[2];
}

TEST(CliRange, JsonIsTheRequestAndTheDaysAndMarkersKeepTheirBlanks) {
  const CliRun r = run({"range", "2024-06-21", "2024-06-21", "--lat", "69.6", "--lon", "18.9", "--zone",
                     "+00:00", "--dst", "--hemisphere", "N", "--format", "json"});
  ASSERT_EQ(r.status, kExitOk) << r.err;
  // The location text is still the default name, since only coordinates were overridden, and a
  // newline separates the request from the days.
  EXPECT_EQ(r.out.rfind(R"({"request":{"from":"2024-06-21","to":"2024-06-21","latitude":69.6,"longitude":18.9,)"
                        R"("zone":"+00:00","daylightSaving":true,"hemisphere":"N","timing":"N",)"
                        R"("location":"Sydney, Australia"},)" "\n" R"("days":[)",
                        0),
            0u)
      << r.out;
  EXPECT_NE(r.out.find(R"("date":"2024-06-21")"), std::string::npos);
  // This day has markers instead of times: " ****" keeps its leading space in JSON and the transit
  // reads "- - - -".
  EXPECT_NE(r.out.find(R"("sunrise":" ****")"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(R"("sunTransit":"- - - -")"), std::string::npos);
  // The output ends with the last day's closing brace, a newline, then "]}" and a final newline.
  EXPECT_EQ(r.out.substr(r.out.size() - 5), "}\n]}\n");
}

TEST(CliRange, LongRangesReportProgressOnATerminalOnly) {
  const settings::MemoryStore store;
  const std::vector<std::string> args{"range", "2025-01-01", "2026-02-01"};  // 397 days
  for (const bool terminal : {false, true}) {
    std::ostringstream out;
    std::ostringstream err;
    const CliEnvironment env{store, out, err, terminal, {9, 15, 42}, "20261213T000000Z"};
    ASSERT_EQ(RunCli(args, env), kExitOk);
    // 397 days give 398 output lines, the header and one per day, whether or not progress is
    // shown.
    EXPECT_EQ(lines(out.str()).size(), 398u) << "progress never goes to standard output";
    if (terminal) {
      // On a terminal the progress goes to standard error and reaches 397 / 397; off one, standard
      // error stays empty.
      EXPECT_NE(err.str().find("range: 397 / 397 days"), std::string::npos) << err.str();
    } else {
      EXPECT_EQ(err.str(), "");
    }
  }
  // A short range stays quiet even on a terminal.
  std::ostringstream out;
  std::ostringstream err;
  const CliEnvironment env{store, out, err, true, {9, 15, 42}, "20261213T000000Z"};
  // Thirty-one days are too few for progress even on a terminal.
  ASSERT_EQ(RunCli({"range", "2025-01-01", "2025-01-31"}, env), kExitOk);
  EXPECT_EQ(err.str(), "");
}

// Status 2, nothing on standard output, and one line on standard error
// that names the bad argument.
void expectUsageError(const std::vector<std::string>& args, const char* named) {
  const CliRun r = run(args);
  std::string joined;
  // The arguments joined with spaces label each failure.
  for (const auto& a : args) joined += a + " ";
  EXPECT_EQ(r.status, kExitUsage) << joined;
  EXPECT_EQ(r.out, "") << joined;
  EXPECT_EQ(lines(r.err).size(), 1u) << joined << "-> " << r.err;
  EXPECT_NE(r.err.find(named), std::string::npos) << joined << "-> " << r.err;
}

// Each case pairs arguments with a text that the single error line must contain. Unknown commands
// and options are named as given, a bad value names its option, and a real month or date outside
// the handled years is named too.
TEST(CliErrors, BadInputGivesOneLineNamingTheArgumentAndStatusTwo) {
  const struct {
    std::vector<std::string> args;
    const char* named;
  } cases[] = {
      {{}, "missing command"},
      {{"fortnight"}, "fortnight"},
      {{"month", "2026-13"}, "2026-13"},
      {{"month", "2000-12"}, "2000-12"},
      {{"month", "2026-12", "--format", "xml"}, "'xml' (expected text, json, log, or page)"},
      {{"range", "2024-06-21", "2024-06-21", "--format", "pdf"}, "'pdf' (expected csv, json, or ics)"},
      {{"--version", "month"}, "'month'"},
      {{"month", "2026-12", "--colour"}, "--colour"},
      {{"day", "2024-02-30"}, "2024-02-30"},
      {{"day", "2101-01-01"}, "2101-01-01"},
      {{"day", "21/06/2024"}, "21/06/2024"},
      {{"day", "2024-06-21", "--lat", "91"}, "--lat"},
      {{"day", "2024-06-21", "--lat", "north"}, "--lat"},
      {{"day", "2024-06-21", "--lon", "-180.5"}, "--lon"},
      {{"day", "2024-06-21", "--zone", "+10"}, "--zone"},
      {{"day", "2024-06-21", "--zone", "+13:00"}, "--zone"},
      {{"day", "2024-06-21", "--zone", "10:00"}, "--zone"},
      {{"day", "2024-06-21", "--hemisphere", "E"}, "--hemisphere"},
      {{"day", "2024-06-21", "--timing", "yes"}, "--timing"},
      {{"day", "2024-06-21", "--time", "25:00"}, "--time"},
      {{"day", "2024-06-21", "--major-steps", "7"}, "--major-steps"},
      {{"day", "2024-06-21", "--lat"}, "--lat"},
      {{"range", "2024-06-22", "2024-06-21"}, "2024-06-22"},
      {{"range", "2024-06-22"}, "missing"},
      {{"range", "2000-12-31", "2001-01-02"}, "2000-12-31"},
      {{"phase-table", "extra"}, "extra"},
      {{"month", "2026-12", "--settings", "settings.txt"}, "This is not a valid Setting File"},
      {{"month", "2026-12", "--settings", "/nonexistent/a.prd"}, "/nonexistent/a.prd"},
      {{"phase-table", "--settings", "a.prd"}, "--settings"},
      {{"settings"}, "save"},
      {{"settings", "save"}, "missing"},
      {{"settings", "save", "mine.txt"}, "mine.txt"},
      {{"settings", "save", "/nonexistent/mine.prd"}, "/nonexistent/mine.prd"},
      {{"day", "2024-06-21", "--place", "Atlantis"}, "unknown --place 'Atlantis'"},
      {{"day", "2024-06-21", "--place", "Sydney"}, "ambiguous --place 'Sydney'"},
      {{"day", "2024-06-21", "--place", ""}, "--place"},
  };
  for (const auto& c : cases) expectUsageError(c.args, c.named);
}

// Dates, times, zones and degrees take no sign where none belongs, and no leading space, hex,
// exponent, nan, inf or doubled sign.
TEST(CliErrors, DatesTimesZonesAndDegreesAreReadStrictly) {
  const struct {
    std::vector<std::string> args;
    const char* named;
  } cases[] = {
      {{"month", "2024-+6"}, "2024-+6"},
      {{"day", "2024-06-+1"}, "2024-06-+1"},
      {{"range", "+024-06-01", "2024-06-02"}, "+024-06-01"},
      {{"day", "2024-06-21", "--time", "+7:00"}, "--time"},
      {{"day", "2024-06-21", "--time", " 7:00"}, "--time"},
      {{"day", "2024-06-21", "--zone", "++5:00"}, "--zone"},
      {{"day", "2024-06-21", "--zone", "+05:+0"}, "--zone"},
      {{"day", "2024-06-21", "--lat", "0x10"}, "--lat"},
      {{"day", "2024-06-21", "--lat", " 5"}, "--lat"},
      {{"day", "2024-06-21", "--lon", "-0x1p3"}, "--lon"},
      {{"day", "2024-06-21", "--lat", "nan"}, "--lat"},
      {{"day", "2024-06-21", "--lat", "-inf"}, "--lat"},
      {{"day", "2024-06-21", "--lat", "1e2"}, "--lat"},
      {{"day", "2024-06-21", "--lat", "++5"}, "--lat"},
      // Control characters are shown escaped, so the error stays one line.
      {{"day", "2024-06-21", "--timing", "N\n"}, "'N\\n'"},
      {{"day", "2024-06-21", "--hemisphere", "\x1b[2J"}, "'\\x1b[2J'"},
      {{"month", "2026-12\r\n"}, "2026-12\\r\\n"},
  };
  for (const auto& c : cases) expectUsageError(c.args, c.named);
}

// 2000-02-29 and 2104-02-29 are real leap days outside the handled years. 2100 is not a leap year,
// so 2100-02-29 is no date at all and is reported as malformed.
TEST(CliErrors, ARealDateOutsideTheYearsIsReportedAsOutsideNotMalformed) {
  for (const char* date : {"2000-02-29", "2104-02-29"}) {
    const CliRun r = run({"day", date});
    EXPECT_EQ(r.status, kExitUsage) << date;
    EXPECT_NE(r.err.find("outside"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("malformed"), std::string::npos) << r.err;
  }
  const CliRun notADate = run({"day", "2100-02-29"});
  EXPECT_EQ(notADate.status, kExitUsage);
  EXPECT_NE(notADate.err.find("malformed"), std::string::npos) << notADate.err;
}

TEST(CliDamagedStore, OutOfRangeValuesReadAsTheirDefaults) {
  // Hand-edited or damaged stores: each value is outside its range, so the
  // day is computed as with the key absent (Sydney, +10:00, no daylight
  // saving, 8/4/0 period steps), never hanging or overflowing.
  const struct {
    settings::Key key;
    const char* text;
  } cases[] = {
      {settings::keys::kLongitude, "99999999999999999999"},
      {settings::keys::kTimeZoneHrs, "2147483647"},
      {settings::keys::kDayLightSaving, "999999999"},
      {settings::keys::kDayLightSaving, "7"},
      {settings::keys::kTimeZoneHrs, "-5"},
      {settings::keys::kTimeZoneHrs, "24"},
      {settings::keys::kTimeZoneHrs, "99"},
      {settings::keys::kTimeZoneMin, "99999999"},
      {settings::keys::kLatitude, "180"},
      {settings::keys::kLatitude, "-91"},
      {settings::keys::kLatitude, "1e20"},
      {settings::keys::kActivityMajorPeriod, "2147483648"},
  };
  // The reference run on an empty store, whose sunrise matches the Sydney example.
  const CliRun reference = run({"day", "2024-06-21", "--time", "12:00"});
  ASSERT_EQ(reference.status, kExitOk);
  EXPECT_EQ(field(reference.out, "Sunrise"), "07:00");
  for (const auto& c : cases) {
    settings::MemoryStore store;
    store.save(c.key, c.text);
    const CliRun r = run({"day", "2024-06-21", "--time", "12:00"}, store);
    const std::string what = std::string(c.key.key) + " = " + c.text;
    ASSERT_EQ(r.status, kExitOk) << what << ": " << r.err;
    if (std::string(c.text) == "1e20") {
      // The leading number of "1e20" is 1: a latitude in range.
      EXPECT_NE(field(r.out, "Sunrise"), "07:00") << what;
      continue;
    }
    // Every other out-of-range value must give output identical to the reference, byte for byte.
    EXPECT_EQ(r.out, reference.out) << what;
  }
}

TEST(CliArguments, DoubleDashEndsTheOptions) {
  const CliRun plain = run({"month", "2026-12", "--lat", "-33.8"});
  // Before "--" options may come anywhere, so the month can follow them; after it every word is a
  // plain argument.
  const CliRun dashed = run({"month", "--lat", "-33.8", "--", "2026-12"});
  EXPECT_EQ(dashed.status, kExitOk) << dashed.err;
  EXPECT_EQ(dashed.out, plain.out);
  const CliRun after = run({"month", "2026-12", "--", "--lat"});
  EXPECT_EQ(after.status, kExitUsage);
  EXPECT_EQ(after.out, "");
  // "--lat" after "--" is an extra argument, not an option, so it is refused and named in quotes.
  EXPECT_NE(after.err.find("'--lat'"), std::string::npos) << after.err;
}

TEST(CliArguments, NegativeAndInlineValuesAreTheSameValue) {
  const std::vector<std::string> base{"range", "2024-06-21", "2024-06-21", "--format", "json"};
  auto with = [&](std::initializer_list<std::string> extra) {
    std::vector<std::string> args = base;
    args.insert(args.end(), extra);
    return run(args);
  };
  // A word after an option is taken as its value even when it starts with "-".
  const CliRun separate = with({"--lat", "-42.5", "--lon", "-71.25", "--zone", "-04:00"});
  const CliRun inlined = with({"--lat=-42.5", "--lon=-71.25", "--zone=-04:00"});
  const CliRun north = with({"--lat", "42.5", "--lon", "-71.25", "--zone", "-04:00"});
  ASSERT_EQ(separate.status, kExitOk) << separate.err;
  EXPECT_EQ(inlined.out, separate.out);
  // Flipping only the latitude's sign must change the output.
  EXPECT_NE(north.out, separate.out) << "the sign of the latitude is kept";
}

TEST(CliHelp, VersionNamesTheProgramAndItsVersion) {
  const CliRun r = run({"--version"});
  EXPECT_EQ(r.status, kExitOk);
  EXPECT_EQ(r.err, "");
  ASSERT_EQ(lines(r.out).size(), 1u) << r.out;
  EXPECT_EQ(r.out.rfind("quillmoor-cli ", 0), 0u) << r.out;
  // "quillmoor-cli " is 14 characters, so index 14 is the first character of the version, which
  // must be a digit.
  EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(r.out.at(14)))) << r.out;
}

TEST(CliHelp, EveryCommandHasHelp) {
  // Each command's help names itself after the program name; the general help names all four
  // commands.
  for (const char* command : {"month", "day", "range", "phase-table"}) {
    const CliRun r = run({command, "--help"});
    EXPECT_EQ(r.status, kExitOk);
    EXPECT_NE(r.out.find(std::string("quillmoor-cli ") + command), std::string::npos) << command;
  }
  const CliRun r = run({"--help"});
  EXPECT_EQ(r.status, kExitOk);
  for (const char* command : {"month", "day", "range", "phase-table"}) {
    EXPECT_NE(r.out.find(command), std::string::npos);
  }
}

TEST(OutputFormat, EscapesAndFolding) {
  EXPECT_EQ(JsonEscape("a\"b\\c\n\x01"), "a\\\"b\\\\c\\n\\u0001");
  EXPECT_EQ(CsvField("plain"), "plain");
  // A leading space or a comma makes CSV quote the field, and quotes inside it are doubled.
  EXPECT_EQ(CsvField(" ****"), "\" ****\"");
  EXPECT_EQ(CsvField("Sydney, \"NSW\""), "\"Sydney, \"\"NSW\"\"\"");
  // ICS puts a backslash before each comma, semicolon and backslash.
  EXPECT_EQ(IcsEscape("a,b;c\\d"), "a\\,b\\;c\\\\d");
  // Offsets are in seconds: 36000 is 10 hours ahead, "+1000", and -16200 is 4.5 hours behind,
  // "-0430".
  EXPECT_EQ(IcsOffset(36000), "+1000");
  EXPECT_EQ(IcsOffset(-16200), "-0430");
  const std::string longLine(200, 'x');
  const std::string folded = IcsFold(longLine);
  // Folded lines are at most 75 characters. Each continuation line starts with a space, and
  // removing that space and joining the lines restores the original.
  for (const std::string& part : lines(folded)) EXPECT_LE(part.size(), 75u);
  std::string unfolded;
  for (const std::string& part : lines(folded)) unfolded += part.empty() || part[0] != ' ' ? part : part.substr(1);
  EXPECT_EQ(unfolded, longLine);
}

}  // namespace
}  // namespace quillmoor::cli
