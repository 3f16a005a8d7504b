// Month and year navigation of the calendar: scroll values, month lengths
// and the texts that go with them. The window owns the scroll bars; these
// functions say where they must end up.
#pragma once

#include <string>

namespace quillmoor::predict {

inline constexpr int kFirstShownYear = 2001;
inline constexpr int kLastShownYear = 2100;

// monthIndex 0 (January) .. 11; February has 29 days when the year's last
// two digits, read as a number, are divisible by 4 and are not 00.
int DaysInMonth(int monthIndex, int year);

// Days since 1 January 1970 of a Gregorian date (month 1..12).
long long DaysFromCivil(int year, int month, int day);

// The Gregorian date of a day count from 1 January 1970: the inverse of
// DaysFromCivil.
struct CivilDate {
  int year = 1970;
  int month = 1;
  int day = 1;
};
CivilDate CivilFromDays(long long days);

// The month selector's length text, "31 days".
std::string DaysInMonthText(int monthIndex, int year);

// Weekday of day 1 of the month, 1 (Sunday) .. 7 (Saturday): the month's
// first calendar cell.
int FirstCellOfMonth(int monthIndex, int year);

// The two scroll values: month -1..12 (only 0..11 at rest), year 1..100.
struct NavigationState {
  int monthScroll = 0;
  int yearScroll = 1;

  // The shown month, 0 (January) .. 11.
  int MONTH_INDEX() const { return monthScroll; }
  int year() const { return 2000 + yearScroll; }
  bool operator==(const NavigationState&) const = default;
};

NavigationState NavigationFor(int monthIndex, int year);

// The month scroll bar moved to `value` (-1..12): -1 and 12 wrap into the
// neighbouring year, except before January 2001 and after December 2100,
// where the bar snaps back and the month stays.
NavigationState MonthScrollChanged(NavigationState state, int value);

// The year scroll bar moved to `value` (1..100, year = 2000 + value).
NavigationState YearScrollChanged(NavigationState state, int value);

}  // namespace quillmoor::predict
