/*
 * Implements the shared numeric and text helpers: degree and radian conversion, inverse
 * trigonometry written through arctan with exact ends, reductions into a period, and Julian and
 * Modified Julian day counts. The "hh:mm" conversions split a value into hours and minutes, round
 * or truncate the minutes, and pass both to JoinClock. JoinClock formats them and wraps an hour
 * that falls outside the day. TimeToChartX goes the other way, from a clock text to a chart
 * position.
 */
#include "astro/time_utils.h"

#include <cmath>
#include <cstdio>

namespace quillmoor::astro {

double RadToDeg(double radians) { return 180.0 * radians / kPi; }

double ArcSin(double x) {
  if (x == 1.0) return kPi / 2.0;
  if (x == -1.0) return -kPi / 2.0;
  // asin x = atan(x / sqrt(1 - x^2)); the ±1 cases are returned first because the division there
  // would be by zero.
  return std::atan(x / std::sqrt(1.0 - x * x));
}

double ArcSinDeg(double x) {
  if (x == 1.0) return RadToDeg(kMoonHalfPi);
  if (x == -1.0) return RadToDeg(-kMoonHalfPi);
  return RadToDeg(std::atan(x / std::sqrt(1.0 - x * x)));
}

double ArcCos(double x) {
  if (x == 1.0) return 0.0;
  if (x == -1.0) return kPi;
  if (x > 1.0 || x < -1.0) return 0.0;
  // acos x = pi/2 - asin x, with pi/2 written as 2*atan(1): x = 0.5 gives -0.5236 + 1.5708 =
  // 1.0472.
  return std::atan(-x / std::sqrt(1.0 - x * x)) + 2.0 * std::atan(1.0);
}

double ArcTanDeg(double y, double x) {
  if (x == 0.0) {
    if (y > 0.0) return 90.0;
    if (y < 0.0) return -90.0;
    return 0.0;
  }
  double result = RadToDeg(std::atan(y / x));
  // atan covers (-90, 90); adding 180 moves the result into the other half plane, so y = 1 and x =
  // -1 give -45 + 180 = 135.
  if (x < 0.0) result += 180.0;
  return result;
}

// 2.7 gives 2 and -2.7 gives -2.
double TruncToZero(double x) { return x > 0.0 ? std::floor(x) : -std::floor(-x); }

double FracPart(double x) {
  double f = x - std::floor(x);
  if (f < 0.0) f += 1.0;
  return f;
}

double Reduce360(double x) {
  const double b = x / 360.0;
  // Example: -30 gives b = -0.0833 and a = -30, which then becomes 330.
  double a = 360.0 * (b - TruncToZero(b));
  if (a < 0.0) a += 360.0;
  return a;
}


double BulkReduce(double x, double period) {
  return std::fabs(x) > kBulkReductionLimit ? std::fmod(x, period) : x;
}

double JulianDay(int year, int month, int day) {
  double y = year;
  double m = month;
  // January and February count as months 13 and 14 of the previous year.
  if (month <= 2) {
    y = year - 1;
    m = month + 12;
  }
  const double a = std::floor(y / 100.0);
  // For a year value of 1999, a = 19 and b = 2 - 19 + 4 = -13.
  const double b = 2.0 - a + std::floor(a / 4.0);
  return std::floor(365.25 * (y + 4716.0)) + std::floor(30.6001 * (m + 1.0)) + day + b - 1524.5;
}

double JulianCenturies(double jd) { return (jd - 2451545.0) / 36525.0; }
double JulianDayFromCenturies(double t) { return 36525.0 * t + 2451545.0; }

double ModifiedJulianDay(int day, int month, int year) {
  double y = year;
  double m = month;
  if (month <= 2) {
    m = month + 12;
    y = year - 1;
  }
  const double b = std::floor(y / 400.0) - std::floor(y / 100.0) + std::floor(y / 4.0);
  return 365.0 * y - 679004.0 + b + std::floor(30.6001 * (m + 1.0)) + day;
}

double LocalOffsetHours(double zoneHours, double daylightHours) { return zoneHours + daylightHours; }

double ZoneHoursFromParts(int hours, int minutes, bool negative) {
  const double h = hours + minutes / 60.0;
  return negative ? -h : h;
}

namespace {

// Two digits each. An hour outside the day (a solar noon far from the zone's
// meridian) is shown as the clock reads it, wrapped into the day; "24:00"
// stays, as rounding at the very end of the day gives it.
TimeText JoinClock(double hh, double mm) {
  if (!std::isfinite(hh) || !std::isfinite(mm)) hh = mm = 0.0;
  // 24 with minute 0 stays "24:00"; any other hour outside [0, 24] wraps, so 25 gives 1 and -1
  // gives 23. Non-finite input prints as "00:00".
  if (hh < 0.0 || hh > 24.0 || (hh == 24.0 && mm > 0.0)) {
    hh = std::fmod(hh, 24.0);
    if (hh < 0.0) hh += 24.0;
  }
  const long long h = static_cast<long long>(hh);
  const long long m = static_cast<long long>(mm);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02lld:%02lld", h, m);
  return buf;
}

int DigitPair(std::string_view text, std::size_t at) {
  // A text that is too short, or a non-digit, gives 0.
  if (text.size() < at + 2) return 0;
  const char a = text[at];
  const char b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return 0;
  return (a - '0') * 10 + (b - '0');
}

}  // namespace

TimeText HoursToText(double hours) {
  double hh = std::floor(hours);
  double mm = RoundHalfEven((hours - hh) * 60.0);
  // Rounding can reach 60, which carries into the hour: 13.9999 gives 59.994, which rounds to 60
  // and shows as "14:00".
  if (mm == 60.0) {
    mm = 0.0;
    hh += 1.0;
  }
  return JoinClock(hh, mm);
}

TimeText MinutesToTextTruncated(double minutes) {
  // hours = minutes / 60 with the minutes floored, so 779.9 gives "12:59".
  const double hours = minutes / 1440.0 * 24.0;
  const double hh = std::floor(hours);
  const double mm = std::floor((hours - hh) * 60.0);
  return JoinClock(hh, mm);
}

std::int16_t TimeToChartX(std::string_view text) {
  if (!HoldsTime(text)) return 0;
  const int hour = DigitPair(text, 0);
  const int minute = text.size() >= 2 ? DigitPair(text, text.size() - 2) : 0;
  const int minutes = 60 * hour + minute;
  // Example: "12:00" gives 420 + 720*2.27083333333333 = 2055.
  return static_cast<std::int16_t>(RoundHalfEven(420.0 + minutes * 2.27083333333333));
}

}  // namespace quillmoor::astro
