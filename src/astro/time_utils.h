// Angle helpers, day counts, clock texts and chart positions shared by the
// sun and moon computations. All pure.
#pragma once

#include <cmath>
#include <cstdint>

#include "astro/time_text.h"
#include "settings/value_parse.h"

namespace quillmoor::astro {

// The value of pi the sun and moon formulas were tuned with (15 digits, not
// the full double).
inline constexpr double kPi = 3.14159265358979;
// pi / 2 as the moon's inverse sine writes it.
inline constexpr double kMoonHalfPi = 1.5707963267949;

// Nearest whole number, an exact half going to the even neighbour
// (2.5 -> 2, 3.5 -> 4). Used for every rounding to minutes or chart units;
// the one rule lives with the settings' number helpers.
inline double RoundHalfEven(double x) { return settings::roundHalfEven(x); }

// Inline: the moon series calls these for every one of its terms.
inline double DegToRad(double degrees) { return kPi * degrees / 180.0; }
double RadToDeg(double radians);

// Inverse sine in radians via arctan, exact at +-1. Arguments outside [-1, 1]
// are the caller's fault (NaN results).
double ArcSin(double x);
// Degrees; the moon's variant, with its own value of pi / 2 at +-1.
double ArcSinDeg(double x);
// Inverse cosine in radians via arctan, exact at +-1; 0 for |x| > 1.
double ArcCos(double x);
// Degrees in (-90, 270): arctan(y / x), plus 180 when x < 0. For x = 0 the
// limit from the positive side is used (90 or -90 by the sign of y, 0 when y
// is 0 too), so a moon in the zenith reads altitude 90 and not NaN.
double ArcTanDeg(double y, double x);

double TruncToZero(double x);
// x - floor(x), in [0, 1).
double FracPart(double x);
// Two ways of bringing an angle into [0, 360); the formulas that use them
// name them separately.
double Reduce360(double x);
inline double Mod360(double x) { return x - std::floor(x / 360.0) * 360.0; }

// The step-by-step reductions below (subtracting a period until in range)
// round exactly as they always have for every value a real date and place
// produce, but would take for ever on a far-out value (a damaged setting).
// This brings such a value near the range in one exact step first; values
// within kBulkReductionLimit are left alone, so their results do not change.
inline constexpr double kBulkReductionLimit = 1.0e6;
double BulkReduce(double x, double period);

// Julian Day at 0h UT of a Gregorian date (ends in .5).
double JulianDay(int year, int month, int day);
double JulianCenturies(double jd);
double JulianDayFromCenturies(double t);
// Modified Julian Day at 0h UT, integer valued. Note the day-first order.
double ModifiedJulianDay(int day, int month, int year);

// Local offset from UT in hours: zone plus daylight saving.
double LocalOffsetHours(double zoneHours, double daylightHours);
// The zone offset from its three settings; negative for the sign "-".
double ZoneHoursFromParts(int hours, int minutes, bool negative);

// Decimal hours to "hh:mm", minutes rounded half to even, no wrap at
// midnight (23.9999 gives "24:00").
TimeText HoursToText(double hours);
// Minutes of the day to "hh:mm" with the minutes truncated, no wrap.
TimeText MinutesToTextTruncated(double minutes);

// Horizontal position of a clock text on the 24-hour chart (00:00 at 420,
// 24:00 at 3690); 0 for a marker.
std::int16_t TimeToChartX(std::string_view text);

}  // namespace quillmoor::astro
