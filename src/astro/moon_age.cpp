/*
 * Parses a day/month/year text, checks it is a real calendar date, turns it into a whole Julian
 * Day Number and from that gives the moon's age in the mean lunation. On success it also writes
 * the moon's distance into the caller's MoonState; on a bad date it returns a status and message
 * without touching the state. MoonPhaseName separately maps a day index onto five phase names.
 */
#include "astro/moon_age.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace quillmoor::astro {

namespace {

constexpr double kTwoPi = 6.28318530717958;
constexpr double kSynodicMonth = 29.530588853;
constexpr double kAnomalisticMonth = 27.55454988;

// Trims spaces only (not tabs) from both ends, then requires from_chars to consume the whole
// remainder: "  21 " gives 21, while "21a", "+21" and "" give nothing. A leading minus parses, and
// IsCalendarDate then rejects the value.
std::optional<int> ParseField(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Gregorian rule: 2024 and 2000 are leap years, 1900 is not.
bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

bool IsCalendarDate(int day, int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Years outside 1..9999 and out-of-range months are rejected before kDays is indexed with month
  // - 1.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return false;
  int last = kDays[month - 1];
  if (month == 2 && IsLeap(year)) last = 29;
  return day <= last;
}

// Fractional part in [0, 1): -0.25 has floor -1, so it gives 0.75.
double Norm(double x) {
  double f = x - std::floor(x);
  if (f < 0.0) f += 1.0;
  return f;
}

}  // namespace

MoonAgeResult MoonAgeDays(MoonState& state, std::string_view date) {
  MoonAgeResult result;
  char separator = '\0';
  // The first of '/', '-', '.' present anywhere wins. In "21-6/2024" '/' is chosen, only one '/'
  // exists, so the date is reported invalid rather than as a missing separator.
  for (const char candidate : {'/', '-', '.'}) {
    if (date.find(candidate) != std::string_view::npos) {
      separator = candidate;
      break;
    }
  }
  if (separator == '\0') {
    result.status = MoonAgeStatus::NoSeparator;
    result.errorText = std::string(kDateSeparatorMessage);
    return result;
  }

  const std::size_t first = date.find(separator);
  const std::size_t second = date.find(separator, first + 1);
  std::optional<int> day;
  std::optional<int> month;
  std::optional<int> year;
  // Only two separators are looked for; a third stays inside the year field and makes its parse
  // fail, as "2024/1" does.
  if (second != std::string_view::npos) {
    day = ParseField(date.substr(0, first));
    month = ParseField(date.substr(first + 1, second - first - 1));
    year = ParseField(date.substr(second + 1));
  }
  if (!day || !month || !year || !IsCalendarDate(*day, *month, *year)) {
    result.status = MoonAgeStatus::InvalidDate;
    result.errorText = std::string(kInvalidDateMessage);
    return result;
  }

  // Noon-based Julian Day Number with the Gregorian correction.
  const double yy = *year - std::floor((12 - *month) / 10.0);
  double mm = *month + 9;
  if (mm >= 12) mm -= 12;
  const double k1 = std::floor(365.25 * (yy + 4712.0));
  const double k2 = std::floor(30.6 * mm + 0.5);
  const double k3 = std::floor(std::floor(yy / 100.0 + 49.0) * 0.75) - 38.0;
  double j = k1 + k2 + *day + 59.0;
  // k3 is subtracted only for day numbers above 2299160.
  if (j > 2299160.0) j -= k3;

  // ip is the fraction of the mean synodic month elapsed, in [0, 1), so ageDays below lies in [0,
  // kSynodicMonth).
  const double ip = Norm((j - 2451550.1) / kSynodicMonth);
  // dp is an anomaly angle in radians; ip is scaled by kTwoPi where it enters the cosines.
  const double dp = kTwoPi * Norm((j - 2451562.2) / kAnomalisticMonth);
  state.MoonDistanceRadii =
      60.4 - 3.3 * std::cos(dp) - 0.6 * std::cos(2.0 * ip * kTwoPi - dp) - 0.5 * std::cos(2.0 * ip * kTwoPi);

  // j is a sum of floors, the day and whole constants, so this truncation drops nothing.
  result.dayNumber = static_cast<long>(j);
  result.ageDays = ip * kSynodicMonth;
  return result;
}

// Negative indexes and indexes above 29 fall through to the empty name.
std::string_view MoonPhaseName(int index) {
  if (index == 0) return "New";
  if (index >= 1 && index <= 6) return "Waxing Crescent";
  if (index >= 7 && index <= 13) return "Waxing Gibbous";
  if (index >= 14 && index <= 21) return "Waning Gibbous";
  if (index >= 22 && index <= 29) return "Waning Crescent";
  return "";
}

}  // namespace quillmoor::astro
