/*
 * Converts between Gregorian dates and day counts from 1 January 1970, and uses those counts for
 * month lengths and each month's first weekday cell. The scroll functions take a NavigationState
 * and return a new one, clamping the year to 2001..2100 and carrying a month scroll of -1 or 12
 * into the neighbouring year.
 */
#include "predict/navigation.h"

#include <algorithm>

namespace quillmoor::predict {
namespace {
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
}  // namespace

// Counts years from 1 March, so the leap day ends the year and mp numbers March as 0; era splits
// the count into 400-year cycles of 146097 days. For 1 January 1970: y=1969, era=4, yoe=369,
// mp=10, doy=306, doe=135080, and 4*146097+135080-719468 gives 0.
long long DaysFromCivil(int year, int month, int day) {
  const int y = month <= 2 ? year - 1 : year;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int mp = (month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<long long>(era) * 146097 + doe - 719468;
}

// Runs DaysFromCivil backwards over the same March-based era; mp 10 and 11 are January and
// February of the following year, hence the +1 on the year.
CivilDate CivilFromDays(long long days) {
  const long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

// The leap test uses only the last two digits: 2024 gives 24 and 29 days, 2100 gives 00 and 28.
int DaysInMonth(int monthIndex, int year) {
  const int m = std::clamp(monthIndex, 0, 11);
  if (m == 1) {
    const int twoDigits = year % 100;
    return twoDigits % 4 == 0 && twoDigits != 0 ? 29 : 28;
  }
  return kMonthLengths[m];
}

std::string DaysInMonthText(int monthIndex, int year) {
  return std::to_string(DaysInMonth(monthIndex, year)) + " days";
}

int FirstCellOfMonth(int monthIndex, int year) {
  // 1 January 1970 was a Thursday, cell 5.
  const long long days = DaysFromCivil(year, std::clamp(monthIndex, 0, 11) + 1, 1);
  // For 1 March 2024 the day count is 19783 and (19783+4)%7 is 5, Friday, so cell 6; the outer +7
  // keeps counts before 1970 from going negative.
  const long long weekday = ((days + 4) % 7 + 7) % 7;  // 0 = Sunday
  return static_cast<int>(weekday) + 1;
}

NavigationState NavigationFor(int monthIndex, int year) {
  return {std::clamp(monthIndex, 0, 11), std::clamp(year, kFirstShownYear, kLastShownYear) - 2000};
}

NavigationState MonthScrollChanged(NavigationState state, int value) {
  if (value < 0) {
    // The bound tests the current year, not the month: in 2001 a value of -1 pins January, and in
    // 2100 a value of 12 pins December.
    if (state.year() <= kFirstShownYear) return {0, state.yearScroll};
    return {11, state.yearScroll - 1};
  }
  if (value > 11) {
    if (state.year() >= kLastShownYear) return {11, state.yearScroll};
    return {0, state.yearScroll + 1};
  }
  return {value, state.yearScroll};
}

NavigationState YearScrollChanged(NavigationState state, int value) {
  return {state.monthScroll, std::clamp(value, kFirstShownYear - 2000, kLastShownYear - 2000)};
}

}  // namespace quillmoor::predict
