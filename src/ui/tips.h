// Tips ("Setup"): the first-run guide. Nine numbered steps, each a heading
// that opens the editor for that step or toggles a setting, with a "?"
// beside it for the step's help page.
#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <array>

#include "settings/settings_store.h"
#include "ui/platform.h"
#include "ui/window_placement.h"

class QCheckBox;
class QPushButton;

namespace quillmoor::ui {

class Vantor;
class SettingFiles;

inline constexpr int kSetupSteps = 9;

// One step of the guide as the window shows it.
struct SetupStep {
  const char* heading;
  const char* hint;
  const char* helpPage;
};

inline constexpr std::array<SetupStep, kSetupSteps> kSetupStepTable{{
    {" Time Zone", "Click to Setup Time Zone", "timezone.html"},
    {" Hemisphere", "Click to Change Hemisphere", "hemisphere.html"},
    {" Location", "Click to Change Location", "location.html"},
    {" Solunar Effect", "Click to Setup Solunar Effect", "solunareffect.html"},
    {" Categories", "Click to Setup Phase Categories", "phasecategories.html"},
    {" Settings", "Click to Setup Phase Settings", "phasesettings.html"},
    {" Timing", "Click to Change Phase Timing", "phasetimings.html"},
    {" Reports", "Click to Setup Reporting", "reports.html"},
    {" Save Settings", "Click to Save all Settings", "maindisplay.html"},
}};

// A heading that answers a click.
class StepHeading : public QLabel {
  Q_OBJECT
 public:
  StepHeading(const QString& text, QWidget* parent);
  // White while under the mouse, light blue otherwise.
  void setLit(bool lit);
  bool lit() const { return lit_; }

 Q_SIGNALS:
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void restyle();
  bool lit_ = false;
};

class Tips : public QWidget {
  Q_OBJECT
 public:
  Tips(Vantor& owner, settings::SettingsStore& store, const Platform& platform,
       SettingFiles& settingFiles);

  // Window load, then show with the focus.
  void loadAndShow();

  // A click on step 1..9.
  void StepHeading_Click(int step);
  void OKCommand_Click();

  StepHeading* heading(int step) const { return headings_[static_cast<std::size_t>(step - 1)]; }
  QLabel* number(int step) const { return numbers_[static_cast<std::size_t>(step - 1)]; }
  QString statusText() const;

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildWindow();
  void place();
  void openHelp(int step);
  void lightHeading(int step);
  void triggerMenu(const char* actionName);
  void showSolunarEffect();

  Vantor& owner_;
  settings::SettingsStore& store_;
  Platform platform_;
  SettingFiles& settingFiles_;
  WindowPlacement placement_;

  std::array<QLabel*, kSetupSteps> numbers_{};
  std::array<StepHeading*, kSetupSteps> headings_{};
  std::array<QLabel*, kSetupSteps> helpLinks_{};
  QCheckBox* displayAtStart_ = nullptr;
  QPushButton* okCommand_ = nullptr;
  QLabel* status_ = nullptr;
};

}  // namespace quillmoor::ui
