// The moon results that stay readable after a computation: the rise and
// set texts of the last MoonRiseSetTexts, the position of the last
// MoonPosition and the distance of the last MoonAgeDays. The caller owns
// one of these per window or per computation; the transit and solunar
// period searches extend it (derive from it or hold one) and read these
// fields from it.
#pragma once

#include "astro/time_text.h"

namespace quillmoor::astro {

struct MoonState {
  // "hh:mm" ("00:00".."23:59"), "- - - -", "****" or "____".
  TimeText MoonRiseText;
  TimeText MoonSetText;
  // Degrees; azimuth from north through east, [0, 360).
  double MoonAltitude = 0.0;
  double MoonAzimuth = 0.0;
  // Earth radii.
  double MoonDistanceRadii = 0.0;
};

}  // namespace quillmoor::astro
