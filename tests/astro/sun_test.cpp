#include "astro/sun.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "astro/horizon_search.h"
#include "astro/time_text.h"
#include "astro/time_utils.h"

namespace quillmoor::astro {
namespace {

constexpr double kSydneyLat = -33.8667;
constexpr double kSydneyLon = 151.2167;

struct Place {
  double latitude;
  double longitude;
  double zone;
};

std::array<std::string, 8> AsArray(const SunEvents& e) {
  return {e.sunrise,       e.sunset,      e.civilBegin,        e.civilEnd,
          e.nauticalBegin, e.nauticalEnd, e.astronomicalBegin, e.astronomicalEnd};
}

int MinutesOf(const std::string& text) { return std::stoi(text.substr(0, 2)) * 60 + std::stoi(text.substr(3, 2)); }

struct EventCase {
  const char* what;
  Place place;
  int day, month, year;
  std::array<const char*, 8> texts;  // rise, set; civil; nautical; astronomical
};

TEST(SunEventTexts, TimesAndMarkersOfRealDays) {
  const EventCase cases[] = {
      {"Sydney midwinter",
       {kSydneyLat, kSydneyLon, 10},
       21, 6, 2024,
       {"07:00", "16:54", "06:32", "17:22", "06:01", "17:53", "05:31", "18:23"}},
      // Astronomical twilight lasts all night.
      {"London midsummer",
       {51.5, -0.12, 0},
       21, 6, 2024,
       {"03:43", "20:21", "02:55", "21:09", "01:41", "22:24", " ****", " ****"}},
      {"midnight sun", {69.6, 18.9, 0}, 21, 6, 2024, {" ****", " ****", " ****", " ****", " ****", " ****", " ****", " ****"}},
      // Polar night: no sunrise, yet the twilights still happen.
      {"polar night", {69.6, 18.9, 1}, 21, 12, 2024, {" ____", " ____", "09:31", "13:55", "07:47", "15:39", "06:28", "16:57"}},
      {"near the pole in December", {89.0, 0.0, 0}, 21, 12, 2024,
       {" ____", " ____", " ____", " ____", " ____", " ____", " ____", " ____"}},
      // The sun set the evening before and rises just after midnight, then
      // stays up until after the day ends.
      {"rise only", {69.6, 18.9, 1}, 17, 5, 2024, {"00:12", "----", " ****", " ****", " ****", " ****", " ****", " ****"}},
      {"set only", {66.0, 18.9, 1}, 30, 6, 2024, {"----", "23:30", " ****", " ****", " ****", " ****", " ****", " ****"}},
      // Rise and set both fall in the window centred on 13:00.
      {"short polar day", {67.5, 0.0, 1}, 1, 1, 2024, {"12:23", "13:44", "10:11", "15:56", "08:47", "17:21", "07:38", "18:29"}},
  };
  for (const EventCase& c : cases) {
    const SunEvents events =
        SunEventTexts(c.day, c.month, c.year, c.place.zone, 0.0, c.place.longitude, c.place.latitude);
    const auto got = AsArray(events);
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i], c.texts[i]) << c.what << ", text " << i;
  }
}

TEST(SunEventTexts, DaylightSavingShowsTheSameInstantsAnHourLater) {
  const SunEvents standard = SunEventTexts(21, 6, 2024, 10.0, 0.0, kSydneyLon, kSydneyLat);
  const SunEvents summer = SunEventTexts(21, 6, 2024, 10.0, 1.0, kSydneyLon, kSydneyLat);
  // Only the local offset counts: zone 10 with daylight saving is zone 11.
  EXPECT_EQ(AsArray(summer), AsArray(SunEventTexts(21, 6, 2024, 11.0, 0.0, kSydneyLon, kSydneyLat)));
  const auto a = AsArray(standard);
  const auto b = AsArray(summer);
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The hourly samples are the same instants, only the windows that pair
    // them differ, so the fit may move a minute.
    EXPECT_LE(std::abs(MinutesOf(b[i]) - MinutesOf(a[i]) - 60), 1) << a[i] << " vs " << b[i];
  }
  EXPECT_EQ(summer.sunrise, "08:00");
}

