/*
 * Reads report templates from one fixed folder and writes a finished page with its moon picture
 * into a folder the caller chooses, as the disk-backed ReportFiles. write makes the folder, saves
 * the picture under kReportPictureName, then saves the page and returns the page's path. Any
 * failed step returns nothing.
 */
#include "output/qt/report_files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <utility>

#include "output/moon_bitmap.h"

namespace quillmoor::output {
namespace {

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// QSaveFile writes to a temporary file and replaces the target only on commit. A short write
// returns false before commit is reached, so a file already at path stays as it was.
bool WriteWhole(const QString& path, const std::string& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const auto size = static_cast<qint64>(bytes.size());
  return file.write(bytes.data(), size) == size && file.commit();
}

}  // namespace

QString reportFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

DiskReportFiles::DiskReportFiles(QString templateFolder) : templateFolder_(std::move(templateFolder)) {}

std::optional<std::string> DiskReportFiles::readTemplate(std::string_view templateName) const {
  QFile file(QDir(templateFolder_).filePath(qs(templateName)));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray text = file.readAll();
  // readAll can stop early on a read error, and this check keeps a partial template from being
  // filled into a page.
  if (file.error() != QFileDevice::NoError) return std::nullopt;
  return text.toStdString();
}

std::optional<std::string> DiskReportFiles::write(const std::string& folder, std::string_view pageName,
                                                  const std::string& page, int pictureIndex) {
  if (folder.empty()) return std::nullopt;
  const QDir dir(QString::fromStdString(folder));
  // Made on first use, and only when there is a page to write.
  if (!QDir().mkpath(dir.path())) return std::nullopt;
  // The picture is written first, so when it fails no new page is written.
  if (!WriteWhole(dir.filePath(qs(kReportPictureName)), BitmapFile(ReportMoonPicture(pictureIndex)))) {
    return std::nullopt;
  }
  const QString pagePath = dir.filePath(qs(pageName));
  if (!WriteWhole(pagePath, page)) return std::nullopt;
  return pagePath.toStdString();
}

}  // namespace quillmoor::output
