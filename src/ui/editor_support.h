// Small pieces the settings editors share: the busy pointer, text boxes
// that select their whole text on taking the focus, and the editors'
// question-icon messages.
#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QObject>
#include <QString>
#include <string_view>

#include "ui/platform.h"

namespace quillmoor::ui {

// Fixed-size editors: a title and a close button (which cancels), nothing
// to minimise or maximise.
inline constexpr Qt::WindowFlags kEditorWindowFlags =
    Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
    Qt::MSWindowsFixedSizeDialogHint;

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

// An editor's message: question icon, an OK button, the editor's caption
// as title.
void showEditorMessage(MessageBoxes& messages, QWidget* editor, std::string_view text);

inline QString qtext(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace quillmoor::ui
