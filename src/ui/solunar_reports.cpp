#include "ui/solunar_reports.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <utility>

#include "ui/moon_phase_pictures.h"
#include "ui/moon_picture.h"
#include "ui/sun_moon_info.h"

namespace quillmoor::ui {
namespace {

constexpr int kPictureSide = 160;
constexpr int kMoonSide = 144;

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QString reportFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QImage reportMoonImage(int index) {
  QImage image(kPictureSide, kPictureSide, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  const double inset = (kPictureSide - kMoonSide) / 2.0;
  // The window's pictures are all drawn as seen from the north; the
  // southern sky is already in the index.
  paintMoon(painter, QRectF(inset, inset, kMoonSide, kMoonSide), moonPhasePictureAge(index),
            false);
  painter.end();
  return image;
}

DiskReportFiles::DiskReportFiles(QString templateFolder)
    : templateFolder_(std::move(templateFolder)) {}

std::optional<std::string> DiskReportFiles::readTemplate(std::string_view templateName) const {
  QFile file(QDir(templateFolder_).filePath(qs(templateName)));
  if (!file.open(QIODevice::ReadOnly)) {
    return std::nullopt;
  }
  const QByteArray text = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    return std::nullopt;
  }
  return text.toStdString();
}

std::optional<std::string> DiskReportFiles::write(const std::string& folder,
                                                  std::string_view pageName,
                                                  const std::string& page, int pictureIndex) {
  if (folder.empty()) {
    return std::nullopt;
  }
  const QDir dir(QString::fromStdString(folder));
  // Made on first use, and only when there is a page to write.
  if (!QDir().mkpath(dir.path())) {
    return std::nullopt;
  }
  if (!reportMoonImage(pictureIndex).save(dir.filePath(qs(output::kReportPictureName)), "BMP")) {
    return std::nullopt;
  }
  const QString pagePath = dir.filePath(qs(pageName));
  QSaveFile file(pagePath);
  if (!file.open(QIODevice::WriteOnly)) {
    return std::nullopt;
  }
  const auto size = static_cast<qint64>(page.size());
  if (file.write(page.data(), size) != size || !file.commit()) {
    return std::nullopt;
  }
  return pagePath.toStdString();
}

bool generateReport(const Platform& platform, const ReportButton& controls,
                    std::string_view templateName, std::string_view pageName, int pictureIndex,
                    const output::ReportFill& fill) {
  std::optional<std::string> pagePath;
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    controls.arrowTimer->start();
    controls.button->setLook(PictureButton::Look::Down);
    controls.setStatusText(QStringLiteral("Solunar Report being generated"));
    DiskReportFiles files(platform.programFolder);
    pagePath = output::MakeReport(files, templateName, reportFolder().toStdString(), pageName,
                                  pictureIndex, fill);
    if (pagePath) {
      platform.browser.open(QUrl::fromLocalFile(QString::fromStdString(*pagePath)));
    }
    controls.setStatusText(QString());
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
