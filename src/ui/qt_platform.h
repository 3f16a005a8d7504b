// The real desktop services on Qt, as a Linux user expects them.
#pragma once

#include <memory>

#include "ui/platform.h"

namespace quillmoor::ui {

class QtMessageBoxes final : public MessageBoxes {
 public:
  QMessageBox::StandardButton show(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                   const QString& text,
                                   QMessageBox::StandardButtons buttons) override;
};

class QtColorDialog final : public ColorDialog {
 public:
  std::optional<QColor> pick(QWidget* parent, const QColor& initial) override;
};

class QtFileDialogs final : public FileDialogs {
 public:
  QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                       const QString& filter) override;
  QString saveFileName(QWidget* parent, const QString& title, const QString& folder,
                       const QString& filter) override;
};

class QtPrintDialog final : public PrintDialog {
 public:
  Choice exec(QWidget* parent, QPrinter& printer) override;
};

class SystemClock final : public Clock {
 public:
  QDateTime now() const override;
};

class QtOutsidePrograms final : public OutsidePrograms {
 public:
  bool exists(const QString& path) const override;
  bool start(const QString& program, const QStringList& arguments) override;
  // Uses `wmctrl -a` where that command exists; otherwise reports false so
  // the caller falls through to starting the program.
  bool activate(const QString& windowTitle) override;
};

class DesktopBrowser final : public Browser {
 public:
  void open(const QUrl& url) override;
};

class QtSystemZone final : public SystemZone {
 public:
  int standardOffsetSeconds() const override;
  QString standardName() const override;
};

// Owns one of each real service and hands them out as a Platform.
class QtPlatform {
 public:
  // programFolder: normally QCoreApplication::applicationDirPath().
  explicit QtPlatform(QString programFolder);
  Platform platform();

 private:
  QtMessageBoxes messages_;
  QtColorDialog colors_;
  QtFileDialogs files_;
  QtPrintDialog print_;
  SystemClock clock_;
  QtOutsidePrograms programs_;
  DesktopBrowser browser_;
  QtSystemZone zone_;
  QString programFolder_;
};

}  // namespace quillmoor::ui
