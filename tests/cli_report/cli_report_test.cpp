// quillmoor-cli report: the same pages as the report buttons, for a day,
// with the day command's overrides; files kept in memory.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/day_report.h"
#include "cli/report_command.h"
#include "output/report_fill.h"
#include "tides/tide_reading.h"
#include "settings/catalogue.h"

namespace quillmoor::cli {
namespace {

// Templates from the source tree (or none), pages kept by folder and name.
class MemoryReportFiles final : public output::ReportFiles {
 public:
  // Returns nothing when templatesPresent is false, so a test can make the template lookup fail;
  // otherwise it reads the named file from QUILLMOOR_TEMPLATE_DIR.
  std::optional<std::string> readTemplate(std::string_view name) const override {
    if (!templatesPresent) return std::nullopt;
    std::ifstream in(std::string(QUILLMOOR_TEMPLATE_DIR) + "/" + std::string(name));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Keeps the page in memory under folder/name and notes its picture index per folder, with a
  // later write to the same folder replacing it. It returns that path, which the test expects on
  // standard output.
  std::optional<std::string> write(const std::string& folder, std::string_view pageName,
                                   const std::string& page, int pictureIndex) override {
    const std::string path = folder + "/" + std::string(pageName);
    pages[path] = page;
    pictures[folder] = pictureIndex;
    return path;
  }
  bool templatesPresent = true;
  std::map<std::string, std::string> pages;
  std::map<std::string, int> pictures;
};

struct CliRun {
  int status;
  std::string out;
  std::string err;
};

CliRun run(const std::vector<std::string>& args, MemoryReportFiles& files,
        const settings::SettingsStore& store) {
  std::ostringstream out;
  std::ostringstream err;
  // The last field hands the command the in-memory files, so the pages land in files.pages.
  const CliEnvironment env{store, out, err, false, {9, 15, 42}, "20261213T000000Z", &files};
  const int status = RunCli(args, env);
  return {status, out.str(), err.str()};
}

TEST(CliReport, WritesTheInformationPageOfTheDay) {
  MemoryReportFiles files;
  settings::MemoryStore store;
  // The stored category type shows up in the page title, checked below as "Quillmoor - Bream ".
  store.save(settings::keys::kCategoryType, "Bream");
  const CliRun r = run({"report", "2024-06-21", "--time", "12:00", "--output", "/reports"}, files,
                    store);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, "/reports/solunar_info_report.html\n");
  ASSERT_EQ(files.pages.count("/reports/solunar_info_report.html"), 1U);
  const std::string& page = files.pages["/reports/solunar_info_report.html"];

