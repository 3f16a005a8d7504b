// Zone ("Time Zone"): sets the offset from Universal Time by hand or takes
// it from the operating system. Apply tries a zone without storing it; OK
// stores it; Cancel (and the title bar's close) restores the stored zone.
#pragma once

#include <QString>
#include <QWidget>

#include "settings/settings_store.h"
#include "settings/zone_editor.h"
#include "ui/platform.h"
#include "ui/window_placement.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace quillmoor::ui {

class Vantor;

class Zone : public QWidget {
  Q_OBJECT
 public:
  // A child window of `owner`, registered as the Time Zone window it owns;
  // it answers the owner's requests to show it.
  Zone(Vantor& owner, settings::SettingsStore& store, const Platform& platform);
  ~Zone() override;

  // Shows the window (loading it the first time) and brings it forward.
  void open();
  // Sized and placed the first time, just before it is shown.
  void setVisible(bool visible) override;

  void ZoneDefault_Click();
  void Apply_Click();
  void OK_Click();
  void Cancel_Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildWindow();
  void Form_Paint();
  void readSystemZone();
  void setHours(int hours);
  void setMinutes(int minutes);
  void stepHours(int delta);
  void stepMinutes(int delta);
  void biasClicked(QPushButton* button);
  void refreshBiasText();
  void takeControls();
  void restoreStoredZone();
  void afterChange();
  int shownHours() const;
  int shownMinutes() const;

  Vantor& owner_;
  settings::SettingsStore& store_;
  Platform platform_;
  bool loaded_ = false;
  WindowPlacement placement_;

  // True while the controls are refilled: no focus moves then.
  bool FORM_LOADING = false;
  settings::SystemZoneBias system_;
  QString signBeforeClick_;

  QLabel* displayTimeZoneBias_ = nullptr;
  QLabel* displayTimeZoneBiasDesc_ = nullptr;
  QPushButton* zoneDefault_ = nullptr;
  QLabel* zoneHrs_ = nullptr;
  QLabel* zoneMins_ = nullptr;
  QScrollBar* zoneHrScroll_ = nullptr;
  QScrollBar* zoneMinScroll_ = nullptr;
  QPushButton* biasPlus_ = nullptr;
  QPushButton* biasMinus_ = nullptr;
  QButtonGroup* bias_ = nullptr;
  QCheckBox* dayLightSaving_ = nullptr;
  QLabel* timeZoneBiasDesc_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* apply_ = nullptr;
};

}  // namespace quillmoor::ui
