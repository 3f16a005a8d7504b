/*
 * Finds when the sun or moon crosses a given altitude during one local day. Low-precision series
 * give right ascension and declination from Julian centuries, and the local sidereal time turns
 * these into an hour angle. SampleSinAltitude evaluates the sine of altitude at local hours 0 to
 * 24. SearchSamples then fits a parabola through each three neighbouring samples and reads the
 * rise and set hours from its roots.
 */
#include "astro/horizon_search.h"

#include <cmath>
#include <cstddef>

#include "astro/time_utils.h"

namespace quillmoor::astro {

namespace {

// The MJD of J2000.0, which is the origin of t and of the sidereal day count.
constexpr double kMjdJ2000 = 51544.5;
// Fixed obliquity of these short series.
constexpr double kCosObliquity = 0.91748;
constexpr double kSinObliquity = 0.39778;
constexpr double kArcSecondsPerRadian = 206264.8062;

// z is the sine of the declination, so rho is its cosine. The half-angle form atan(y / (x + rho))
// times 48/2pi gives the right ascension over a full circle. Example: x = 0, y = 1, z = 0 gives
// atan(1) = pi/4, which is 6 hours.
Equatorial FromDirection(double x, double y, double z) {
  const double rho = std::sqrt(1.0 - z * z);
  Equatorial eq;
  eq.declinationDegrees = (360.0 / kSearchTwoPi) * std::atan(z / rho);
  double ra = (48.0 / kSearchTwoPi) * std::atan(y / (x + rho));
  if (ra < 0.0) ra += 24.0;
  eq.rightAscensionHours = ra;
  return eq;
}

}  // namespace

// The longitude is the mean anomaly plus a correction in arc seconds (1,296,000 to a turn). With
// zero latitude, the direction is tilted by the obliquity.
Equatorial MiniSun(double t) {
  const double m = kSearchTwoPi * FracPart(0.993133 + 99.997361 * t);
  const double dl = 6893.0 * std::sin(m) + 72.0 * std::sin(2.0 * m);
  const double l = kSearchTwoPi * FracPart(0.7859453 + m / kSearchTwoPi + (6191.2 * t + dl) / 1296000.0);
  const double sl = std::sin(l);
  return FromDirection(std::cos(l), kCosObliquity * sl, kSinObliquity * sl);
}

Equatorial MiniMoon(double t) {
  const double l0 = FracPart(0.606433 + 1336.855225 * t);
  const double l = kSearchTwoPi * FracPart(0.374897 + 1325.55241 * t);
  const double ls = kSearchTwoPi * FracPart(0.993133 + 99.997361 * t);
  const double d = kSearchTwoPi * FracPart(0.827361 + 1236.853086 * t);
  const double f = kSearchTwoPi * FracPart(0.259086 + 1342.227825 * t);

  const double dl = 22640.0 * std::sin(l) - 4586.0 * std::sin(l - 2.0 * d) + 2370.0 * std::sin(2.0 * d) +
                    769.0 * std::sin(2.0 * l) - 668.0 * std::sin(ls) - 412.0 * std::sin(2.0 * f) -
                    212.0 * std::sin(2.0 * l - 2.0 * d) - 206.0 * std::sin(l + ls - 2.0 * d) +
                    192.0 * std::sin(l + 2.0 * d) - 165.0 * std::sin(ls - 2.0 * d) - 125.0 * std::sin(d) -
                    110.0 * std::sin(l + ls) + 148.0 * std::sin(l - ls) - 55.0 * std::sin(2.0 * f - 2.0 * d);

  const double s = f + (dl + 412.0 * std::sin(2.0 * f) + 541.0 * std::sin(ls)) / kArcSecondsPerRadian;
  const double h = f - 2.0 * d;
  const double n = -526.0 * std::sin(h) + 44.0 * std::sin(l + h) - 31.0 * std::sin(-l + h) -
                   23.0 * std::sin(ls + h) + 11.0 * std::sin(-ls + h) - 25.0 * std::sin(-2.0 * l + f) +
                   21.0 * std::sin(-l + f);

  const double lambda = kSearchTwoPi * FracPart(l0 + dl / 1296000.0);
  const double beta = (18520.0 * std::sin(s) + n) / kArcSecondsPerRadian;

  // Ecliptic longitude and latitude become a unit vector, rotated about the x axis by the fixed
  // obliquity into equatorial axes.
  const double cb = std::cos(beta);
  const double x = cb * std::cos(lambda);
  const double v = cb * std::sin(lambda);
  const double w = std::sin(beta);
  const double y = kCosObliquity * v - kSinObliquity * w;
  const double z = kSinObliquity * v + kCosObliquity * w;
  return FromDirection(x, y, z);
}

double LocalSiderealHours(double mjd, double longitude) {
  const double d = mjd - kMjdJ2000;
  const double t = d / 36525.0;
  // East longitude adds its own hours after the degree reduction, so the result can fall outside 0
  // to 24; the cosine of the hour angle is unaffected.
  const double theta =
      Reduce360(280.46061837 + 360.98564736629 * d + 0.000387933 * t * t - t * t * t / 38710000.0);
  return theta / 15.0 + longitude / 15.0;
}

// With c = yz, b is half the end difference and a is half the second difference. Example: ym = -3,
// yz = 0, yp = 1 gives a = -1, b = 2, xe = 1 and dis = 4, so the roots are 0 and 2; only 0 lies in
// [-1, 1], so n = 1.
ParabolaFit ParabolaRoots(double ym, double yz, double yp) {
  ParabolaFit fit;
  const double a = 0.5 * (ym + yp) - yz;
  const double b = 0.5 * (yp - ym);
  const double c = yz;
  fit.xe = -b / (2.0 * a);
  fit.ye = (a * fit.xe + b) * fit.xe + c;
  const double dis = b * b - 4.0 * a * c;
  if (dis > 0.0) {
    const double dx = 0.5 * std::sqrt(dis) / std::fabs(a);
    fit.z1 = fit.xe - dx;
    fit.z2 = fit.xe + dx;
    if (std::fabs(fit.z1) <= 1.0) ++fit.n;
    if (std::fabs(fit.z2) <= 1.0) ++fit.n;
    // When z2 is the only root in range, it is moved into z1, so a single root is always in z1.
    if (fit.z1 < -1.0) fit.z1 = fit.z2;
  }
  return fit;
}

namespace {

// This is the sine-of-altitude formula with hour angle tau in degrees. It takes the latitude's
// sine and cosine ready-made, so the sampling loop computes them only once.
double SinAltitudeAt(Body body, double date0, double hour, double longitude, double sinPhi, double cosPhi) {
  const double m = date0 + hour / 24.0;
  const double t = (m - kMjdJ2000) / 36525.0;
  const Equatorial eq = body == Body::Sun ? MiniSun(t) : MiniMoon(t);
  const double tau = 15.0 * (LocalSiderealHours(m, longitude) - eq.rightAscensionHours);
  const double dec = kSearchRad * eq.declinationDegrees;
  return sinPhi * std::sin(dec) + cosPhi * std::cos(dec) * std::cos(kSearchRad * tau);
}

}  // namespace

double SinAltitude(Body body, double date0, double hour, double longitude, double latitude) {
  return SinAltitudeAt(body, date0, hour, longitude, std::sin(latitude * kSearchRad),
                       std::cos(latitude * kSearchRad));
}

AltitudeSamples SampleSinAltitude(Body body, int day, int month, int year, double zoneHours,
                                  double daylightHours, double longitude, double latitude) {
  // UT day count of local midnight: the hours of the search are local time.
  const double date0 = ModifiedJulianDay(day, month, year) - (zoneHours + daylightHours) / 24.0;
  const double sinPhi = std::sin(latitude * kSearchRad);
  const double cosPhi = std::cos(latitude * kSearchRad);
  AltitudeSamples samples{};
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = SinAltitudeAt(body, date0, static_cast<double>(i), longitude, sinPhi, cosPhi);
  }
  return samples;
}