  // Recomputes the same day with the same store, so the page can be checked against the report's
  // own texts. Each text must appear HTML-escaped, alone between two tags.
  DayReporter reporter(store);
  const DayReport day = reporter.compute(2024, 6, 21, {12, 0, 0});
  EXPECT_EQ(files.pictures["/reports"], day.day.CurrentPhase);
  for (const char* key : {"sunrise", "sunset", "sunTransit", "civilBegin", "astroEnd", "moonrise",
                          "moonset", "moonTransit", "moonAgeText", "phase", "moonDistance"}) {
    EXPECT_NE(page.find(">" + output::HtmlEscape(day.text(key)) + "<"), std::string::npos) << key;
  }
  EXPECT_NE(page.find("Quillmoor - Bream "), std::string::npos);
  EXPECT_NE(page.find("21 June 2024"), std::string::npos);
  EXPECT_EQ(page.find("#f0"), std::string::npos);
}

TEST(CliReport, OverridesReachThePage) {
  MemoryReportFiles files;
  const settings::MemoryStore store;
  const CliRun r = run({"report", "2024-06-21", "--lat", "51.5", "--lon", "-0.12", "--zone", "+00:00",
                     "--dst", "--hemisphere", "N", "--output", "out"},
                    files, store);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  const std::string& page = files.pages["out/solunar_info_report.html"];
  // The overrides show as compass letters instead of signs, gmtd for daylight saving, and the
  // hemisphere's name.
  for (const char* text : {"51.5 N", "0.12 W", "gmtd+00:00", "Northern"}) {
    EXPECT_NE(page.find(text), std::string::npos) << text;
  }
}

TEST(CliReport, EffectWritesTheSolunarPage) {
  MemoryReportFiles files;
  const settings::MemoryStore store;
  const CliRun r = run({"report", "2024-06-21", "--effect", "--major-steps", "9", "--shift-steps",
                        "1", "--output", "/r"},
                       files, store);
  ASSERT_EQ(r.status, kExitOk) << r.err;
  EXPECT_EQ(r.out, "/r/solunar_report.html\n");
  const std::string& page = files.pages["/r/solunar_report.html"];
  ASSERT_FALSE(page.empty());

  // No --time was given, so the command used the clock's 09:15:42; the reference day is computed
  // at that time with the same step settings.
  settings::MemoryStore same;
  same.save(settings::keys::kActivityMajorPeriod, "9");
  same.save(settings::keys::kActivityTimeAdjustment, "1");
  DayReporter reporter(same);
  const DayReport day = reporter.compute(2024, 6, 21, {9, 15, 42});
  const output::SolunarEffectTexts effect = EffectTexts(day);
  // Each major step is a quarter hour, so 9 steps give 2.25 hours, and one shift step is half an
  // hour, shown as "+ .5".
  EXPECT_EQ(effect.MajorPeriod, " 2.25");
  EXPECT_EQ(effect.ActivitySliderDisplay, "+ .5");
  EXPECT_FALSE(effect.TidalRangeDescription.empty());
  for (const std::string* period : {&effect.MajorTime1, &effect.MajorTime2, &effect.MinorTime1,
                                    &effect.MinorTime2}) {
    // Each period text is split into a start and an end, each in its own cell.
    EXPECT_NE(page.find(">" + output::PeriodStartText(*period) + "<"), std::string::npos) << *period;
    EXPECT_NE(page.find(">" + output::PeriodEndText(*period) + "<"), std::string::npos) << *period;
  }
  EXPECT_NE(page.find("<b> 2.25</b>"), std::string::npos);
  EXPECT_NE(page.find("<b>+ .5</b>"), std::string::npos);
  const std::string word = effect.TidalRangeDescription.substr(0, effect.TidalRangeDescription.find(' '));
  EXPECT_NE(page.find(">" + word + " tidal range<"), std::string::npos);
  // With no tide source in the environment, the first tide cell reads N.A.
  EXPECT_NE(page.find("id=\"tide1\">N.A.<"), std::string::npos);
  EXPECT_EQ(page.find("#t"), std::string::npos);
}

// The tide program as a script: it answers with a file of the form the
// real one writes.
class ScriptedTides final : public TideSource {
 public:
  std::string programPath() const override { return "\"/opt/q/wxtide32/wxtide32\""; }
  std::string outputPath() const override { return "/tmp/q/WXTIDE32.INF"; }
  // Records the command the report builds and, instead of running a program, parses a fixed answer
  // holding two tides into the display.
  void fetch(const tides::TideCommand& command, tides::TideDisplay& display) override {
    commandText = command.text;
    tides::ReadTideOutput(
        "Sydney Fort Denison, New South Wales, Australia, 1.6 km from Sydney, Australia\n"
        "Year,Month,Day,Hour,Minute,Height (m),Type\n"
        "2024,06,21,06,12,1.45,H\n"
        "2024,06,21,12,49,-0.3,L\n",
        display);
  }
  std::string commandText;
};

TEST(CliReport, EffectCarriesTheDaysTidesFromTheTideProgram) {
  MemoryReportFiles files;
  const settings::MemoryStore store;
  ScriptedTides tides;
  std::ostringstream out;
  std::ostringstream err;
  const CliEnvironment env{store, out, err, false, {9, 15, 42}, "20261213T000000Z", &files, &tides};
  ASSERT_EQ(RunCli({"report", "2024-06-21", "--effect", "--output", "/r"}, env), kExitOk) << err.str();
  // The command text carries the day's date and the quoted place name.
  EXPECT_NE(tides.commandText.find("-gstart 2024:06:21:"), std::string::npos) << tides.commandText;
  EXPECT_NE(tides.commandText.find("-location \"Sydney, Australia\""), std::string::npos) << tides.commandText;
  const std::string& page = files.pages["/r/solunar_report.html"];
  EXPECT_NE(page.find("06:12 H"), std::string::npos);
  EXPECT_NE(page.find("1.45m"), std::string::npos);
  EXPECT_NE(page.find("12:49 L"), std::string::npos);
  // Only two tides were given, so the third cell stays N.A.
  EXPECT_NE(page.find("id=\"tide3\">N.A.<"), std::string::npos);
}

TEST(CliReport, Failures) {
  MemoryReportFiles files;
  const settings::MemoryStore store;
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
  };
  // An empty --output counts as missing, and an option belonging to another command, such as
  // --format, is unknown here.
  const std::vector<Case> cases{
      {{"report", "2024-06-21"}, kExitUsage, "needs --output DIR"},
      {{"report", "2024-06-21", "--output", ""}, kExitUsage, "needs --output DIR"},
      {{"report", "2024-13-01", "--output", "x"}, kExitUsage, "malformed date"},
      {{"report", "--output", "x"}, kExitUsage, "missing report YYYY-MM-DD"},
      {{"report", "2024-06-21", "--format", "csv", "--output", "x"}, kExitUsage, "unknown option"},
  };
  for (const Case& c : cases) {
    const CliRun r = run(c.args, files, store);
    EXPECT_EQ(r.status, c.status) << c.args.size();
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // With templates missing, the command fails with status 1 rather than a usage error, and no page
  // is written.
  files.templatesPresent = false;
  const CliRun r = run({"report", "2024-06-21", "--output", "x"}, files, store);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Solunar Report failure"), std::string::npos) << r.err;
  EXPECT_TRUE(files.pages.empty());
}

}  // namespace
}  // namespace quillmoor::cli
