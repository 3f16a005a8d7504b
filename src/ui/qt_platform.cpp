/*
 * Backs each platform service with the matching Qt facility: modal message, colour and file
 * dialogs, and a print dialog that tells printing from printing to a PDF file. It also provides
 * the local clock, detached processes, window activation through the wmctrl command, the desktop's
 * URL handler and the system time zone. QtPlatform owns one object of each service and hands out
 * references to them in a Platform, so a returned Platform is usable only while its QtPlatform
 * lives.
 */
#include "ui/qt_platform.h"

#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTimeZone>
#include <utility>

namespace quillmoor::ui {

QMessageBox::StandardButton QtMessageBoxes::show(QWidget* parent, QMessageBox::Icon icon,
                                                 const QString& title, const QString& text,
                                                 QMessageBox::StandardButtons buttons) {
  QMessageBox box(icon, title, text, buttons, parent);
  const int result = box.exec();
  // exec returns the pressed standard button's value, which casts straight back to StandardButton.
  return static_cast<QMessageBox::StandardButton>(result);
}

std::optional<QColor> QtColorDialog::pick(QWidget* parent, const QColor& initial) {
  const QColor chosen = QColorDialog::getColor(initial, parent);
  // QColorDialog gives an invalid colour on cancel, mapped here to nullopt.
  if (!chosen.isValid()) {
    return std::nullopt;
  }
  return chosen;
}

QString QtFileDialogs::openFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString QtFileDialogs::saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                    const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, folder, filter);
}

PrintDialog::Choice QtPrintDialog::exec(QWidget* parent, QPrinter& printer) {
  QPrintDialog dialog(&printer, parent);
  // No selection range is offered, and the dialog includes the print-to-file choice.
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  if (dialog.exec() != QDialog::Accepted) {
    return Choice::Cancel;
  }
  // Qt's "Print to File (PDF)" leaves a PDF printer with the chosen file.
  const bool toFile =
      printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
  return toFile ? Choice::PrintToFile : Choice::Print;
}

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

bool QtOutsidePrograms::exists(const QString& path) const {
  const QFileInfo info(path);
  // A folder of that name does not count.
  return info.exists() && info.isFile();
}

bool QtOutsidePrograms::start(const QString& program, const QStringList& arguments) {
  // startDetached passes each list entry as one argument without a shell, and the child keeps
  // running independently of this process.
  return QProcess::startDetached(program, arguments);
}

bool QtOutsidePrograms::activate(const QString& windowTitle) {
  const QString wmctrl = QStandardPaths::findExecutable(QStringLiteral("wmctrl"));
  if (wmctrl.isEmpty()) {
    return false;
  }
  QProcess process;
  process.start(wmctrl, {QStringLiteral("-a"), windowTitle});
  // wmctrl answers at once; the bound only guards against a hung X server.
  if (!process.waitForFinished(2000)) {
    // A hung process is killed and given a short wait to end before false is returned.
    process.kill();
    process.waitForFinished(500);
    return false;
  }
  // Only a normal exit with code 0 counts as a window found and raised.
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

void DesktopBrowser::open(const QUrl& url) { QDesktopServices::openUrl(url); }

int QtSystemZone::standardOffsetSeconds() const {
  // standardTimeOffset leaves daylight saving out, e.g. 3600 for a zone one hour east of Universal
  // Time, summer or winter.
  return QTimeZone::systemTimeZone().standardTimeOffset(QDateTime::currentDateTimeUtc());
}

QString QtSystemZone::standardName() const {
  return QTimeZone::systemTimeZone().displayName(QTimeZone::StandardTime);
}

QtPlatform::QtPlatform(QString programFolder) : programFolder_(std::move(programFolder)) {}

Platform QtPlatform::platform() {
  return Platform{messages_, colors_, files_, print_, clock_, programs_, browser_, zone_,
                  programFolder_};
}

}  // namespace quillmoor::ui
