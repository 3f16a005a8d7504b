// The real tide program, run by the Solunar Effect window as a user opens
// it: a day clicked in the month, then the effect button. The program
// folder is the test's own: the staged tide program and a location list.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "ui/fakes.h"
#include "ui/lunar_info.h"
#include "ui/sun_moon_info.h"
#include "ui/vantor.h"

namespace quillmoor::ui {
namespace {

namespace keys = settings::keys;

// Builds the windows in a temporary program folder that holds a link to the staged tide program
// and a copy of the location list, with a fixed clock, then waits for the first month computation.
class Harness {
 public:
  // prepare runs after the default keys are saved and before Vantor reads the store, so a test can
  // set its location and zone or overwrite those defaults.
  explicit Harness(const std::function<void(settings::MemoryStore&)>& prepare = {}) {
    QVERIFY(folder.isValid());
    QVERIFY(QFile::link(QStringLiteral(QUILLMOOR_WXTIDE32_STAGE), folder.filePath(QStringLiteral("wxtide32"))));
    QVERIFY(QFile::copy(QStringLiteral(QUILLMOOR_LOCATION_LIST), folder.filePath(QStringLiteral("location.csv"))));
    desktop.programFolder = folder.path();
    // The fake desktop lists the tide program path built from the folder as an existing program.
    desktop.programs.existing.insert(tideProgramPath(folder.path()));
    desktop.clock.at = QDateTime(QDate(2026, 12, 15), QTime(12, 0));
    store.save(keys::kRemindWeather, "N");
    store.save(keys::kRemindTides, "N");
    store.save(keys::kTips, "N");
    if (prepare) {
      prepare(store);
    }
    vantor = std::make_unique<Vantor>(store, desktop.platform());
    info = new SunMoonInfo(*vantor, store, desktop.platform());
    // The spy is attached before show so the first monthRecomputed signal cannot be missed; the
    // constructor returns only once it has arrived, within QTRY_VERIFY's default timeout.
    QSignalSpy recomputed(vantor.get(), &Vantor::monthRecomputed);
    vantor->show();
    QTRY_VERIFY(!recomputed.isEmpty());
  }

  // Clicks the day in the month, then the effect button.
  LunarInfo* openEffect(int day) {
    // The loop has no break, so the last cell with that day number wins; when none matches, cell
    // stays 0 and the lookup asks for DayofMonth_0.
    int cell = 0;
    for (int c = 1; c <= predict::kCalendarCells; ++c) {
      if (vantor->model().cell(c).day == day) {
        cell = c;
      }
    }
    auto* widget = vantor->findChild<QWidget*>(QStringLiteral("DayofMonth_%1").arg(cell));
    // Each step returns nullptr on failure, so a test stops at one QVERIFY instead of
    // dereferencing a missing widget.
    if (widget == nullptr) return nullptr;
    QTest::mouseClick(widget, Qt::LeftButton);
    if (!QTest::qWaitForWindowExposed(info)) return nullptr;
    auto* button = info->findChild<QAbstractButton*>(QStringLiteral("EffectButton"));
    if (button == nullptr) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    // The lunar window is kept for label, text and row, which read only from it, so they need this
    // call to have succeeded first.
    lunar = info->lunarInfo();
    return lunar != nullptr && QTest::qWaitForWindowExposed(lunar) ? lunar : nullptr;
  }

  QLabel* label(const QString& name) const { return lunar->findChild<QLabel*>(name); }
  // A missing label gives a <missing name> text instead of a null dereference, so a comparison
  // fails and names the label.
  QString text(const QString& name) const {
    const QLabel* l = label(name);
    return l == nullptr ? QStringLiteral("<missing %1>").arg(name) : l->text();
  }
  // The texts of row i (1..8): time, height or current, type.
  QStringList row(int i) const {
    return {text(QStringLiteral("TimeLabel%1").arg(i)), text(QStringLiteral("HeightLabel%1").arg(i)),
            text(QStringLiteral("TypeLabel%1").arg(i))};
  }

  QTemporaryDir folder;
  settings::MemoryStore store;
  testing::FakeDesktop desktop;
  std::unique_ptr<Vantor> vantor;
  SunMoonInfo* info = nullptr;
  LunarInfo* lunar = nullptr;
};

// A file in the per-user data folder; with test mode on from initTestCase, this resolves to Qt's
// test location.
QString dataFile(const char* name) {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
      .filePath(QString::fromLatin1(name));
}

}  // namespace

class TidesEndToEndTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Runs before every test slot, so dataFile and the windows both use test-mode paths.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

