/*
 * Edits the category type (the fish name) and the four rating names, in a grid of five text boxes
 * above the Default, OK and Cancel row that SettingsEditor provides. loadAndShow fills the boxes
 * from the store and decides gradient mode from the stored type, and in that mode the type box is
 * locked. An event filter on the type box refuses a reserved type when the focus leaves it, and OK
 * repeats that check before running CheckCategories. Only then are the names and type saved and
 * passed to the owner. Cancel has the owner show the stored categories again.
 */
#include "ui/categories.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "predict/gradient.h"
#include "settings/catalogue.h"
#include "settings/name_editors.h"
#include "settings/setting_file.h"
#include "ui/no_quote_validator.h"
#include "ui/vantor.h"

namespace quillmoor::ui {

namespace keys = settings::keys;

Categories::Categories(Vantor& owner, settings::SettingsStore& store, const Platform& platform)
    : SettingsEditor(owner, store, platform, QStringLiteral("Categories"),
                     QStringLiteral("Phase Categories"), keys::kCategoryPosition) {
  auto* outer = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // Each box gets a caption in column 0 as its buddy, sits in column 1, selects all on focus and
  // rejects double quotes.
  const auto makeBox = [this, grid](const QString& label, const QString& name, int row) {
    auto* box = new QLineEdit(this);
    box->setObjectName(name);
    box->setMinimumWidth(170);
    auto* caption = new QLabel(label, this);
    caption->setBuddy(box);
    grid->addWidget(caption, row, 0);
    grid->addWidget(box, row, 1);
    selectAllOnFocus(box);
    // Setting files quote these names without escaping.
    RefuseDoubleQuotes(*box);
    return box;
  };
  catType_ = makeBox(QStringLiteral("FISH NAME"), QStringLiteral("CatType"), 0);
  catType_->setMaxLength(settings::kCategoryTypeMaxLength);
  // Only the type box is watched, for the reserved-word check on leaving it.
  catType_->installEventFilter(this);
  for (int i = 0; i < 4; ++i) {
    // Rows 1 to 4. Captions count from 1, while object names and the array count from 0.
    QLineEdit* box = makeBox(QStringLiteral("Category%1 ").arg(i + 1),
                             QStringLiteral("Category_%1").arg(i), i + 1);
    box->setMaxLength(settings::kCategoryNameMaxLength);
    category_[static_cast<std::size_t>(i)] = box;
  }
  outer->addLayout(grid);

  const CommandRow commands = addCommandRow(outer);
  okCommand_ = commands.okCommand;
  // The window takes exactly its layout's size, to match the fixed-size editor flags.
  outer->setSizeConstraint(QLayout::SetFixedSize);
}

void Categories::loadAndShow() {
  // An editor that is already open is only raised, and keeps any unsaved edits.
  if (raiseIfOpen()) {
    return;
  }
  placeAtStoredPosition();
  const QString type = qtext(store_.read(keys::kCategoryType));
  catType_->setText(type);
  // Gradient mode follows the stored type, not the box, and the owner learns it before the window
  // shows.
  const bool gradient = predict::GradientMode(type.toStdString());
  owner_.setGradientMode(gradient);
  // In gradient mode only the rating names can change here.
  catType_->setEnabled(!gradient);
  for (std::size_t i = 0; i < 4; ++i) {
    // The boxes read from kCategoryNamesInEditors, while OK saves to kCategoryNames.
    category_[i]->setText(qtext(store_.read(keys::kCategoryNamesInEditors[i])));
  }
  // With the type box locked, the focus starts on the first rating name.
  showLoaded(gradient ? category_[0] : catType_);
}

bool Categories::eventFilter(QObject* watched, QEvent* event) {
  if (watched == catType_ && event->type() == QEvent::FocusOut) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Another program's window taking over is no leaving of the box.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      // After the focus change: the message box must not open inside it.
      QTimer::singleShot(0, this, [this] { CatType_LostFocus(); });
    }
  }
  // The event still goes on to the box.
  return QDialog::eventFilter(watched, event);
}

bool Categories::CatType_LostFocus() {
  // A disabled box (gradient mode) keeps its type: it cannot be edited.
  if (!isVisible() || !catType_->isEnabled() ||
      !settings::IsReservedCategoryType(catType_->text().toStdString())) {
    return false;
  }
  // The reserved text is removed, explained, and the focus is put back so the user must change it.
  catType_->clear();
  message(settings::kReservedFishNameMessage);
  catType_->setFocus();
  return true;
}

void Categories::DefaultCommand_Click() {
  // Defaults fill only the boxes. Nothing is stored until OK.
  catType_->setText(qtext(keys::kCategoryType.defaultText));
  for (std::size_t i = 0; i < 4; ++i) {
    category_[i]->setText(qtext(keys::kCategoryNamesInEditors[i].defaultText));
  }
  okCommand_->setFocus();
}

void Categories::OKCommand_Click() {
  // A reserved word still in the box (OK reached by the keyboard, or the
  // box's own check not yet run) is refused as on leaving the box.
  if (CatType_LostFocus()) {
    return;
  }
  std::array<std::string, 4> names;
  for (std::size_t i = 0; i < 4; ++i) {
    names[i] = category_[i]->text().toStdString();
  }
  // problem->field is either kCategoryTypeField or the index of the offending name box, and that
  // box gets the focus.
  const auto problem = settings::CheckCategories(catType_->text().toStdString(), names);
  if (problem) {
    message(problem->message);
    (problem->field == settings::kCategoryTypeField
         ? catType_
         : category_[static_cast<std::size_t>(problem->field)])
        ->setFocus();
    return;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    // Saving starts only after both checks pass: the four names first, then the type, then the
    // window's position.
    store_.save(keys::kCategoryNames[i], names[i]);
  }
  store_.save(keys::kCategoryType, catType_->text().toStdString());
  storePosition();
  std::array<QString, 4> shown;
  for (std::size_t i = 0; i < 4; ++i) {
    shown[i] = category_[i]->text();
  }
  owner_.showCategories(catType_->text(), shown);
  // The owner shows the new texts before its resetVantor() result is started.
  owner_.resetVantor().start();
  closeToOwner(true);
}

void Categories::CancelCommand_Click() {
  // The store is untouched, so the owner goes back to what is saved there.
  owner_.showStoredCategories();
  closeToOwner(false);
}

}  // namespace quillmoor::ui
