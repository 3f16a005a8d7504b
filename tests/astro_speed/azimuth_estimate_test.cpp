// The transit search rules out most of its coarse samples from a shortened
// lunar series. That is only sound if the exact values always lie within
// the bounds the estimates carry, and if the search then finds the same
// transits as one that samples everything exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "astro/moon_position.h"
#include "astro/moon_rise_set.h"
#include "astro/moon_transit.h"
#include "astro/time_utils.h"

namespace quillmoor::astro {
namespace {

// Distance on the circle of degrees.
double AngleBetween(double a, double b) {
  const double d = std::fmod(std::abs(a - b), 360.0);
  return std::min(d, 360.0 - d);
}

struct Place {
  const char* name;
  double latitude, longitude, zoneHours;
};
// Both hemispheres, the equator, both polar circles, and zones far from
// the place's own longitude.
constexpr Place kPlaces[] = {
    {"Sydney", -33.8667, 151.2167, 10.0}, {"London", 51.5074, -0.1278, 0.0},
    {"Tromso", 69.6496, 18.9560, 1.0},    {"Quito", -0.1807, -78.4678, -5.0},
    {"McMurdo", -77.846, 166.676, 12.0},  {"Far zone", 10.0, -170.0, 12.0},
};

TEST(ShortEclipticSeries, FullSeriesLiesWithinItsBounds) {
  double largestShare = 0.0;  // of the bound actually used
  for (double t = -1.5; t <= 1.5; t += 0.000731) {
    const MoonEcliptic full = MoonEclipticPosition(t);
    const ShortSeries estimate = ShortEclipticSeries(t);
    const double dl = AngleBetween(full.longitude, estimate.longitude);
    const double db = std::abs(full.latitude - estimate.latitude);
    ASSERT_LE(dl, estimate.longitudeError) << "t " << t;
    ASSERT_LE(db, estimate.latitudeError) << "t " << t;
    largestShare = std::max({largestShare, dl / estimate.longitudeError, db / estimate.latitudeError});
  }
  // The bounds are not so loose that they would pass anything.
  EXPECT_GT(largestShare, 0.2);
  const ShortSeries now = ShortEclipticSeries(0.27);
  EXPECT_LT(now.longitudeError + now.latitudeError, 0.25);
}

TEST(EstimateAzimuth, ExactAzimuthLiesWithinTheBound) {
  for (const Place& p : kPlaces) {
    int bounded = 0, samples = 0;
    for (int dayIndex = 0; dayIndex < 400; ++dayIndex) {
      // Days spread over two centuries, every one on a different weekday
      // and moon phase.
      const int year = 1950 + (dayIndex * 37) % 150;
      const int month = 1 + dayIndex % 12;
      const int day = 1 + (dayIndex * 7) % 28;
      const MoonDay moon(year, month, day, p.zoneHours, 0.0, p.longitude, p.latitude);
      for (int minute = 0; minute <= 1440; minute += 30) {
        const AzimuthEstimate estimate = moon.EstimateAzimuth(minute / 60, minute % 60, 0.0);
        const MoonHorizontalPosition exact = moon.Horizontal(minute / 60, minute % 60, 0.0);
        ++samples;
        if (std::isinf(estimate.bound)) {
          // Only near the zenith or the nadir does the estimate give up.
          EXPECT_GT(std::abs(exact.altitude), 84.0) << p.name << ' ' << year << '-' << month << '-' << day;
          continue;
        }
        ++bounded;
        ASSERT_LE(AngleBetween(exact.azimuth, estimate.azimuth), estimate.bound)
            << p.name << ' ' << year << '-' << month << '-' << day << " minute " << minute;
      }
    }
    // Nearly every sample gets a usable bound, or the search gains nothing.
    EXPECT_GT(bounded, samples * 95 / 100) << p.name;
  }
}

// A search whose coarse samples are all known exactly before it starts
// never consults an estimate (the later steps always sample exactly): it
// is the search without the shortcut.
void SampleEverythingExactly(SolunarState& state, int year, int month, int day, const Place& p) {
  for (int minute = 0; minute <= 1440; minute += 30) {
    state.azimuths.At(minute, year, month, day, p.zoneHours, 0.0, p.longitude, p.latitude);
  }
}

TEST(MoonTransitText, SameTransitsWithAndWithoutEstimates) {
  struct Mode {
    bool requireMoonUp, separateFromKnown;
  };
  constexpr Mode kModes[] = {{true, false}, {false, false}, {false, true}};
  int transits = 0;
  for (const Place& p : kPlaces) {
    for (int dayIndex = 0; dayIndex < 120; ++dayIndex) {
      const int year = 2000 + dayIndex % 40;
      const int month = 1 + (dayIndex * 5) % 12;
      const int day = 1 + (dayIndex * 11) % 28;
      for (const Mode& mode : kModes) {
        TimeText results[2];
        std::string north[2], south[2], southSearch[2];
        for (int exactFirst = 0; exactFirst < 2; ++exactFirst) {
          SolunarState state;
          MoonRiseSetTexts(state, day, month, year, p.zoneHours, 0.0, p.longitude, p.latitude);
          state.RequireMoonUp = mode.requireMoonUp;
          state.SeparateFromKnown = mode.separateFromKnown;
          state.KnownTransitText = TimeText("12:00");
          if (exactFirst != 0) SampleEverythingExactly(state, year, month, day, p);
          results[exactFirst] =
              MoonTransitText(state, year, month, day, p.zoneHours, 0.0, p.longitude, p.latitude);
          north[exactFirst] = std::string(state.NorthTransitText);
          south[exactFirst] = std::string(state.SouthTransitText);
          southSearch[exactFirst] = std::string(
              SouthTransitSearch(state, 180.0, year, month, day, p.zoneHours, 0.0, p.longitude, p.latitude));
        }
        const std::string where = std::string(p.name) + ' ' + std::to_string(year) + '-' +
                                  std::to_string(month) + '-' + std::to_string(day);
        EXPECT_EQ(results[0], results[1]) << where;
        EXPECT_EQ(north[0], north[1]) << where;
        EXPECT_EQ(south[0], south[1]) << where;
        EXPECT_EQ(southSearch[0], southSearch[1]) << where;
        if (HoldsTime(results[0])) ++transits;
      }
    }
  }
  EXPECT_GT(transits, 1000);  // the comparison covered real transits
}

}  // namespace
}  // namespace quillmoor::astro
