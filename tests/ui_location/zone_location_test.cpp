// The Time Zone and Location windows, driven through a real main window
// with a store, clock, system zone and program folder of the test's own.
#include <QAbstractItemView>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "ui/calendar_widgets.h"
#include "ui/fakes.h"
#include "ui/location.h"
#include "ui/sun_moon_info.h"
#include "ui/vantor.h"
#include "ui/zone.h"

namespace quillmoor::ui {
namespace {

namespace keys = settings::keys;

QString qs(const std::string& text) { return QString::fromStdString(text); }

// A SystemZone whose standard offset and name are plain public fields, so a test can set them
// before start() builds the windows that read them. Offsets are in seconds: the default 36000 is
// ten hours, and a negative value such as -18000 is west of GMT, shown as minus 05:00.
class SettableZone final : public SystemZone {
 public:
  int standardOffsetSeconds() const override { return offset; }
  QString standardName() const override { return name; }
  int offset = 36000;
  QString name = QStringLiteral("AEST");
};

// One run of the program with every window these editors talk to.
class Harness {
 public:
  // Copies the fixture files into a fresh temporary folder that serves as the program folder.
  // withList false leaves location.csv out, for the missing-list case. tideProgram true makes the
  // fake desktop report the tide program as present. The clock is fixed at noon on 21 June 2024,
  // so the month on show is June and openInfo can find day 21.
  explicit Harness(bool tideProgram = false, bool withList = true) {
    // The copy result is not checked; a missing fixture shows up later as a failed comparison.
    QFile::copy(QStringLiteral(QUILLMOOR_FIXTURE_DIR "/WXTIDE32.DAT"), folder.filePath("WXTIDE32.DAT"));
    if (withList) {
      QFile::copy(QStringLiteral(QUILLMOOR_FIXTURE_DIR "/location.csv"), folder.filePath("location.csv"));
    }
    if (tideProgram) {
      // Only the path tideProgramPath gives for this folder is marked as existing, so the Location
      // window's station check box is offered only in Harness(true).
      desktop.programs.existing.insert(tideProgramPath(folder.path()));
    }
    desktop.clock.at = QDateTime(QDate(2024, 6, 21), QTime(12, 0));
  }

  // Must run after the test has put values in the store and set the zone, because each window
  // built here reads them as it is made. The editors take the main window, store and platform by
  // reference, so the platform and main window are built first. start() then waits for the first
  // monthRecomputed, so every test begins from a computed month, and it notes the store size as
  // the base for written().
  void start() {
    // No install questions: the messages a test sees are the editors'.
    store.save(keys::kRemindWeather, "N");
    store.save(keys::kRemindTides, "N");
    // The fake desktop services, the settable zone and the temporary folder become the program's
    // platform. The brace list must follow Platform's member order.
    platform = std::make_unique<Platform>(Platform{desktop.messages, desktop.colors, desktop.files,
                                                   desktop.print, desktop.clock, desktop.programs,
                                                   desktop.browser, zone, folder.path()});
    vantor = std::make_unique<Vantor>(store, *platform);
    info = new SunMoonInfo(*vantor, store, *platform);
    zoneWindow = new Zone(*vantor, store, *platform);
    location = new Location(*vantor, store, *platform);
    // The spy is made before show() so the recompute that showing starts cannot be missed.
    // QTRY_VERIFY keeps the event loop running until the signal arrives or the timeout ends.
    QSignalSpy recomputed(vantor.get(), &Vantor::monthRecomputed);
    vantor->show();
    QTRY_VERIFY(!recomputed.isEmpty());
    // written() is a difference in store.size(). It reports 0 while no new key has been added
    // since here.
    startKeys = store.size();
  }

  // Keys written since start-up.
  std::size_t written() const { return store.size() - startKeys; }

  // Looks up a control by object name anywhere under the window. qFatal ends the whole run on a
  // bad name, so a misspelt control fails at once rather than through a null pointer.
  template <typename T>
  T* in(QWidget* window, const char* name) const {
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
      qFatal("no control %s", name);
    }
    return child;
  }
  QString zoneText(const char* name) const { return in<QLabel>(zoneWindow, name)->text(); }
  // Status panels are named Panel_1, Panel_2 and so on. The tests read panel 2 for the place
  // abbreviation, 4 for the hemisphere and 5 for the zone code.
  QString panel(int n) const { return in<StatusPanel>(vantor.get(), QStringLiteral("Panel_%1").arg(n).toLatin1())->text(); }
  QString stored(const settings::Key& key) const { return qs(store.read(key)); }

