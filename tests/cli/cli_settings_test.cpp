// Setting files on the command line: "settings save" and --settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/setting_file_cli.h"
#include "settings/catalogue.h"

namespace quillmoor::cli {
namespace {

namespace fs = std::filesystem;

// Exit status and both captured streams of one RunCli call, kept together so a test can check all
// three.
struct CliOutcome {
  int status;
  std::string out;
  std::string err;
};

// Builds a fresh environment for each call: the given store, in-memory output and error streams,
// no terminal, a fixed clock of 09:15:42 and a fixed stamp text. Two runs with the same arguments
// and store therefore print the same thing and can be compared.
CliOutcome run(const std::vector<std::string>& args, const settings::SettingsStore& store) {
  std::ostringstream out;
  std::ostringstream err;
  const CliEnvironment env{store, out, err, false, {9, 15, 42}, "20261213T000000Z"};
  const int status = RunCli(args, env);
  return {status, out.str(), err.str()};
}

// Binary mode keeps the \r\n line ends, so the comparison with the expected text is byte for byte.
std::string slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream whole;
  whole << in.rdbuf();
  return whole.str();
}

// Opening truncates any earlier content, and binary mode writes the \r\n line ends exactly as
// given.
void spill(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Gives each test an empty folder of its own under the temporary directory, named from the run's
// random seed and the test name. SetUp removes any folder left from an earlier run before creating
// it, and TearDown deletes it with everything saved inside.
class CliSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("quillmoor-cli-settings-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string path(const char* name) const { return (dir_ / name).string(); }
  fs::path dir_;
};

// A setting file whose six lines all differ from the defaults written by the first test, with \r\n
// after each line as a saved file has.
const std::string kFishing =
    "\"Fishing\",\"Top\",\" 255\",\"Fine\",\" 65280\",\"Slow\",\" 16711680\",\"Dead\",\" 8421504\"\r\n"
    "\"1234444\",\"2344444\",\"1123444\",\"2234444\",\"N\",\"Y\"\r\n"
    "\"5\",\"30\",\"-\"\r\n"
    "\"Trip\",\"A\",\"B\",\"C\",\"D\",\"E\"\r\n"
    "1,-3.2,55.95,\"Edinburgh, Scotland\",\"Edinburgh\"\r\n"
    "\"10\",\"6\",\"1\",\"2\"\r\n";

TEST_F(CliSettings, SaveFromAnEmptyStoreWritesTheSixDefaultLines) {
  const settings::MemoryStore store;
  // The old file is longer than anything save writes, so the exact comparison below fails unless
  // save replaces the whole file rather than writing over its start.
  spill(path("mine.prd"), std::string(4000, 'x'));  // an older, longer file
  const CliOutcome r = run({"settings", "save", path("mine.prd")}, store);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(slurp(path("mine.prd")),
            "\"General\",\"Highest\",\" 0\",\"Good\",\" 6250335\",\"Poor\",\" 13619151\",\"Lowest\",\" 16777215\"\r\n"
            "\"\",\"\",\"\",\"\",\"S\",\"N\"\r\n"
            "\"10\",\"0\",\"+\"\r\n"
            "\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
            "0,151.2167,-33.8667,\"Sydney, Australia\",\"Sydney\"\r\n"
            "\"8\",\"4\",\"0\",\"0\"\r\n");
  // A successful save must leave no side file with the .part suffix beside the saved one.
  EXPECT_FALSE(fs::exists(path("mine.prd.part")));
}

TEST_F(CliSettings, AFileSavedAndUsedComputesAsTheStoreItCameFrom) {
  // The store the file comes from, with every line changed.
  settings::MemoryStore from;
  spill(path("fishing.prd"), kFishing);
  // An empty result from LoadSettingFile means the file loaded; saving the loaded store must then
  // give back the same bytes.
  ASSERT_TRUE(LoadSettingFile(path("fishing.prd"), from).empty());
  ASSERT_EQ(run({"settings", "save", path("again.prd")}, from).status, kExitOk);
  EXPECT_EQ(slurp(path("again.prd")), kFishing);

  const settings::MemoryStore empty;
  // For each command, an empty store given the saved file must print what the loaded store prints.
  // It must also differ from the empty store alone, which shows the file was read rather than
  // ignored.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"month", "2026-12", "--format", "json"},
        std::vector<std::string>{"day", "2024-06-21", "--time", "12:00"}}) {
    const CliOutcome expected = run(args, from);
    std::vector<std::string> withFile = args;
    withFile.insert(withFile.end(), {"--settings", path("again.prd")});
    const CliOutcome got = run(withFile, empty);
    ASSERT_EQ(got.status, kExitOk) << got.err;
    EXPECT_EQ(got.out, expected.out) << args[0];
    EXPECT_NE(got.out, run(args, empty).out) << args[0];
  }
  // The file's names and place are what the month shows.
  const CliOutcome month = run({"month", "2026-12", "--format", "json", "--settings", path("again.prd")}, empty);
  // "Top" is only in the file's first line, not in the defaults.
  EXPECT_NE(month.out.find("\"Top\""), std::string::npos);
  // Options given with the file override it.
  const CliOutcome day = run({"day", "2024-06-21", "--time", "12:00", "--settings", path("again.prd"), "--lat",
                       "-33.8667", "--lon", "151.2167", "--zone", "+10:00", "--hemisphere", "S"},
                      empty);
  // With place, zone and hemisphere overridden, the file still supplies daylight saving and period
  // steps of 10, 6 and 1. The result must therefore equal a plain run that asks for those
  // explicitly.
  const CliOutcome plain = run({"day", "2024-06-21", "--time", "12:00", "--dst", "--major-steps", "10",
                         "--minor-steps", "6", "--shift-steps", "1"},
                        empty);
  EXPECT_EQ(day.out, plain.out);
}

TEST_F(CliSettings, RefusedAndCutFilesExitWithStatusTwo) {
  const settings::MemoryStore store;
  std::string tidal = kFishing;
  // Overwrites the seven characters of Fishing after the opening quote, giving a first line that
  // the reader refuses.
  tidal.replace(1, 7, "TIDAL");
  const struct {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"tidal.prd", tidal, "This is not a valid Setting File"},
      {"ok.txt", kFishing, "This is not a valid Setting File"},
      {"cut.prd", kFishing.substr(0, kFishing.find("1,-3.2")), "line 5"},
      {"bad.prd", "\"General\"", "line 1"},
  };
  // Covers a refused first line, good content in a file not ending in .prd, a file cut off before
  // its fifth line, and a one-field file. Each must give status kExitUsage, empty output and an
  // error containing the expected text.
  for (const auto& c : cases) {
    spill(path(c.name), c.text);
    const CliOutcome r = run({"month", "2026-12", "--settings", path(c.name)}, store);
    EXPECT_EQ(r.status, kExitUsage) << c.name;
    EXPECT_EQ(r.out, "") << c.name;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
  }
}

}  // namespace
}  // namespace quillmoor::cli