TEST(SunEventTexts, SharedSamplesGiveWhatOneSearchPerAltitudeGives) {
  const Place places[] = {{kSydneyLat, kSydneyLon, 10}, {51.5, -0.12, 0}, {69.6, 18.9, 1}, {67.5, 0.0, 1}};
  const double altitudes[4] = {-0.833, -6.0, -12.0, -18.0};
  for (const Place& p : places) {
    for (const int month : {1, 5, 6, 12}) {
      const auto texts = AsArray(SunEventTexts(17, month, 2024, p.zone, 0.0, p.longitude, p.latitude));
      for (std::size_t i = 0; i < 4; ++i) {
        const HorizonCrossings c = HorizonSearch(Body::Sun, std::sin(altitudes[i] * kSearchRad), 17, month, 2024,
                                                 p.zone, 0.0, p.longitude, p.latitude);
        std::string rise = c.aboveAtStart ? " ****" : " ____";
        std::string set = rise;
        if (c.riseFound || c.setFound) {
          rise = c.riseFound ? HoursToText(c.riseHour) : "----";
          set = c.setFound ? HoursToText(c.setHour) : "----";
        }
        EXPECT_EQ(texts[2 * i], rise) << p.latitude << " month " << month << " altitude " << altitudes[i];
        EXPECT_EQ(texts[2 * i + 1], set) << p.latitude << " month " << month << " altitude " << altitudes[i];
      }
    }
  }
}

TEST(SolarNoonText, TruncatesTheMinute) {
  EXPECT_EQ(SolarNoonText(kSydneyLat, kSydneyLon, 2024, 6, 21, 10.0, 0.0), "11:56");
  // Noon at 12:06:59.5 local time: truncated, not rounded to 12:07.
  EXPECT_EQ(SolarNoonText(kSydneyLat, kSydneyLon, 2024, 1, 24, 10.0, 0.0), "12:06");
  EXPECT_EQ(SolarNoonText(kSydneyLat, kSydneyLon, 2024, 1, 24, 10.0, 1.0), "13:06");
  // Latitude plays no part.
  EXPECT_EQ(SolarNoonText(60.0, kSydneyLon, 2024, 1, 24, 10.0, 0.0), "12:06");
  EXPECT_EQ(SolarNoonText(51.5, -0.12, 2024, 6, 21, 0.0, 0.0), "12:02");
  // A zone twenty hours west of the one above puts the noon of the same
  // place 20 h earlier, at -8 h 03.x min, which the clock of that zone
  // reads as 15:56 on the day before: the text stays within the day.
  EXPECT_EQ(SolarNoonText(kSydneyLat, kSydneyLon, 2024, 6, 21, -10.0, 0.0), "15:56");
  // The far edges of longitude and zone.
  EXPECT_EQ(SolarNoonText(0.0, 180.0, 2024, 6, 21, -12.0, 0.0), "12:01");
  EXPECT_EQ(SolarNoonText(0.0, -180.0, 2024, 6, 21, 12.0, 0.0), "12:02");
}

