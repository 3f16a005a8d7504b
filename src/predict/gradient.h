// Sky-brightness colouring: a grey per moon age instead of the ratings.
#pragma once

#include <array>
#include <string_view>

#include "predict/category_colors.h"
#include "predict/month_phases.h"

namespace quillmoor::predict {

inline constexpr Color Grey(unsigned byte) { return byte | (byte << 8) | (byte << 16); }

// Greys indexed by the moon's age in whole days, 0 (black) to 28.
struct GradientTable {
  static constexpr int kMaxAge = 28;
  std::array<Color, kMaxAge + 1> greys{};

  // Ages above 28 take entry 28 (and below 0 entry 0).
  Color at(int age) const;
};

GradientTable InitializePhaseGradientArray();

// True for the category types "ILLUMINATION", "ASTRONOMY", "PHOTOGRAPHY",
// compared trimmed and without regard to case.
bool GradientMode(std::string_view categoryType);

// Band colours of the days 1..daysInMonth, index 0 for day 1.
using DayBands = std::array<Color, 31>;

// Gradient colouring: each day's grey from its age, then the days around
// every phase of the month repainted, later slots winning.
DayBands GradientBands(const GradientTable& table, const std::array<int, 31>& ages,
                       int daysInMonth, const MonthPhaseList& phases);

}  // namespace quillmoor::predict
