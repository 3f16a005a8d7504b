/*
 * Evaluates the lunar longitude, latitude and distance series held in the two 60-row tables,
 * either in full or cut to its largest terms with a bound on what the cut leaves out. MoonDay
 * works out once what depends only on the date, time zone and place, then for each clock time
 * converts the ecliptic direction to right ascension and declination and then to altitude and
 * azimuth. Horizontal uses the full direction, and EstimateAzimuth uses the cut series and turns
 * its error into an azimuth bound. The free functions build a MoonDay per call, and MoonPosition
 * stores the result in MoonState. CompassPoint names an azimuth.
 */
#include "astro/moon_position.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "astro/time_utils.h"

namespace quillmoor::astro {

// Meeus, Astronomical Algorithms (2nd ed.), Table 47.A, in published order.
const std::array<LunarLongitudeTerm, 60> kLunarLongitudeTable{{
    {0, 0, 1, 0, 6288774, -20905355},
    {2, 0, -1, 0, 1274027, -3699111},
    {2, 0, 0, 0, 658314, -2955968},
    {0, 0, 2, 0, 213618, -569925},
    {0, 1, 0, 0, -185116, 48888},
    {0, 0, 0, 2, -114332, -3149},
    {2, 0, -2, 0, 58793, 246158},
    {2, -1, -1, 0, 57066, -152138},
    {2, 0, 1, 0, 53322, -170733},
    {2, -1, 0, 0, 45758, -204586},
    {0, 1, -1, 0, -40923, -129620},
    {1, 0, 0, 0, -34720, 108743},
    {0, 1, 1, 0, -30383, 104755},
    {2, 0, 0, -2, 15327, 10321},
    {0, 0, 1, 2, -12528, 0},
    {0, 0, 1, -2, 10980, 79661},
    {4, 0, -1, 0, 10675, -34782},
    {0, 0, 3, 0, 10034, -23210},
    {4, 0, -2, 0, 8548, -21636},
    {2, 1, -1, 0, -7888, 24208},
    {2, 1, 0, 0, -6766, 30824},
    {1, 0, -1, 0, -5163, -8379},
    {1, 1, 0, 0, 4987, -16675},
    {2, -1, 1, 0, 4036, -12831},
    {2, 0, 2, 0, 3994, -10445},
    {4, 0, 0, 0, 3861, -11650},
    {2, 0, -3, 0, 3665, 14403},
    {0, 1, -2, 0, -2689, -7003},
    {2, 0, -1, 2, -2602, 0},
    {2, -1, -2, 0, 2390, 10056},
    {1, 0, 1, 0, -2348, 6322},
    {2, -2, 0, 0, 2236, -9884},
    {0, 1, 2, 0, -2120, 5751},
    {0, 2, 0, 0, -2069, 0},
    {2, -2, -1, 0, 2048, -4950},
    {2, 0, 1, -2, -1773, 4130},
    {2, 0, 0, 2, -1595, 0},
    {4, -1, -1, 0, 1215, -3958},
    {0, 0, 2, 2, -1110, 0},
    {3, 0, -1, 0, -892, 3258},
    {2, 1, 1, 0, -810, 2616},
    {4, -1, -2, 0, 759, -1897},
    {0, 2, -1, 0, -713, -2117},
    {2, 2, -1, 0, -700, 2354},
    {2, 1, -2, 0, 691, 0},
    {2, -1, 0, -2, 596, 0},
    {4, 0, 1, 0, 549, -1423},
    {0, 0, 4, 0, 537, -1117},
    {4, -1, 0, 0, 520, -1571},
    {1, 0, -2, 0, -487, -1739},
    {2, 1, 0, -2, -399, 0},
    {0, 0, 2, -2, -381, -4421},
    {1, 1, 1, 0, 351, 0},
    {3, 0, -2, 0, -340, 0},
    {4, 0, -3, 0, 330, 0},
    {2, -1, 2, 0, 327, 0},
    {0, 2, 1, 0, -323, 1165},
    {1, 1, -1, 0, 299, 0},
    {2, 0, 3, 0, 294, 0},
    {2, 0, -1, -2, 0, 8752},
}};

// Meeus, Astronomical Algorithms (2nd ed.), Table 47.B, in published order.
const std::array<LunarLatitudeTerm, 60> kLunarLatitudeTable{{
    {0, 0, 0, 1, 5128122},
    {0, 0, 1, 1, 280602},
    {0, 0, 1, -1, 277693},
    {2, 0, 0, -1, 173237},
    {2, 0, -1, 1, 55413},
    {2, 0, -1, -1, 46271},
    {2, 0, 0, 1, 32573},
    {0, 0, 2, 1, 17198},
    {2, 0, 1, -1, 9266},
    {0, 0, 2, -1, 8822},
    {2, -1, 0, -1, 8216},
    {2, 0, -2, -1, 4324},
    {2, 0, 1, 1, 4200},
    {2, 1, 0, -1, -3359},
    {2, -1, -1, 1, 2463},
    {2, -1, 0, 1, 2211},
    {2, -1, -1, -1, 2065},
    {0, 1, -1, -1, -1870},
    {4, 0, -1, -1, 1828},
    {0, 1, 0, 1, -1794},
    {0, 0, 0, 3, -1749},
    {0, 1, -1, 1, -1565},
    {1, 0, 0, 1, -1491},
    {0, 1, 1, 1, -1475},
    {0, 1, 1, -1, -1410},
    {0, 1, 0, -1, -1344},
    {1, 0, 0, -1, -1335},
    {0, 0, 3, 1, 1107},
    {4, 0, 0, -1, 1021},
    {4, 0, -1, 1, 833},
    {0, 0, 1, -3, 777},
    {4, 0, -2, 1, 671},
    {2, 0, 0, -3, 607},
    {2, 0, 2, -1, 596},
    {2, -1, 1, -1, 491},
    {2, 0, -2, 1, -451},
    {0, 0, 3, -1, 439},
    {2, 0, 2, 1, 422},
    {2, 0, -3, -1, 421},
    {2, 1, -1, 1, -366},
    {2, 1, 0, 1, -351},
    {4, 0, 0, 1, 331},
    {2, -1, 1, 1, 315},
    {2, -2, 0, -1, 302},
    {0, 0, 1, 3, -283},
    {2, 1, 1, -1, -229},
    {1, 1, 0, -1, 223},
    {1, 1, 0, 1, 223},
    {0, 1, -2, -1, -220},
    {2, 1, -1, -1, -220},
    {1, 0, 1, 1, -185},
    {2, -1, -2, -1, 181},
    {0, 1, 2, 1, -177},
    {4, 0, -2, -1, 176},
    {4, -1, -1, -1, 166},
    {1, 0, 1, -1, -164},
    {4, 0, 1, -1, 132},
    {1, 0, -1, -1, -119},
    {4, -1, 0, -1, 115},
    {2, -2, 0, 1, 107},
}};

namespace {

// Both take degrees.
double SinDeg(double d) { return std::sin(DegToRad(d)); }
double CosDeg(double d) { return std::cos(DegToRad(d)); }

// Powers of the eccentricity factor E by |multiplier of M|.
double EccentricityWeight(int m, double e) {
  const int k = std::abs(m);
  if (k == 2) return e * e;
  if (k == 1) return e;
  return 1.0;
}

}  // namespace

namespace {

// The mean longitude L', elongation D, anomalies M and M', argument of
// latitude F (degrees) and the eccentricity factor E at T.
struct FundamentalArguments {
  double lPrime, d, m, mPrime, f, e;
};

// Plain polynomials in T, in degrees and not reduced; callers reduce each combined argument with
// Mod360.
FundamentalArguments Arguments(double t) {
  const double t2 = t * t;
  const double t3 = t2 * t;
  const double t4 = t3 * t;
  return {218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841.0 - t4 / 65194000.0,
          297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868.0 - t4 / 113065000.0,
          357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000.0,
          134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699.0 - t4 / 14712000.0,
          93.272095 + 483202.0175233 * t - 0.0036539 * t2 - t3 / 3526000.0 + t4 / 863310000.0,
          1.0 - 0.002516 * t - 0.0000074 * t2};
}

// The series, with or without the 60 distance terms: the horizontal
// position needs the direction only. The longitude and latitude sums are
// the same additions in the same order either way.
template <bool kWithDistance>
MoonEcliptic EclipticSeries(double t) {
  const auto [lPrime, d, m, mPrime, f, e] = Arguments(t);
  const double a1 = 119.75 + 131.849 * t;
  const double a2 = 53.09 + 479264.29 * t;
  const double a3 = 313.45 + 481266.484 * t;

  double sumL = 0.0;
  double sumR = 0.0;
  for (const LunarLongitudeTerm& row : kLunarLongitudeTable) {
    // The combined angle is reduced to [0, 360) before the conversion to radians.
    const double arg = DegToRad(Mod360(row.d * d + row.m * m + row.mPrime * mPrime + row.f * f));
    const double w = EccentricityWeight(row.m, e);
    sumL += row.sinLongitude * w * std::sin(arg);
    if constexpr (kWithDistance) sumR += row.cosDistance * w * std::cos(arg);
  }
  double sumB = 0.0;
  for (const LunarLatitudeTerm& row : kLunarLatitudeTable) {
    const double arg = DegToRad(Mod360(row.d * d + row.m * m + row.mPrime * mPrime + row.f * f));
    sumB += row.sinLatitude * EccentricityWeight(row.m, e) * std::sin(arg);
  }

  // The additive corrections are applied after both loops, in the same units as the table sums.
  sumL += 3958.0 * SinDeg(Mod360(a1)) + 1962.0 * SinDeg(Mod360(lPrime - f)) + 318.0 * SinDeg(Mod360(a2));
  sumB += -2235.0 * SinDeg(Mod360(lPrime)) + 382.0 * SinDeg(Mod360(a3)) + 175.0 * SinDeg(Mod360(a1 - f)) +
          175.0 * SinDeg(Mod360(a1 + f)) + 127.0 * SinDeg(Mod360(lPrime - mPrime)) -
          115.0 * SinDeg(Mod360(lPrime + mPrime));

  MoonEcliptic result;
  // Sums are in 1e-6 degree; 6288774 alone is about 6.29 degrees.
  result.longitude = Mod360(lPrime + sumL / 1000000.0);
  // Moves the latitude into (-180, 180]: a sum of -5000000 is -5 degrees, Mod360 gives 355, and
  // the subtraction restores -5.
  double beta = Mod360(sumB / 1000000.0);
  if (beta > 180.0) beta -= 360.0;
  result.latitude = beta;
  // Distance coefficients are in 1e-3 km, hence the division by 1000.
  if constexpr (kWithDistance) result.distanceKm = 385000.56 + sumR / 1000.0;
  return result;
}

// The series' largest terms only, for the estimates a search uses to pass
// over samples far from what it looks for. What is left out is bounded by
// the sum of its coefficients' sizes, so each estimate carries its error.
constexpr std::int32_t kShortSeriesSmallest = 10000;  // 0.01 degree

// Multipliers are held as doubles so the loop does no integer conversion; eccentricityPower
// indexes the 0..2 weight array.
struct ShortTerm {
  double d, m, mPrime, f;
  double coefficient;  // 1e-6 degree
  int eccentricityPower;
};

struct ShortTables {
  std::vector<ShortTerm> longitude, latitude;
  // Sizes of the terms left out, by power of E (0, 1, 2), in 1e-6 degree.
  std::array<double, 3> longitudeLeftOut{}, latitudeLeftOut{};
};

// A row whose coefficient is at least 10000 in size is kept; a smaller one adds its size to the
// bucket for |m|. For example the longitude row with m = 1 and coefficient -2689 adds 2689 to
// longitudeLeftOut[1]. The zero-coefficient longitude row adds nothing.
template <typename Row>
void Split(const Row& row, std::int32_t coefficient, std::vector<ShortTerm>& kept, std::array<double, 3>& leftOut) {
  const int power = std::abs(row.m);
  if (std::abs(coefficient) >= kShortSeriesSmallest) {
    kept.push_back({double(row.d), double(row.m), double(row.mPrime), double(row.f), double(coefficient), power});
  } else {
    leftOut[static_cast<std::size_t>(power)] += std::abs(coefficient);
  }
}

// Built on the first call by a function-local static, whose initialization C++ runs once even
// across threads; later calls reuse it.
const ShortTables& ShortSeriesTables() {
  static const ShortTables tables = [] {
    ShortTables t;
    for (const LunarLongitudeTerm& row : kLunarLongitudeTable) Split(row, row.sinLongitude, t.longitude, t.longitudeLeftOut);
    for (const LunarLatitudeTerm& row : kLunarLatitudeTable) Split(row, row.sinLatitude, t.latitude, t.latitudeLeftOut);
    // The additive terms (Venus, Jupiter, the flattening) are all left out.
    t.longitudeLeftOut[0] += 3958.0 + 1962.0 + 318.0;
    // The additive terms have no E factor, so their sizes go into bucket 0.
    t.latitudeLeftOut[0] += 2235.0 + 382.0 + 175.0 + 175.0 + 127.0 + 115.0;
    return t;
  }();
  return tables;
}

}  // namespace

// Same arguments and sine sums as the full series, over the kept terms only. No sine exceeds 1 in
// size, so the left-out sizes, weighted by the matching powers of E, bound how far the full sums
// can differ.
ShortSeries ShortEclipticSeries(double t) {
  const ShortTables& tables = ShortSeriesTables();
  // Plain variables, not a structured binding: the sums below capture them.
  const FundamentalArguments args = Arguments(t);
  const double lPrime = args.lPrime, d = args.d, m = args.m, mPrime = args.mPrime, f = args.f, e = args.e;
  // Indexed by eccentricityPower.
  const std::array<double, 3> weight{1.0, e, e * e};

  const auto sum = [&](const std::vector<ShortTerm>& terms) {
    double total = 0.0;
    for (const ShortTerm& term : terms) {
      const double arg = DegToRad(Mod360(term.d * d + term.m * m + term.mPrime * mPrime + term.f * f));
      total += term.coefficient * weight[static_cast<std::size_t>(term.eccentricityPower)] * std::sin(arg);
    }
    return total;
  };
  const auto leftOut = [&](const std::array<double, 3>& sizes) {
    // sizes[0] + sizes[1]*|E| + sizes[2]*E², converted from 1e-6 degree to degrees.
    return (sizes[0] + sizes[1] * std::abs(weight[1]) + sizes[2] * weight[2]) / 1000000.0;
  };

  ShortSeries result;
  result.longitude = Mod360(lPrime + sum(tables.longitude) / 1000000.0);
  double beta = Mod360(sum(tables.latitude) / 1000000.0);
  // Folded into (-180, 180] exactly as in EclipticSeries.
  if (beta > 180.0) beta -= 360.0;
  result.latitude = beta;
  result.longitudeError = leftOut(tables.longitudeLeftOut);
  result.latitudeError = leftOut(tables.latitudeLeftOut);
  return result;
}

namespace {
}  // namespace

// The only caller here that evaluates the distance terms.
MoonEcliptic MoonEclipticPosition(double t) { return EclipticSeries<true>(t); }

// k_ is -60 times the total offset in minutes: zone +1 and daylight +1 give k_ = -120, so local
// 14:00 maps to 12:00 UT.
MoonDay::MoonDay(int year, int month, int day, double zoneHours, double daylightHours, double longitude,
                 double latitude)
    : k_(-60.0 * (zoneHours + daylightHours)),
      jdDate_(JulianDay(year, month, day)),
      longitudeHours_(longitude / 15.0),
      sinPhi_(SinDeg(latitude)),
      cosPhi_(CosDeg(latitude)) {
  // t0 is Julian centuries at 0h UT of the date; theta0_ is the sidereal angle at that instant,
  // converted from degrees to hours.
  const double t0 = (jdDate_ - 2451545.0) / 36525.0;
  theta0_ = Mod360(100.46061837 + t0 * (36000.770053608 + t0 * (0.000387933 - t0 / 38710000.0))) / 15.0;
}

// Local 00:30 with k_ = -120 gives an hour value of -1.5, a time on the previous UT day.
double MoonDay::JulianDayAt(double hour, double minute, double second) const {
  // k_: minutes to add to local clock time to get UT. The date stays the
  // local date; a UT before its midnight is a negative hour.
  return jdDate_ + (hour + (minute + k_) / 60.0 + second / 3600.0) / 24.0;
}

// Skips the distance terms, since only the direction is needed.
MoonHorizontalPosition MoonDay::Horizontal(double hour, double minute, double second) const {
  const double jd = JulianDayAt(hour, minute, second);
  const MoonEcliptic ecl = EclipticSeries<false>((jd - 2451545.0) / 36525.0);
  return FromEcliptic(jd, hour, minute, second, ecl.longitude, ecl.latitude);
}

MoonHorizontalPosition MoonDay::FromEcliptic(double jd, double hour, double minute, double second,
                                             double lambda, double beta) const {
  const double k = k_;
  // Obliquity of the ecliptic, falling linearly with days.
  const double epsilon = 23.4393 - 0.0000003563 * (jd - 2451543.5);
  const double sinEps = SinDeg(epsilon);
  const double cosEps = CosDeg(epsilon);
  const double sinLambda = SinDeg(lambda);
  // The two-argument arctangent keeps the quadrant; Mod360 and /15 give right ascension in hours.
  const double alphaHours =
      Mod360(ArcTanDeg(sinLambda * cosEps - std::tan(DegToRad(beta)) * sinEps, CosDeg(lambda))) / 15.0;
  double delta = Mod360(ArcSinDeg(SinDeg(beta) * cosEps + CosDeg(beta) * sinEps * sinLambda));
  // Declination folded into (-180, 180] as the latitude is.
  if (delta > 180.0) delta -= 360.0;

  // UT hours (local plus k_ minutes) scaled to sidereal hours, plus theta0_ and east longitude in
  // hours.
  double sidereal = theta0_ + (hour + (minute + k + second / 60.0) / 60.0) * 1.00273790935 + longitudeHours_;
  // After BulkReduce the two loops bring the value into [0, 24].
  sidereal = BulkReduce(sidereal, 24.0);
  while (sidereal < 0.0) sidereal += 24.0;
  while (sidereal > 24.0) sidereal -= 24.0;

  // Hour angle in degrees.
  const double hourAngle = 15.0 * (sidereal - alphaHours);
  const double cosH = CosDeg(hourAngle);
  const double sinH = SinDeg(hourAngle);
  const double cosD = CosDeg(delta);
  const double sinD = SinDeg(delta);
  // Rotates hour angle and declination into horizon components for latitude phi.
  const double x = cosH * cosD * sinPhi_ - sinD * cosPhi_;
  const double y = sinH * cosD;
  const double z = cosH * cosD * cosPhi_ + sinD * sinPhi_;

  MoonHorizontalPosition pos;
  // Adding 180 turns the arctangent's angle into an azimuth counted from north through east.
  pos.azimuth = Mod360(ArcTanDeg(y, x) + 180.0);
  // Altitude from the vertical component against the horizontal magnitude, so the quadrant stays
  // right near the zenith.
  pos.altitude = ArcTanDeg(z, std::sqrt(x * x + y * y));
  return pos;
}

AzimuthEstimate MoonDay::EstimateAzimuth(double hour, double minute, double second) const {
  const double jd = JulianDayAt(hour, minute, second);
  const double t = (jd - 2451545.0) / 36525.0;
  const ShortSeries series = ShortEclipticSeries(t);
  const MoonHorizontalPosition pos = FromEcliptic(jd, hour, minute, second, series.longitude, series.latitude);

  // The direction is off by at most theta degrees (longitude and latitude
  // errors added). Seen from the zenith, a point within theta of the moon
  // lies within asin(sin theta / sin z) of its azimuth, z being the moon's
  // zenith distance; near the zenith or the nadir that says nothing.
  const double theta = series.longitudeError + series.latitudeError;
  // The highest altitude any direction within theta of the estimate can reach.
  const double farthest = std::abs(pos.altitude) + theta;
  AzimuthEstimate estimate;
  estimate.azimuth = pos.azimuth;
  if (farthest >= 85.0) return estimate;  // bound stays infinite
  // For theta 0.05 and altitude 30, farthest is 30.05 and the ratio is about 0.00101, whose
  // arcsine is 0.0578 degree, so the bound is about 0.0722.
  const double ratio = std::sin(DegToRad(theta)) / std::cos(DegToRad(farthest));
  // A quarter more, and a millionth of a degree for the two computations'
  // own rounding, which is many orders smaller.
  estimate.bound = 1.25 * RadToDeg(std::asin(std::min(1.0, ratio))) + 1.0e-6;
  return estimate;
}

// Builds a new MoonDay on each call, so its per-date work is redone every time.
MoonHorizontalPosition MoonHorizontal(double hour, double minute, double second, int year, int month,
                                      int day, double zoneHours, double daylightHours, double longitude,
                                      double latitude) {
  return MoonDay(year, month, day, zoneHours, daylightHours, longitude, latitude).Horizontal(hour, minute, second);
}

void MoonPosition(MoonState& state, double hour, double minute, double second, int year, int month,
                  int day, double zoneHours, double daylightHours, double longitude, double latitude) {
  const MoonHorizontalPosition pos =
      MoonHorizontal(hour, minute, second, year, month, day, zoneHours, daylightHours, longitude, latitude);
  state.MoonAltitude = pos.altitude;
  state.MoonAzimuth = pos.azimuth;
}

// Ranges are tried in order and the first that holds wins: 22.5 gives "NNE" and 360 gives "N",
// while 11.245 falls between two ranges and gives "ERR".
std::string_view CompassPoint(double azimuth) {
  struct Range {
    double from;
    double to;
    std::string_view text;
  };
  static constexpr Range kRanges[] = {
      {0.0, 11.24, "N"},       {11.25, 33.74, "NNE"},   {33.75, 56.24, "NE"},    {56.25, 78.74, "ENE"},
      {78.75, 101.24, "E"},    {101.25, 123.74, "ESE"}, {123.75, 146.24, "SE"},  {146.25, 168.74, "SSE"},
      {168.75, 191.24, "S"},   {191.25, 213.74, "SSW"}, {213.75, 236.24, "SW"},  {236.25, 258.74, "WSW"},
      {258.75, 281.24, "W"},   {281.25, 303.74, "WNW"}, {303.75, 326.24, "NW"},  {326.25, 348.74, "NNW"},
      {348.75, 360.0, "N"},
  };
  for (const Range& r : kRanges) {
    if (azimuth >= r.from && azimuth <= r.to) return r.text;
  }
  return "ERR";
}

}  // namespace quillmoor::astro
