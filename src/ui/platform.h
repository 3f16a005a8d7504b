// The desktop services the windows use, each behind a small interface so
// that tests can script dialogs, the clock, outside programs and the
// browser. QtPlatform (qt_platform.h) provides the real ones.
#pragma once

#include <QColor>
#include <QDateTime>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class QPrinter;
class QWidget;

namespace quillmoor::ui {

class MessageBoxes {
 public:
  virtual ~MessageBoxes() = default;
  // Shows a modal message and returns the button pressed (Cancel, or the
  // escape button, when the box is closed otherwise).
  virtual QMessageBox::StandardButton show(QWidget* parent, QMessageBox::Icon icon,
                                           const QString& title, const QString& text,
                                           QMessageBox::StandardButtons buttons) = 0;
};

class ColorDialog {
 public:
  virtual ~ColorDialog() = default;
  // The chosen colour, or nothing when the user cancels.
  virtual std::optional<QColor> pick(QWidget* parent, const QColor& initial) = 0;
};

class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Empty text when the user cancels.
  virtual QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                               const QString& filter) = 0;
  virtual QString saveFileName(QWidget* parent, const QString& title, const QString& folder,
                               const QString& filter) = 0;
};

class PrintDialog {
 public:
  enum class Choice { Cancel, Print, PrintToFile };
  virtual ~PrintDialog() = default;
  // The user's answer. Print leaves the printer as the user set it up
  // (copies included); PrintToFile means the user chose printing to a file.
  virtual Choice exec(QWidget* parent, QPrinter& printer) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  // The system's local date and time.
  virtual QDateTime now() const = 0;
};

class OutsidePrograms {
 public:
  virtual ~OutsidePrograms() = default;
  virtual bool exists(const QString& path) const = 0;
  // Starts a program detached, with an argument list (never a shell).
  virtual bool start(const QString& program, const QStringList& arguments) = 0;
  // Brings a running program's window to the front by its title; false
  // when no such window exists or activation is not possible here.
  virtual bool activate(const QString& windowTitle) = 0;
};

class Browser {
 public:
  virtual ~Browser() = default;
  // Opens a web page or a local file in the user's default program.
  virtual void open(const QUrl& url) = 0;
};

class SystemZone {
 public:
  virtual ~SystemZone() = default;
  // Standard offset from Universal Time in seconds (east positive),
  // daylight saving excluded.
  virtual int standardOffsetSeconds() const = 0;
  // The standard-time zone name, empty when the system has none.
  virtual QString standardName() const = 0;
};

// The set of services one run of the program uses. The objects are owned
// elsewhere (QtPlatform in the program, the test fixture in tests) and
// outlive every window.
struct Platform {
  MessageBoxes& messages;
  ColorDialog& colors;
  FileDialogs& files;
  PrintDialog& print;
  const Clock& clock;
  OutsidePrograms& programs;
  Browser& browser;
  const SystemZone& zone;
  // The program's folder: help pages and the tide program live here.
  QString programFolder;
};

}  // namespace quillmoor::ui
