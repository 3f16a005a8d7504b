// The About window: borderless, centred on the screen, closed by a click
// anywhere on it, any key, or OK.
#pragma once

#include <QDialog>
#include <QStringList>

class QPushButton;

namespace quillmoor::ui {

class About : public QDialog {
  Q_OBJECT
 public:
  explicit About(QWidget* parent = nullptr);
  // The credits shown, one line (or two) per thing shipped or used.
  static const QStringList& credits();
  QPushButton* okButton() const { return ok_; }
  // Places the window in the middle of the screen the main window is on.
  void centreOnScreen();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* ok_ = nullptr;
};

}  // namespace quillmoor::ui
