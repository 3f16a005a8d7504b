// The per-user store of setting texts, addressed by section and key.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "settings/catalogue.h"

namespace quillmoor::settings {

// The store offers exactly two operations. A missing key reads as the
// caller's default; a save replaces the text at once.
class SettingsStore {
 public:
  SettingsStore() = default;
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;
  virtual ~SettingsStore() = default;

  virtual std::string read(std::string_view section, std::string_view key,
                           std::string_view defaultText) const = 0;
  virtual void save(std::string_view section, std::string_view key, std::string_view text) = 0;

  // Shorthands for catalogue entries, so a key and its default are never
  // typed twice.
  std::string read(const Key& k) const { return read(k.section, k.key, k.defaultText); }
  void save(const Key& k, std::string_view text) { save(k.section, k.key, text); }
  // Reads through the leading-number parse.
  double readNumber(const Key& k) const;
};

// A store kept in memory: for tests and for read-only tools.
class MemoryStore final : public SettingsStore {
 public:
  using SettingsStore::read;
  using SettingsStore::save;
  std::string read(std::string_view section, std::string_view key,
                   std::string_view defaultText) const override;
  void save(std::string_view section, std::string_view key, std::string_view text) override;
  // True when the key has been written.
  bool contains(std::string_view section, std::string_view key) const;
  std::size_t size() const { return values_.size(); }

 private:
  std::map<std::pair<std::string, std::string>, std::string, std::less<>> values_;
};

}  // namespace quillmoor::settings
