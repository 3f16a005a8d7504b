/*
 * Shares the frame of the settings editors: a dialog over the main window whose command-row
 * buttons call the subclass's three handlers through pure virtuals. Escape and the title-bar close
 * both lead to Cancel. The window's position is restored from and stored to the settings store
 * through WindowPlacement. A subclass's loadAndShow calls raiseIfOpen, then placeAtStoredPosition,
 * then showLoaded, and its OK and Cancel handlers end in closeToOwner. selectAllOnFocus is a
 * helper for the editors' text boxes.
 */
#include "ui/editor_support.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QPushButton>
#include <QTimer>

#include "ui/vantor.h"

namespace quillmoor::ui {
namespace {

class SelectAllFilter final : public QObject {
 public:
  // The box is the filter's parent, so the filter is deleted with the box.
  explicit SelectAllFilter(QLineEdit* box) : QObject(box), box_(box) {}

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == box_ && event->type() == QEvent::FocusIn) {
      // After the event: a mouse press that brought the focus would
      // otherwise place the cursor over the selection.
      QTimer::singleShot(0, box_, [box = box_] {
        if (box->hasFocus()) {
          box->selectAll();
        }
      });
    }
    // The filter never consumes an event.
    return false;
  }

 private:
  QLineEdit* box_;
};

// A title and a close button (which cancels); nothing to minimise or
// maximise in a fixed-size window.
constexpr Qt::WindowFlags kEditorWindowFlags = Qt::Dialog | Qt::CustomizeWindowHint |
                                               Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                               Qt::MSWindowsFixedSizeDialogHint;

}  // namespace

// Each call installs one more filter, so calling it twice on a box selects twice.
void selectAllOnFocus(QLineEdit* box) { box->installEventFilter(new SelectAllFilter(box)); }

SettingsEditor::SettingsEditor(Vantor& owner, settings::SettingsStore& store,
                               const Platform& platform, const QString& name,
                               const QString& caption, const settings::keys::WindowKeys& position)
    : QDialog(&owner, kEditorWindowFlags),
      owner_(owner),
      store_(store),
      platform_(platform),
      placement_(store, position) {
  setObjectName(name);
  setWindowTitle(caption);
}

// Cancel ends in closeToOwner(false), which calls QDialog::reject directly, so this override is
// not entered again.
void SettingsEditor::reject() { CancelCommand_Click(); }

void SettingsEditor::closeEvent(QCloseEvent* event) {
  // When RouteTitleBarClose takes the event, it has already been handled with Cancel as the
  // action.
  if (RouteTitleBarClose(*this, event, [this] { CancelCommand_Click(); })) {
    return;
  }
  // Not QDialog's, which would run reject() and so Cancel.
  QWidget::closeEvent(event);
}

bool SettingsEditor::raiseIfOpen() {
  if (!isVisible()) {
    return false;
  }
  raise();
  activateWindow();
  return true;
}

void SettingsEditor::placeAtStoredPosition() {
  // The layout is activated first so the window has its final fixed size before the stored place
  // is applied.
  layout()->activate();
  placement_.restore(*this);
}

void SettingsEditor::storePosition() { placement_.store(*this); }

void SettingsEditor::showLoaded(QWidget* first) {
  show();
  raise();
  activateWindow();
  first->setFocus();
}

void SettingsEditor::closeToOwner(bool confirmed) {
  if (confirmed) {
    // QDialog's own accept and reject are called, skipping the overridden reject that would run
    // Cancel again.
    QDialog::accept();
  } else {
    QDialog::reject();
  }
  owner_.raise();
  owner_.activateWindow();
}

QPushButton* SettingsEditor::addButton(QBoxLayout* row, const QString& caption,
                                       const QString& name) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  // Buttons never become default by taking the focus, so Enter stays with OK, which addCommandRow
  // makes the default.
  button->setAutoDefault(false);
  row->addWidget(button);
  return button;
}

SettingsEditor::CommandRow SettingsEditor::addCommandRow(QBoxLayout* outer) {
  auto* row = new QHBoxLayout;
  outer->addLayout(row);
  // Braced initialisers run left to right, so the row reads Default, OK, Cancel.
  CommandRow made{row, addButton(row, QStringLiteral("Default"), QStringLiteral("DefaultCommand")),
                  addButton(row, QStringLiteral("OK"), QStringLiteral("OKCommand")),
                  addButton(row, QStringLiteral("Cancel"), QStringLiteral("CancelCommand"))};
  made.okCommand->setDefault(true);
  // The lambdas call the virtual handlers, so each subclass's own handlers run.
  connect(made.defaultCommand, &QPushButton::clicked, this, [this] { DefaultCommand_Click(); });
  connect(made.okCommand, &QPushButton::clicked, this, [this] { OKCommand_Click(); });
  connect(made.cancelCommand, &QPushButton::clicked, this, [this] { CancelCommand_Click(); });
  return made;
}

void SettingsEditor::message(std::string_view text) {
  // Every editor message uses the question icon and the window's title, and shows only an OK
  // button.
  platform_.messages.show(this, QMessageBox::Question, windowTitle(), qtext(text), QMessageBox::Ok);
}

}  // namespace quillmoor::ui
