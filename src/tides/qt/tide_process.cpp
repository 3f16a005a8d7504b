/*
 * Runs the tide program through QProcess inside a local event loop, which ends when the process
 * finishes, fails to start or reaches a single-shot time limit, and reports which one happened.
 * TideFetcher calls it between removing the old output file and backing up and reading the new
 * one.
 */
#include "tides/qt/tide_process.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTimer>

namespace quillmoor::tides {

TideProgram::Outcome QProcessTideProgram::run(const QString& program, const QStringList& arguments,
                                              int timeoutMs) {
  QProcess process;
  // Only the output file matters, so standard output and input go to the null device, while error
  // text passes through to this process's standard error.
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.setStandardOutputFile(QProcess::nullDevice());
  process.setStandardInputFile(QProcess::nullDevice());
  QEventLoop loop;
  QTimer limit;
  limit.setSingleShot(true);
  bool timedOut = false;
  bool failed = false;
  QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
  QObject::connect(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError error) {
    if (error == QProcess::FailedToStart) {
      failed = true;
      loop.quit();
    }
  });
  QObject::connect(&limit, &QTimer::timeout, &loop, [&] {
    timedOut = true;
    loop.quit();
  });
  process.start(program, arguments);
  limit.start(timeoutMs);
  // A failure reported inside start() quits a loop that is not yet running, which would leave
  // exec() waiting for the timer; this test skips the loop in that case.
  if (!failed) {
    loop.exec();
  }
  if (failed) {
    return Outcome::FailedToStart;
  }
  if (timedOut) {
    process.kill();
    process.waitForFinished(1000);
    return Outcome::TimedOut;
  }
  // A crash or a nonzero exit status still counts as Finished; the caller judges the run by the
  // file it left.
  return Outcome::Finished;
}

QString TideFetcher::outputPath() const {
  return QDir(dataFolder_).filePath(QString::fromLatin1(kOutputFileName));
}

QString TideFetcher::backupPath() const {
  return QDir(dataFolder_).filePath(QString::fromLatin1(kBackupFileName));
}

void TideFetcher::fetch(const TideCommand& command, TideDisplay& display) {
  if (!QDir().mkpath(dataFolder_)) {
    return;
  }
  // The last run's file would otherwise be read as this run's answer when
  // the program writes nothing.
  QFile::remove(outputPath());
  QStringList arguments;
  for (const auto& a : command.arguments) {
    arguments.append(QString::fromStdString(a));
  }
  if (program_.run(QString::fromStdString(command.program), arguments, timeoutMs_) !=
      TideProgram::Outcome::Finished) {
    return;
  }
  // QFile::copy does not replace an existing file, so the old backup is removed first.
  if (QFile::exists(backupPath())) {
    QFile::remove(backupPath());
  }
  QFile::copy(outputPath(), backupPath());
  QFile file(outputPath());
  if (!file.open(QIODevice::ReadOnly)) {
    return;
  }
  const QByteArray text = file.readAll();
  file.close();
  ReadTideOutput(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), display);
}

}  // namespace quillmoor::tides
