// Runs the tide program and waits for it without freezing the windows, and
// the fetch that follows: backup copy and reading of the output file.
#pragma once

#include <QString>
#include <QStringList>

#include "tides/tide_reading.h"
#include "tides/tide_request.h"

namespace quillmoor::tides {

// Starting the tide program and waiting for its end, behind an interface so
// that tests can script it.
class TideProgram {
 public:
  enum class Outcome { Finished, FailedToStart, TimedOut };
  virtual ~TideProgram() = default;
  virtual Outcome run(const QString& program, const QStringList& arguments, int timeoutMs) = 0;
};

// QProcess with an argument list (never a shell). While it waits, a local
// event loop keeps the windows painting and answering; a program still
// running at the time limit is killed.
class QProcessTideProgram final : public TideProgram {
 public:
  Outcome run(const QString& program, const QStringList& arguments, int timeoutMs) override;
};

inline constexpr int kTideTimeLimitMs = 10000;

// One fetch: runs the command, copies the output file to its backup and
// reads it into the display. The output file and the backup live in
// dataFolder (created when missing). The display's description must read
// "Getting information..." beforehand; it still does afterwards when the run
// failed, timed out or left nothing readable.
class TideFetcher {
 public:
  TideFetcher(TideProgram& program, QString dataFolder, int timeoutMs = kTideTimeLimitMs)
      : program_(program), dataFolder_(std::move(dataFolder)), timeoutMs_(timeoutMs) {}

  void fetch(const TideCommand& command, TideDisplay& display);

  QString outputPath() const;
  QString backupPath() const;

 private:
  TideProgram& program_;
  QString dataFolder_;
  int timeoutMs_;
};

}  // namespace quillmoor::tides
