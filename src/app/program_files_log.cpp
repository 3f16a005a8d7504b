/*
 * Writes two info lines to the quillmoor.files category: one sorts each name in
 * paths::kReadOnlyFiles into found or missing by checking whether it exists under the given
 * folder, and one marks the main window as shown.
 */
#include "app/program_files_log.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QStringList>

#include "paths/program_folder.h"

namespace quillmoor::app {
namespace {
Q_LOGGING_CATEGORY(lcFiles, "quillmoor.files", QtWarningMsg)
}  // namespace

void LogProgramFiles(const QString& programFolder) {
  QStringList found;
  QStringList missing;
  for (const std::string_view name : paths::kReadOnlyFiles) {
    const QString file = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    (QFileInfo::exists(programFolder + QLatin1Char('/') + file) ? found : missing).append(file);
  }
  qCInfo(lcFiles).noquote() << "program folder:" << programFolder << "| found:" << found.join(QLatin1Char(' '))
                            << "| missing:" << missing.join(QLatin1Char(' '));
}

void LogStarted() { qCInfo(lcFiles).noquote() << "main window shown"; }

}  // namespace quillmoor::app
