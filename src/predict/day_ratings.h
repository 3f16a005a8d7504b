// Rates every day of the shown month Best, Good, Fair or Poor from the
// month's principal phases and the user's four rating patterns.
#pragma once

#include <array>
#include <string>

#include "predict/category_colors.h"
#include "predict/month_phases.h"
#include "settings/settings_store.h"

namespace quillmoor::predict {

// One seven-character pattern per principal phase; character k rates the
// k-th day of the phase's window ("1" Best .. "4" Poor).
struct PhaseSettings {
  std::string full = "1223344";
  std::string last = "4433221";
  std::string newMoon = "1223344";
  std::string first = "4433221";
};

// Read on every rating run so an edit takes effect at the next one.
PhaseSettings ReadPhaseSettings(const settings::SettingsStore& store);

// One letter per day 1..31: 'B', 'G', 'F', or '\0' for Poor.
struct DayRatings {
  std::array<char, 31> letters{};

  // day 1..31; '\0' outside.
  char letter(int day) const;
  RatingCategory category(int day) const;
  // The letter as text: "B", "G", "F" or "" (Poor), as printed and logged.
  std::string text(int day) const;
};

// The ratings of a month of `daysInMonth` days (28..31) whose phases are
// `phases`; `phaseTiming` is the "Phase Timing" setting being "Y".
DayRatings CreateMoonPhasePredictions(int daysInMonth, const MonthPhaseList& phases,
                                      bool phaseTiming, const PhaseSettings& patterns);

}  // namespace quillmoor::predict
