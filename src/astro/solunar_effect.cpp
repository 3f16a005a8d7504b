/*
 * Works out what the Solunar Effect window shows apart from drawing. That is a tidal-range rating
 * picked by the phase description and the age, the hour texts for the period lengths and the
 * activity shift, the sunrise and sunset chart marks, and the day's periods. ComputeSolunarEffect
 * combines these from the state and the day texts that the information refresh left.
 */
#include "astro/solunar_effect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro/time_utils.h"

namespace quillmoor::astro {
namespace {

// Trims blanks only; an all-blank text gives an empty view, which matches no rule.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

constexpr std::string_view kMaximum = "Maximum Tidal Range";
constexpr std::string_view kMinimum = "Minimum Tidal Range";
constexpr std::string_view kIncreasing = "Increasing Tidal Range";
constexpr std::string_view kDecreasing = "Decreasing Tidal Range";

}  // namespace

std::optional<TidalRange> TidalRangeOf(std::string_view phaseDescription, int moonAge) {
  const std::string_view d = Trimmed(phaseDescription);
  const int a = moonAge;
  if (d == "New" || d == "Full") return TidalRange{std::string(kMaximum), kSpringTideValue};
  if (d == "First Quarter" || d == "Last Quarter") {
    return TidalRange{std::string(kMinimum), kNeapTideValue};
  }
  // The crescent and gibbous ratings move by 2 per day of age, clamped to each phase's ages.
  // Example: age 3 gives 7 + 6 = 13; there is no lower clamp here, so age 0 gives 7.
  if (d == "Waxing Crescent") {
    return TidalRange{std::string(kDecreasing), 7 + 2 * std::min(a, 6)};
  }
  if (d == "Waxing Gibbous") {
    const int c = std::clamp(a, 8, 13);
    // The count starts again from 1 after 27: age 10 gives 27, age 11 gives 1, age 13 gives 5.
    return TidalRange{std::string(kIncreasing), c < 11 ? 7 + 2 * c : 2 * c - 21};
  }
  if (d == "Waning Gibbous") {
    const int c = std::clamp(a, 15, 20);
    return TidalRange{std::string(kDecreasing), 7 + 2 * (c - 14)};
  }
  if (d == "Waning Crescent") {
    const int c = std::clamp(a, 23, 28);
    // The same restart: age 25 gives 27, age 26 gives 3, age 28 gives 7.
    return TidalRange{std::string(kIncreasing), c < 26 ? 2 * c - 23 : 2 * c - 49};
  }
  return std::nullopt;
}

std::string PlainNumberText(double value) {
  char buf[64];
  // Up to 15 significant digits without trailing zeros, so 2 prints 2 and 2.25 prints 2.25.
  std::snprintf(buf, sizeof buf, "%.15g", value);
  std::string text(buf);
  // "0.5" -> ".5", "-0.5" -> "-.5".
  const std::size_t digits = text.front() == '-' ? 1 : 0;
  // A leading sign is skipped, so the zero after it is the one removed; a lone 0 stays 0 because
  // no point follows it.
  if (text.size() > digits + 1 && text[digits] == '0' && text[digits + 1] == '.') {
    text.erase(digits, 1);
  }
  return text;
}

std::string PeriodLengthText(int steps) {
  const double hours = 0.25 * steps;
  // Zero and negative lengths get no blank: 0 steps gives 0 and -2 steps gives -.5.
  std::string text = hours > 0 ? " " : "";
  text.append(PlainNumberText(hours));
  return text;
}

std::string ActivityShiftText(int steps) {
  // Zero returns before the sign test, so it never reads + 0.
  if (steps == 0) return "0";
  const double hours = steps * 30.0 / 60.0;
  std::string text = steps > 0 ? "+ " : "";
  text.append(PlainNumberText(hours));
  return text;
}

ChartMark SunMarkOf(std::string_view sunText) {
  const int x = TimeToChartX(Trimmed(sunText));
  // The mark shows only for a positive x, so a text placed at 0 or less is hidden.
  return ChartMark{x > 0, x};
}

void ComputeSolunarEffect(SolunarEffect& effect, const SolunarState& refreshed,
                          const SolunarDay& day, const EffectInput& input,
                          const PeriodSettings& settings) {
  // When nothing matches, the effect keeps the description and gauge it already held.
  if (const auto range = TidalRangeOf(day.MoonDescTxt, input.moonAge)) {
    effect.TidalRangeDescription = range->description;
    effect.RangeGauge = range->gauge;
  }
  // The search works on a copy, so refreshed stays as the day's information left it, and each
  // recomputation starts from the same transits.
  SolunarState state = refreshed;
  effect.periods = SolunarPeriodsOfDay(state, settings, input.year, input.month, input.day,
                                       input.zoneHours, input.daylightHours, input.longitude,
                                       input.latitude, day.MoonTransitTxt);
  effect.sunRise = SunMarkOf(day.SunRiseTxt);
  effect.sunSet = SunMarkOf(day.SunSetTxt);
}

}  // namespace quillmoor::astro
