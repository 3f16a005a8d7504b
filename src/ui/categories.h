// Categories ("Phase Categories"): the category type (the fish the
// predictions are for) and the names of the four ratings.
#pragma once

#include <array>

#include "settings/settings_store.h"
#include "ui/editor_support.h"
#include "ui/platform.h"

class QLineEdit;
class QPushButton;

namespace quillmoor::ui {

class Categories : public SettingsEditor {
  Q_OBJECT
 public:
  Categories(Vantor& owner, settings::SettingsStore& store, const Platform& platform);

  // Loads the window (position, gradient mode, the stored texts) and
  // shows it.
  void loadAndShow();

  void DefaultCommand_Click() override;
  void OKCommand_Click() override;
  void CancelCommand_Click() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Leaving the type box: a reserved word is emptied and refused. True
  // when it was.
  bool CatType_LostFocus();
  QLineEdit* catType_ = nullptr;
  std::array<QLineEdit*, 4> category_{};
  QPushButton* okCommand_ = nullptr;
};

}  // namespace quillmoor::ui
