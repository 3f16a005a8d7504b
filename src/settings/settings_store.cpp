/*
 * Implements the number shorthand and MemoryStore, a map on (section, key) pairs that answers the
 * caller's default for a key never saved.
 */
#include "settings/settings_store.h"

#include "settings/value_parse.h"

namespace quillmoor::settings {

// Goes through read(k), so a missing key parses the catalogue default.
double SettingsStore::readNumber(const Key& k) const { return leadingNumber(read(k)); }

std::string MemoryStore::read(std::string_view section, std::string_view key,
                              std::string_view defaultText) const {
  auto it = values_.find(std::pair<std::string, std::string>(section, key));
  return it == values_.end() ? std::string(defaultText) : it->second;
}

void MemoryStore::save(std::string_view section, std::string_view key, std::string_view text) {
  // A second save replaces the text.
  values_[std::pair<std::string, std::string>(section, key)] = std::string(text);
}

bool MemoryStore::contains(std::string_view section, std::string_view key) const {
  return values_.count(std::pair<std::string, std::string>(section, key)) != 0;
}

}  // namespace quillmoor::settings
