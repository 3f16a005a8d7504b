// The solunar activity periods of a day: major periods centred on the
// moon's transits, minor periods centred on moonrise and moonset, as texts
// and as bars on the 24-hour chart of the Solunar Effect window.
#pragma once

#include <string>
#include <string_view>

#include "astro/moon_transit.h"
#include "astro/time_text.h"

namespace quillmoor::astro {

// Chart geometry: the day runs from x = 420; a bar starts at
// 420 + kBarStartUnitsPerMinute * (minutes of its start) and is
// kBarLengthUnitsPerMinute long per minute; a major bar ends at
// kMajorBarRightEdge at most.
inline constexpr double kChartLeft = 420.0;
inline constexpr double kBarStartUnitsPerMinute = 2.26736111111111;
inline constexpr double kBarLengthUnitsPerMinute = 2.09375;
inline constexpr double kMajorBarRightEdge = 3689.0;

// Second slot of a kind when there is no second period of that kind.
inline constexpr std::string_view kNoMoon = "No Moon";

enum class PeriodKind { Major, Minor };
enum class ExtendDirection { Prev, Next };

// The user's adjustments from the Solunar Effect window ("SolunarEffect"
// settings): period lengths in quarter hours and the shift of every period
// in half hours.
struct PeriodSettings {
  int MajorPeriodSteps = 8;     // 8..24: 2 to 6 hours
  int MinorPeriodSteps = 4;     // 4..24: 1 to 6 hours
  int ActivityShiftSteps = 0;   // signed, 30 minutes each
};

struct ChartBar {
  bool visible = false;
  float x1 = 0.0F;
  float x2 = 0.0F;
};

// A text is empty, "No Moon" (second slot only), "hh:mm - hh:mm", or after
// extension "hh:mm < hh:mm" (began the day before) / "hh:mm > hh:mm" (runs
// on into the next day).
struct SolunarPeriods {
  std::string MajorText1;
  std::string MajorText2;
  std::string MinorText1;
  std::string MinorText2;
  ChartBar MajorBar1;
  ChartBar MajorBar2;
  ChartBar MinorBar1;
  ChartBar MinorBar2;
};

// Adds the period centred on `centre` (a clock text) to `periods`: its text
// in the first free slot of its kind, its bar in the first hidden bar, the
// two slots in hour order, and "No Moon" in an empty second slot.
void PlacePeriod(SolunarPeriods& periods, const PeriodSettings& settings, std::string_view centre,
                 PeriodKind kind, double shiftMinutes);

// A period clipped at midnight rewritten to show its full length: Prev
// gives (end - length) " < " end, Next gives start " > " (start + length).
std::string ExtendPeriodText(std::string_view text, const PeriodSettings& settings, PeriodKind kind,
                             ExtendDirection direction);

// The periods of a day. The day's information (RefreshSolunarInformation)
// must have run on the same state for the same day just before: the rise,
// set and transit texts it left are the centres. dayTransitText is the
// moon transit shown for the day. Runs further transit searches on the
// state, changing its transit texts, and leaves RequireMoonUp true.
SolunarPeriods SolunarPeriodsOfDay(SolunarState& state, const PeriodSettings& settings, int year,
                                   int month, int day, double zoneHours, double daylightHours,
                                   double longitude, double latitude,
                                   std::string_view dayTransitText);

}  // namespace quillmoor::astro
