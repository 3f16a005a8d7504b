// The main window's printed month and month log: the Print command with
// its print dialog, the Save and Open commands of the month log, and the
// printer driven as a text device.
#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "settings/settings_store.h"
#include "ui/platform.h"

class QPrinter;

namespace quillmoor::ui {

class Vantor;

inline const QString kSaveLogTitle = QStringLiteral("Save Log File");
inline const QString kOpenLogTitle = QStringLiteral("Open Log File");
inline const QString kLogFilter = QStringLiteral("Log Files (*.txt);;All Files (*)");
inline const QString kSaveLogFailedTitle = QStringLiteral("Quillmoor - Save Log File");

// "Courier New" 8 pt where it is installed, else the system's fixed-pitch
// font at 8 pt; never italic or bold.
QFont PrintFont();

// One print job: the lines top to bottom in the print font, a new page
// whenever the page is full. False when the printer would not start or
// finish the job.
bool PrintPageLines(QPrinter& printer, const std::vector<std::string>& lines);

// Writes the whole log at once: a failure leaves any earlier file of that
// name as it was and gives the reason.
bool WriteLogFile(const QString& path, const std::string& text, QString* reason);

// Where a file dialog starts: the folder of the last file this run, else
// Documents where there is one, else home.
QString DialogStartFolder(const QString& lastFolder);

class MonthPrinting : public QObject {
  Q_OBJECT
 public:
  // Lives as a child of the main window, whose shown month it prints.
  MonthPrinting(Vantor& window, settings::SettingsStore& store, const Platform& platform);

  // The print command of the Print button: the print dialog, then the
  // printer, or the month log when the user prints to a file.
  void PrintMonth();
  // File menu: "&Print" always prints, "&Save" goes straight to the log.
  void PrintCtl_Click();
  void SaveFileCtl_Click();
  // Asks for the log's file name; empty when the user cancels.
  QString ChooseLogFile();
  // Opens a saved log in the user's text editor.
  void OpenLogFile();

 Q_SIGNALS:
  // A copy's print job has ended (copy counts from 1).
  void copyPrinted(int copy);
  // The month log has been written to this file.
  void logSaved(const QString& path);

 private:
  void focusMonthScroll();
  QString startFolder() const;

  Vantor& window_;
  settings::SettingsStore& store_;
  Platform platform_;
  bool saveLogRequested_ = false;
  QString lastFolder_;  // of the last log saved or opened this run
};

}  // namespace quillmoor::ui
