// quillmoor-cli entry point: the user's settings store, the clock and the
// terminal test; everything else is in the core.
#include <unistd.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "cli/cli.h"
#include "output/qt/report_files.h"
#include "paths/program_folder.h"
#include "settings/qt/qsettings_store.h"
#include "tides/qt/tide_process.h"

namespace {

// The tide program of the program folder, as the desktop program finds it;
// its output file goes to the same per-user data folder.
class BesideTideSource final : public quillmoor::cli::TideSource {
 public:
  explicit BesideTideSource(QString programFolder)
      : programFolder_(std::move(programFolder)),
        fetcher_(program_, QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)) {}
  std::string programPath() const override {
    const QString path = programFolder_ + QStringLiteral("/wxtide32/wxtide32");
    return QFileInfo(path).isExecutable() ? "\"" + path.toStdString() + "\"" : std::string();
  }
  std::string outputPath() const override { return fetcher_.outputPath().toStdString(); }
  void fetch(const quillmoor::tides::TideCommand& command, quillmoor::tides::TideDisplay& display) override {
    fetcher_.fetch(command, display);
  }

 private:
  QString programFolder_;
  quillmoor::tides::QProcessTideProgram program_;
  quillmoor::tides::TideFetcher fetcher_;
};

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication::setOrganizationName(QStringLiteral("Quillmoor"));
  QCoreApplication::setApplicationName(QStringLiteral("Quillmoor"));
  // The tide program is waited for in an event loop.
  QCoreApplication app(argc, argv);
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
  // The program folder: beside the program in the build tree, installed in
  // share/quillmoor.
  const std::filesystem::path programFolder = quillmoor::paths::RunningProgramFolder();
  const std::string locationList = (programFolder / "location.csv").string();
  quillmoor::output::DiskReportFiles reports(QFile::decodeName(programFolder.c_str()));
  BesideTideSource tides(QFile::decodeName(programFolder.c_str()));
  const quillmoor::cli::CliEnvironment env{store,
                                           std::cout,
                                           std::cerr,
                                           isatty(STDERR_FILENO) != 0,
                                           {local.tm_hour, local.tm_min, local.tm_sec},
                                           stamp,
                                           &reports,
                                           &tides};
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
