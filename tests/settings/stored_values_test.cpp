/*
 * Checks the range-checked readers over a MemoryStore. ReadStoredNumber and ReadStoredInteger take
 * the leading number of a stored text and give the key's default when that number falls outside
 * the key's range, or outside a range the caller passes. ReadTimeZone and ReadLocation build their
 * settings from these readers. Each case uses a fresh store holding one saved text.
 */
#include "settings/stored_values.h"

#include <gtest/gtest.h>

#include "settings/place.h"

namespace quillmoor::settings {
namespace {

TEST(StoredValues, OutOfRangeOrUnreadableNumbersReadAsTheDefault) {
  // Bounds are inclusive and a value past one gives the default, not the nearest bound: latitude
  // keeps -90 but rejects -91 and 180, and longitude keeps -180 but rejects 180.0001. Text with no
  // number reads as 0, which is kept wherever 0 is in range.
  const struct {
    Key key;
    const char* text;
    double expected;
  } cases[] = {
      {keys::kLatitude, "45.5", 45.5},
      {keys::kLatitude, "-90", -90},
      {keys::kLatitude, "180", -33.8667},
      {keys::kLatitude, "-91", -33.8667},
      {keys::kLatitude, "1e20", 1},  // the leading number of "1e20" is 1
      {keys::kLongitude, "99999999999999999999", 151.2167},
      {keys::kLongitude, "-180", -180},
      {keys::kLongitude, "180.0001", 151.2167},
      {keys::kLongitude, "east", 0},  // no number reads as 0, which is in range
      {keys::kTimeZoneHrs, "2147483647", 10},
      {keys::kTimeZoneHrs, "-5", 10},
      {keys::kTimeZoneHrs, "24", 10},
      {keys::kTimeZoneHrs, "12", 12},
      {keys::kTimeZoneMin, "99999999", 0},
      {keys::kTimeZoneMin, "59", 59},
      {keys::kDayLightSaving, "7", 0},
      {keys::kDayLightSaving, "999999999", 0},
      {keys::kDayLightSaving, "1", 1},
      {keys::kActivityMajorPeriod, "2147483648", 8},
      {keys::kActivityMajorPeriod, "24", 24},
      {keys::kActivityMajorPeriod, "7", 8},
      {keys::kActivityMinorPeriod, "25", 4},
      {keys::kActivityTimeAdjustment, "-10", -10},
      {keys::kActivityTimeAdjustment, "-11", 0},
  };
  for (const auto& c : cases) {
    MemoryStore store;
    store.save(c.key, c.text);
    EXPECT_DOUBLE_EQ(ReadStoredNumber(store, c.key), c.expected) << c.key.key << " = " << c.text;
  }
}

TEST(StoredValues, WholeNumbersAreRoundedBeforeTheRangeCheck) {
  // Rounding happens before the range check: 59.5 minutes rounds half to even to 60, outside the
  // range, so the default 0 comes back. A key with no range still needs an int, and 3000000000 is
  // too large, giving 0.
  const struct {
    Key key;
    const char* text;
    int expected;
  } cases[] = {
      {keys::kTimeZoneMin, "30.5", 30},   // half to even
      {keys::kTimeZoneMin, "59.5", 0},    // rounds to 60: out of range
      {keys::kTimeZoneHrs, "11.5", 12},
      {keys::kDayLightSaving, "0.4", 0},
      {keys::kActivityMajorPeriod, "1e400", 8},  // leading number 1
      {keys::kLocationDesc, "3000000000", 0},    // no range: must fit an int
  };
  for (const auto& c : cases) {
    MemoryStore store;
    store.save(c.key, c.text);
    EXPECT_EQ(ReadStoredInteger(store, c.key), c.expected) << c.key.key << " = " << c.text;
  }
}

TEST(StoredValues, ZoneAndPlaceReadersUseTheRanges) {
  MemoryStore store;
  store.save(keys::kTimeZoneHrs, "99");
  store.save(keys::kTimeZoneMin, "99999999");
  store.save(keys::kDayLightSaving, "7");
  store.save(keys::kLatitude, "180");
  store.save(keys::kLongitude, "99999999999999999999");
  // Every stored value here is out of range, so the zone falls back to +10:00, 36000 seconds
  // ahead, and the place falls back to its default.
  const TimeZoneSetting zone = ReadTimeZone(store);
  EXPECT_EQ(zone.ZoneCodeText(), "gmt+10:00");
  EXPECT_EQ(zone.offsetSeconds(), 36000);
  const LocationSetting place = ReadLocation(store);
  EXPECT_DOUBLE_EQ(place.latitude, -33.8667);
  EXPECT_DOUBLE_EQ(place.longitude, 151.2167);

  // With hours 5, a minus sign, minutes 30 and daylight saving on, the zone text gains its d.
  store.save(keys::kTimeZoneHrs, "5");
  store.save(keys::kTimeZoneSgn, "-");
  store.save(keys::kTimeZoneMin, "30");
  store.save(keys::kDayLightSaving, "1");
  EXPECT_EQ(ReadTimeZone(store).ZoneCodeText(), "gmtd-05:30");
}

TEST(StoredValues, CallerRangeForWindowPositions) {
  MemoryStore store;
  store.save(keys::kVantorPosition.top, "32212254705");
  // The caller's range is used in place of the key's own; a value beyond it gives the default 50.
  EXPECT_DOUBLE_EQ(ReadStoredNumber(store, keys::kVantorPosition.top, {-288000, 288000}), 50);
  store.save(keys::kVantorPosition.top, "-1200");
  // -1200 lies inside the caller's range and is kept.
  EXPECT_DOUBLE_EQ(ReadStoredNumber(store, keys::kVantorPosition.top, {-288000, 288000}), -1200);
}

}  // namespace
}  // namespace quillmoor::settings
