// Moonrise and moonset of a local calendar day.
#pragma once

#include "astro/moon_state.h"

namespace quillmoor::astro {

// Sine of the moon's rising altitude, +8 arc-minutes for its centre.
double MoonRiseThreshold();

// Sets state.MoonRiseText and state.MoonSetText: local "hh:mm" ("24:00"
// shown as "23:59"), "- - - -" for the direction that does not happen, or
// "****" / "____" in both when the moon stays above / below all day.
void MoonRiseSetTexts(MoonState& state, int day, int month, int year, double zoneHours,
                      double daylightHours, double longitude, double latitude);

}  // namespace quillmoor::astro
