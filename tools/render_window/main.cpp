// quillmoor-render YEAR MONTH OUTPUT.png [--wide] [--north] [--timing] [--drawn-at]
//
// Shows the main window offscreen with a settings store in memory and a
// clock fixed on the 15th of the chosen month at noon, waits for the month
// to be drawn and saves the window as a PNG. --wide widens the window to
// show the legend and buttons; --north and --timing set the hemisphere and
// the phase-timing marks. --drawn-at prints the wall-clock time, in
// nanoseconds since the epoch, at which the first month had been painted
// (for bench/startup_time.sh). --info DAY INFO.png also clicks that day of
// the month and saves the Solunar Information window. --effect DAY
// EFFECT.png clicks that day and the effect button and saves the Solunar
// Effect window. --zone ZONE.png and --location LOCATION.png save the Time
// Zone and Location windows; with --place NAME the Location window shows
// that entry of its list chosen. --phases FILE.png, --categories FILE.png
// and --report FILE.png open those editors from the Setup menu and save them.
// --guide GUIDE.png opens Help > Setup and saves the setup guide.
#include <QApplication>
#include <QComboBox>
#include <clocale>
#include <QElapsedTimer>
#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <vector>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "ui/categories.h"
#include "ui/location.h"
#include "ui/lunar_info.h"
#include "ui/phases.h"
#include "ui/platform.h"
#include "ui/report.h"
#include "ui/sun_moon_info.h"
#include "ui/tips.h"
#include "ui/vantor.h"
#include "ui/zone.h"

namespace {

using namespace quillmoor;

// Nothing asks or opens anything while rendering.
class QuietMessages final : public ui::MessageBoxes {
 public:
  QMessageBox::StandardButton show(QWidget*, QMessageBox::Icon, const QString&, const QString&,
                                   QMessageBox::StandardButtons) override {
    return QMessageBox::No;
  }
};
class NoColors final : public ui::ColorDialog {
 public:
  std::optional<QColor> pick(QWidget*, const QColor&) override { return std::nullopt; }
};
class NoFiles final : public ui::FileDialogs {
 public:
  QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
    return {};
  }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
    return {};
  }
};
class NoPrint final : public ui::PrintDialog {
 public:
  Choice exec(QWidget*, QPrinter&) override { return Choice::Cancel; }
};
class FixedClock final : public ui::Clock {
 public:
  explicit FixedClock(QDateTime at) : at_(std::move(at)) {}
  QDateTime now() const override { return at_; }

