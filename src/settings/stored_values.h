// Every number the program takes from the store enters here. The store is a
// text file the user may edit by hand, so each numeric key has a range; a
// value outside it (or no number at all) reads as the key's default, exactly
// as an absent key does.
#pragma once

#include <optional>

#include "settings/catalogue.h"
#include "settings/settings_store.h"

namespace quillmoor::settings {

struct StoredRange {
  double min;
  double max;
};

// The range of a numeric key of the catalogue; none for texts.
std::optional<StoredRange> StoredRangeOf(const Key& key);

// The leading number of the stored text, within the key's range.
double ReadStoredNumber(const SettingsStore& store, const Key& key);
// The same rounded half to even to a whole number, the range checked after
// rounding; for counts, steps, hours and minutes.
int ReadStoredInteger(const SettingsStore& store, const Key& key);
// For keys the catalogue gives no range (window positions, whose range
// depends on the screens): the caller names it.
double ReadStoredNumber(const SettingsStore& store, const Key& key, StoredRange range);

}  // namespace quillmoor::settings
