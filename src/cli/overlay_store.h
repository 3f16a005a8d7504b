// A read-only view of the user's settings with per-run overrides on top.
// Saves go to the overlay only, so the user's store is never written.
#pragma once

#include "settings/settings_store.h"

namespace quillmoor::cli {

class OverlayStore final : public settings::SettingsStore {
 public:
  explicit OverlayStore(const settings::SettingsStore& base) : base_(base) {}
  using SettingsStore::read;
  using SettingsStore::save;
  std::string read(std::string_view section, std::string_view key,
                   std::string_view defaultText) const override {
    if (overrides_.contains(section, key)) return overrides_.read(section, key, defaultText);
    return base_.read(section, key, defaultText);
  }
  void save(std::string_view section, std::string_view key, std::string_view text) override {
    overrides_.save(section, key, text);
  }

 private:
  const settings::SettingsStore& base_;
  settings::MemoryStore overrides_;
};

}  // namespace quillmoor::cli
