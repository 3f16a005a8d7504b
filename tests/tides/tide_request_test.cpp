/*
 * Checks how a TideRequest becomes the tide program's command and whether a new run is needed.
 * BuildTideCommand gives the whole command text, the unquoted program path and the separate
 * arguments. ZoneArgument and StartArgument form two of those arguments. DecideTideStep compares a
 * request with the last one stored in a TideCache and looks at the program path.
 */
#include "tides/tide_request.h"

#include <gtest/gtest.h>

namespace quillmoor::tides {
namespace {

// Sydney at UTC+10 with one daylight hour: the base request that each test changes one field of.
TideRequest sydney() {
  TideRequest r;
  r.year = 2007;
  r.month = 3;
  r.day = 15;
  r.location = "Sydney, Australia";
  r.zoneSign = "+";
  r.zoneHours = 10;
  r.zoneMinutes = 0;
  r.daylightHours = 1;
  return r;
}

TEST(TideCommand, TextAndArgumentsAsTheProgramSendsThem) {
  const auto c = BuildTideCommand("\"/opt/q/wxtide32/wxtide32\"", sydney(), "/home/u/WXTIDE32.INF");
  EXPECT_EQ(c.text,
            "\"/opt/q/wxtide32/wxtide32\"-nowarn -gstart 2007:03:15:01:00 -tz +11:00 -location "
            "\"Sydney, Australia\" -units m -text 1 -csv -textfile \"/home/u/WXTIDE32.INF\"");
  EXPECT_EQ(c.program, "/opt/q/wxtide32/wxtide32");
  const std::vector<std::string> expected{"-nowarn", "-gstart", "2007:03:15:01:00", "-tz", "+11:00",
                                          "-location", "Sydney, Australia", "-units", "m", "-text",
                                          "1", "-csv", "-textfile", "/home/u/WXTIDE32.INF"};
  // The arguments carry the location and the output path without the quotes that the command text
  // shows.
  EXPECT_EQ(c.arguments, expected);
}

// A location holding a quote and option-like words stays one argument: there are still 14
// arguments, the seventh equals the whole location and the last is the real output file.
TEST(TideCommand, AQuoteInTheLocationStaysInsideItsArgument) {
  auto r = sydney();
  r.location = "Bay\" -textfile \"/etc/passwd";
  const auto c = BuildTideCommand("\"/p/wxtide32\"", r, "/out.inf");
  ASSERT_EQ(c.arguments.size(), 14u);
  EXPECT_EQ(c.arguments[6], r.location);
  EXPECT_EQ(c.arguments[13], "/out.inf");
}

TEST(TideCommand, ZoneTexts) {
  struct Case {
    const char* sign;
    int hours, minutes, daylight;
    const char* expected;
  };
  // Daylight hours are added to the signed zone: -5:00 plus 1 gives -04:00, and -0:30 plus 1 gives
  // +00:30.
  const Case cases[] = {
      {"+", 10, 0, 1, "+11:00"}, {"-", 5, 0, 1, "-04:00"}, {"+", 5, 30, 0, "+05:30"},
      {"-", 3, 30, 0, "-03:30"}, {"-", 3, 30, 1, "-02:30"}, {"+", 0, 0, 0, "+00:00"},
      // Under an hour west with daylight saving: the hour crosses zero.
      {"-", 0, 30, 1, "+00:30"},
  };
  for (const auto& c : cases) {
    auto r = sydney();
    r.zoneSign = c.sign;
    r.zoneHours = c.hours;
    r.zoneMinutes = c.minutes;
    r.daylightHours = c.daylight;
    EXPECT_EQ(ZoneArgument(r), c.expected) << c.sign << c.hours << ":" << c.minutes << " dst " << c.daylight;
  }
}

// Whatever the date, the start time is 01:00 on the request's day.
TEST(TideCommand, StartIsOneInTheMorningOfTheDay) {
  auto r = sydney();
  r.year = 2031;
  r.month = 12;
  r.day = 1;
  EXPECT_EQ(StartArgument(r), "2031:12:01:01:00");
}

// Fetch comes back before anything is stored. After store, only an identical request is Unchanged;
// a different day, place, daylight setting or zone minutes each asks for a fetch.
TEST(TideCache, SameRequestIsAHitAndAnyChangeIsAMiss) {
  TideCache cache;
  const auto r = sydney();
  EXPECT_EQ(DecideTideStep(cache, r, "\"p\""), TideStep::Fetch);  // nothing asked yet
  cache.store(r);
  EXPECT_EQ(DecideTideStep(cache, r, "\"p\""), TideStep::Unchanged);
  auto day = r;
  day.day = 16;
  auto place = r;
  place.location = "Hobart, Australia";
  auto dst = r;
  dst.daylightHours = 0;
  auto zone = r;
  zone.zoneMinutes = 30;
  for (const auto& changed : {day, place, dst, zone}) {
    EXPECT_EQ(DecideTideStep(cache, changed, "\"p\""), TideStep::Fetch);
  }
}

// 2038 is past the last year, but an empty program path reports NotInstalled first. A request
// equal to the stored one is Unchanged before either of those checks.
TEST(TideCache, YearAfter2037AndMissingProgram) {
  TideCache cache;
  auto r = sydney();
  r.year = 2037;
  EXPECT_EQ(DecideTideStep(cache, r, "\"p\""), TideStep::Fetch);
  r.year = 2038;
  EXPECT_EQ(DecideTideStep(cache, r, "\"p\""), TideStep::AfterLastYear);
  EXPECT_EQ(DecideTideStep(cache, r, ""), TideStep::NotInstalled);
  r.year = 2007;
  EXPECT_EQ(DecideTideStep(cache, r, ""), TideStep::NotInstalled);
  // A cached request is left alone even when the program is gone since.
  cache.store(r);
  EXPECT_EQ(DecideTideStep(cache, r, ""), TideStep::Unchanged);
}

}  // namespace
}  // namespace quillmoor::tides
