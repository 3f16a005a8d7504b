// quillmoor-cli entry point: the user's settings store, the clock and the
// terminal test; everything else is in the core.
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "settings/qt/qsettings_store.h"
#include "ui/solunar_reports.h"

int main(int argc, char* argv[]) {
  QCoreApplication::setOrganizationName(QStringLiteral("Quillmoor"));
  QCoreApplication::setApplicationName(QStringLiteral("Quillmoor"));
  const std::vector<std::string> args(argv + 1, argv + argc);

  const std::time_t now = std::time(nullptr);
  std::tm local{};
  std::tm utc{};
  localtime_r(&now, &local);
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);

  const quillmoor::settings::QSettingsStore store;
  // The report templates lie beside the program, as for the windows (no
  // application object here to ask for its folder).
  quillmoor::ui::DiskReportFiles reports(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
  const quillmoor::cli::CliEnvironment env{store,
                                           std::cout,
                                           std::cerr,
                                           isatty(STDERR_FILENO) != 0,
                                           {local.tm_hour, local.tm_min, local.tm_sec},
                                           stamp,
                                           &reports};
  // The place list sits beside the program.
  std::error_code found;
  const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe", found);
  const std::string locationList = (self.parent_path() / "location.csv").string();
  const int status = quillmoor::cli::RunCli(args, env, locationList);
  errno = 0;
  std::cout.flush();
  if (!std::cout.good()) {
    // A full disk or a closed pipe must not pass for success.
    const int error = errno;
    std::cerr << "quillmoor-cli: cannot write the output"
              << (error != 0 ? std::string(": ") + std::strerror(error) : std::string()) << '\n';
    return 1;
  }
  return status;
}
