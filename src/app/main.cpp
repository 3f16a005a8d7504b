// Start-up and shutdown: the settings store, the desktop services and the
// main window, which owns every other window and runs the timers.
#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <clocale>
#include <QTimer>

#include "settings/qt/qsettings_store.h"
#include "ui/qt_platform.h"
#include "ui/sun_moon_info.h"
#include "ui/vantor.h"
#include "ui/location.h"
#include "ui/zone.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // Qt takes the user's locale for the C library too; numbers in settings,
  // files and the shown degree texts always use "." as the decimal point.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setOrganizationName(QStringLiteral("Quillmoor"));
  QApplication::setApplicationName(QStringLiteral("Quillmoor"));
  // Shutdown goes through the main window's Exit, never through the
  // closing of some other last window.
  QApplication::setQuitOnLastWindowClosed(false);

  quillmoor::settings::QSettingsStore store;
  // Before anything writes the store: a damaged file is kept aside, since the
  // first save rewrites it without the lines Qt could not read.
  const QString damagedCopy =
      store.keepDamagedCopy(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
  quillmoor::ui::QtPlatform platform(QCoreApplication::applicationDirPath());
  quillmoor::ui::Vantor vantor(store, platform.platform());
  // A child of the main window, which owns it and closes it at shutdown.
  new quillmoor::ui::SunMoonInfo(vantor, store, platform.platform());
  new quillmoor::ui::Zone(vantor, store, platform.platform());
  new quillmoor::ui::Location(vantor, store, platform.platform());
  QObject::connect(&vantor, &quillmoor::ui::Vantor::programEnded, &app,
                   [](int code) { QCoreApplication::exit(code); }, Qt::QueuedConnection);
  vantor.show();
  if (!damagedCopy.isEmpty()) {
    QMessageBox::warning(&vantor, QStringLiteral("Quillmoor"),
                         QStringLiteral("Your settings file could not be read completely, so settings "
                                        "that could not be read are back at their defaults.\n\n"
                                        "The file as it was is kept at:\n%1")
                             .arg(damagedCopy));
  }
  return QApplication::exec();
}
