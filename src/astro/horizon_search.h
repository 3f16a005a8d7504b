// Rise and set through a given altitude: the sun's or moon's altitude is
// sampled every hour of the local day and parabolas through three samples
// give the crossings (after Montenbruck and Pfleger, "Astronomy on the
// Personal Computer"). Low-precision series for both bodies live here too.
#pragma once

#include <array>

namespace quillmoor::astro {

// Degrees to radians and a full turn as this method writes them.
inline constexpr double kSearchRad = 0.0174532925;
inline constexpr double kSearchTwoPi = 6.283185307;

enum class Body { Moon = 1, Sun = 2 };

struct Equatorial {
  double rightAscensionHours = 0.0;  // [0, 24)
  double declinationDegrees = 0.0;
};

// t in Julian centuries from MJD 51544.5. Ecliptic of date, fixed obliquity.
Equatorial MiniSun(double t);
Equatorial MiniMoon(double t);

// Local mean sidereal time in hours at MJD m (not reduced).
double LocalSiderealHours(double mjd, double longitude);

struct ParabolaFit {
  int n = 0;  // roots within [-1, 1]
  double z1 = 0.0;
  double z2 = 0.0;
  double xe = 0.0;  // abscissa and ordinate of the extreme
  double ye = 0.0;
};
// Parabola through (-1, ym), (0, yz), (1, yp).
ParabolaFit ParabolaRoots(double ym, double yz, double yp);

struct HorizonCrossings {
  bool riseFound = false;
  bool setFound = false;
  bool aboveAtStart = false;  // above the altitude at local midnight
  double riseHour = 0.0;      // local decimal hours, when riseFound
  double setHour = 0.0;       // local decimal hours, when setFound
};

// Sine of the body's altitude at local hour `hour` counted from date0, the
// UT day count (MJD) of local midnight.
double SinAltitude(Body body, double date0, double hour, double longitude, double latitude);

// The 25 sine-altitude samples at local hours 0, 1, ..., 24 of a local date.
using AltitudeSamples = std::array<double, 25>;
AltitudeSamples SampleSinAltitude(Body body, int day, int month, int year, double zoneHours,
                                  double daylightHours, double longitude, double latitude);

// The crossing search on samples already taken; several altitudes of one
// body and day can share one set of samples.
HorizonCrossings SearchSamples(const AltitudeSamples& sinAltitudes, double sinThreshold);

// Crossings of the altitude whose sine is sinThreshold during the local
// calendar day (longitude east positive, latitude north positive).
HorizonCrossings HorizonSearch(Body body, double sinThreshold, int day, int month, int year,
                               double zoneHours, double daylightHours, double longitude,
                               double latitude);

}  // namespace quillmoor::astro
