#include "ui/month_printing.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QUrl>
#include <algorithm>

#include "output/month_text.h"
#include "settings/catalogue.h"
#include "ui/vantor.h"

namespace quillmoor::ui {
namespace {

namespace keys = settings::keys;

QString qs(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QFont PrintFont() {
  const QString courier = QStringLiteral("Courier New");
  QFont font = QFontDatabase::hasFamily(courier) ? QFont(courier)
                                                 : QFontDatabase::systemFont(QFontDatabase::FixedFont);
  font.setPointSize(8);
  font.setItalic(false);
  font.setBold(false);
  font.setFixedPitch(true);
  font.setStyleHint(QFont::TypeWriter);
  return font;
}

bool PrintPageLines(QPrinter& printer, const std::vector<std::string>& lines) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    return false;
  }
  const QFont font = PrintFont();
  painter.setFont(font);
  const QFontMetricsF metrics(font, &printer);
  // The painter's origin is the top-left corner of the printable area.
  const double pageHeight = printer.pageLayout().paintRectPixels(printer.resolution()).height();
  double baseline = metrics.ascent();
  for (const std::string& line : lines) {
    if (baseline + metrics.descent() > pageHeight) {
      printer.newPage();
      baseline = metrics.ascent();
    }
    if (!line.empty()) {
      painter.drawText(QPointF(0, baseline), qs(line));
    }
    baseline += metrics.lineSpacing();
  }
  return painter.end();
}

bool WriteLogFile(const QString& path, const std::string& text, QString* reason) {
  const auto fail = [reason](const QSaveFile& file) {
    if (reason != nullptr) {
      *reason = file.errorString();
    }
    return false;
  };
  QSaveFile file(path);
  // Unbuffered, so that every write reaches the file now and a failing one
  // is seen here: a failure while commit() flushes a buffer would go
  // unnoticed and the cut-off file would replace the old one.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
    return fail(file);
  }
  const QByteArray bytes = QByteArray::fromStdString(text);
  qint64 written = 0;
  while (written < bytes.size()) {
    // A partial write is followed by one for the rest, which reports why
    // it cannot go on.
    const qint64 n = file.write(bytes.constData() + written, bytes.size() - written);
    if (n <= 0) {
      fail(file);
      file.cancelWriting();
      return false;
    }
    written += n;
  }
  return file.commit() || fail(file);
}

MonthPrinting::MonthPrinting(Vantor& window, settings::SettingsStore& store, const Platform& platform)
    : QObject(&window), window_(window), store_(store), platform_(platform) {
  setObjectName(QStringLiteral("MonthPrinting"));
}

void MonthPrinting::PrintCtl_Click() {
  saveLogRequested_ = false;
  PrintMonth();
}

void MonthPrinting::SaveFileCtl_Click() {
  saveLogRequested_ = true;
  PrintMonth();
}

void MonthPrinting::PrintMonth() {
  QString logFilePath;
  QPrinter printer(QPrinter::HighResolution);
  bool toFile = saveLogRequested_;
  if (!saveLogRequested_) {
    const PrintDialog::Choice choice = platform_.print.exec(&window_, printer);
    if (choice == PrintDialog::Choice::Cancel) {
      focusMonthScroll();
      return;
    }
    toFile = choice == PrintDialog::Choice::PrintToFile;
  }
  if (toFile) {
    saveLogRequested_ = false;
    logFilePath = ChooseLogFile();
    if (logFilePath.isEmpty()) {
      focusMonthScroll();
      return;
    }
  }

  // Read at print time: the month on screen, the zone in force, the title
  // and headings as stored now.
  const predict::MonthModel& model = window_.model();
  const std::string zone = window_.session().zone.ZoneHeadingText();
  const output::ReportHeadings headings = output::ReadReportHeadings(store_);

  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!logFilePath.isEmpty()) {
    QString reason;
    const std::string text = output::MonthLogText(output::MonthLogLines(model, zone, headings));
    if (WriteLogFile(logFilePath, text, &reason)) {
      QApplication::restoreOverrideCursor();
      Q_EMIT logSaved(logFilePath);
    } else {
      QApplication::restoreOverrideCursor();
      // A log the angler believes saved but is not would lose the notes
      // written into it later: say so, and name the file and the reason.
      platform_.messages.show(
          &window_, QMessageBox::Warning, kSaveLogFailedTitle,
          QStringLiteral("The log file could not be saved:\n%1\n\n%2\n\n"
                         "An earlier file of that name has been left as it was.")
              .arg(QDir::toNativeSeparators(logFilePath), reason),
          QMessageBox::Ok);
    }
  } else {
    const std::vector<std::string> lines = output::PrintedPageLines(model, zone, headings);
    // Every copy is a print job of its own, so the printer is asked for
    // one copy at a time.
    const int copies = std::max(1, printer.copyCount());
    printer.setCopyCount(1);
    for (int copy = 1; copy <= copies; ++copy) {
      // A copy the printer refuses is skipped; the next one is tried.
      if (PrintPageLines(printer, lines)) {
        Q_EMIT copyPrinted(copy);
      }
    }
    QApplication::restoreOverrideCursor();
  }
  focusMonthScroll();
}

QString MonthPrinting::ChooseLogFile() {
  const predict::MonthModel& model = window_.model();
  const std::string name = output::SuggestedLogFileName(
      model.monthName, model.year, store_.read(keys::kCategoryTypeForLogName),
      store_.read(keys::kLocationDesc));
  // The suggestion carries the filter's extension, so the saved log shows
  // up in the Open dialog's list of log files.
  const QString suggestion = QDir(startFolder()).filePath(qs(name) + QStringLiteral(".txt"));
  const QString chosen = platform_.files.saveFileName(&window_, kSaveLogTitle, suggestion, kLogFilter);
  if (!chosen.isEmpty()) {
    lastFolder_ = QFileInfo(chosen).absolutePath();
  }
  return chosen;
}

void MonthPrinting::OpenLogFile() {
  const QString path =
      platform_.files.openFileName(&window_, kOpenLogTitle, startFolder(), kLogFilter);
  if (path.isEmpty()) {
    return;
  }
  lastFolder_ = QFileInfo(path).absolutePath();
  // The user's default text editor; a failure to start it ends silently.
  platform_.browser.open(QUrl::fromLocalFile(path));
}

void MonthPrinting::focusMonthScroll() {
  if (auto* scroll = window_.findChild<QScrollBar*>(QStringLiteral("MonthScroll"))) {
    scroll->setFocus();
  }
}

QString MonthPrinting::startFolder() const { return DialogStartFolder(lastFolder_); }

QString DialogStartFolder(const QString& lastFolder) {
  // A missing folder would be taken for a file name.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  for (const QString& folder : {lastFolder, documents}) {
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
      return folder;
    }
  }
  return QDir::homePath();
}

}  // namespace quillmoor::ui
