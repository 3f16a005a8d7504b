// quillmoor-cli month --format log|page: the Save command's file and the
// printed page, with the stored headings and the run's overrides.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "settings/catalogue.h"

namespace quillmoor::cli {
namespace {

namespace keys = settings::keys;

std::string run(const std::vector<std::string>& args, const settings::SettingsStore& store,
                int expectedStatus = kExitOk) {
  std::ostringstream out;
  std::ostringstream err;
  const CliEnvironment env{store, out, err, false, {9, 15, 42}, "20261213T000000Z"};
  EXPECT_EQ(RunCli(args, env), expectedStatus) << err.str();
  return out.str();
}

std::vector<std::string> splitAt(const std::string& text, const std::string& end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t at = text.find(end); at != std::string::npos; at = text.find(end, start)) {
    lines.push_back(text.substr(start, at - start));
    start = at + end.size();
  }
  EXPECT_EQ(start, text.size()) << "text after the last line end";
  return lines;
}

TEST(CliMonthFormats, LogIsTheSavedFileWithStoredHeadingsAndOverrides) {
  settings::MemoryStore store;
  store.save(keys::kHeadingsInOutput[0], "Bass");
  store.save(keys::kLocationDesc, "Eden");
  store.save(keys::kHeadingsInOutput[1], "Spot");
  const std::string text = run({"month", "2026-12", "--format", "log", "--zone", "-05:00"}, store);
  const auto lines = splitAt(text, "\r\n");
  for (const std::string& line : lines) EXPECT_EQ(line.find('\n'), std::string::npos);
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[0], "Q U I L L M O O R  -  DECEMBER, 2026  [GMT -05:00] ");
  EXPECT_EQ(lines[2], "Bass - Eden");
  EXPECT_EQ(lines[9], "Spot" + std::string(21, ' ') + "Specific Conditions" + std::string(22, ' ') +
                          " Start    Finish    Results / Other" + std::string(18, ' '));
  // 31 days of 8 lines after the seven lines of the head.
  EXPECT_EQ(lines.size(), 7u + 31u * 8u);
}

TEST(CliMonthFormats, PageIsThePrintedLines) {
  const settings::MemoryStore store;
  const auto lines = splitAt(run({"month", "2025-03", "--format", "page"}, store), "\n");
  ASSERT_GT(lines.size(), 12u);
  EXPECT_EQ(lines[3], std::string(14, ' ') + "Q U I L L M O O R  -  MARCH, 2025 [GMT +10:00] ");
  EXPECT_EQ(lines[11].substr(14, 6), "SAT 01");
  EXPECT_EQ(lines[12], "");
  EXPECT_EQ(lines[13], "");
  EXPECT_EQ(lines[14].substr(14, 6), "SUN 02");
}

TEST(CliMonthFormats, UnknownFormatIsAUsageError) {
  const settings::MemoryStore store;
  EXPECT_EQ(run({"month", "2026-12", "--format", "pdf"}, store, kExitUsage), "");
}

}  // namespace
}  // namespace quillmoor::cli
