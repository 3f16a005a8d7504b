// The month on screen: the 42 calendar cells with their day numbers,
// moon ages and band colours, and the phases and ratings behind them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "predict/category_colors.h"
#include "predict/day_ratings.h"
#include "predict/gradient.h"
#include "predict/month_phases.h"
#include "predict/phase_table.h"
#include "settings/settings_store.h"

namespace quillmoor::predict {

inline constexpr int kCalendarCells = 42;

// Everything the recomputation takes from the main window.
struct MonthInputs {
  int monthIndex = 0;  // MONTH_INDEX, 0 (January) .. 11
  int year = 2001;     // 2001..2100
  int todayDayOfMonth = 0;  // the system date's day; 0 marks no cell

  int zoneHours = 10;
  int zoneMinutes = 0;
  std::string zoneSign = "+";
  int daylightSaving = 0;  // the flag in force, 0 or 1

  bool northern = false;     // hemisphere "N"
  bool phaseTiming = false;  // "Phase Timing" is "Y"

  CategoryColors colors;  // the four swatches
  std::array<std::string, 4> categoryNames{"Highest", "Good", "Poor", "Lowest"};
  std::string categoryType = "General";
};

// Inputs as stored: zone, daylight saving, hemisphere, timing, category
// names, type and colours (the colours loaded over the defaults).
MonthInputs ReadMonthInputs(const settings::SettingsStore& store, int monthIndex, int year,
                            int todayDayOfMonth);

struct DayCell {
  int day = 0;  // 1..31, 0 for an empty cell
  bool today = false;
  bool selected = false;  // set by the window on a click
  Color band = kLightGreen;
  int moonAge = 0;  // whole days; not capped

  bool empty() const { return day == 0; }
};

struct MonthModel {
  int year = 2001;
  int monthIndex = 0;  // MONTH_INDEX
  std::string_view monthName;
  int daysInMonth = 31;
  int firstCell = 1;  // 1 (Sunday) .. 7; day d is in cell firstCell + d - 1

  std::array<DayCell, kCalendarCells> cells{};  // cells[0] is cell 1, top-left

  MonthPhaseList phases;
  DayRatings ratings;

  std::array<std::string, 4> categoryNames;  // Best, Good, Fair, Poor
  CategoryColors colors;
  std::string categoryType;
  bool gradientMode = false;

  // Cell 1..42.
  const DayCell& cell(int number) const { return cells.at(static_cast<std::size_t>(number - 1)); }
  // The cell of day 1..daysInMonth.
  const DayCell& dayCell(int day) const { return cell(firstCell + day - 1); }
};

// The date handed to the information window for a clicked cell (1..42):
// month name, day without leading zero and four-digit year, "December 9
// 2026"; nothing for an empty cell.
std::optional<std::string> SelectedDateText(const MonthModel& model, int cellNumber);

// Whole days from the previous month's last New Moon, at its local date,
// to day 1 of the shown month (monthIndex 0..11); 0 when the previous
// month holds no New Moon. offsetSeconds is the full zone offset including
// the daylight saving in force.
int DaysSinceLastNewMoon(const PhaseTable& table, int monthIndex, int year,
                         std::int64_t offsetSeconds);

// The whole recomputation of the shown month. `store` supplies the rating
// patterns, read afresh on every call.
MonthModel ComputeMonthModel(const PhaseTable& table, const GradientTable& gradient,
                             const settings::SettingsStore& store, const MonthInputs& inputs);

}  // namespace quillmoor::predict
