/*
 * Checks that TimeZoneSetting derives its offset and its heading and code texts from its hours,
 * minutes, sign and daylight-saving flag. ReadTimeZone and ReadLocation build settings from a
 * store through its leading-number parse. A location writes latitude and longitude unsigned with a
 * compass letter and names its hemisphere.
 */
#include "settings/place.h"

#include <gtest/gtest.h>

namespace quillmoor::settings {
namespace {

TEST(TimeZoneSetting, OffsetAndTextsFollowTheFourFields) {
  const struct {
    int hours, minutes;
    const char* sign;
    int dst;
    std::int64_t offset;
    double zoneHours;
    const char* heading;
    const char* code;
  } cases[] = {
      {10, 0, "+", 0, 36000, 10.0, "[GMT +10:00] ", "gmt+10:00"},
      {10, 0, "+", 1, 39600, 10.0, "[GMT +10:00] ", "gmtd+10:00"},
      {5, 0, "-", 1, -14400, -5.0, "[GMT -05:00] ", "gmtd-05:00"},
      {9, 30, "+", 0, 34200, 9.5, "[GMT +09:30] ", "gmt+09:30"},
      {0, 0, "+", 0, 0, 0.0, "[GMT +00:00] ", "gmt+00:00"},
  };
  for (const auto& c : cases) {
    const TimeZoneSetting zone{c.hours, c.minutes, c.sign, c.dst};
    EXPECT_EQ(zone.offsetSeconds(), c.offset) << c.code;
    EXPECT_DOUBLE_EQ(zone.zoneHours(), c.zoneHours) << c.code;
    EXPECT_EQ(zone.ZoneHeadingText(), c.heading);
    EXPECT_EQ(zone.ZoneCodeText(), c.code);
  }
}

TEST(TimeZoneSetting, IsReadThroughTheLeadingNumberParse) {
  MemoryStore store;
  // An empty store reads as the default zone, +10:00 without daylight saving.
  EXPECT_EQ(ReadTimeZone(store).ZoneCodeText(), "gmt+10:00");
  store.save(keys::kTimeZoneHrs, " 9.5");
  store.save(keys::kTimeZoneMin, "30 minutes");
  store.save(keys::kTimeZoneSgn, "-");
  store.save(keys::kDayLightSaving, "1");
  const TimeZoneSetting zone = ReadTimeZone(store);
  EXPECT_EQ(zone.hours, 10);  // 9.5 rounds half to even
  EXPECT_EQ(zone.minutes, 30);
  EXPECT_EQ(zone.ZoneCodeText(), "gmtd-10:30");
  store.save(keys::kTimeZoneHrs, "garbage");
  // Text with no leading number reads as 0 hours.
  EXPECT_EQ(ReadTimeZone(store).hours, 0);
}

TEST(LocationSetting, DefaultsAndDerivedTexts) {
  MemoryStore store;
  LocationSetting place = ReadLocation(store);
  EXPECT_EQ(place.name, "Sydney, Australia");
  // The sign becomes a letter, so a negative latitude shows S and a negative longitude shows W, as
  // in 0.12 W.
  EXPECT_EQ(place.LatitudeText(), "33.8667 S");
  EXPECT_EQ(place.LongitudeText(), "151.2167 E");
  EXPECT_EQ(place.HemisphereName(), "Southern");
  store.save(keys::kLatitude, "51.5");
  store.save(keys::kLongitude, "-0.12");
  store.save(keys::kHemisphere, "N");
  place = ReadLocation(store);
  EXPECT_EQ(place.LatitudeText(), "51.5 N");
  EXPECT_EQ(place.LongitudeText(), "0.12 W");
  EXPECT_EQ(place.HemisphereName(), "Northern");
}

}  // namespace
}  // namespace quillmoor::settings
