#include "settings/stored_values.h"

#include <array>
#include <cmath>
#include <utility>

#include "settings/value_parse.h"

namespace quillmoor::settings {
namespace {

bool sameKey(const Key& a, const Key& b) { return a.section == b.section && a.key == b.key; }

// The period steps and shift take the ranges of the Solunar Effect window's
// scroll bars and slider.
const std::array<std::pair<Key, StoredRange>, 8> kRanges{{
    {keys::kLatitude, {-90, 90}},
    {keys::kLongitude, {-180, 180}},
    {keys::kTimeZoneHrs, {0, 12}},
    {keys::kTimeZoneMin, {0, 59}},
    {keys::kDayLightSaving, {0, 1}},
    {keys::kActivityMajorPeriod, {8, 24}},
    {keys::kActivityMinorPeriod, {4, 24}},
    {keys::kActivityTimeAdjustment, {-10, 10}},
}};

bool within(double value, StoredRange range) { return value >= range.min && value <= range.max; }

}  // namespace

std::optional<StoredRange> StoredRangeOf(const Key& key) {
  for (const auto& [k, range] : kRanges) {
    if (sameKey(k, key)) return range;
  }
  return std::nullopt;
}

double ReadStoredNumber(const SettingsStore& store, const Key& key, StoredRange range) {
  const double value = leadingNumber(store.read(key));
  return within(value, range) ? value : leadingNumber(key.defaultText);
}

double ReadStoredNumber(const SettingsStore& store, const Key& key) {
  const auto range = StoredRangeOf(key);
  if (!range) return leadingNumber(store.read(key));
  return ReadStoredNumber(store, key, *range);
}

int ReadStoredInteger(const SettingsStore& store, const Key& key) {
  const double fallback = roundHalfEven(leadingNumber(key.defaultText));
  const double value = roundHalfEven(leadingNumber(store.read(key)));
  const auto range = StoredRangeOf(key);
  // Without a range of its own, a whole number must at least fit an int.
  const StoredRange limits = range ? *range : StoredRange{-2147483648.0, 2147483647.0};
  return static_cast<int>(within(value, limits) ? value : fallback);
}

}  // namespace quillmoor::settings
