// The settings store on QSettings: native format, user scope.
#pragma once

#include <QString>
#include <memory>

#include "settings/settings_store.h"

class QSettings;

namespace quillmoor::settings {

class QSettingsStore final : public SettingsStore {
 public:
  // The user's own store: organisation and application "Quillmoor".
  QSettingsStore();
  // A store in the given INI file (tests, tools).
  explicit QSettingsStore(const QString& iniFile);
  ~QSettingsStore() override;

  using SettingsStore::read;
  using SettingsStore::save;
  std::string read(std::string_view section, std::string_view key,
                   std::string_view defaultText) const override;
  void save(std::string_view section, std::string_view key, std::string_view text) override;

  QString fileName() const;

  // A file Qt could not read cleanly would lose its unreadable lines at the
  // first save. Call before anything is saved: copies such a file to
  // "<file>.damaged-<stamp>" and returns the copy's path; empty when the
  // file was read cleanly, is absent, or could not be copied.
  QString keepDamagedCopy(const QString& stamp) const;

 private:
  std::unique_ptr<QSettings> settings_;
};

}  // namespace quillmoor::settings
