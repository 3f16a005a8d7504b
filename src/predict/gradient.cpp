/*
 * Builds the sky-brightness colouring of a month. InitializePhaseGradientArray turns the per-age
 * grey bytes into a GradientTable once. GradientMode decides from the category type whether that
 * colouring replaces the rating colours. GradientBands gives each day the grey of its moon age,
 * then overwrites a ten-day window around each named phase with that phase's fixed ramp.
 */
#include "predict/gradient.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace quillmoor::predict {
namespace {

// Grey bytes by moon age. The rising side skips 9F so that age 14 is white.
constexpr std::array<unsigned, GradientTable::kMaxAge + 1> kAgeGreys{
    0x00, 0x1F, 0x2F, 0x3F, 0x4F, 0x5F, 0x6F, 0x7F, 0x8F, 0xAF, 0xBF, 0xCF, 0xDF, 0xEF, 0xFF,
    0xEF, 0xDF, 0xCF, 0xBF, 0xAF, 0x9F, 0x8F, 0x7F, 0x6F, 0x5F, 0x4F, 0x3F, 0x2F, 0x1F};

// Repaint around a phase day, offsets -5 .. +4.
constexpr int kRepaintBefore = 5;
using Repaint = std::array<unsigned, 10>;
constexpr Repaint kNewMoonRepaint{0x5F, 0x4F, 0x3F, 0x2F, 0x1F, 0x00, 0x1F, 0x2F, 0x3F, 0x4F};
constexpr Repaint kFirstQuarterRepaint{0x2F, 0x3F, 0x4F, 0x5F, 0x6F, 0x7F, 0x8F, 0xAF, 0xBF, 0xCF};
constexpr Repaint kFullMoonRepaint{0xAF, 0xBF, 0xCF, 0xDF, 0xEF, 0xFF, 0xEF, 0xDF, 0xCF, 0xBF};
constexpr Repaint kLastQuarterRepaint{0xCF, 0xBF, 0xAF, 0x9F, 0x8F, 0x7F, 0x6F, 0x5F, 0x4F, 0x3F};

// Only the four bare phase names match, so an empty slot and the next-month entry, whose name
// carries the suffix, get no repaint.
const Repaint* repaintFor(std::string_view name) {
  if (name == kNewMoon) return &kNewMoonRepaint;
  if (name == kFirstQuarter) return &kFirstQuarterRepaint;
  if (name == kFullMoon) return &kFullMoonRepaint;
  if (name == kLastQuarter) return &kLastQuarterRepaint;
  return nullptr;
}

}  // namespace

Color GradientTable::at(int age) const {
  return greys[static_cast<std::size_t>(std::clamp(age, 0, kMaxAge))];
}

GradientTable InitializePhaseGradientArray() {
  GradientTable table;
  for (std::size_t age = 0; age < kAgeGreys.size(); ++age) table.greys[age] = Grey(kAgeGreys[age]);
  return table;
}

bool GradientMode(std::string_view categoryType) {
  // Only blanks and tabs are trimmed; an empty or all-blank type is not gradient mode.
  const auto first = categoryType.find_first_not_of(" \t");
  if (first == std::string_view::npos) return false;
  const auto last = categoryType.find_last_not_of(" \t");
  std::string upper(categoryType.substr(first, last - first + 1));
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "ILLUMINATION" || upper == "ASTRONOMY" || upper == "PHOTOGRAPHY";
}

DayBands GradientBands(const GradientTable& table, const std::array<int, 31>& ages,
                       int daysInMonth, const MonthPhaseList& phases) {
  // Clamping keeps a bad day count from indexing past the 31 entries; days after n keep light
  // green.
  const int n = std::clamp(daysInMonth, 0, 31);
  DayBands bands;
  bands.fill(kLightGreen);
  for (int d = 1; d <= n; ++d) {
    bands[static_cast<std::size_t>(d - 1)] = table.at(ages[static_cast<std::size_t>(d - 1)]);
  }
  for (const PhaseSlot& slot : phases.slots) {
    const Repaint* repaint = repaintFor(slot.name);
    if (repaint == nullptr) continue;
    const int phaseDay = slot.dayNumber();
    for (std::size_t i = 0; i < repaint->size(); ++i) {
      // Entry i covers day phaseDay - 5 + i: a phase on day 3 touches days -2..7, and only 1..7
      // are written. Where windows overlap, the later slot's grey stays.
      const int d = phaseDay - kRepaintBefore + static_cast<int>(i);
      if (d >= 1 && d <= n) bands[static_cast<std::size_t>(d - 1)] = Grey((*repaint)[i]);
    }
  }
  return bands;
}

}  // namespace quillmoor::predict
