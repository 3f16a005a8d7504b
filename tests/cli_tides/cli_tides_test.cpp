// quillmoor-cli tides with a scripted tide program: the request it sends,
// the rows it prints, and its exit status.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "settings/catalogue.h"

namespace quillmoor::cli {
namespace {

// Answers every run with a fixed output text and keeps the commands.
class ScriptedTides final : public TideSource {
 public:
  // With installed false the path is empty, and the not-installed case below expects no fetch.
  std::string programPath() const override { return installed ? "\"/opt/q/wxtide32/wxtide32\"" : ""; }
  std::string outputPath() const override { return "/home/u/.local/share/Quillmoor/Quillmoor/WXTIDE32.INF"; }
  // The command is recorded before parsing, so commands also counts runs whose output yields no
  // rows.
  void fetch(const tides::TideCommand& command, tides::TideDisplay& display) override {
    commands.push_back(command);
    tides::ReadTideOutput(output, display);
  }
  bool installed = true;
  std::string output;
  std::vector<tides::TideCommand> commands;
};

struct TidesRun {
  int status;
  std::string out;
  std::string err;
};

// A fresh empty store per call keeps settings from carrying between runs, while the passed
// ScriptedTides keeps accumulating commands. The environment's fixed values keep the output
// independent of the real clock.
TidesRun run(const std::vector<std::string>& args, ScriptedTides& tides) {
  const settings::MemoryStore store;
  std::ostringstream out;
  std::ostringstream err;
  CliEnvironment env{store, out, err, false, {9, 15, 0}, "20261213T000000Z"};
  env.tides = &tides;
  const int status = RunCli(args, env, QUILLMOOR_TEST_LOCATION_LIST);
  return {status, out.str(), err.str()};
}

// Only the description's text before its first comma is printed. Heights are metres, and the
// printed feet are metres divided by 0.3048 to two places: 2.00 gives 6.56 and -0.3 gives -0.98.
const char* const kSydney =
    "Sydney Fort Denison, New South Wales, Australia, 1.6 km from Sydney, Australia\n"
    "Year,Month,Day,Hour,Minute,Height (m),Type\n"
    "2007,03,15,05,58,2.00,H\n"
    "2007,03,15,12,49,-0.3,L\n";

// The default place's zone is +10:00, as the text header below shows, so --dst sends +11:00. The
// start time sent is 01:00 of the given date.
TEST(CliTides, SendsTheWindowsCommandLineWithThePlaceOverrides) {
  ScriptedTides tides;
  tides.output = kSydney;
  const TidesRun r = run({"tides", "2007-03-15", "--dst"}, tides);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  ASSERT_EQ(tides.commands.size(), 1u);
  EXPECT_EQ(tides.commands[0].text,
            "\"/opt/q/wxtide32/wxtide32\"-nowarn -gstart 2007:03:15:01:00 -tz +11:00 -location "
            "\"Sydney, Australia\" -units m -text 1 -csv -textfile "
            "\"/home/u/.local/share/Quillmoor/Quillmoor/WXTIDE32.INF\"");

  // arguments holds the split command, so indexes 2, 4 and 6 are the values after -gstart, -tz and
  // -location. -05:00 with --dst becomes -04:00, and --station is sent verbatim. The reused
  // ScriptedTides makes this commands[1].
  const TidesRun other = run({"tides", "2024-01-05", "--zone", "-05:00", "--dst", "--station", "Boston, Massachusetts, United States"}, tides);
  ASSERT_EQ(other.status, kExitOk) << other.err;
  const auto& args = tides.commands[1].arguments;
  EXPECT_EQ(args[2], "2024:01:05:01:00");
  EXPECT_EQ(args[4], "-04:00");
  EXPECT_EQ(args[6], "Boston, Massachusetts, United States");
}

// --place takes the entry from the location list passed to RunCli, including its half-hour zone.
TEST(CliTides, APlaceOfTheListSendsItsNameAndZone) {
  ScriptedTides tides;
  tides.output = kSydney;
  const TidesRun r = run({"tides", "2007-03-15", "--place", "Alice Springs"}, tides);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  ASSERT_EQ(tides.commands.size(), 1u);
  EXPECT_EQ(tides.commands[0].arguments[4], "+09:30");
  EXPECT_EQ(tides.commands[0].arguments[6], "Alice Springs, Australia");
}

TEST(CliTides, PrintsTheRowsInEachForm) {
  ScriptedTides tides;
  tides.output = kSydney;
  const TidesRun text = run({"tides", "2007-03-15"}, tides);
  EXPECT_EQ(text.out,
            "Tides 2007-03-15  Sydney, Australia  +10:00\n"
            "Sydney Fort Denison\n"
            "\n"
            "Time   Height            Type\n"
            "05:58  2m / 6.56ft       H\n"
            "12:49  -0.3m / -0.98ft   L\n");
  // CSV repeats the date and description on every row instead of printing a header block.
  const TidesRun csv = run({"tides", "2007-03-15", "--format", "csv"}, tides);
  EXPECT_EQ(csv.out,
            "date,description,time,height,type\n"
            "2007-03-15,Sydney Fort Denison,05:58,2m / 6.56ft,H\n"
            "2007-03-15,Sydney Fort Denison,12:49,-0.3m / -0.98ft,L\n");
  const TidesRun json = run({"tides", "2007-03-15", "--format", "json"}, tides);
  // Only the rows array is checked, as a substring.
  EXPECT_NE(json.out.find("\"rows\":[{\"time\":\"05:58\",\"height\":\"2m / 6.56ft\",\"type\":\"H\"},"
                          "{\"time\":\"12:49\",\"height\":\"-0.3m / -0.98ft\",\"type\":\"L\"}]"),
            std::string::npos)
      << json.out;
}

TEST(CliTides, NoRowsExitOneWithTheWindowsStatus) {
  struct Case {
    const char* date;
    bool installed;
    const char* output;
    const char* status;
    std::size_t runs;
  };
  // The first two cases fail before any fetch: a date past the data, then a missing program. The
  // last two reach the program, where an ERROR line becomes the status itself.
  const Case cases[] = {
      {"2038-01-01", true, "", "Information until 2037", 0},
      {"2007-03-15", false, "", "WXTIDE32 Not Installed", 0},
      {"2007-03-15", true, "ERROR: Location \"X\" is not a tide station\n",
       "ERROR: Location \"X\" is not a tide station", 1},
      {"2007-03-15", true, "", "No information available", 1},
  };
  for (const auto& c : cases) {
    ScriptedTides tides;
    tides.installed = c.installed;
    tides.output = c.output;
    const TidesRun r = run({"tides", c.date}, tides);
    // Each failure exits 1, with the status on stderr after the quillmoor-cli: prefix and also on
    // its own line in stdout.
    EXPECT_EQ(r.status, 1) << c.status;
    EXPECT_EQ(r.err, std::string("quillmoor-cli: ") + c.status + "\n");
    EXPECT_NE(r.out.find(std::string("\n") + c.status + "\n"), std::string::npos) << r.out;
    EXPECT_EQ(tides.commands.size(), c.runs) << c.status;
  }
}

TEST(CliTides, BadArgumentsExitTwo) {
  // No date, an impossible 30 February, an unknown format, a blank station and --time all exit
  // kExitUsage before any command is sent.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"tides"}, {"tides", "2007-02-30"}, {"tides", "2007-03-15", "--format", "ics"},
           {"tides", "2007-03-15", "--station", "  "}, {"tides", "2007-03-15", "--time", "12:00"}}) {
    ScriptedTides tides;
    const TidesRun r = run(args, tides);
    EXPECT_EQ(r.status, kExitUsage) << args.back();
    EXPECT_TRUE(tides.commands.empty());
  }
}

}  // namespace
}  // namespace quillmoor::cli
