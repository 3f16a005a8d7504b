// The moon's altitude and azimuth at a local clock time, from the lunar
// series of Meeus, "Astronomical Algorithms" chapter 47 (geocentric, no
// nutation, no parallax, no refraction), and the sixteen compass points.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "astro/moon_state.h"

namespace quillmoor::astro {

// One row of the longitude and distance series (Meeus Table 47.A):
// multipliers of D, M, M', F; sine coefficient of the longitude (1e-6
// degree) and cosine coefficient of the distance (1e-3 km).
struct LunarLongitudeTerm {
  std::int8_t d, m, mPrime, f;
  std::int32_t sinLongitude;
  std::int32_t cosDistance;
};
// One row of the latitude series (Meeus Table 47.B).
struct LunarLatitudeTerm {
  std::int8_t d, m, mPrime, f;
  std::int32_t sinLatitude;
};

extern const std::array<LunarLongitudeTerm, 60> kLunarLongitudeTable;
extern const std::array<LunarLatitudeTerm, 60> kLunarLatitudeTable;

struct MoonEcliptic {
  double longitude = 0.0;   // degrees [0, 360)
  double latitude = 0.0;    // degrees (-180, 180]
  double distanceKm = 0.0;  // from the distance terms; nothing shown uses it
};
// T in Julian centuries from J2000.0 (treated as Dynamical Time).
MoonEcliptic MoonEclipticPosition(double t);

// The series cut to its largest terms (see ShortEclipticSeries).
struct ShortSeries {
  double longitude = 0.0;       // degrees [0, 360)
  double latitude = 0.0;        // degrees (-180, 180]
  double longitudeError = 0.0;  // the full series' values lie within these, degrees
  double latitudeError = 0.0;
};
// The longitude and latitude from the terms of 0.01 degree and more, with
// the largest difference the left-out terms can make.
ShortSeries ShortEclipticSeries(double t);

struct MoonHorizontalPosition {
  double altitude = 0.0;
  double azimuth = 0.0;
};

// A cheap azimuth and how far the exact one can lie from it (degrees,
// infinite where the estimate says nothing: near the zenith and nadir).
// An azimuth near 0 or 360 may be the other side of north.
struct AzimuthEstimate {
  double azimuth = 0.0;
  double bound = std::numeric_limits<double>::infinity();
};

// The moon seen from one place on one local date: what depends on the date
// and the place alone is worked out once, for the many positions a day's
// searches take.
class MoonDay {
 public:
  MoonDay(int year, int month, int day, double zoneHours, double daylightHours, double longitude,
          double latitude);
  // hour, minute and second are the local clock time (any values; the hour
  // may be negative or above 24) on the local date.
  MoonHorizontalPosition Horizontal(double hour, double minute, double second) const;
  // The azimuth at the same time from the shortened series: a quarter of
  // the work, for the samples a search only needs to rule out.
  AzimuthEstimate EstimateAzimuth(double hour, double minute, double second) const;

 private:
  double JulianDayAt(double hour, double minute, double second) const;
  MoonHorizontalPosition FromEcliptic(double jd, double hour, double minute, double second, double lambda,
                                      double beta) const;

  double k_;               // minutes from local clock time to UT
  double jdDate_;          // Julian Day at 0h UT of the local date
  double longitudeHours_;  // east longitude in hours
  double sinPhi_;
  double cosPhi_;
  double theta0_ = 0.0;    // sidereal time at 0h UT of the date, hours
};

// As MoonDay(...).Horizontal(hour, minute, second).
MoonHorizontalPosition MoonHorizontal(double hour, double minute, double second, int year, int month,
                                      int day, double zoneHours, double daylightHours, double longitude,
                                      double latitude);

// As MoonHorizontal, leaving the result in state.MoonAltitude and
// state.MoonAzimuth.
void MoonPosition(MoonState& state, double hour, double minute, double second, int year, int month,
                  int day, double zoneHours, double daylightHours, double longitude, double latitude);

// "N", "NNE", ... "NNW" for an azimuth given to two decimals, or "ERR"
// outside [0, 360] and in the gaps between the two-decimal ranges.
std::string_view CompassPoint(double azimuth);

}  // namespace quillmoor::astro
