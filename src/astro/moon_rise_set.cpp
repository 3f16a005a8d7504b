/*
 * Finds the moon's rise and set on a local day with the shared horizon search at the moon's
 * threshold, then writes the two texts into MoonState.
 */
#include "astro/moon_rise_set.h"

#include <cmath>

#include "astro/horizon_search.h"
#include "astro/time_utils.h"

namespace quillmoor::astro {

namespace {

// An unfound event shows the no-event marker.
TimeText MoonEventText(bool found, double hour) {
  if (!found) return TimeText(kMoonNoEvent);
  TimeText text = HoursToText(hour);
  // The day ends at 23:59 on every moon display.
  if (text == kEndOfDay) text = TimeText(kLastMinute);
  return text;
}

}  // namespace

// The 8 arc-minutes are expressed in degrees before kSearchRad scales them.
double MoonRiseThreshold() { return std::sin(8.0 / 60.0 * kSearchRad); }

void MoonRiseSetTexts(MoonState& state, int day, int month, int year, double zoneHours,
                      double daylightHours, double longitude, double latitude) {
  const HorizonCrossings c = HorizonSearch(Body::Moon, MoonRiseThreshold(), day, month, year, zoneHours,
                                           daylightHours, longitude, latitude);
  // When one direction is found, the other shows the no-event marker; when neither is,
  // aboveAtStart picks the single marker shown in both.
  if (c.riseFound || c.setFound) {
    state.MoonRiseText = MoonEventText(c.riseFound, c.riseHour);
    state.MoonSetText = MoonEventText(c.setFound, c.setHour);
  } else {
    const std::string_view marker = c.aboveAtStart ? kMoonAlwaysAbove : kMoonAlwaysBelow;
    state.MoonRiseText = TimeText(marker);
    state.MoonSetText = TimeText(marker);
  }
}

}  // namespace quillmoor::astro
