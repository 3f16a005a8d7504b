// Report ("Report Title and Headings"): the title of the printed month and
// the five column headings of the month log.
#pragma once

#include <array>

#include "settings/settings_store.h"
#include "ui/editor_support.h"
#include "ui/platform.h"

class QLineEdit;
class QPushButton;

namespace quillmoor::ui {

class Report : public SettingsEditor {
  Q_OBJECT
 public:
  Report(Vantor& owner, settings::SettingsStore& store, const Platform& platform);

  // Loads the window (position and the stored texts) and shows it.
  void loadAndShow();

  void DefaultCommand_Click() override;
  void OKCommand_Click() override;
  void CancelCommand_Click() override;

 private:
  std::array<QLineEdit*, 6> heading_{};
  QPushButton* okCommand_ = nullptr;
};

}  // namespace quillmoor::ui