TEST(SunHorizontal, AzimuthAndElevationAtAClockTime) {
  struct Case {
    Place place;
    int year, month, day;
    double hour, minute, second, daylight;
    double azimuth, elevation;
  };
  const Case cases[] = {
      {{kSydneyLat, kSydneyLon, 10}, 2024, 6, 21, 12, 0, 0, 0, 359.17, 32.72},
      // The same instant on a daylight-saving clock.
      {{kSydneyLat, kSydneyLon, 10}, 2024, 6, 21, 13, 0, 0, 1, 359.17, 32.72},
      // Minutes and seconds count: 11:59:60 is 12:00.
      {{kSydneyLat, kSydneyLon, 10}, 2024, 6, 21, 11, 59, 60, 0, 359.17, 32.72},
  };
  for (const Case& c : cases) {
    const double az = SunAzimuth(c.place.latitude, c.place.longitude, c.year, c.month, c.day, c.hour, c.minute,
                                 c.second, c.place.zone, c.daylight);
    const double el = SunElevation(c.place.latitude, c.place.longitude, c.year, c.month, c.day, c.hour, c.minute,
                                   c.second, c.place.zone, c.daylight);
    EXPECT_NEAR(az, c.azimuth, 0.005);
    EXPECT_NEAR(el, c.elevation, 0.005);
  }
  // Morning sun in the east-north-east, afternoon in the west-north-west.
  const double morning = SunAzimuth(kSydneyLat, kSydneyLon, 2024, 6, 21, 8, 0, 0, 10, 0);
  const double afternoon = SunAzimuth(kSydneyLat, kSydneyLon, 2024, 6, 21, 16, 0, 0, 10, 0);
  EXPECT_GT(morning, 45.0);
  EXPECT_LT(morning, 90.0);
  EXPECT_GT(afternoon, 270.0);
  EXPECT_LT(afternoon, 315.0);
  // Midnight: well below the horizon, and the azimuth stays in [0, 360).
  const double midnightAz = SunAzimuth(kSydneyLat, kSydneyLon, 2024, 6, 21, 0, 0, 0, 10, 0);
  EXPECT_GE(midnightAz, 0.0);
  EXPECT_LT(midnightAz, 360.0);
  EXPECT_LT(SunElevation(kSydneyLat, kSydneyLon, 2024, 6, 21, 0, 0, 0, 10, 0), -50.0);
}

TEST(SunHorizontal, PolesAreClampedAndGiveFiniteValues) {
  for (const double lat : {90.0, -90.0}) {
    const double az = SunAzimuth(lat, 0.0, 2024, 6, 21, 12, 0, 0, 0, 0);
    const double el = SunElevation(lat, 0.0, 2024, 6, 21, 12, 0, 0, 0, 0);
    EXPECT_TRUE(std::isfinite(az)) << lat;
    EXPECT_TRUE(std::isfinite(el)) << lat;
    EXPECT_NEAR(el, lat > 0 ? 23.5 : -23.3, 0.5) << lat;
  }
}

TEST(SunRefraction, BranchesOfTheModel) {
  EXPECT_EQ(SunRefraction(85.5), 0.0);
  // About half a degree at the horizon.
  EXPECT_NEAR(SunRefraction(0.0), 1735.0 / 3600.0, 1e-12);
  EXPECT_NEAR(SunRefraction(0.0), 0.48, 0.01);
  // The branches nearly meet at their boundaries.
  EXPECT_NEAR(SunRefraction(5.0), SunRefraction(5.0001), 0.01);
  EXPECT_NEAR(SunRefraction(-0.575), SunRefraction(-0.5749), 0.02);
  // Below the horizon the refraction keeps lifting the sun.
  EXPECT_GT(SunRefraction(-2.0), 0.0);
  EXPECT_NEAR(SunRefraction(45.0), (58.1 - 0.07 + 0.000086) / 3600.0, 1e-9);
}

TEST(SunSeries, DeclinationAndEquationOfTimeAtKnownDates) {
  // Near the June solstice the declination is close to the obliquity.
  const double tSolstice = JulianCenturies(JulianDay(2024, 6, 20) + 20.85 / 24.0);
  EXPECT_NEAR(SunDeclination(tSolstice), 23.44, 0.01);
  // Near the March equinox it is near zero.
  const double tEquinox = JulianCenturies(JulianDay(2024, 3, 20) + 3.1 / 24.0);
  EXPECT_NEAR(SunDeclination(tEquinox), 0.0, 0.01);
  // Early November the sun runs about 16.4 minutes fast.
  EXPECT_NEAR(EquationOfTime(JulianCenturies(JulianDay(2024, 11, 3))), 16.4, 0.1);
  EXPECT_NEAR(MeanObliquity(0.0), 23.0 + 26.0 / 60.0 + 21.448 / 3600.0, 1e-12);
  const double l0 = SunMeanLongitude(5.0);
  EXPECT_GE(l0, 0.0);
  EXPECT_LE(l0, 360.0);
}

}  // namespace
}  // namespace quillmoor::astro
