/*
 * Checks the time helpers that the solar and lunar code relies on: minute rounding and text
 * formatting, wrapping clock times into one day, Julian day counts, angle reduction, inverse
 * trigonometric edge cases, chart placement of clock texts, telling times from markers, and zone
 * offsets. Each test is independent and calls the helpers directly with fixed inputs.
 */
#include "astro/time_utils.h"

#include <gtest/gtest.h>

#include <string>

#include "astro/time_text.h"

namespace quillmoor::astro {
namespace {

TEST(RoundHalfEven, ExactHalvesGoToTheEvenNeighbour) {
  struct Case {
    double in;
    double out;
  };
  // Only exact halves are sent to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, while 2.5001
  // rounds up to 3 as usual.
  const Case cases[] = {{2.5, 2.0}, {3.5, 4.0}, {-2.5, -2.0}, {0.5, 0.0}, {2.4999, 2.0}, {2.5001, 3.0}, {-1.6, -2.0}};
  for (const Case& c : cases) EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in;
}

TEST(HoursToText, RoundsMinutesHalfToEven) {
  struct Case {
    double hours;
    const char* text;
  };
  // The hours become minutes before rounding: 10.125 h is 607.5 min, which rounds to the even 608
  // and prints 10:08. Likewise 1.875 h is 112.5 min, giving 112 and 01:52.
  const Case cases[] = {
      {6.9999, "07:00"},  {23.9999, "24:00"}, {0.0, "00:00"},   {10.125, "10:08"},
      {1.875, "01:52"},   {12.5, "12:30"},    {9.0 + 59.4 / 60, "09:59"}, {24.0, "24:00"},
  };
  for (const Case& c : cases) EXPECT_EQ(HoursToText(c.hours), c.text) << c.hours;
}

TEST(MinutesToTextTruncated, DropsTheFractionOfTheMinute) {
  EXPECT_EQ(MinutesToTextTruncated(716.99), "11:56");
  EXPECT_EQ(MinutesToTextTruncated(720.0), "12:00");
  EXPECT_EQ(MinutesToTextTruncated(59.999), "00:59");
  EXPECT_EQ(MinutesToTextTruncated(1440.0), "24:00");
}

TEST(ClockTexts, TimesOutsideTheDayAreWrappedIntoIt) {
  // A solar noon far from the zone's meridian falls before midnight or after
  // the next: the text is the clock time of that instant, within the day.
  EXPECT_EQ(MinutesToTextTruncated(-30.0), "23:30");
  // One day of 1440 minutes is added before truncating: -484.5 becomes 955.5, which truncates to
  // 955 and prints 15:55.
  EXPECT_EQ(MinutesToTextTruncated(-484.5), "15:55");
  EXPECT_EQ(MinutesToTextTruncated(-721.0), "11:59");
  EXPECT_EQ(MinutesToTextTruncated(1441.0), "00:01");
  EXPECT_EQ(MinutesToTextTruncated(2162.5), "12:02");
  EXPECT_EQ(HoursToText(-4.5), "19:30");
  EXPECT_EQ(HoursToText(100.0 + 56.0 / 60), "04:56");
  EXPECT_EQ(HoursToText(1e18), "16:00");
  // Exactly 24:00 is left as it is, but anything past it wraps, so one minute later prints 00:01.
  EXPECT_EQ(HoursToText(24.0 + 1.0 / 60), "00:01");
  // The end of the day keeps its own text.
  EXPECT_EQ(HoursToText(24.0), "24:00");
}

TEST(DayCounts, JulianAndModifiedJulianDays) {
  EXPECT_EQ(JulianDay(2000, 1, 1), 2451544.5);
  EXPECT_EQ(JulianDay(2000, 3, 1), 2451604.5);
  EXPECT_EQ(JulianDay(1992, 4, 12), 2448724.5);
  EXPECT_EQ(JulianDay(2024, 2, 29), 2460369.5);
  // The argument order here is day, month, year, the reverse of JulianDay. The result is the
  // Julian day minus 2400000.5, so 2451544.5 becomes 51544.
  EXPECT_EQ(ModifiedJulianDay(1, 1, 2000), 51544.0);

  // Both counts name the same midnight, January and February included.
  struct Date {
    int year, month, day;
  };
  const Date dates[] = {{1999, 12, 31}, {2000, 2, 29}, {2001, 1, 15}, {2024, 6, 21}, {2100, 2, 28}, {2100, 3, 1}};
  for (const Date& d : dates) {
    EXPECT_EQ(ModifiedJulianDay(d.day, d.month, d.year), JulianDay(d.year, d.month, d.day) - 2400000.5)
        << d.year << "-" << d.month << "-" << d.day;
  }
  EXPECT_DOUBLE_EQ(JulianDayFromCenturies(JulianCenturies(2460482.5)), 2460482.5);
  // Julian centuries count from day 2451545.0 in steps of 36525 days, so one step later gives
  // exactly 1.
  EXPECT_EQ(JulianCenturies(2451545.0 + 36525.0), 1.0);
}

TEST(AngleReduction, Reduce360AndMod360) {
  EXPECT_EQ(Reduce360(-30.0), 330.0);
  EXPECT_NEAR(Reduce360(725.0), 5.0, 1e-9);  // the formula divides by 360 first
  EXPECT_EQ(Reduce360(0.0), 0.0);
  EXPECT_EQ(Mod360(725.0), 5.0);
  EXPECT_EQ(Mod360(-10.0), 350.0);
  EXPECT_EQ(Mod360(360.0), 0.0);
  EXPECT_EQ(Mod360(-720.0), 0.0);
}

TEST(AngleHelpers, SpecialCasesOfTheInverseFunctions) {
  EXPECT_EQ(ArcSin(1.0), kPi / 2.0);
  EXPECT_EQ(ArcSin(-1.0), -kPi / 2.0);
  EXPECT_NEAR(ArcSin(0.5), kPi / 6.0, 1e-12);
  EXPECT_EQ(ArcSinDeg(1.0), RadToDeg(kMoonHalfPi));
  EXPECT_NEAR(ArcSinDeg(-0.5), -30.0, 1e-9);

  EXPECT_EQ(ArcCos(1.0), 0.0);
  EXPECT_EQ(ArcCos(-1.0), kPi);
  EXPECT_NEAR(ArcCos(0.5), kPi / 3.0, 1e-12);
  EXPECT_NEAR(ArcCos(-0.5), 2.0 * kPi / 3.0, 1e-12);
  // Inputs outside [-1, 1] give 0 on both sides.
  EXPECT_EQ(ArcCos(1.5), 0.0);
  EXPECT_EQ(ArcCos(-1.5), 0.0);

  EXPECT_NEAR(ArcTanDeg(1.0, 1.0), 45.0, 1e-9);
  // The first argument acts as y and the second as x. A negative x adds 180 degrees, so results
  // run from -90 up to 270 and are not reduced into [0, 360).
  EXPECT_NEAR(ArcTanDeg(1.0, -1.0), 135.0, 1e-9);
  EXPECT_NEAR(ArcTanDeg(-1.0, -1.0), 225.0, 1e-9);
  EXPECT_NEAR(ArcTanDeg(-1.0, 1.0), -45.0, 1e-9);
  // Exact zero divisor: the limit from the positive side, never NaN.
  EXPECT_EQ(ArcTanDeg(2.0, 0.0), 90.0);
  EXPECT_EQ(ArcTanDeg(-2.0, 0.0), -90.0);
  EXPECT_EQ(ArcTanDeg(0.0, 0.0), 0.0);

  EXPECT_EQ(DegToRad(180.0), kPi);
  EXPECT_EQ(RadToDeg(kPi), 180.0);
  EXPECT_EQ(TruncToZero(-2.7), -2.0);
  EXPECT_EQ(TruncToZero(2.7), 2.0);
  EXPECT_DOUBLE_EQ(FracPart(-0.25), 0.75);
  EXPECT_DOUBLE_EQ(FracPart(3.25), 0.25);
}

TEST(TimeToChartX, PlacesClockTimesAndIgnoresMarkers) {
  struct Case {
    const char* text;
    int x;
  };
  // Midnight sits at 420 and 24:00 at 3690, which is about 2.27 units per minute. Every marker and
  // the empty text give 0.
  const Case cases[] = {
      {"12:00", 2055}, {"00:00", 420}, {"24:00", 3690}, {"00:01", 422}, {"23:59", 3688},
      {"- - - -", 0},  {"****", 0},    {"____", 0},     {" ****", 0},   {" ____", 0},
      {"----", 0},     {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TimeToChartX(c.text), c.x) << c.text;
}

TEST(TimeText, TimesAreToldFromMarkersByTheirFirstTwoCharacters) {
  EXPECT_TRUE(HoldsTime("07:05"));
  EXPECT_TRUE(HoldsTime(kLastMinute));
  for (std::string_view marker :
       {kMoonNoEvent, kMoonAlwaysAbove, kMoonAlwaysBelow, kSunNoEvent, kSunAlwaysAbove, kSunAlwaysBelow}) {
    EXPECT_FALSE(HoldsTime(marker)) << marker;
  }
  EXPECT_FALSE(HoldsTime(""));
  // A text shorter than two characters is never taken as a time.
  EXPECT_FALSE(HoldsTime("7"));
}

TEST(LocalOffset, ZoneAndDaylightSavingAdd) {
  EXPECT_EQ(LocalOffsetHours(ZoneHoursFromParts(9, 30, false), 1.0), 10.5);
  // A true third argument makes the zone negative, so 5 h 30 min becomes -5.5. Daylight saving is
  // then added in hours.
  EXPECT_EQ(LocalOffsetHours(ZoneHoursFromParts(5, 30, true), 0.0), -5.5);
  EXPECT_EQ(LocalOffsetHours(ZoneHoursFromParts(10, 0, false), 0.0), 10.0);
}

}  // namespace
}  // namespace quillmoor::astro
