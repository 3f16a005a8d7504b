// Everything the Solunar Information window shows for the chosen day, as
// the texts it shows: sun and moon events, positions at a time of day, the
// moon's age, phase, picture and distance.
#pragma once

#include <array>
#include <string>

#include "astro/moon_transit.h"
#include "astro/time_text.h"

namespace quillmoor::astro {

// One slot of the shown month's phase list: "New Moon", "First Quarter",
// "Full Moon", "Last Quarter", a name ending in " > Month" (first phase of
// the next month) or empty, and its day of the month.
struct PhaseDay {
  std::string name;
  int day = 0;
};

struct SolunarInput {
  // The selected local date.
  int year = 2000;
  int month = 1;
  int day = 1;
  // Whole days since the New Moon day, as the month view keeps it.
  int moonAge = 0;
  std::array<PhaseDay, 5> phases{};
  double latitude = 0.0;   // degrees, north positive
  double longitude = 0.0;  // degrees, east positive
  char hemisphere = 'N';   // 'N' or 'S'
  double zoneHours = 0.0;
  double daylightHours = 0.0;  // 0 or 1
  // Time of day for the positions: the clock, or the Solunar Time entry's
  // hour and minute with second 0.
  int hour = 0;
  int minute = 0;
  int second = 0;
};

// Field names follow the window's controls.
struct SolunarDay {
  std::string SelectTxt;  // "21 Jun 2024"
  std::string TimeTxt;    // "06:30:00"

  TimeText SunRiseTxt;
  TimeText SunSetTxt;
  TimeText SunRiseCivilTxt;
  TimeText SunSetCivilTxt;
  TimeText SunRiseNautTxt;
  TimeText SunSetNautTxt;
  TimeText SunRiseAstroTxt;
  TimeText SunSetAstroTxt;
  TimeText SunTransitTxt;  // solar noon, or "- - - -" without a sunrise
  std::string AzimthTxt;   // "0.00"
  std::string AltitudTxt;  // "0.00"
  std::string SunAziDirTxt;

  TimeText MoonRiseTxt;
  TimeText MoonSetTxt;
  TimeText MoonTransitTxt;
  std::string MoonAltTxt;  // "00.00": -3.2 reads -03.20
  std::string MoonAziTxt;  // "00.00"
  std::string MoonAziDirTxt;
  std::string MoonAgeTxt;   // "Age 1 day", "Age 5 days"
  std::string MoonDescTxt;  // "New", "Waxing Crescent", ..., or empty
  int CurrentPhase = 0;     // picture index 0..28 (0 new, 14 full)
  std::string MoonDistTxt;  // "381,795 kms"

  // Empty unless the moon's age could not be worked out from the date; the
  // window then shows this message and ends.
  std::string ErrorText;
};

// The day's text fields in window order, each with the name of the control
// that shows it. The picture index and the error text are not among them.
struct SolunarDayText {
  const char* control;
  std::string SolunarDay::*text;
};
inline constexpr std::array<SolunarDayText, 23> kSolunarDayTexts{{
    {"SelectTxt", &SolunarDay::SelectTxt},
    {"TimeTxt", &SolunarDay::TimeTxt},
    {"SunRiseTxt", &SolunarDay::SunRiseTxt},
    {"SunSetTxt", &SolunarDay::SunSetTxt},
    {"SunRiseCivilTxt", &SolunarDay::SunRiseCivilTxt},
    {"SunSetCivilTxt", &SolunarDay::SunSetCivilTxt},
    {"SunRiseNautTxt", &SolunarDay::SunRiseNautTxt},
    {"SunSetNautTxt", &SolunarDay::SunSetNautTxt},
    {"SunRiseAstroTxt", &SolunarDay::SunRiseAstroTxt},
    {"SunSetAstroTxt", &SolunarDay::SunSetAstroTxt},
    {"SunTransitTxt", &SolunarDay::SunTransitTxt},
    {"AzimthTxt", &SolunarDay::AzimthTxt},
    {"AltitudTxt", &SolunarDay::AltitudTxt},
    {"SunAziDirTxt", &SolunarDay::SunAziDirTxt},
    {"MoonRiseTxt", &SolunarDay::MoonRiseTxt},
    {"MoonSetTxt", &SolunarDay::MoonSetTxt},
    {"MoonTransitTxt", &SolunarDay::MoonTransitTxt},
    {"MoonAltTxt", &SolunarDay::MoonAltTxt},
    {"MoonAziTxt", &SolunarDay::MoonAziTxt},
    {"MoonAziDirTxt", &SolunarDay::MoonAziDirTxt},
    {"MoonAgeTxt", &SolunarDay::MoonAgeTxt},
    {"MoonDescTxt", &SolunarDay::MoonDescTxt},
    {"MoonDistTxt", &SolunarDay::MoonDistTxt},
}};

// English month abbreviations of the date field.
inline constexpr std::array<const char*, 12> kMonthAbbreviations{
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Computes the whole day. Leaves in `state` the moonrise and moonset, the
// moon position and distance, and the transit texts that
// SolunarPeriodsOfDay reads next.
SolunarDay RefreshSolunarInformation(SolunarState& state, const SolunarInput& input);

// Recomputes only the time of day, the sun's and moon's altitude, azimuth
// and direction in `day` (once a second, or when the Solunar Time entry
// changes). Everything else keeps the values of the last refresh.
void UpdateLivePositions(SolunarState& state, const SolunarInput& input, SolunarDay& day);

// Text formats of the window, shared with anyone who shows the same values.
std::string FormatDegrees(double value);           // "0.00"
std::string FormatDegreesTwoDigits(double value);  // "00.00"
std::string FormatMoonAge(int age);                // "Age 0 day" / "Age 0 days"
std::string FormatDistanceKm(double kilometres);   // "000,000 kms"
std::string FormatSelectedDate(int year, int month, int day);  // "dd MMM yyyy"

}  // namespace quillmoor::astro
