// Report ("Report Title and Headings"): the title of the printed month and
// the five column headings of the month log.
#pragma once

#include <QDialog>
#include <array>

#include "settings/settings_store.h"
#include "ui/platform.h"
#include "ui/solunar_time.h"

class QLineEdit;
class QPushButton;

namespace quillmoor::ui {

class Vantor;

class Report : public QDialog {
  Q_OBJECT
 public:
  Report(Vantor& owner, settings::SettingsStore& store, const Platform& platform);

  // Loads the window (position and the stored texts) and shows it.
  void loadAndShow();

  void DefaultCommand_Click();
  void OKCommand_Click();
  void CancelCommand_Click();

 protected:
  // Escape and the title-bar close are Cancel, except when the program
  // is ending.
  void reject() override;

 private:
  void closeToOwner();

  Vantor& owner_;
  settings::SettingsStore& store_;
  Platform platform_;
  WindowPlace restored_;

  std::array<QLineEdit*, 6> heading_{};
  QPushButton* defaultCommand_ = nullptr;
  QPushButton* okCommand_ = nullptr;
  QPushButton* cancelCommand_ = nullptr;
};

}  // namespace quillmoor::ui