  void sydneyShowsFourTideRows() {
    // Both output files are removed first, so the checks below read only what this run wrote.
    QFile::remove(dataFile("WXTIDE32.INF"));
    QFile::remove(dataFile("WXTIDE32_TMP.INF"));
    Harness h;
    QVERIFY(h.openEffect(15) != nullptr);
    // The program's output arrives after the click, so the description is polled for up to 15
    // seconds.
    QTRY_COMPARE_WITH_TIMEOUT(h.text(QStringLiteral("WxtideDesc")), QStringLiteral("Sydney Fort Denison"), 15000);
    QCOMPARE(h.text(QStringLiteral("HeightORCurrent")), QStringLiteral("Height"));
    QCOMPARE(h.row(1), (QStringList{"05:33", "0.61m / 2.00ft", "L"}));
    QCOMPARE(h.row(2), (QStringList{"11:59", "1.51m / 4.95ft", "H"}));
    QCOMPARE(h.row(3), (QStringList{"18:51", "0.38m / 1.25ft", "L"}));
    // The fourth event falls after midnight and still takes a row.
    QCOMPARE(h.row(4), (QStringList{"00:59", "1.17m / 3.84ft", "H"}));
    for (int i = 1; i <= 8; ++i) {
      QCOMPARE(h.label(QStringLiteral("TimeLabel%1").arg(i))->isVisible(), i <= 4);
    }
    QCOMPARE(h.row(5), (QStringList{" ", " ", " "}));
    QVERIFY(!h.lunar->findChild<QWidget*>(QStringLiteral("CurrentNext"))->isVisible());
    // High water in white, low water in the pale blue.
    QCOMPARE(h.label(QStringLiteral("TypeLabel2"))->palette().color(QPalette::WindowText), QColor(Qt::white));
    QCOMPARE(h.label(QStringLiteral("TypeLabel1"))->palette().color(QPalette::WindowText),
             QColor(0xC0, 0xC0, 0xFF));
    // The output file and its backup in the per-user data folder.
    QFile out(dataFile("WXTIDE32.INF"));
    QVERIFY(out.open(QIODevice::ReadOnly));
    const QByteArray written = out.readAll();
    QVERIFY(written.startsWith("Sydney Fort Denison, New South Wales, Australia, "));
    QFile backup(dataFile("WXTIDE32_TMP.INF"));
    QVERIFY(backup.open(QIODevice::ReadOnly));
    // The backup must hold exactly the bytes of the output file.
    QCOMPARE(backup.readAll(), written);
  }

  void aCurrentStationPagesWithTheNextArrow() {
    // Sets a current station and a zone of -5:00 before the windows read the store.
    Harness h([](settings::MemoryStore& store) {
      store.save(keys::kLocationDesc, "The Race Current, Connecticut, United States");
      store.save(keys::kTimeZoneSgn, "-");
      store.save(keys::kTimeZoneHrs, "5");
      store.save(keys::kTimeZoneMin, "0");
    });
    QVERIFY(h.openEffect(15) != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(h.text(QStringLiteral("WxtideDesc")), QStringLiteral("The Race Current"), 15000);
    QCOMPARE(h.text(QStringLiteral("HeightORCurrent")), QStringLiteral("Current"));
    QCOMPARE(h.row(2), (QStringList{"06:24", "-3.73 knots", "E"}));
    auto* next = h.lunar->findChild<QAbstractButton*>(QStringLiteral("CurrentNext"));
    QVERIFY(next->isVisible());
    QVERIFY(!h.label(QStringLiteral("TimeLabel5"))->isVisible());
    // Clicking Next shows rows 5 to 8 and hides rows 1 to 4.
    QTest::mouseClick(next, Qt::LeftButton);
    QVERIFY(h.label(QStringLiteral("TimeLabel5"))->isVisible());
    QVERIFY(!h.label(QStringLiteral("TimeLabel1"))->isVisible());
    QCOMPARE(h.row(8), (QStringList{"00:57", "3 knots", "F"}));
    // Over the rows: the tide hint.
    QTest::mouseMove(h.label(QStringLiteral("HeightLabel5")));
    // The hint follows the mouse move event, so the status text is polled.
    QTRY_COMPARE(h.lunar->statusText(), QStringLiteral("Tidal Information"));
    QVERIFY(h.text(QStringLiteral("LunarInfoDesc")).startsWith(QStringLiteral("Tidal Information around the world")));
  }

  void anUnknownPlaceShowsTheErrorLineAndItsBox() {
    Harness h([](settings::MemoryStore& store) { store.save(keys::kLocationDesc, "Atlantis"); });
    QVERIFY(h.openEffect(15) != nullptr);
    const QString line = QStringLiteral(
        "ERROR: Location \"Atlantis\" is not a tide station or a place of the location list");
    QTRY_COMPARE_WITH_TIMEOUT(h.text(QStringLiteral("WxtideDesc")), line, 15000);
    QCOMPARE(h.row(1), (QStringList{" ", " ", " "}));
    // Clicking the error description opens exactly one message box, recorded by the fake desktop,
    // with the same line and no icon.
    QTest::mouseClick(h.label(QStringLiteral("WxtideDesc")), Qt::LeftButton);
    QCOMPARE(h.desktop.messages.shown.size(), 1);
    QCOMPARE(h.desktop.messages.shown[0].text, line);
    QCOMPARE(h.desktop.messages.shown[0].icon, QMessageBox::NoIcon);
  }
};

}  // namespace quillmoor::ui

// QTEST_MAIN creates the application and runs the private slots in declaration order; the moc
// include below supplies the Q_OBJECT code for this class, which is defined in a source file.
QTEST_MAIN(quillmoor::ui::TidesEndToEndTest)
#include "tides_e2e_test.moc"
