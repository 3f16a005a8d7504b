// quillmoor-cli: the calendar's predictions as text, JSON, CSV or iCalendar,
// computed by the same core code as the windows.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "output/report_fill.h"
#include "settings/settings_store.h"
#include "tides/tide_reading.h"
#include "tides/tide_request.h"

namespace quillmoor::cli {

// The tide program as the command line reaches it (QProcess in main.cpp, a
// script in tests).
class TideSource {
 public:
  virtual ~TideSource() = default;
  // TideProgramPath: the program's path in double quotes, empty when missing.
  virtual std::string programPath() const = 0;
  virtual std::string outputPath() const = 0;
  // Runs the command and reads its output into the display.
  virtual void fetch(const tides::TideCommand& command, tides::TideDisplay& display) = 0;
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitUsage = 2;

struct TimeOfDay {
  int hour = 0;
  int minute = 0;
  int second = 0;
};

struct CliEnvironment {
  // The user's settings, read only.
  const settings::SettingsStore& store;
  std::ostream& out;
  std::ostream& err;
  // Long ranges report progress on err when it is a terminal.
  bool errIsTerminal = false;
  // The local clock, for positions when no --time is given.
  TimeOfDay now;
  // The run's instant in UTC as iCalendar writes it, 20261213T013000Z.
  std::string utcStamp;
  // Reads the report templates and writes the pages and their picture
  // (the report command); none where reports cannot be made.
  output::ReportFiles* reports = nullptr;
  // The tide program, for the tides command and the solunar report.
  TideSource* tides = nullptr;
};

// args excludes the program name. Returns the process exit status.
int RunCli(const std::vector<std::string>& args, const CliEnvironment& env);
// The same, with the place list "location.csv" that --place looks names up in.
int RunCli(const std::vector<std::string>& args, const CliEnvironment& env, const std::string& locationList);

// Control characters as \n, \r, \t or \xHH, so an error line stays one line.
std::string EscapeControlCharacters(std::string_view text);

}  // namespace quillmoor::cli
