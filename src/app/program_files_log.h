#pragma once
// Start-up diagnostics in the logging category "quillmoor.files", off by
// default; QT_LOGGING_RULES="quillmoor.files.info=true" turns them on, to
// see where an installed program looks for its files.
#include <QString>

namespace quillmoor::app {

// One line naming the program folder and, for every read-only file, whether
// it is there.
void LogProgramFiles(const QString& programFolder);

// One line once the main window is on screen.
void LogStarted();

}  // namespace quillmoor::app
