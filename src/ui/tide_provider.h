// The tide area of the Solunar Effect window, apart from its labels: the
// request cache, the fetch through the tide program, the eight rows and the
// status line, the Next arrow and the error box. The window shows what
// display() holds after every call.
#pragma once

#include <QString>
#include <functional>

#include "tides/qt/tide_process.h"
#include "tides/tide_reading.h"
#include "tides/tide_request.h"

class QWidget;

namespace quillmoor::ui {

class MessageBoxes;

class TideProvider {
 public:
  // quotedProgramPath: TideProgramPath as found at start-up (empty when the
  // tide program is missing); dataFolder: where the output file and its
  // backup go; show: called with the display whenever an activation changes
  // it, first before the wait, so that "Getting information..." is on screen
  // while the program runs.
  TideProvider(tides::TideProgram& program, QString quotedProgramPath, QString dataFolder,
           std::function<void(const tides::TideDisplay&)> show,
           int timeoutMs = tides::kTideTimeLimitMs);

  // The activation's tide step: the cache test and, when needed, the fetch.
  void activate(const tides::TideRequest& request);

  // The Next arrow flips between rows 1..4 and rows 5..8; the window shows
  // the rows' visibility from display().
  void nextClicked();

  // A click on the status line: an error line is shown whole in a plain box.
  void descriptionClicked(QWidget* parent, MessageBoxes& messages) const;

  const tides::TideDisplay& display() const { return display_; }
  const tides::TideCache& cache() const { return cache_; }
  // The command line of the last run, as one text.
  const QString& lastCommand() const { return lastCommand_; }
  const tides::TideFetcher& fetcher() const { return fetcher_; }

 private:
  QString programPath_;
  tides::TideFetcher fetcher_;
  std::function<void(const tides::TideDisplay&)> show_;
  tides::TideCache cache_;
  tides::TideDisplay display_;
  QString lastCommand_;
};

}  // namespace quillmoor::ui
