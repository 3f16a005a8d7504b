// What the settings editors share: a fixed-size dialog owned by the main
// window that remembers where it stood, whose Escape and title-bar close
// are its Cancel (a close from the program, as at shutdown, only closes),
// with question-icon messages and a busy pointer.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <string_view>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "ui/platform.h"
#include "ui/window_placement.h"

class QBoxLayout;
class QPushButton;

namespace quillmoor::ui {

class Vantor;

// The busy pointer for the length of a scope.
class EditorBusyPointer {
 public:
  EditorBusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~EditorBusyPointer() { QApplication::restoreOverrideCursor(); }
  EditorBusyPointer(const EditorBusyPointer&) = delete;
  EditorBusyPointer& operator=(const EditorBusyPointer&) = delete;
};

// Makes a text box select its whole text whenever it takes the focus, by
// mouse as well as by key (a click would otherwise place the cursor).
void selectAllOnFocus(QLineEdit* box);

inline QString qtext(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

class SettingsEditor : public QDialog {
  Q_OBJECT
 public:
  virtual void DefaultCommand_Click() = 0;
  virtual void OKCommand_Click() = 0;
  virtual void CancelCommand_Click() = 0;

 protected:
  SettingsEditor(Vantor& owner, settings::SettingsStore& store, const Platform& platform,
                 const QString& name, const QString& caption,
                 const settings::keys::WindowKeys& position);

  // Escape is Cancel.
  void reject() final;
  // The title-bar close is Cancel; the program's own close() only closes.
  void closeEvent(QCloseEvent* event) override;

  // Opening an editor that is already open only brings it to the front.
  bool raiseIfOpen();
  // Moves the window to its stored place (back onto a screen if need be).
  void placeAtStoredPosition();
  void storePosition();
  // Shows the loaded window with the focus in `first`.
  void showLoaded(QWidget* first);
  // Closes the window (as confirmed or cancelled) and hands the focus back
  // to the main window.
  void closeToOwner(bool confirmed);

  QPushButton* addButton(QBoxLayout* row, const QString& caption, const QString& name);
  // The row of "Default", "OK" (the default button) and "Cancel" under the
  // editor, wired to their handlers.
  struct CommandRow {
    QBoxLayout* row;
    QPushButton* defaultCommand;
    QPushButton* okCommand;
    QPushButton* cancelCommand;
  };
  CommandRow addCommandRow(QBoxLayout* outer);
  // A message with a question icon, an OK button and the window's caption.
  void message(std::string_view text);

  Vantor& owner_;
  settings::SettingsStore& store_;
  Platform platform_;

 private:
  WindowPlacement placement_;
};

}  // namespace quillmoor::ui
