#include "ui/editor_support.h"

#include <QEvent>
#include <QFocusEvent>
#include <QTimer>

namespace quillmoor::ui {
namespace {

class SelectAllFilter final : public QObject {
 public:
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
    return false;
  }

 private:
  QLineEdit* box_;
};

}  // namespace

void selectAllOnFocus(QLineEdit* box) { box->installEventFilter(new SelectAllFilter(box)); }

void showEditorMessage(MessageBoxes& messages, QWidget* editor, std::string_view text) {
  messages.show(editor, QMessageBox::Question, editor->windowTitle(), qtext(text), QMessageBox::Ok);
}

}  // namespace quillmoor::ui
