// Categories ("Phase Categories"): the category type (the fish the
// predictions are for) and the names of the four ratings.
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

class Categories : public QDialog {
  Q_OBJECT
 public:
  Categories(Vantor& owner, settings::SettingsStore& store, const Platform& platform);

  // Loads the window (position, gradient mode, the stored texts) and
  // shows it.
  void loadAndShow();

  void DefaultCommand_Click();
  void OKCommand_Click();
  void CancelCommand_Click();

 protected:
  // Escape and the title-bar close are Cancel, except when the program
  // is ending.
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Leaving the type box: a reserved word is emptied and refused. True
  // when it was.
  bool CatType_LostFocus();
  void closeToOwner();

  Vantor& owner_;
  settings::SettingsStore& store_;
  Platform platform_;
  WindowPlace restored_;

  QLineEdit* catType_ = nullptr;
  std::array<QLineEdit*, 4> category_{};
  QPushButton* defaultCommand_ = nullptr;
  QPushButton* okCommand_ = nullptr;
  QPushButton* cancelCommand_ = nullptr;
};

}  // namespace quillmoor::ui
