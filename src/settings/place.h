// The user's place and time zone as held in memory for a run, read from
// the store once, with the texts derived from them.
#pragma once

#include <cstdint>
#include <string>

#include "settings/settings_store.h"

namespace quillmoor::settings {

struct TimeZoneSetting {
  int hours = 10;
  int minutes = 0;
  std::string sign = "+";
  int daylightSaving = 0;

  // s * (3600 * hours + 60 * minutes) + 3600 * daylightSaving.
  std::int64_t offsetSeconds() const;
  // hours + minutes / 60, negated for the sign "-"; daylight saving apart.
  double zoneHours() const;
  // "[GMT +10:00] ": heads the zone line of the printed month and the log.
  std::string ZoneHeadingText() const;
  // "gmt+10:00", or "gmtd+10:00" with daylight saving: the zone panel text.
  std::string ZoneCodeText() const;
};

TimeZoneSetting ReadTimeZone(const SettingsStore& store);

struct LocationSetting {
  double latitude = -33.8667;   // north positive
  double longitude = 151.2167;  // east positive
  std::string name = "Sydney, Australia";
  std::string abbreviation = "Sydney";
  std::string hemisphere = "S";  // "N" or "S"

  bool northern() const { return hemisphere == "N"; }
  std::string HemisphereName() const { return northern() ? "Northern" : "Southern"; }
  std::string LatitudeText() const;   // "33.8667 S"
  std::string LongitudeText() const;  // "151.2167 E"
};

LocationSetting ReadLocation(const SettingsStore& store);

}  // namespace quillmoor::settings