  // The window manager's close button.
  static void closeFromTitleBar(QWidget* window) {
    // The event goes to the QWindow, not to the widget's close(), so it takes the same path as the
    // window manager's button. windowHandle() is only set once the window has been shown.
    QCloseEvent fromWindowManager;
    QCoreApplication::sendEvent(window->windowHandle(), &fromWindowManager);
  }

  void trigger(const char* action) { in<QAction>(vantor.get(), action)->trigger(); }
  void click(QWidget* window, const char* button) { QTest::mouseClick(in<QPushButton>(window, button), Qt::LeftButton); }
  // One step of a spinner: +1 is its upper arrow, which a vertical scroll
  // bar reports as its "sub" step.
  void step(const char* bar, int delta) {
    // Any delta that is not positive counts as one step down.
    in<QScrollBar>(zoneWindow, bar)->triggerAction(delta > 0 ? QAbstractSlider::SliderSingleStepSub
                                                             : QAbstractSlider::SliderSingleStepAdd);
  }
  void setBox(const char* name, const QString& text) { in<QLineEdit>(location, name)->setText(text); }
  QString box(const char* name) const { return in<QLineEdit>(location, name)->text(); }
  QString label(const char* name) const { return in<QLabel>(location, name)->text(); }
  QString infoText(const char* name) const { return in<QLabel>(info, name)->text(); }

  // Needs an exact item text. On a miss, QVERIFY2 fails the test and returns from this helper
  // only. The slot is called with the index directly rather than through the popup.
  void choose(const QString& name) {
    auto* list = in<QComboBox>(location, "SelectLocation");
    const int index = list->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    location->SelectLocation_Click(index);
  }

  // The Solunar Information window showing 21 June, as after a day click.
  void openInfo() {
    // Clicks each cell showing day 21 in the clock's month, as a user's day click would, and then
    // waits until the information window is on screen.
    for (int c = 1; c <= predict::kCalendarCells; ++c) {
      if (vantor->model().cell(c).day == 21) {
        QTest::mouseClick(in<QWidget>(vantor.get(), QStringLiteral("DayofMonth_%1").arg(c).toLatin1()),
                          Qt::LeftButton);
      }
    }
    QVERIFY(QTest::qWaitForWindowExposed(info));
  }

  QTemporaryDir folder;
  settings::MemoryStore store;
  testing::FakeDesktop desktop;
  SettableZone zone;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Vantor> vantor;
  SunMoonInfo* info = nullptr;
  Zone* zoneWindow = nullptr;
  Location* location = nullptr;
  std::size_t startKeys = 0;
};

// Joins the phase times of the month with a space after each. Two calls give strings that can be
// compared before and after a zone change.
std::string phaseTimes(const Vantor& v) {
  std::string all;
  for (const auto& slot : v.model().phases.slots) all.append(slot.time).append(" ");
  return all;
}

class ZoneLocationTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // With nothing stored, the editor opens at +10:00 with daylight saving off. Note the two
  // formats: the window label is "[GMT + 10:00] " with spaces and a trailing space, while the
  // status panel is "gmt+10:00".
  void zoneOnAnEmptyStore() {
    Harness h;
    h.start();
    h.trigger("TimeZoneCntl");
    QVERIFY(h.zoneWindow->isVisible());
    QCOMPARE(h.zoneWindow->windowTitle(), QStringLiteral("Time Zone"));
    QCOMPARE(h.zoneText("ZoneHrs"), QStringLiteral("10"));
    QCOMPARE(h.zoneText("ZoneMins"), QStringLiteral("00"));
    QVERIFY(h.in<QPushButton>(h.zoneWindow, "BiasPlus")->isChecked());
    QVERIFY(!h.in<QPushButton>(h.zoneWindow, "BiasMinus")->isChecked());
    QVERIFY(!h.in<QCheckBox>(h.zoneWindow, "DayLightSaving")->isChecked());
    QCOMPARE(h.zoneText("TimeZoneBiasDesc"), QStringLiteral("[GMT + 10:00] "));
    QCOMPARE(h.panel(5), QStringLiteral("gmt+10:00"));
  }

