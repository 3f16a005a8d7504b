/*
 * Builds a day's solunar periods: major periods centred on the moon's north and south transits
 * held in a SolunarState, and minor periods centred on moonrise and moonset. SolunarPeriodsOfDay
 * reads those texts and runs further transit searches through the state when a passage is missing.
 * It hands each centre to PlacePeriod, which uses the settings' width and shift to write an "hh:mm
 * - hh:mm" text and a chart bar into the first free slot of that kind. Periods clipped at midnight
 * are then rewritten by ExtendPeriodText to show their full length. RequireMoonUp,
 * SeparateFromKnown and KnownTransitText are set on the state just before the searches that take
 * it, and RequireMoonUp is set back to true at the end.
 */
#include "astro/solunar_periods.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "astro/time_utils.h"
#include "astro/vector_state.h"

namespace quillmoor::astro {

namespace {

constexpr double kMinutesPerDay = 1440.0;

// Reads up to two decimal digits starting at position at, stopping at the first non-digit or the
// end of text. It returns 0 when none are read, so "7:30" gives 7 and "No Moon" gives 0.
int DigitsAt(std::string_view text, std::size_t at) {
  int value = 0;
  for (std::size_t i = at; i < at + 2 && i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
  }
  return value;
}

int HourOf(std::string_view text) { return DigitsAt(text, 0); }
// Minutes since midnight of an "hh:mm" text, with the hour read at 0 and the minutes at 3: "13:45"
// gives 60*13 + 45 = 825. A marker text gives 0.
int MinutesOf(std::string_view text) { return 60 * DigitsAt(text, 0) + DigitsAt(text, 3); }

// Whole minutes of a clock time, wrapped into one day.
int WrapMinutes(double minutes) {
  // Rounds first, then wraps; fmod keeps the sign of its argument, hence the fix-up below. For
  // example, -30 gives 1410 (23:30), 1450.4 rounds to 1450 and wraps to 10, and 1439.6 rounds to
  // 1440 and wraps to 0.
  double m = std::fmod(RoundHalfEven(minutes), kMinutesPerDay);
  if (m < 0.0) m += kMinutesPerDay;
  return static_cast<int>(m);
}

std::string ClockText(int minutes) {
  char buf[16];
  // Expects 0..1439, as WrapMinutes returns; 825 gives "13:45".
  std::snprintf(buf, sizeof buf, "%02d:%02d", minutes / 60, minutes % 60);
  return buf;
}

double HalfWidthMinutes(const PeriodSettings& settings, PeriodKind kind) {
  // Steps are quarter hours, so 8 major steps give 8*15/2 = 60 minutes on each side of the centre.
  // The major half width stays unrounded until WrapMinutes rounds it. The minor one is rounded
  // half to even here, so 5 minor steps give 37.5, which becomes 38.
  if (kind == PeriodKind::Major) return settings.MajorPeriodSteps * 0.25 * 60.0 / 2.0;
  return RoundHalfEven(settings.MinorPeriodSteps * 0.25 * 60.0 / 2.0);
}

int FullLengthMinutes(const PeriodSettings& settings, PeriodKind kind) {
  // Full length in minutes, used by ExtendPeriodText: 8 major steps give 120 and 4 minor steps
  // give 60.
  if (kind == PeriodKind::Major) return static_cast<int>(settings.MajorPeriodSteps * 0.25 * 60.0);
  return static_cast<int>(RoundHalfEven(settings.MinorPeriodSteps * 0.25 * 60.0));
}

std::string_view FirstFive(std::string_view text) { return text.substr(0, 5); }
std::string_view LastFive(std::string_view text) {
  // The end time of a period text; a text of five characters or fewer is returned whole.
  return text.size() <= 5 ? text : text.substr(text.size() - 5);
}

// References into one SolunarPeriods, so PlacePeriod can write either kind's texts and bars
// through one code path. It must not outlive the periods it refers to.
struct KindSlots {
  std::string& text1;
  std::string& text2;
  ChartBar& bar1;
  ChartBar& bar2;
};

KindSlots SlotsOf(SolunarPeriods& periods, PeriodKind kind) {
  if (kind == PeriodKind::Major) {
    return {periods.MajorText1, periods.MajorText2, periods.MajorBar1, periods.MajorBar2};
  }
  return {periods.MinorText1, periods.MinorText2, periods.MinorBar1, periods.MinorBar2};
}

// The day's state and place, for the further transit searches.
struct PeriodDay {
  int year, month, day;
  double zoneHours, daylightHours, longitude, latitude;
};

// Both south searches in this file pass the same stored day and place; the flags set on state just
// before each call go with it.
TimeText SearchSouth(SolunarState& state, const PeriodDay& d) {
  return SouthTransitSearch(state, 180.0, d.year, d.month, d.day, d.zoneHours, d.daylightHours,
                            d.longitude, d.latitude);
}

// The south meridian passage. When the day's information left none, it is
// searched for again without the test that the moon is up (the lower
// transit counts as much as the upper one). It centres a major period
// whenever it holds a time, also when the day's information found it: in
// the northern hemisphere that is usually the very transit the window
// shows, and it must not go without its period.
void PlaceSouthPassage(SolunarState& state, SolunarPeriods& periods, const PeriodSettings& settings,
                       const PeriodDay& d, double shift) {
  if (!HoldsTime(state.SouthTransitText)) {
    // RequireMoonUp stays false after this; SolunarPeriodsOfDay sets it back to true only at its
    // end.
    state.RequireMoonUp = false;
    state.SouthTransitText = SearchSouth(state, d);
  }
  if (HoldsTime(state.SouthTransitText)) {
    PlacePeriod(periods, settings, state.SouthTransitText, PeriodKind::Major, shift);
  }
}

// At most one end per kind is extended. A first text starting at 00:01 (clipped at the start of
// the day) takes precedence over a second text ending at 23:59.
void ExtendClippedPeriods(std::string& text1, std::string& text2, const PeriodSettings& settings,
                          PeriodKind kind) {
  if (FirstFive(text1) == kFirstMinute) {
    text1 = ExtendPeriodText(text1, settings, kind, ExtendDirection::Prev);
  } else if (LastFive(text2) == kLastMinute) {
    text2 = ExtendPeriodText(text2, settings, kind, ExtendDirection::Next);
  }
}

}  // namespace

void PlacePeriod(SolunarPeriods& periods, const PeriodSettings& settings, std::string_view centre,
                 PeriodKind kind, double shiftMinutes) {
  const double halfWidth = HalfWidthMinutes(settings, kind);
  // "24:00" is read as "23:59", keeping the centre at 1439 minutes instead of 1440.
  const std::string_view centreText = centre == kEndOfDay ? kLastMinute : centre;
  // Example: centre "12:00", shift 30 and half width 60 give middle 750, start 690 (11:30) and end
  // 810 (13:30).
  const double middle = MinutesOf(centreText) + shiftMinutes;

  int start = WrapMinutes(middle - halfWidth);
  int end = WrapMinutes(middle + halfWidth);
  // Example: centre "00:20", no shift and half width 60 give middle hour 0. The start wraps to
  // 1400 (hour 23 > 0) and is clipped to 1 ("00:01"); the end is 80 ("01:20").
  const int middleHour = WrapMinutes(middle) / 60;
  // A start in a later hour than the middle fell on the previous day, an
  // end in an earlier hour on the next: clip both at midnight.
  if (start / 60 > middleHour) start = MinutesOf(kFirstMinute);
  if (end / 60 < middleHour) end = MinutesOf(kLastMinute);
  int duration = end - start;
  // A negative difference is taken as running over midnight: start 1400 and end 20 give -1380 +
  // 1440 = 60.
  if (duration < 0) duration += static_cast<int>(kMinutesPerDay);

  KindSlots slots = SlotsOf(periods, kind);
  std::string text = ClockText(start) + " - " + ClockText(end);
  // text2 may already hold "No Moon" from an earlier call; it is overwritten then. Any further
  // period of the same kind also overwrites text2.
  if (slots.text1.empty()) {
    slots.text1 = std::move(text);
  } else {
    slots.text2 = std::move(text);
  }

  // Start and length use separate scales: start 690 gives x1 = 420 + 2.26736111111111*690 ≈
  // 1984.48, and 120 minutes add 2.09375*120 = 251.25.
  const double x1 = kChartLeft + kBarStartUnitsPerMinute * start;
  double x2 = x1 + kBarLengthUnitsPerMinute * duration;
  if (kind == PeriodKind::Major && x2 > kMajorBarRightEdge) x2 = kMajorBarRightEdge;
  // The first hidden bar is used; once both are visible, bar2 is overwritten.
  ChartBar& bar = slots.bar1.visible ? slots.bar2 : slots.bar1;
  bar = {true, static_cast<float>(x1), static_cast<float>(x2)};

  // Texts in hour order; the bars keep their places.
  if (slots.bar1.visible && slots.bar2.visible && HourOf(slots.text2) < HourOf(slots.text1)) {
    std::swap(slots.text1, slots.text2);
  }
  // Identical texts collapse to one; the loop below turns the cleared slot into "No Moon".
  if (slots.text2 == slots.text1) slots.text2.clear();

  // Both kinds are filled, not only the one just placed, so after any call each second text holds
  // a period or "No Moon".
  for (const PeriodKind k : {PeriodKind::Major, PeriodKind::Minor}) {
    std::string& second = SlotsOf(periods, k).text2;
    if (second.empty()) second = kNoMoon;
  }
}

std::string ExtendPeriodText(std::string_view text, const PeriodSettings& settings, PeriodKind kind,
                             ExtendDirection direction) {
  // Next keeps the start and adds the full length; Prev keeps the end and subtracts it; both
  // results are wrapped into the day. With 120 minutes, "23:30 - 23:59" gives "23:30 > 01:30", and
  // "00:01 - 01:00" gives "23:00 < 01:00".
  const int length = FullLengthMinutes(settings, kind);
  if (direction == ExtendDirection::Next) {
    const std::string_view start = FirstFive(text);
    return std::string(start) + " > " + ClockText(WrapMinutes(MinutesOf(start) + length));
  }
  const std::string_view end = LastFive(text);
  return ClockText(WrapMinutes(MinutesOf(end) - length)) + " < " + std::string(end);
}

SolunarPeriods SolunarPeriodsOfDay(SolunarState& state, const PeriodSettings& settings, int year,
                                   int month, int day, double zoneHours, double daylightHours,
                                   double longitude, double latitude,
                                   std::string_view dayTransitText) {
  ClearUpperVectorState();
  SolunarPeriods periods;
  const PeriodDay d{year, month, day, zoneHours, daylightHours, longitude, latitude};
  // Shift steps are half hours: 3 steps give 90 minutes, added to every centre, major and minor
  // alike.
  const double shift = settings.ActivityShiftSteps * 60.0 * 0.5;
  // Cleared here so that the first south search is not held apart from a known transit; it is set
  // only inside the block below.
  state.SeparateFromKnown = false;

  // A transit text of "00:00" counts as no transit: once cleared, it fails HoldsTime.
  if (state.NorthTransitText == kStartOfDay) state.NorthTransitText.clear();
  if (state.SouthTransitText == kStartOfDay) state.SouthTransitText.clear();

  if (HoldsTime(state.NorthTransitText)) {
    PlacePeriod(periods, settings, state.NorthTransitText, PeriodKind::Major, shift);
  }
  PlaceSouthPassage(state, periods, settings, d, shift);
  // Equal north and south texts count as one passage, which sends the code into the search for the
  // other passage.
  if (state.SouthTransitText == state.NorthTransitText) state.NorthTransitText.clear();

  // One passage is missing: look for the other one well away (more than
  // four hours) from the one known.
  if (!(HoldsTime(state.NorthTransitText) && HoldsTime(state.SouthTransitText)) &&
      dayTransitText != kMoonNoEvent) {
    // The known passage is the south one when it holds a time; otherwise it is the north one,
    // which may be empty.
    state.KnownTransitText =
        HoldsTime(state.SouthTransitText) ? state.SouthTransitText : state.NorthTransitText;
    state.RequireMoonUp = false;
    state.SeparateFromKnown = true;
    state.NorthTransitText = MoonTransitText(state, year, month, day, zoneHours, daylightHours,
                                             longitude, latitude);
    if (HoldsTime(state.NorthTransitText)) {
      PlacePeriod(periods, settings, state.NorthTransitText, PeriodKind::Major, shift);
    }
    // There are still fewer than two major texts. When the known passage was the south text, the
    // new south search is kept away from the north transit just found.
    if (periods.MajorText1.empty() || periods.MajorText2.empty()) {
      if (state.SouthTransitText == state.KnownTransitText) {
        state.KnownTransitText = state.NorthTransitText;
      }
      state.RequireMoonUp = false;
      state.SeparateFromKnown = true;
      state.SouthTransitText = SearchSouth(state, d);
      if (HoldsTime(state.SouthTransitText)) {
        PlacePeriod(periods, settings, state.SouthTransitText, PeriodKind::Major, shift);
      }
    }
  }

  // Minor periods are placed after all the majors; their centres are the rise and set texts that
  // the day's information left in the state.
  if (HoldsTime(state.MoonRiseText)) {
    PlacePeriod(periods, settings, state.MoonRiseText, PeriodKind::Minor, shift);
  }
  if (HoldsTime(state.MoonSetText)) {
    PlacePeriod(periods, settings, state.MoonSetText, PeriodKind::Minor, shift);
  }
  state.RequireMoonUp = true;

  // Runs after every placement, on texts already in hour order where both bars are shown.
  ExtendClippedPeriods(periods.MinorText1, periods.MinorText2, settings, PeriodKind::Minor);
  ExtendClippedPeriods(periods.MajorText1, periods.MajorText2, settings, PeriodKind::Major);
  return periods;
}

}  // namespace quillmoor::astro
