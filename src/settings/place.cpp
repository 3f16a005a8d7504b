/*
 * Computes offsets and display texts from the time zone and place structs and fills them from the
 * store, normalising the sign to "+" or "-" and the hemisphere to "N" or "S".
 */
#include "settings/place.h"

#include <cmath>
#include <cstdio>

#include "settings/stored_values.h"
#include "settings/value_parse.h"

namespace quillmoor::settings {

std::int64_t TimeZoneSetting::offsetSeconds() const {
  // Daylight saving is added after the sign is applied: "-" 5:30 with daylightSaving 1 gives
  // -19800 + 3600 = -16200.
  const std::int64_t s = sign == "-" ? -1 : 1;
  return s * (3600 * static_cast<std::int64_t>(hours) + 60 * static_cast<std::int64_t>(minutes)) +
         3600 * static_cast<std::int64_t>(daylightSaving);
}

double TimeZoneSetting::zoneHours() const {
  const double h = hours + minutes / 60.0;
  return sign == "-" ? -h : h;
}

std::string TimeZoneSetting::ZoneHeadingText() const {
  char buf[40];
  // %02d pads each part to two digits, so 9:05 prints "[GMT +09:05] "; snprintf cuts anything
  // longer than the 40-byte buffer.
  std::snprintf(buf, sizeof buf, "[GMT %s%02d:%02d] ", sign.c_str(), hours, minutes);
  return buf;
}

std::string TimeZoneSetting::ZoneCodeText() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "gmt%s%s%02d:%02d", daylightSaving == 1 ? "d" : "", sign.c_str(), hours,
                minutes);
  return buf;
}

TimeZoneSetting ReadTimeZone(const SettingsStore& store) {
  TimeZoneSetting zone;
  zone.hours = ReadStoredInteger(store, keys::kTimeZoneHrs);
  zone.minutes = ReadStoredInteger(store, keys::kTimeZoneMin);
  // Any stored sign other than "-", an absent one included, reads as "+".
  zone.sign = store.read(keys::kTimeZoneSgn) == "-" ? "-" : "+";
  zone.daylightSaving = ReadStoredInteger(store, keys::kDayLightSaving);
  return zone;
}

std::string LocationSetting::LatitudeText() const {
  // The magnitude is written and the sign picks the suffix: a negative latitude gets " S", zero or
  // positive gets " N".
  std::string text = formatReal(std::fabs(latitude));
  text.append(latitude >= 0 ? " N" : " S");
  return text;
}

std::string LocationSetting::LongitudeText() const {
  std::string text = formatReal(std::fabs(longitude));
  text.append(longitude >= 0 ? " E" : " W");
  return text;
}

LocationSetting ReadLocation(const SettingsStore& store) {
  LocationSetting place;
  place.latitude = ReadStoredNumber(store, keys::kLatitude);
  place.longitude = ReadStoredNumber(store, keys::kLongitude);
  place.name = store.read(keys::kLocationDesc);
  place.abbreviation = store.read(keys::kLocationAbbrev);
  place.hemisphere = store.read(keys::kHemisphere) == "N" ? "N" : "S";
  return place;
}

}  // namespace quillmoor::settings