  // Trace from a stored 11:15. Hour up gives 12 and forces minutes to 00. At 12 a minute step
  // cannot leave 00. Hour up from 12 wraps to 00, shown as "[GMT] ", and hour down from 00 wraps
  // back to 12. Hour down gives 11, then minute down from 00 wraps to 59. Minute up from 59 wraps
  // to 00 without carrying into the hour, ending at 11:00. Apply is enabled because the value now
  // differs from the one the window opened with.
  void spinnersWrap() {
    Harness h;
    h.store.save(keys::kTimeZoneHrs, "11");
    h.store.save(keys::kTimeZoneMin, "15");
    h.start();
    h.zoneWindow->open();
    h.step("ZoneHrScroll", +1);
    QCOMPARE(h.zoneText("ZoneHrs"), QStringLiteral("12"));
    QCOMPARE(h.zoneText("ZoneMins"), QStringLiteral("00"));  // twelve hours carry no minutes
    h.step("ZoneMinScroll", +1);
    h.step("ZoneMinScroll", -1);
    QCOMPARE(h.zoneText("ZoneMins"), QStringLiteral("00"));
    h.step("ZoneHrScroll", +1);
    QCOMPARE(h.zoneText("ZoneHrs"), QStringLiteral("00"));
    QCOMPARE(h.zoneText("TimeZoneBiasDesc"), QStringLiteral("[GMT] "));
    h.step("ZoneHrScroll", -1);
    QCOMPARE(h.zoneText("ZoneHrs"), QStringLiteral("12"));
    h.step("ZoneHrScroll", -1);
    h.step("ZoneMinScroll", -1);
    QCOMPARE(h.zoneText("ZoneHrs"), QStringLiteral("11"));
    QCOMPARE(h.zoneText("ZoneMins"), QStringLiteral("59"));
    h.step("ZoneMinScroll", +1);
    QCOMPARE(h.zoneText("ZoneMins"), QStringLiteral("00"));
    QCOMPARE(h.zoneText("TimeZoneBiasDesc"), QStringLiteral("[GMT + 11:00] "));
    QVERIFY(h.in<QPushButton>(h.zoneWindow, "ApplyCommand")->isEnabled());
  }

  // 12:45 lies beyond what the spinners can reach, yet a stored 12:45 is shown unchanged, and OK
  // writes the 45 back.
  void aStoredTwelveFortyFiveIsShownAsItIs() {
    Harness h;
    h.store.save(keys::kTimeZoneHrs, "12");
    h.store.save(keys::kTimeZoneMin, "45");
    h.start();
    h.zoneWindow->open();
    QCOMPARE(h.zoneText("ZoneHrs"), QStringLiteral("12"));
    QCOMPARE(h.zoneText("ZoneMins"), QStringLiteral("45"));
    h.click(h.zoneWindow, "OKCommand");
    QCOMPARE(h.stored(keys::kTimeZoneMin), QStringLiteral("45"));
  }

  // Clicks the real arrows, 3 pixels in from each end of the vertical bar. The top arrow takes the
  // default 10 to 11, and two bottom clicks take it to 09.
  void theUpperArrowRaisesTheValue() {
    Harness h;
    h.start();
    h.zoneWindow->open();
    QVERIFY(QTest::qWaitForWindowExposed(h.zoneWindow));
    auto* hours = h.in<QScrollBar>(h.zoneWindow, "ZoneHrScroll");
    QTest::mouseClick(hours, Qt::LeftButton, {}, QPoint(hours->width() / 2, 3));
    QCOMPARE(h.zoneText("ZoneHrs"), QStringLiteral("11"));
    QTest::mouseClick(hours, Qt::LeftButton, {}, QPoint(hours->width() / 2, hours->height() - 3));
    QTest::mouseClick(hours, Qt::LeftButton, {}, QPoint(hours->width() / 2, hours->height() - 3));
    QCOMPARE(h.zoneText("ZoneHrs"), QStringLiteral("09"));
  }

