/*
 * Runs a report button's whole click. It sets a busy pointer and the button's pressed look, and
 * MakeReport writes the page through DiskReportFiles rooted at the program folder. The browser
 * then opens the page, or the failure message appears when no page path came back.
 */
#include "ui/solunar_reports.h"

#include <QApplication>
#include <QTimer>
#include <QUrl>

#include "output/qt/report_files.h"
#include "ui/sun_moon_info.h"

namespace quillmoor::ui {

bool generateReport(const Platform& platform, const ReportButton& controls,
                    std::string_view templateName, std::string_view pageName, int pictureIndex,
                    const output::ReportFill& fill) {
  std::optional<std::string> pagePath;
  {
    // Restored below on both outcomes, before the failure message appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // On success the button stays Down. This timer, whose timeout in the calling window resets the
    // buttons, is what raises it later.
    controls.arrowTimer->start();
    controls.button->setLook(PictureButton::Look::Down);
    controls.setStatusText(QStringLiteral("Solunar Report being generated"));
    output::DiskReportFiles files(platform.programFolder);
    pagePath = output::MakeReport(files, templateName, output::reportFolder().toStdString(), pageName,
                                  pictureIndex, fill);
    if (pagePath) {
      platform.browser.open(QUrl::fromLocalFile(QString::fromStdString(*pagePath)));
    }
    controls.setStatusText(QString());
    // On failure the button is raised at once, because no page is waiting.
    if (!pagePath) {
      controls.button->setLook(PictureButton::Look::Up);
    }
    QApplication::restoreOverrideCursor();
  }
  if (!pagePath) {
    platform.messages.show(controls.window, QMessageBox::Critical,
                           QStringLiteral("Quillmoor - Solunar Report"),
                           QStringLiteral("Solunar Report failure, contact support"),
                           QMessageBox::Ok);
    return false;
  }
  return true;
}

}  // namespace quillmoor::ui
