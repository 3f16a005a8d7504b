/*
 * Tests the moon calculations: the lunar series tables, ecliptic and horizontal positions, compass
 * points, rise and set texts with their markers, the parabola root finder, the short sun and moon
 * series, the age from a date text, and phase names. The cases use fixed dates at Sydney and at a
 * high northern latitude, with expected values. Most calls write into a MoonState that is then
 * read back, so several tests also check which fields a call leaves alone or which input forms
 * must agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "astro/horizon_search.h"
#include "astro/moon_age.h"
#include "astro/moon_position.h"
#include "astro/moon_rise_set.h"
#include "astro/moon_state.h"
#include "astro/time_text.h"
#include "astro/time_utils.h"

namespace quillmoor::astro {
namespace {

// South is negative latitude and east is positive longitude.
constexpr double kSydneyLat = -33.8667;
constexpr double kSydneyLon = 151.2167;

// Minutes since midnight of an "HH:MM" text: "16:50" gives 16 * 60 + 50 = 1010.
int MinutesOf(const std::string& text) { return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2)); }

// Spot checks of the two term tables by index. Each row holds four integer multipliers and integer
// coefficients, compared exactly.
TEST(LunarSeriesTable, RowsQuotedFromMeeus) {
  const auto& lon = kLunarLongitudeTable;
  auto expectLon = [](const LunarLongitudeTerm& r, int d, int m, int mp, int f, int sl, int sr) {
    EXPECT_EQ(r.d, d);
    EXPECT_EQ(r.m, m);
    EXPECT_EQ(r.mPrime, mp);
    EXPECT_EQ(r.f, f);
    EXPECT_EQ(r.sinLongitude, sl);
    EXPECT_EQ(r.cosDistance, sr);
  };
  expectLon(lon[0], 0, 0, 1, 0, 6288774, -20905355);
  expectLon(lon[1], 2, 0, -1, 0, 1274027, -3699111);
  expectLon(lon[2], 2, 0, 0, 0, 658314, -2955968);
  expectLon(lon[20], 2, 1, 0, 0, -6766, 30824);
  // Index 59 is the last longitude row checked; its longitude coefficient is zero.
  expectLon(lon[59], 2, 0, -1, -2, 0, 8752);
  // Further rows of the published table, spread over its length.
  expectLon(lon[13], 2, 0, 0, -2, 15327, 10321);
  expectLon(lon[28], 2, 0, -1, 2, -2602, 0);
  expectLon(lon[39], 3, 0, -1, 0, -892, 3258);
  expectLon(lon[51], 0, 0, 2, -2, -381, -4421);
  expectLon(lon[56], 0, 2, 1, 0, -323, 1165);

  const auto& lat = kLunarLatitudeTable;
  EXPECT_EQ(lat[0].f, 1);
  EXPECT_EQ(lat[0].sinLatitude, 5128122);
  EXPECT_EQ(lat[1].mPrime, 1);
  EXPECT_EQ(lat[1].sinLatitude, 280602);
  const LunarLatitudeTerm& last = lat[59];
  EXPECT_EQ(last.d, 2);
  EXPECT_EQ(last.m, -2);
  EXPECT_EQ(last.mPrime, 0);
  EXPECT_EQ(last.f, 1);
  EXPECT_EQ(last.sinLatitude, 107);
  // Further rows of the published latitude table.
  auto expectLat = [](const LunarLatitudeTerm& r, int d, int m, int mp, int f, int sb) {
    EXPECT_EQ(r.d, d);
    EXPECT_EQ(r.m, m);
    EXPECT_EQ(r.mPrime, mp);
    EXPECT_EQ(r.f, f);
    EXPECT_EQ(r.sinLatitude, sb);
  };
  expectLat(lat[13], 2, 1, 0, -1, -3359);
  expectLat(lat[30], 0, 0, 1, -3, 777);
  expectLat(lat[43], 2, -2, 0, -1, 302);
  expectLat(lat[46], 1, 1, 0, -1, 223);
  expectLat(lat[47], 1, 1, 0, 1, 223);
  expectLat(lat[54], 4, -1, -1, -1, 166);
}

TEST(MoonEclipticPosition, MeeusExample47a) {
  // 1992 April 12, 0h TD.
  const MoonEcliptic e = MoonEclipticPosition((2448724.5 - 2451545.0) / 36525.0);
  EXPECT_NEAR(e.longitude, 133.162655, 0.000001);
  EXPECT_NEAR(e.latitude, -3.229126, 0.000001);
  EXPECT_NEAR(e.distanceKm, 368409.7, 0.05);
}

// Each case gives the clock hour and minute, the zone and a daylight flag. The last three cases
// are one instant written three ways and must give the same position.
TEST(MoonPosition, AltitudeAndAzimuthAtLocalClockTimes) {
  struct Case {
    double hour, minute;
    double zone, daylight;
    double altitude, azimuth;
  };
  const Case cases[] = {
      {16, 0, 10, 0, 1.83, 122.63},
      {20, 0, 10, 0, 46.82, 96.30},
      {21, 0, 10, 1, 46.82, 96.30},  // the same instant on a daylight-saving clock
      {19, 60, 10, 0, 46.82, 96.30},  // minutes carry into the hour
  };
  MoonState state;
  for (const Case& c : cases) {
    MoonPosition(state, c.hour, c.minute, 0, 2024, 6, 21, c.zone, c.daylight, kSydneyLon, kSydneyLat);
    // The tolerance is a hundredth of a degree; the hour labels a failing case.
    EXPECT_NEAR(state.MoonAltitude, c.altitude, 0.01) << c.hour;
    EXPECT_NEAR(state.MoonAzimuth, c.azimuth, 0.01) << c.hour;
  }
}

TEST(MoonPosition, LocalTimeBeforeUtMidnightMatchesThePreviousUtDate) {
  // 05:00 at zone 10 on 21 June is 19:00 UT on 20 June.
  const MoonHorizontalPosition local = MoonHorizontal(5, 0, 0, 2024, 6, 21, 10, 0, kSydneyLon, kSydneyLat);
  const MoonHorizontalPosition ut = MoonHorizontal(19, 0, 0, 2024, 6, 20, 0, 0, kSydneyLon, kSydneyLat);
  // A negative hour at zone 0 also counts back into the previous day: -5 h on 21 June is 19:00 UT
  // on 20 June.
  const MoonHorizontalPosition negative = MoonHorizontal(-5, 0, 0, 2024, 6, 21, 0, 0, kSydneyLon, kSydneyLat);
  EXPECT_NEAR(local.altitude, ut.altitude, 1e-6);
  EXPECT_NEAR(local.azimuth, ut.azimuth, 1e-6);
  EXPECT_NEAR(negative.altitude, ut.altitude, 1e-6);
  EXPECT_NEAR(negative.azimuth, ut.azimuth, 1e-6);
}

// Hour 0 with minutes 0..1440 in steps of 30, so the minutes carry and the last sample is the next
// midnight. Azimuth must stay in [0, 360) and altitude in [-90, 90].
TEST(MoonPosition, StaysInRangeThroughADay) {
  MoonState state;
  for (int minute = 0; minute <= 1440; minute += 30) {
    MoonPosition(state, 0, minute, 0, 2024, 6, 21, 10, 0, kSydneyLon, kSydneyLat);
    EXPECT_GE(state.MoonAzimuth, 0.0) << minute;
    EXPECT_LT(state.MoonAzimuth, 360.0) << minute;
    EXPECT_GE(state.MoonAltitude, -90.0) << minute;
    EXPECT_LE(state.MoonAltitude, 90.0) << minute;
  }
}

// Each point starts at a boundary given to two decimals and ends one hundredth below the next; NNE
// runs from 11.25 to 33.74. A value between them, such as 11.245, reads "ERR", as does anything
// outside 0..360; 360 itself is "N".
TEST(CompassPoint, RangesAndGaps) {
  struct Case {
    double azimuth;
    const char* text;
  };
  const Case cases[] = {
      {0, "N"},        {11.24, "N"},    {11.25, "NNE"},  {33.74, "NNE"}, {33.75, "NE"},   {56.25, "ENE"},
      {90, "E"},       {101.25, "ESE"}, {123.75, "SE"},  {146.25, "SSE"}, {168.74, "SSE"}, {180, "S"},
      {191.25, "SSW"}, {213.75, "SW"},  {236.25, "WSW"}, {270, "W"},     {281.25, "WNW"}, {303.75, "NW"},
      {326.25, "NNW"}, {348.74, "NNW"}, {348.75, "N"},   {360, "N"},     {-1, "ERR"},     {360.01, "ERR"},
      {11.245, "ERR"}, {348.745, "ERR"},
  };
  for (const Case& c : cases) EXPECT_EQ(CompassPoint(c.azimuth), c.text) << c.azimuth;
}

struct RiseSetCase {
  const char* what;
  double latitude, longitude, zone;
  int day, month, year;
  const char* rise;
  const char* set;
};

// The markers are "- - - -" for a missing rise or set and "____" for below the horizon all day.
// "****" means above the horizon all day; both all-day cases are at 69.6 N in January.
TEST(MoonRiseSetTexts, TimesAndMarkersOfRealDays) {
  const RiseSetCase cases[] = {
      {"Sydney", kSydneyLat, kSydneyLon, 10, 21, 6, 2024, "15:50", "06:08"},
      {"no moonrise", kSydneyLat, kSydneyLon, 10, 5, 1, 2024, "- - - -", "12:57"},
      {"no moonset", kSydneyLat, kSydneyLon, 10, 19, 1, 2024, "13:22", "- - - -"},
      {"below all day", 69.6, 18.9, 1, 7, 1, 2024, "____", "____"},
      {"above all day", 69.6, 18.9, 1, 20, 1, 2024, "****", "****"},
      // Rises and sets again within the window centred on 07:00.
      {"rise and set in one window", 69.0, 18.9, 1, 7, 1, 2024, "07:37", "07:57"},
  };
  // One state serves every case, since each call writes both texts.
  MoonState state;
  for (const RiseSetCase& c : cases) {
    MoonRiseSetTexts(state, c.day, c.month, c.year, c.zone, 0.0, c.longitude, c.latitude);
    EXPECT_EQ(state.MoonRiseText, c.rise) << c.what;
    EXPECT_EQ(state.MoonSetText, c.set) << c.what;
  }
}

TEST(MoonRiseSetTexts, ARiseRoundingToMidnightReads2359) {
  // At this place the moon rises in the last half minute of 1 June 2024.
  const double lon = 176.85;
  // The raw search finds a rise whose hour HoursToText rounds to "24:00". The text builder must
  // show it as 23:59, keeping it on the day.
  const HorizonCrossings raw =
      HorizonSearch(Body::Moon, MoonRiseThreshold(), 1, 6, 2024, 10.0, 0.0, lon, kSydneyLat);
  ASSERT_TRUE(raw.riseFound);
  ASSERT_EQ(HoursToText(raw.riseHour), "24:00");
  MoonState state;
  MoonRiseSetTexts(state, 1, 6, 2024, 10.0, 0.0, lon, kSydneyLat);
  EXPECT_EQ(state.MoonRiseText, "23:59");
  EXPECT_EQ(state.MoonSetText, "11:34");
}

// A daylight flag of 1 at zone 10 must read like zone 11 without one, and sit an hour after the
// standard texts.
TEST(MoonRiseSetTexts, DaylightSavingShowsTheSameInstantsAnHourLater) {
  MoonState standard;
  MoonState summer;
  MoonState zone11;
  MoonRiseSetTexts(standard, 21, 6, 2024, 10.0, 0.0, kSydneyLon, kSydneyLat);
  MoonRiseSetTexts(summer, 21, 6, 2024, 10.0, 1.0, kSydneyLon, kSydneyLat);
  MoonRiseSetTexts(zone11, 21, 6, 2024, 11.0, 0.0, kSydneyLon, kSydneyLat);
  EXPECT_EQ(summer.MoonRiseText, zone11.MoonRiseText);
  EXPECT_EQ(summer.MoonSetText, zone11.MoonSetText);
  EXPECT_EQ(summer.MoonRiseText, "16:50");
  // Samples at the same instants, paired into other windows: within a minute.
  EXPECT_LE(std::abs(MinutesOf(summer.MoonSetText) - MinutesOf(standard.MoonSetText) - 60), 1);
}

// Rise and set write only the texts; the preset altitude, azimuth and distance must come back
// unchanged, compared exactly.
TEST(MoonRiseSetTexts, LeavesPositionAndDistanceAlone) {
  MoonState state;
  state.MoonAltitude = 12.5;
  state.MoonAzimuth = 200.0;
  state.MoonDistanceRadii = 60.0;
  MoonRiseSetTexts(state, 21, 6, 2024, 10.0, 0.0, kSydneyLon, kSydneyLat);
  EXPECT_EQ(state.MoonAltitude, 12.5);
  EXPECT_EQ(state.MoonAzimuth, 200.0);
  EXPECT_EQ(state.MoonDistanceRadii, 60.0);
}

// The three arguments are the values at x = -1, 0 and +1, and only roots inside [-1, 1] count. For
// example, y = x^2 + 1.5x - 1 gives -1.5, -1 and 1.5.
TEST(ParabolaRoots, OneAndTwoRootsInsideTheWindow) {
  // Straight-ish rise through zero at x = 0.5.
  const ParabolaFit one = ParabolaRoots(-1.5, -0.5, 0.5 + 1e-9);
  EXPECT_EQ(one.n, 1);
  EXPECT_NEAR(one.z1, 0.5, 1e-6);
  // y = x^2 - 0.25: roots at -0.5 and 0.5, minimum below zero.
  const ParabolaFit two = ParabolaRoots(0.75, -0.25, 0.75);
  EXPECT_EQ(two.n, 2);
  EXPECT_NEAR(two.z1, -0.5, 1e-12);
  EXPECT_NEAR(two.z2, 0.5, 1e-12);
  // For x^2 - 0.25 the extreme value is -0.25 at x = 0.
  EXPECT_LT(two.ye, 0.0);
  // y = x^2 + 1: no roots.
  EXPECT_EQ(ParabolaRoots(2.0, 1.0, 2.0).n, 0);
  // Roots at -2 and 0.5: only one inside, and z1 takes the inner root.
  const ParabolaFit outer = ParabolaRoots(-1.5, -1.0, 1.5);
  EXPECT_EQ(outer.n, 1);
  EXPECT_NEAR(outer.z1, 0.5, 1e-12);
}

TEST(MiniSeries, AgreeWithTheFullMoonSeriesAndKnownSunPositions) {
  // Sun at the June solstice: RA about 6 h, declination about +23.44.
  const double tSolstice = (ModifiedJulianDay(20, 6, 2024) + 20.85 / 24.0 - 51544.5) / 36525.0;
  const Equatorial sun = MiniSun(tSolstice);
  EXPECT_NEAR(sun.rightAscensionHours, 6.0, 0.01);
  EXPECT_NEAR(sun.declinationDegrees, 23.44, 0.02);
  // The short lunar series is good to a few arc-minutes.
  const double t = (2448724.5 - 2400000.5 - 51544.5) / 36525.0;
  const Equatorial moon = MiniMoon(t);
  // Meeus example 47.a gives RA 134.688470 deg and declination 13.768368 deg
  // (apparent, with nutation).
  EXPECT_NEAR(moon.rightAscensionHours * 15.0, 134.688470, 0.15);
  EXPECT_NEAR(moon.declinationDegrees, 13.768368, 0.1);
}

TEST(MoonAgeDays, AgeDayNumberAndDistance) {
  MoonState state;
  // The date text is day/month/year.
  const MoonAgeResult r = MoonAgeDays(state, "21/6/2024");
  EXPECT_EQ(r.status, MoonAgeStatus::Ok);
  EXPECT_TRUE(r.errorText.empty());
  EXPECT_EQ(r.dayNumber, 2460483);
  EXPECT_NEAR(r.ageDays, 14.66, 0.005);
  EXPECT_NEAR(state.MoonDistanceRadii, 59.86, 0.005);
  // The distance is in Earth radii; times 6378 km it must come within 30 km.
  EXPECT_NEAR(state.MoonDistanceRadii * 6378.0, 381795.0, 30.0);

  EXPECT_EQ(MoonAgeDays(state, "1/1/2000").dayNumber, 2451545);
  // The Julian calendar's last day and the Gregorian calendar's first are
  // consecutive day numbers.
  EXPECT_EQ(MoonAgeDays(state, "4/10/1582").dayNumber, 2299160);
  EXPECT_EQ(MoonAgeDays(state, "15/10/1582").dayNumber, 2299161);
}

// Slash, dash and dot must give the same day number and an identical distance.
TEST(MoonAgeDays, EveryAcceptedSeparatorReadsTheSameDate) {
  MoonState a;
  MoonState b;
  MoonState c;
  const MoonAgeResult slash = MoonAgeDays(a, "21/6/2024");
  const MoonAgeResult dash = MoonAgeDays(b, "21-6-2024");
  const MoonAgeResult dot = MoonAgeDays(c, "21.6.2024");
  EXPECT_EQ(dash.dayNumber, slash.dayNumber);
  EXPECT_EQ(dot.dayNumber, slash.dayNumber);
  EXPECT_EQ(b.MoonDistanceRadii, a.MoonDistanceRadii);
  EXPECT_EQ(c.MoonDistanceRadii, a.MoonDistanceRadii);
}

TEST(MoonAgeDays, ReportsFailuresAndLeavesTheStateAlone) {
  struct Case {
    const char* date;
    MoonAgeStatus status;
    std::string_view message;
  };
  // A space is no separator, and the empty text also fails on the separator. Month 13, 30
  // February, a missing year and a non-numeric day are invalid dates.
  const Case cases[] = {
      {"21 6 2024", MoonAgeStatus::NoSeparator, "Date Separator MUST be either / . - only, Please Change"},
      {"", MoonAgeStatus::NoSeparator, kDateSeparatorMessage},
      {"21/13/2024", MoonAgeStatus::InvalidDate, kInvalidDateMessage},
      {"30/2/2024", MoonAgeStatus::InvalidDate, kInvalidDateMessage},
      {"21/6", MoonAgeStatus::InvalidDate, kInvalidDateMessage},
      {"x/6/2024", MoonAgeStatus::InvalidDate, kInvalidDateMessage},
  };
  for (const Case& c : cases) {
    MoonState state;
    // A preset distance that each failing call must leave as it is.
    state.MoonDistanceRadii = 1.25;
    const MoonAgeResult r = MoonAgeDays(state, c.date);
    EXPECT_EQ(r.status, c.status) << c.date;
    EXPECT_EQ(r.errorText, c.message) << c.date;
    EXPECT_EQ(state.MoonDistanceRadii, 1.25) << c.date;
  }
}

TEST(MoonPhaseName, DescriptionsByIndex) {
  struct Case {
    int index;
    const char* text;
  };
  // Index 0 is New; 1..6 waxing crescent, 7..13 waxing gibbous, 14..21 waning gibbous, 22..29
  // waning crescent; outside 0..29, empty.
  const Case cases[] = {
      {0, "New"},             {1, "Waxing Crescent"}, {6, "Waxing Crescent"}, {7, "Waxing Gibbous"},
      {13, "Waxing Gibbous"}, {14, "Waning Gibbous"}, {21, "Waning Gibbous"}, {22, "Waning Crescent"},
      {29, "Waning Crescent"}, {30, ""},              {-1, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(MoonPhaseName(c.index), c.text) << c.index;
}

}  // namespace
}  // namespace quillmoor::astro

namespace quillmoor::astro {
namespace {

TEST(SinAltitude, MatchesTheSampledSearchAndCrossesAtTheFoundRise) {
  // The samples are indexed by hour from the day's local midnight.
  const AltitudeSamples samples = SampleSinAltitude(Body::Moon, 21, 6, 2024, 10.0, 0.0, kSydneyLon, kSydneyLat);
  // Local midnight at zone 10 is ten hours before UT midnight, so date0 is the MJD less 10/24.
  const double date0 = ModifiedJulianDay(21, 6, 2024) - 10.0 / 24.0;
  // Sample 7 must equal a direct call at hour 7, compared exactly.
  EXPECT_EQ(SinAltitude(Body::Moon, date0, 7.0, kSydneyLon, kSydneyLat), samples[7]);
  // At the hour the search reports, the altitude is at the threshold.
  const HorizonCrossings c =
      HorizonSearch(Body::Moon, MoonRiseThreshold(), 21, 6, 2024, 10.0, 0.0, kSydneyLon, kSydneyLat);
  ASSERT_TRUE(c.riseFound);
  EXPECT_NEAR(SinAltitude(Body::Moon, date0, c.riseHour, kSydneyLon, kSydneyLat), MoonRiseThreshold(), 1e-3);  // parabola error: seconds of time
  // A quarter hour either side, the altitude lies below and then above the threshold, so the
  // crossing is a rise.
  EXPECT_LT(SinAltitude(Body::Moon, date0, c.riseHour - 0.25, kSydneyLon, kSydneyLat), MoonRiseThreshold());
  EXPECT_GT(SinAltitude(Body::Moon, date0, c.riseHour + 0.25, kSydneyLon, kSydneyLat), MoonRiseThreshold());
}

}  // namespace
}  // namespace quillmoor::astro