  // Each row gives the system offset in seconds and what ZoneDefault should set. 34200 seconds is
  // 9.5 hours, so 09 and 30. -18000 is minus 5 hours. 46800 is 13 hours: the system label shows
  // "[GMT + 13:00] ", but the hour spinner wraps it to 00:00.
  void useTakesTheSystemZone_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<bool>("minus");
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("system");
    QTest::newRow("+9:30") << 34200 << false << "09" << "30" << "[GMT + 09:30] ";
    QTest::newRow("-5:00") << -18000 << true << "05" << "00" << "[GMT - 05:00] ";
    QTest::newRow("+13:00 wraps") << 46800 << false << "00" << "00" << "[GMT + 13:00] ";
  }
  void useTakesTheSystemZone() {
    QFETCH(int, offset);
    QFETCH(bool, minus);
    QFETCH(QString, hours);
    QFETCH(QString, minutes);
    QFETCH(QString, system);
    Harness h;
    h.zone.offset = offset;
    h.zone.name = QStringLiteral("Somewhere Standard Time");
    h.start();
    h.zoneWindow->open();
    // The read-only system labels show the platform zone before anything is chosen.
    QCOMPARE(h.zoneText("DisplayTimeZoneBias"), system);
    QCOMPARE(h.zoneText("DisplayTimeZoneBiasDesc"), QStringLiteral("Somewhere Standard Time"));
    // ZoneDefault copies the system offset into the spinners and always clears daylight saving.
    h.click(h.zoneWindow, "ZoneDefault");
    QCOMPARE(h.in<QPushButton>(h.zoneWindow, "BiasMinus")->isChecked(), minus);
    QCOMPARE(h.zoneText("ZoneHrs"), hours);
    QCOMPARE(h.zoneText("ZoneMins"), minutes);
    QVERIFY(!h.in<QCheckBox>(h.zoneWindow, "DayLightSaving")->isChecked());
  }

  // Apply recomputes the month and updates panel 5 at once, but writes nothing and disables
  // itself. Cancel then recomputes again and restores the exact phase times and panel text from
  // before Apply. Both steps stay off the store.
  void applyThenCancelRestoresTheMonth() {
    Harness h;
    h.start();
    const std::string before = phaseTimes(*h.vantor);
    h.zoneWindow->open();
    h.click(h.zoneWindow, "BiasMinus");
    for (int i = 0; i < 5; ++i) h.step("ZoneHrScroll", -1);  // 10 -> 05
    QCOMPARE(h.zoneText("TimeZoneBiasDesc"), QStringLiteral("[GMT - 05:00] "));
    QSignalSpy recomputed(h.vantor.get(), &Vantor::monthRecomputed);
    h.click(h.zoneWindow, "ApplyCommand");
    // The spy is made after the spinner steps, so only Apply's recompute is counted, followed by
    // Cancel's as the second.
    QTRY_COMPARE(recomputed.size(), 1);
    QVERIFY(phaseTimes(*h.vantor) != before);
    QCOMPARE(h.panel(5), QStringLiteral("gmt-05:00"));
    QCOMPARE(h.written(), 0u);  // Apply stores nothing
    QVERIFY(!h.in<QPushButton>(h.zoneWindow, "ApplyCommand")->isEnabled());
    h.click(h.zoneWindow, "CancelCommand");
    QTRY_COMPARE(recomputed.size(), 2);
    QVERIFY(!h.zoneWindow->isVisible());
    QCOMPARE(phaseTimes(*h.vantor), before);
    QCOMPARE(h.panel(5), QStringLiteral("gmt+10:00"));
    QCOMPARE(h.written(), 0u);
  }

  // Closing from the title bar undoes like Cancel for both editors. For the zone, the sign set by
  // Apply returns to "+". For the location, a chosen place and an edited latitude are dropped, and
  // the session keeps Sydney.
  void titleBarCloseIsCancel() {
    Harness h;
    h.start();
    h.zoneWindow->open();
    h.click(h.zoneWindow, "BiasMinus");
    h.click(h.zoneWindow, "ApplyCommand");
    QCOMPARE(h.vantor->session().zone.sign, std::string("-"));
    h.closeFromTitleBar(h.zoneWindow);
    QTRY_VERIFY(!h.zoneWindow->isVisible());
    QCOMPARE(h.vantor->session().zone.sign, std::string("+"));
    QCOMPARE(h.panel(5), QStringLiteral("gmt+10:00"));
    QCOMPARE(h.written(), 0u);

    h.location->open();
    h.choose(QStringLiteral("Kathmandu, Nepal"));
    h.setBox("LatitudeSetting", QStringLiteral("12"));
    h.closeFromTitleBar(h.location);
    QTRY_VERIFY(!h.location->isVisible());
    QCOMPARE(h.written(), 0u);
    QCOMPARE(h.vantor->session().location.name, std::string("Sydney, Australia"));
  }

  // OK stores the hours and minutes as plain numbers without leading zeros ("5" and "0"), the sign
  // and the daylight flag. The session offset becomes -5 h + 1 h = -4 h, and panel 5 gains a "d".
  // The stored position is 15 times the pixel coordinate: move(100, 40) gives left 1500 and top
  // 600. The information window is already showing the new sunrise when the month recompute is
  // only awaited afterwards.
  void okStoresTheZoneAndShowsItAtOnce() {
    Harness h;
    h.start();
    h.openInfo();
    const QString sunrise = h.infoText("SunRiseTxt");
    QCOMPARE(sunrise, QStringLiteral("07:00"));
    h.zoneWindow->open();  // as the setup guide opens it, beside the information
    h.click(h.zoneWindow, "BiasMinus");
    for (int i = 0; i < 5; ++i) h.step("ZoneHrScroll", -1);
    h.in<QCheckBox>(h.zoneWindow, "DayLightSaving")->click();
    QSignalSpy recomputed(h.vantor.get(), &Vantor::monthRecomputed);
    h.zoneWindow->move(100, 40);
    h.click(h.zoneWindow, "OKCommand");
    QVERIFY(!h.zoneWindow->isVisible());
    QCOMPARE(h.stored(keys::kTimeZoneHrs), QStringLiteral("5"));
    QCOMPARE(h.stored(keys::kTimeZoneMin), QStringLiteral("0"));
    QCOMPARE(h.stored(keys::kTimeZoneSgn), QStringLiteral("-"));
    QCOMPARE(h.stored(keys::kDayLightSaving), QStringLiteral("1"));
    QCOMPARE(h.stored(keys::kZonePosition.top), QStringLiteral("600"));
    QCOMPARE(h.stored(keys::kZonePosition.left), QStringLiteral("1500"));
    QCOMPARE(h.vantor->session().zone.offsetSeconds(), -4 * 3600);
    QCOMPARE(h.panel(5), QStringLiteral("gmtd-05:00"));
    // Sydney's 07:00 sunrise at UT+10 is 21:00 UT the day before: at UT-4
    // the 21 June sunrise falls at 17:00.
    QCOMPARE(h.infoText("SunRiseTxt"), QStringLiteral("17:00"));
    QTRY_COMPARE(recomputed.size(), 1);
  }

  // While either editor is open, a day click emits no information request. Once both are closed, a
  // single click emits exactly one.
  void dayClicksDoNothingWhileAnEditorIsOpen() {
    Harness h;
    h.start();
    QSignalSpy requested(h.vantor.get(), &Vantor::solunarInformationRequested);
    for (QWidget* editor : {static_cast<QWidget*>(h.zoneWindow), static_cast<QWidget*>(h.location)}) {
      // The ternary is needed because open() is called on each concrete type. close() below goes
      // through QWidget.
      editor == h.zoneWindow ? h.zoneWindow->open() : h.location->open();
      h.vantor->DayofMonth_Click(10);
      QCOMPARE(requested.size(), 0);
      editor->close();
    }
    h.vantor->DayofMonth_Click(10);
    QCOMPARE(requested.size(), 1);
  }

  // Panel 5 opens the zone editor and hides the information window. Panel 2 and the LocationCtl
  // action both open the location editor.
  void panelsOpenTheEditorsAndHideTheInformation() {
    Harness h;
    h.start();
    h.openInfo();
    QTest::mouseClick(h.in<StatusPanel>(h.vantor.get(), "Panel_5"), Qt::LeftButton);
    QVERIFY(h.zoneWindow->isVisible());
    QVERIFY(!h.info->isVisible());
    h.zoneWindow->close();
    QTest::mouseClick(h.in<StatusPanel>(h.vantor.get(), "Panel_2"), Qt::LeftButton);
    QVERIFY(h.location->isVisible());
    h.location->close();
    h.trigger("LocationCtl");
    QVERIFY(h.location->isVisible());
  }

  // The place in force is shown with a positive latitude and separate S and E direction buttons.
  // The list holds the five fixture entries under a prompt. The tide station check box stays
  // hidden because Harness() reports no tide program.
  void locationOnAnEmptyStore() {
    Harness h;
    h.start();
    h.trigger("LocationCtl");
    QCOMPARE(h.box("LatitudeSetting"), QStringLiteral("33.8667"));
    QCOMPARE(h.in<QPushButton>(h.location, "LatSetDirCmd")->text(), QStringLiteral("S"));
    QCOMPARE(h.box("LongitudeSetting"), QStringLiteral("151.2167"));
    QCOMPARE(h.in<QPushButton>(h.location, "LonSetDirCmd")->text(), QStringLiteral("E"));
    QCOMPARE(h.box("LocationName"), QStringLiteral("Sydney, Australia"));
    QCOMPARE(h.box("LocationAbbrev"), QStringLiteral("Sydney"));
    auto* list = h.in<QComboBox>(h.location, "SelectLocation");
    QCOMPARE(list->count(), 5);
    QCOMPARE(list->currentText(), QStringLiteral(" Select or Enter a location, click arrow"));
    QVERIFY(!h.in<QCheckBox>(h.location, "WXTIDE_Locations")->isVisible());
  }

  // Each row's message is the first check that fails. A name of only spaces counts as empty and is
  // reported before any coordinate. When both coordinates are non-numeric, the longitude message
  // comes first. 180.0001 and 90.5 are just outside the accepted ranges.
  void okChecksInOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("latitude");
    QTest::addColumn<QString>("longitude");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("no name") << "  " << "1" << "1" << " Select or Enter a location" << "SelectLocation";
    QTest::newRow("180.0001") << "X" << "10" << "180.0001" << "Not a valid Longitude" << "LongitudeSetting";
    QTest::newRow("abc latitude") << "X" << "abc" << "151" << "Latitude must be numeric" << "LatitudeSetting";
    QTest::newRow("both bad") << "X" << "abc" << "east" << "Longitude must be numeric" << "LongitudeSetting";
    QTest::newRow("90.5") << "X" << "90.5" << "151" << "Not a valid Latitude" << "LatitudeSetting";
  }
  // A rejected OK shows exactly one message through the fake desktop: titled Location, with no
  // icon and only an OK button. The window stays open, focus moves to the control that failed, and
  // nothing is written. QTRY_COMPARE lets queued focus events settle first.
  void okChecksInOrder() {
    QFETCH(QString, name);
    QFETCH(QString, latitude);
    QFETCH(QString, longitude);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    Harness h;
    h.start();
    h.location->open();
    QVERIFY(QTest::qWaitForWindowActive(h.location));
    h.setBox("LocationName", name);
    h.setBox("LatitudeSetting", latitude);
    h.setBox("LongitudeSetting", longitude);
    h.click(h.location, "OKCommand");
    QCOMPARE(h.desktop.messages.shown.size(), 1);
    const testing::ShownMessage& shown = h.desktop.messages.shown.front();
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.title, QStringLiteral("Location"));
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(h.location->isVisible());
    auto* list = h.in<QComboBox>(h.location, "SelectLocation");
    QWidget* expected = focus == QStringLiteral("SelectLocation")
                            ? static_cast<QWidget*>(list)
                            : h.in<QLineEdit>(h.location, focus.toLatin1().constData());
    QTRY_COMPARE(h.location->focusWidget(), expected);
    QCOMPARE(h.written(), 0u);
  }

  // Colon-separated degrees:minutes:seconds are turned into decimal degrees: 33 + 52/60 + 10/3600
  // = 33.869444…, shown as "33.8694444444444", and 151 + 12/60 = 151.2. The stored latitude is
  // negative because the direction button still reads S. Exactly ±90 and ±180 are accepted: no
  // message, and the window closes, so each loop pass opens it again.
  void degreesMinutesSecondsAndTheLimits() {
    Harness h;
    h.start();
    h.location->open();
    h.setBox("LatitudeSetting", QStringLiteral("33:52:10"));
    h.setBox("LongitudeSetting", QStringLiteral("151:12"));
    h.click(h.location, "OKCommand");
    QVERIFY(h.desktop.messages.shown.isEmpty());
    QCOMPARE(h.box("LatitudeSetting"), QStringLiteral("33.8694444444444"));
    QCOMPARE(h.box("LongitudeSetting"), QStringLiteral("151.2"));
    QCOMPARE(h.stored(keys::kLatitude), QStringLiteral("-33.8694444444444"));
    QCOMPARE(h.stored(keys::kLongitude), QStringLiteral("151.2"));
    for (const auto& [lat, lon] : {std::pair{"90", "180"}, std::pair{"-90", "-180"}}) {
      h.location->open();
      h.setBox("LatitudeSetting", QString::fromLatin1(lat));
      h.setBox("LongitudeSetting", QString::fromLatin1(lon));
      h.click(h.location, "OKCommand");
      QVERIFY2(h.desktop.messages.shown.isEmpty(), lat);
      QVERIFY(!h.location->isVisible());
    }
  }

  // The abbreviation is the first nine characters of the name with trailing spaces dropped. "St.
  // John's, Canada" gives "St. John'", and "Equator Point, Kenya" gives "Equator " trimmed to
  // "Equator". The zone label has a space after "gmt".
  void choosingAnEntry_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("latDir");
    QTest::addColumn<QString>("hemisphere");
    QTest::addColumn<QString>("abbreviation");
    QTest::newRow("-3.5") << "St. John's, Canada" << "gmt -03:30" << "N" << "Northern Hemisphere" << "St. John'";
    QTest::newRow("Hilo") << "Hilo, Hawaii" << "gmt -10:00" << "N" << "Northern Hemisphere" << "Hilo, Haw";
    QTest::newRow("equator") << "Equator Point, Kenya" << "gmt +03:00" << "S" << "Southern Hemisphere" << "Equator";
    QTest::newRow("5.75") << "Kathmandu, Nepal" << "gmt +05:45" << "N" << "Northern Hemisphere" << "Kathmandu";
  }
  // Choosing an entry fills the name, abbreviation, direction, hemisphere and zone labels. It also
  // puts the entry's zone into the session at once, where the zone code has no space, while the
  // store is left untouched.
  void choosingAnEntry() {
    QFETCH(QString, entry);
    QFETCH(QString, zone);
    QFETCH(QString, latDir);
    QFETCH(QString, hemisphere);
    QFETCH(QString, abbreviation);
    Harness h;
    h.start();
    h.location->open();
    h.choose(entry);
    QCOMPARE(h.label("TimeZnTxt"), zone);
    QCOMPARE(h.label("LocLatDir"), latDir);
    QCOMPARE(h.label("HemisphereTxt"), hemisphere);
    QCOMPARE(h.box("LocationName"), entry);
    QCOMPARE(h.box("LocationAbbrev"), abbreviation);
    QCOMPARE(h.in<QPushButton>(h.location, "LatSetDirCmd")->text(), latDir);
    // The zone is in force at once, stored only by OK.
    QCOMPARE(qs(h.vantor->session().zone.ZoneCodeText()), QString(zone).remove(QLatin1Char(' ')));
    QCOMPARE(h.written(), 0u);
  }

  // Daylight saving is stored on at first, so panel 5 starts as "gmtd+10:00". OK on a chosen place
  // writes the coordinates, names, zone, hemisphere and station flag, and turns daylight saving
  // off. The position is again 15 times the pixels: move(60, 20) gives left 900 and top 300. The
  // panels, the month and the open information window all update, and the zone editor stays
  // closed.
  void okStoresThePlaceAndShowsItAtOnce() {
    Harness h;
    h.store.save(keys::kDayLightSaving, "1");
    h.start();
    QCOMPARE(h.panel(5), QStringLiteral("gmtd+10:00"));
    h.openInfo();
    const std::string before = phaseTimes(*h.vantor);
    h.location->open();
    h.choose(QStringLiteral("St. John's, Canada"));
    QSignalSpy recomputed(h.vantor.get(), &Vantor::monthRecomputed);
    h.location->move(60, 20);
    h.click(h.location, "OKCommand");
    QVERIFY(!h.location->isVisible());
    QCOMPARE(h.stored(keys::kLocationPosition.top), QStringLiteral("300"));
    QCOMPARE(h.stored(keys::kLocationPosition.left), QStringLiteral("900"));
    QCOMPARE(h.stored(keys::kLatitude), QStringLiteral("47.5649"));
    QCOMPARE(h.stored(keys::kLongitude), QStringLiteral("-52.7093"));
    QCOMPARE(h.stored(keys::kLocationDesc), QStringLiteral("St. John's, Canada"));
    QCOMPARE(h.stored(keys::kLocationAbbrev), QStringLiteral("St. John'"));
    QCOMPARE(h.stored(keys::kTimeZoneSgn), QStringLiteral("-"));
    QCOMPARE(h.stored(keys::kTimeZoneHrs), QStringLiteral("3"));
    QCOMPARE(h.stored(keys::kTimeZoneMin), QStringLiteral("30"));
    QCOMPARE(h.stored(keys::kDayLightSaving), QStringLiteral("0"));
    QCOMPARE(h.stored(keys::kHemisphere), QStringLiteral("N"));
    QCOMPARE(h.stored(keys::kUseTideStations), QStringLiteral("0"));
    QCOMPARE(h.panel(4), QStringLiteral("N"));
    QCOMPARE(h.panel(5), QStringLiteral("gmt-03:30"));  // daylight saving off: no "d"
    QTRY_COMPARE(recomputed.size(), 1);
    QVERIFY(phaseTimes(*h.vantor) != before);
    QCOMPARE(h.panel(2), QStringLiteral("St. John'"));
    // St. John's sunrise on 21 June: 05:03 summer time in published tables,
    // 04:03 at its standard UT-3:30; Sydney's was 07:00.
    QCOMPARE(h.infoText("SunRiseTxt"), QStringLiteral("04:03"));
    QVERIFY(!h.zoneWindow->isVisible());
  }

  // With the tide program present and stations switched on in the store, the station box is shown
  // and checked. The list gets its own prompt, and the name field and zone label are hidden. A
  // chosen station leaves the session zone as it was. After OK the zone editor opens so the zone
  // can be set by hand.
  void aConfirmedStationOpensTheTimeZone() {
    Harness h(true);
    h.store.save(keys::kUseTideStations, "1");
    h.start();
    h.location->open();
    auto* box = h.in<QCheckBox>(h.location, "WXTIDE_Locations");
    QVERIFY(box->isVisible());
    QVERIFY(box->isChecked());
    auto* list = h.in<QComboBox>(h.location, "SelectLocation");
    QCOMPARE(list->count(), 5);
    QCOMPARE(list->currentText(), QStringLiteral(" Select a location, click arrow"));
    QVERIFY(!h.in<QLineEdit>(h.location, "LocationName")->isVisible());
    QVERIFY(!h.in<QLabel>(h.location, "TimeZnTxt")->isVisible());
    h.choose(QStringLiteral("Hilo, Hawaii"));
    QCOMPARE(h.label("NameLabel"), QStringLiteral("Hilo, Hawaii "));
    QCOMPARE(h.vantor->session().zone.ZoneCodeText(), std::string("gmt+10:00"));  // stations have no zone
    h.click(h.location, "OKCommand");
    QCOMPARE(h.stored(keys::kLocationDesc), QStringLiteral("Hilo, Hawaii"));
    QCOMPARE(h.stored(keys::kLongitude), QStringLiteral("-155.055"));
    QCOMPARE(h.stored(keys::kUseTideStations), QStringLiteral("1"));
    QVERIFY(!h.location->isVisible());
    QVERIFY(h.zoneWindow->isVisible());
    // Unchecking goes back to the program's list and clears the fields.
    h.location->open();
    // Unchecking reloads the program's own list, where Kathmandu is at index 4, and empties the
    // name field.
    box->setChecked(false);
    QCOMPARE(list->findText(QStringLiteral("Kathmandu, Nepal")), 4);
    QCOMPARE(h.box("LocationName"), QString());
  }

  // Without location.csv the list is empty and its text names the missing file. The current place
  // still fills the fields.
  void aMissingListSaysSo() {
    Harness h(false, false);
    h.start();
    h.location->open();
    auto* list = h.in<QComboBox>(h.location, "SelectLocation");
    QCOMPARE(list->count(), 0);
    QVERIFY2(list->currentText().contains(QStringLiteral("location.csv")), qPrintable(list->currentText()));
    // The place in force is still shown and can be confirmed.
    QCOMPARE(h.box("LocationName"), QStringLiteral("Sydney, Australia"));
  }

  // Typed text matches any part of a name regardless of case, so "JOHN" finds only St. John's. The
  // edit is cleared first because it holds the prompt text. Picking the completion with Down and
  // Return fills the fields just as choose() does.
  void typingFindsPlacesByAnyPartOfTheName() {
    Harness h;
    h.start();
    h.location->open();
    QVERIFY(QTest::qWaitForWindowActive(h.location));
    auto* list = h.in<QComboBox>(h.location, "SelectLocation");
    list->lineEdit()->clear();
    list->setFocus();
    QTest::keyClicks(list->lineEdit(), QStringLiteral("JOHN"));
    QCompleter* completer = list->completer();
    QTRY_COMPARE(completer->completionCount(), 1);
    QCOMPARE(completer->currentCompletion(), QStringLiteral("St. John's, Canada"));
    QTRY_VERIFY(completer->popup()->isVisible());
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    QTRY_COMPARE(h.box("LocationName"), QStringLiteral("St. John's, Canada"));
    QCOMPARE(h.label("TimeZnTxt"), QStringLiteral("gmt -03:30"));
  }
};

}  // namespace
}  // namespace quillmoor::ui

// QTEST_MAIN makes the application object and runs each private slot in turn. Every test builds
// its own Harness, so no store, folder or window carries over between tests. The .moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(quillmoor::ui::ZoneLocationTest)
#include "zone_location_test.moc"
