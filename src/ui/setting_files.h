// "S&ave Settings" and "Op&en Settings": the whole configuration written to
// and read from a setting file (*.prd), with the main window brought in
// line with what was read.
#pragma once

#include <QObject>
#include <QString>

#include "settings/setting_file.h"
#include "settings/settings_store.h"
#include "ui/platform.h"

namespace quillmoor::ui {

class Vantor;

inline const QString kSaveSettingTitle = QStringLiteral("Save Setting");
inline const QString kSaveSettingFilter = QStringLiteral("Setting (*.prd);;All Files (*)");
inline const QString kOpenSettingTitle = QStringLiteral("Open Setting");
inline const QString kOpenSettingFilter = QStringLiteral("Open Setting (*.prd)");
inline const QString kSaveSettingFailedTitle = QStringLiteral("Quillmoor - Save Setting");

class SettingFiles : public QObject {
  Q_OBJECT
 public:
  // A child of the main window; lives as long as it.
  SettingFiles(Vantor& owner, settings::SettingsStore& store, const Platform& platform);

  // The name the save dialog offers: category type, ".", location name.
  QString suggestedName() const;

  void SaveSettings();
  void OpenSettings();
  // Opening once the file is chosen.
  void openSettingFile(const QString& path);

 Q_SIGNALS:
  void settingsSaved(const QString& path);
  // Emitted once an opened file has been taken whole.
  void settingsOpened(const QString& path);

 private:
  QString startFolder() const;
  void refuse();

  Vantor& owner_;
  settings::SettingsStore& store_;
  Platform platform_;
  QString lastFolder_;
};

}  // namespace quillmoor::ui
