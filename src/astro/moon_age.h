// The moon's age in the current lunation and its distance, from mean lunar
// periods, and the phase description of a day's age.
#pragma once

#include <string>
#include <string_view>

#include "astro/moon_state.h"

namespace quillmoor::astro {

// Shown when the date text carries none of the separators "/", "-", ".".
inline constexpr std::string_view kDateSeparatorMessage =
    "Date Separator MUST be either / . - only, Please Change";
// Shown when the parts of the date text do not make a calendar date.
inline constexpr std::string_view kInvalidDateMessage = "Invalid date";

enum class MoonAgeStatus { Ok, NoSeparator, InvalidDate };

struct MoonAgeResult {
  MoonAgeStatus status = MoonAgeStatus::Ok;
  // Empty when status is Ok; otherwise the message the window shows (with
  // an error icon) before it ends the program.
  std::string errorText;
  long dayNumber = 0;    // noon-based Julian Day Number of the date
  double ageDays = 0.0;  // days since the mean New Moon
};

// date: day, month and year without leading zeros, joined by "/" (or "-"
// or ".") as in 21/6/2024. On success sets state.MoonDistanceRadii; on
// failure leaves the state untouched and reports the failure.
MoonAgeResult MoonAgeDays(MoonState& state, std::string_view date);

// index = the day's moon age in days - 1. "New", "Waxing Crescent",
// "Waxing Gibbous", "Waning Gibbous", "Waning Crescent" or empty.
std::string_view MoonPhaseName(int index);

}  // namespace quillmoor::astro