HorizonCrossings SearchSamples(const AltitudeSamples& sinAltitudes, double sinThreshold) {
  HorizonCrossings result;
  std::size_t hour = 1;
  // The left sample of the first window is midnight's, so it also records whether the day starts
  // above the threshold.
  double ym = sinAltitudes[0] - sinThreshold;
  if (ym > 0.0) result.aboveAtStart = true;
  // Twelve windows centred on hours 1, 3, ..., 23; a later crossing of the
  // same kind overwrites an earlier one until both kinds are found.
  while (hour < 25 && !(result.riseFound && result.setFound)) {
    const double yz = sinAltitudes[hour] - sinThreshold;
    const double yp = sinAltitudes[hour + 1] - sinThreshold;
    const ParabolaFit fit = ParabolaRoots(ym, yz, yp);
    const double h = static_cast<double>(hour);
    // With one root, a left sample below the threshold means a rise. Example: samples -3, 0, 1
    // around hour 5 put the rise at 5.0.
    if (fit.n == 1) {
      if (ym < 0.0) {
        result.riseHour = h + fit.z1;
        result.riseFound = true;
      } else {
        result.setHour = h + fit.z1;
        result.setFound = true;
      }
    } else if (fit.n == 2) {
      // With two roots, a minimum below the threshold means a set at z1, then a rise at z2; a
      // maximum means a rise first.
      if (fit.ye < 0.0) {
        result.riseHour = h + fit.z2;
        result.setHour = h + fit.z1;
      } else {
        result.riseHour = h + fit.z1;
        result.setHour = h + fit.z2;
      }
      result.riseFound = true;
      result.setFound = true;
    }
    // Windows two hours apart share endpoints, so the right sample becomes the next left sample;
    // the last window, at 23, ends on sample 24.
    ym = yp;
    hour += 2;
  }
  return result;
}

HorizonCrossings HorizonSearch(Body body, double sinThreshold, int day, int month, int year,
                               double zoneHours, double daylightHours, double longitude,
                               double latitude) {
  return SearchSamples(
      SampleSinAltitude(body, day, month, year, zoneHours, daylightHours, longitude, latitude),
      sinThreshold);
}

}  // namespace quillmoor::astro