 private:
  QDateTime at_;
};
class NoPrograms final : public ui::OutsidePrograms {
 public:
  bool exists(const QString&) const override { return false; }
  bool start(const QString&, const QStringList&) override { return false; }
  bool activate(const QString&) override { return false; }
};
class NoBrowser final : public ui::Browser {
 public:
  void open(const QUrl&) override {}
};
class FixedZone final : public ui::SystemZone {
 public:
  int standardOffsetSeconds() const override { return 36000; }
  QString standardName() const override { return QStringLiteral("AEST"); }
};

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Qt takes the user's locale for the C library too; numbers in settings,
  // files and the shown degree texts always use "." as the decimal point.
  std::setlocale(LC_NUMERIC, "C");
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 4) {
    std::fprintf(stderr,
                 "usage: quillmoor-render YEAR MONTH OUTPUT.png [--wide] [--north] [--timing] "
                 "[--drawn-at] [--info DAY INFO.png] [--effect DAY EFFECT.png] [--zone ZONE.png] "
                 "[--location LOCATION.png [--place NAME]] "
                 "[--phases FILE.png] [--categories FILE.png] [--report FILE.png] "
                 "[--guide GUIDE.png]\n");
    return 2;
  }
  bool okYear = false;
  bool okMonth = false;
  const int year = args[1].toInt(&okYear);
  const int month = args[2].toInt(&okMonth);
  if (!okYear || !okMonth || month < 1 || month > 12 || year < 2001 || year > 2100) {
    std::fprintf(stderr, "quillmoor-render: YEAR must be 2001..2100 and MONTH 1..12\n");
    return 2;
  }
  const QString output = args[3];
  int infoDay = 0;
  QString infoOutput;
  if (const qsizetype at = args.indexOf(QStringLiteral("--info")); at >= 0) {
    bool okDay = false;
    infoDay = at + 2 < args.size() ? args[at + 1].toInt(&okDay) : 0;
    if (!okDay || infoDay < 1 || infoDay > 31) {
      std::fprintf(stderr, "quillmoor-render: --info takes a DAY 1..31 and an output file\n");
      return 2;
    }
    infoOutput = args[at + 2];
  }
  int effectDay = 0;
  QString effectOutput;
  if (const qsizetype at = args.indexOf(QStringLiteral("--effect")); at >= 0) {
    bool okDay = false;
    effectDay = at + 2 < args.size() ? args[at + 1].toInt(&okDay) : 0;
    if (!okDay || effectDay < 1 || effectDay > 31) {
      std::fprintf(stderr, "quillmoor-render: --effect takes a DAY 1..31 and an output file\n");
      return 2;
    }
    effectOutput = args[at + 2];
  }
  // The editors to draw, each with its output file.
  struct EditorPicture {
    QString option;
    QString output;
  };
  std::vector<EditorPicture> editors;
  for (const char* option : {"--phases", "--categories", "--report"}) {
    const qsizetype at = args.indexOf(QLatin1String(option));
    if (at < 0) {
      continue;
    }
    if (at + 1 >= args.size() || args[at + 1].startsWith(QStringLiteral("--"))) {
      std::fprintf(stderr, "quillmoor-render: %s takes an output file\n", option);
      return 2;
    }
    editors.push_back({QLatin1String(option), args[at + 1]});
  }

  QString guideOutput;
  if (const qsizetype at = args.indexOf(QStringLiteral("--guide")); at >= 0) {
    if (at + 1 >= args.size()) {
      std::fprintf(stderr, "quillmoor-render: --guide takes an output file\n");
      return 2;
    }
    guideOutput = args[at + 1];
  }

  settings::MemoryStore store;
  store.save(settings::keys::kRemindWeather, "N");
  store.save(settings::keys::kRemindTides, "N");
  store.save(settings::keys::kTips, "N");
  if (args.contains(QStringLiteral("--north"))) {
    store.save(settings::keys::kHemisphere, "N");
  }
  if (args.contains(QStringLiteral("--timing"))) {
    store.save(settings::keys::kPhaseTiming, "Y");
  }

  QuietMessages messages;
  NoColors colors;
  NoFiles files;
  NoPrint print;
  FixedClock clock(QDateTime(QDate(year, month, 15), QTime(12, 0)));
  NoPrograms programs;
  NoBrowser browser;
  FixedZone zone;
  const ui::Platform platform{messages, colors,  files, print,
                              clock,    programs, browser, zone,
                              QCoreApplication::applicationDirPath()};

  ui::Vantor vantor(store, platform);
  auto* info = new ui::SunMoonInfo(vantor, store, platform);
  auto* zoneWindow = new ui::Zone(vantor, store, platform);
  auto* location = new ui::Location(vantor, store, platform);
  bool drawn = false;
  QObject::connect(&vantor, &ui::Vantor::monthRecomputed, &vantor, [&] { drawn = true; });
  vantor.show();
  QElapsedTimer waited;
  waited.start();
  while (!drawn && waited.elapsed() < 5000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  if (!drawn) {
    std::fprintf(stderr, "quillmoor-render: the month was not drawn\n");
    return 1;
  }
  if (args.contains(QStringLiteral("--wide"))) {
    vantor.resize(vantor.maximumWidth(), vantor.height());
  }
  QCoreApplication::processEvents();
  const QPixmap picture = vantor.grab();
  if (args.contains(QStringLiteral("--drawn-at"))) {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    std::printf("%lld\n", static_cast<long long>(
                              std::chrono::duration_cast<std::chrono::nanoseconds>(since).count()));
  }
  if (!picture.save(output, "PNG")) {
    std::fprintf(stderr, "quillmoor-render: cannot write %s\n", qPrintable(output));
    return 1;
  }
  if (infoDay > 0) {
    if (infoDay > vantor.model().daysInMonth) {
      std::fprintf(stderr, "quillmoor-render: the month has no day %d\n", infoDay);
      return 2;
    }
    vantor.DayofMonth_Click(vantor.model().firstCell + infoDay - 1);
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!info->grab().save(infoOutput, "PNG")) {
      std::fprintf(stderr, "quillmoor-render: cannot write %s\n", qPrintable(infoOutput));
      return 1;
    }
  }
  if (effectDay > 0) {
    if (effectDay > vantor.model().daysInMonth) {
      std::fprintf(stderr, "quillmoor-render: the month has no day %d\n", effectDay);
      return 2;
    }
    vantor.DayofMonth_Click(vantor.model().firstCell + effectDay - 1);
    info->EffectButton_Click();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (info->lunarInfo() == nullptr || !info->lunarInfo()->grab().save(effectOutput, "PNG")) {
      std::fprintf(stderr, "quillmoor-render: cannot write %s\n", qPrintable(effectOutput));
      return 1;
    }
  }
  // The editors, each saved on its own.
  const auto editorOutput = [&args](const char* option) {
    const qsizetype at = args.indexOf(QString::fromLatin1(option));
    return at >= 0 && at + 1 < args.size() ? args[at + 1] : QString();
  };
  const QString zoneOutput = editorOutput("--zone");
  if (!zoneOutput.isEmpty()) {
    zoneWindow->open();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!zoneWindow->grab().save(zoneOutput, "PNG")) {
      std::fprintf(stderr, "quillmoor-render: cannot write %s\n", qPrintable(zoneOutput));
      return 1;
    }
    zoneWindow->close();
  }
  const QString locationOutput = editorOutput("--location");
  if (!locationOutput.isEmpty()) {
    location->open();
    const QString place = editorOutput("--place");
    if (!place.isEmpty()) {
      const int index = location->findChild<QComboBox*>(QStringLiteral("SelectLocation"))
                            ->findText(place, Qt::MatchFixedString);
      if (index < 0) {
        std::fprintf(stderr, "quillmoor-render: no place %s in the list\n", qPrintable(place));
        return 2;
      }
      location->SelectLocation_Click(index);
    }
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!location->grab().save(locationOutput, "PNG")) {
      std::fprintf(stderr, "quillmoor-render: cannot write %s\n", qPrintable(locationOutput));
      return 1;
    }
  }
  for (const EditorPicture& editor : editors) {
    QWidget* window = nullptr;
    if (editor.option == QStringLiteral("--phases")) {
      vantor.openPhaseSettings();
      window = vantor.findChild<ui::Phases*>();
    } else if (editor.option == QStringLiteral("--categories")) {
      vantor.openPhaseCategories();
      window = vantor.findChild<ui::Categories*>();
    } else {
      vantor.openReportHeadings();
      window = vantor.findChild<ui::Report*>();
    }
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (window == nullptr || !window->grab().save(editor.output, "PNG")) {
      std::fprintf(stderr, "quillmoor-render: cannot write %s\n", qPrintable(editor.output));
      return 1;
    }
    window->hide();
  }
  if (!guideOutput.isEmpty()) {
    vantor.showSetupGuide();
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QWidget* guide = vantor.ownedWindow(ui::OwnedWindow::SetupGuide);
    if (guide == nullptr || !guide->grab().save(guideOutput, "PNG")) {
      std::fprintf(stderr, "quillmoor-render: cannot write %s\n", qPrintable(guideOutput));
      return 1;
    }
  }
  return 0;
}
