// The computations of the Solunar Effect window that are not drawing: the
// tidal-range rating of the moon's phase, the texts of the period lengths
// and of the activity shift, the chart positions of the sunrise and sunset
// marks, and the day's periods for the user's adjustments.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "astro/solunar_day.h"
#include "astro/solunar_periods.h"

namespace quillmoor::astro {

// Twips per logical pixel: the chart is laid out in twips and drawn in
// logical pixels.
inline constexpr double kChartTwipsPerPixel = 15.0;

// The needle gauge's scale: 0..28, maximum range (spring tides) at 7 and
// minimum range (neap tides) at 21.
inline constexpr int kRangeGaugeMax = 28;
inline constexpr int kSpringTideValue = 7;
inline constexpr int kNeapTideValue = 21;

struct TidalRange {
  std::string description;  // "Maximum Tidal Range", ...
  int gauge = 0;            // 0..28
};

// The rating of a trimmed phase description and the day's moon age (whole
// days since the New Moon day); nothing for a description no rule knows,
// in which case the window keeps what it showed.
std::optional<TidalRange> TidalRangeOf(std::string_view phaseDescription, int moonAge);

// A number as plain text without a leading zero before the point:
// 2 -> "2", 0.5 -> ".5", -1.5 -> "-1.5", -0.5 -> "-.5".
std::string PlainNumberText(double value);

// A period length of `steps` quarter hours in hours, with a leading blank
// for a positive value: 8 -> " 2", 9 -> " 2.25".
std::string PeriodLengthText(int steps);

// The activity shift of `steps` half hours in hours: 0 -> "0",
// 1 -> "+ .5", 4 -> "+ 2", -3 -> "-1.5".
std::string ActivityShiftText(int steps);

// A sunrise or sunset mark on the chart: its x in twips, hidden for a
// marker text (no such event that day).
struct ChartMark {
  bool visible = false;
  int x = 0;
};
ChartMark SunMarkOf(std::string_view sunText);

// What the window shows for a day: the tidal range and the periods.
struct SolunarEffect {
  // Empty until a phase description matched a rule; kept when a later
  // one matches none.
  std::string TidalRangeDescription;
  int RangeGauge = 0;
  SolunarPeriods periods;
  ChartMark sunRise;
  ChartMark sunSet;
};

// The day's place and date as the Solunar Information window used them.
struct EffectInput {
  int year = 2000;
  int month = 1;
  int day = 1;
  int moonAge = 0;
  double zoneHours = 0.0;
  double daylightHours = 0.0;
  double longitude = 0.0;
  double latitude = 0.0;
};

// The tidal range, then the periods. `refreshed` is the state the day's
// information (RefreshSolunarInformation) left; the periods are searched
// on a copy of it, so every adjustment of lengths or shift starts from the
// same transits and gives the same periods as a fresh computation of the
// day would.
void ComputeSolunarEffect(SolunarEffect& effect, const SolunarState& refreshed,
                          const SolunarDay& day, const EffectInput& input,
                          const PeriodSettings& settings);

}  // namespace quillmoor::astro
