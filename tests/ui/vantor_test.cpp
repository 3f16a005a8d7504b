// The main window through its real widgets, with a settings store, clock,
// dialogs and outside programs of the test's own.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "fakes.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "ui/about.h"
#include "ui/calendar_widgets.h"
#include "ui/moon_picture.h"
#include "ui/vantor.h"

using namespace quillmoor;
using quillmoor::ui::testing::FakeDesktop;
namespace keys = quillmoor::settings::keys;

namespace {

// These three texts are compared exactly with what ScriptedMessages records.
const QString kInstallTitle = QStringLiteral("Quillmoor - Installation");
const QString kWeatherQuestion = QStringLiteral("Skelbrin is not installed, would you like to download?");
const QString kTideQuestion = QStringLiteral("WXTIDE32 is not installed, would you like to download?");

// A main window with its own store and desktop.
struct Harness {
  // Each Harness has its own in-memory store, which tests fill before create() or start() to set
  // up a saved state.
  settings::MemoryStore store;
  FakeDesktop desktop;
  // The window is not built when the Harness is; create() or start() builds it.
  std::unique_ptr<ui::Vantor> window;
  // The spy is attached right after construction, so the deferred start-up recompute is already
  // counted.
  std::unique_ptr<QSignalSpy> recomputed;

  void create() {
    window = std::make_unique<ui::Vantor>(store, desktop.platform());
    recomputed = std::make_unique<QSignalSpy>(window.get(), &ui::Vantor::monthRecomputed);
  }
  // Shows the window and waits until start-up has drawn the month and the
  // install questions are over; then forgets the start-up recomputations.
  bool start() {
    // Tests that must attach another spy before start-up call create() first; start() then reuses
    // that window.
    if (!window) {
      create();
    }
    window->show();
    // Waits at most 3000 ms for the first recompute. On timeout it returns false, and callers fail
    // through QVERIFY.
    if (!QTest::qWaitFor([&] { return recomputed->count() >= 1; }, 3000)) {
      return false;
    }
    QTest::qWait(30);
    // Clearing the spy means each test's recompute counts start at zero after start-up.
    recomputed->clear();
    return true;
  }

  template <class T>
  T* child(const QString& name) const {
    // findChild returns nullptr for an unknown object name, and the helpers below dereference the
    // result without checking.
    return window->findChild<T*>(name);
  }
  QLabel* panel(int n) const { return child<QLabel>(QStringLiteral("Panel_%1").arg(n)); }
  // Cells are numbered 1 to 42. In December 2026, day d is in cell d + 2, so cell 3 shows "1".
  QString cellText(int cell) const {
    return child<QLabel>(QStringLiteral("DayofMonth_%1").arg(cell))->text();
  }
  QColor band(int cell) const {
    return child<ui::ColorPatch>(QStringLiteral("PredictedDay_%1").arg(cell))->color();
  }
  ui::MoonPicture* phasePicture(int slot) const {
    return child<ui::MoonPicture>(QStringLiteral("PhasePicture_%1").arg(slot));
  }
  // The name is the prefix and slot joined by an underscore, for example "PhaseDay_3".
  QString phaseText(const char* prefix, int slot) const {
    return child<QLabel>(QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(slot))->text();
  }
  // The reminders stay quiet unless a test wants the questions.
  void noReminders() {
    // Storing "N" for both reminder keys stops both install questions at start-up.
    store.save(keys::kRemindWeather, "N");
    store.save(keys::kRemindTides, "N");
  }
};

// These are the expected default category colours: B is black, G is dark grey, F is light grey,
// and anything else, including P, is white.
QColor ratingColor(char letter) {
  switch (letter) {
    case 'B':
      return QColor(0, 0, 0);
    case 'G':
      return QColor(0x5F, 0x5F, 0x5F);
    case 'F':
      return QColor(0xCF, 0xCF, 0xCF);
    default:
      return QColor(0xFF, 0xFF, 0xFF);
  }
}

}  // namespace

class VantorTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void firstStartOnEmptyStore();
  void december2026ShowsTheRatingsExample();
  void monthScrollStopsAtJanuary2001();
  void monthScrollBelowJanuaryShowsDecember();
  void quickScrollStepsRecomputeOnce();
  void yearScrollChangesTheYear();
  void arrowKeysStepTheMonth();
  void hemispherePanelTogglesAndSwapsQuarters();
  void timingPanelShowsMarks();
  void systemDateIn2000OpensOn2001();
  void cancelToWeatherQuestionStoresN();
  void yesToWeatherQuestionOpensDownloadPage();
  void noToWeatherQuestionAsksAboutTides();
  void closeBoxStoresPositionLikeExit();
  void positionOffEveryScreenComesBack();
  void swatchColourInUseIsRefused();
  void swatchColourChangeIsStoredAndShown();
  void bandClickChangesItsCategoryColour();
  void gradientModeFixesColours();
  void dayClickSelectsTheDay();
  void hoverShowsPhaseNameAndTime();
  void pointerBackOnTheBackgroundClearsTheHover();
  void categoryNameInvitesAChange();
  void statusPanelsKeysToolTipsAndWidths();
  void weatherPanelActivatesOrStarts();
  void weatherPanelAbsentWithoutProgram();
  void nonEnglishMonthEndsTheProgram();
  void menusAsListed();
  void contentsOpensHelpPage();
  void aboutWindowClosesOnKey();
  void setupGuideTimerAsksForTheGuide();
};

void VantorTest::firstStartOnEmptyStore() {
  Harness h;
  h.create();
  h.window->show();
  // Nothing is computed until the deferred recompute fires.
  QCOMPARE(h.recomputed->count(), 0);
  QCOMPARE(h.cellText(3), QString());
  QCOMPARE(h.window->windowTitle(), QStringLiteral("Quillmoor - General"));
  QCOMPARE(h.panel(1)->text(), QStringLiteral("Welcome!"));
  QCOMPARE(h.panel(2)->text(), QStringLiteral("Sydney, Australia"));
  QCOMPARE(h.panel(3)->text(), QStringLiteral("<X>"));
  QCOMPARE(h.panel(4)->text(), QStringLiteral("S"));
  QCOMPARE(h.panel(5)->text(), QStringLiteral("gmt+10:00"));
  QCOMPARE(h.child<QLabel>(QStringLiteral("CatType"))->text(), QStringLiteral("General"));
  const QStringList names{"Highest", "Good", "Poor", "Lowest"};
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(h.child<QLabel>(QStringLiteral("CatName_%1").arg(i))->text(), names[i]);
  }
  // Both numbers fit 15 twips per pixel: 4590 / 15 = 306, and 50 / 15 truncates to 3.
  QCOMPARE(h.window->pos(), QPoint(3, 3));  // 50 twips
  QCOMPARE(h.window->width(), 306);         // 4590 twips
  QCOMPARE(h.store.read(keys::kVantorWidth), std::string("4590"));

  QTRY_VERIFY(h.recomputed->count() >= 1);
  // Once recomputed, panel 2 shows only the place name, without the country.
  QCOMPARE(h.panel(2)->text(), QStringLiteral("Sydney"));
  QCOMPARE(h.child<QLabel>(QStringLiteral("MonthCaption"))->text(), QStringLiteral("December"));
  QCOMPARE(h.child<QLabel>(QStringLiteral("YearCaption"))->text(), QStringLiteral("2026"));
  QCOMPARE(h.cellText(3), QStringLiteral("1"));

  // Both programs are missing and both reminders are on: two questions.
  QTRY_COMPARE(h.desktop.messages.shown.size(), 2);
  QCOMPARE(h.desktop.messages.shown[0].title, kInstallTitle);
  QCOMPARE(h.desktop.messages.shown[0].text, kWeatherQuestion);
  QCOMPARE(h.desktop.messages.shown[0].buttons,
           QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  QCOMPARE(h.desktop.messages.shown[1].text, kTideQuestion);
  // "No" stores nothing: the questions come again next time.
  QCOMPARE(h.store.read(keys::kRemindWeather), std::string("Y"));

  QSignalSpy ended(h.window.get(), &ui::Vantor::programEnded);
  // Exit_Click ends the program at once and writes the stored position in twips.
  h.window->Exit_Click();
  QCOMPARE(ended.count(), 1);
  QCOMPARE(h.store.read(keys::kVantorPosition.top), std::string("50"));
  QCOMPARE(h.store.read(keys::kVantorPosition.left), std::string("50"));
}

void VantorTest::december2026ShowsTheRatingsExample() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  for (int cell = 1; cell <= 42; ++cell) {
    // Cells 1, 2 and 34 to 42 fall outside December and must be empty.
    const int day = cell - 2;
    QCOMPARE(h.cellText(cell), day >= 1 && day <= 31 ? QString::number(day) : QString());
  }
  // There is one rating letter per day from the 1st to the 31st; day d is compared at cell d + 2.
  const char* ratings = "PPFFGGBBBGGFFPPPPPFFGGBBGGFFPPP";
  for (int day = 1; day <= 31; ++day) {
    QCOMPARE(h.band(day + 2), ratingColor(ratings[day - 1]));
  }
  // Bands without a day, such as cells 1 and 34, show a pale green fill.
  QCOMPARE(h.band(1), QColor(0xC0, 0xFF, 0xC0));
  QCOMPARE(h.band(34), QColor(0xC0, 0xFF, 0xC0));

  // The five phase events of December 2026, in order. None has a mark, because phase timing is off
  // by default.
  const QStringList days{"01", "09", "17", "24", "31"};
  const QStringList times{"16:09", "10:51", "15:42", "11:28", "04:59"};
  for (int slot = 1; slot <= 5; ++slot) {
    QCOMPARE(h.phaseText("PhaseDay", slot), days[slot - 1]);
    QCOMPARE(h.phaseText("PhaseTime", slot), times[slot - 1]);
    QCOMPARE(h.phaseText("PhaseMark", slot), QString());
  }
  // Southern sky: Last Quarter shows quarter A, First Quarter quarter B.
  QCOMPARE(h.phasePicture(1)->age(), ui::kAgeQuarterA);
  QCOMPARE(h.phasePicture(2)->age(), ui::kAgeNewMoon);
  QCOMPARE(h.phasePicture(3)->age(), ui::kAgeQuarterB);
  QCOMPARE(h.phasePicture(4)->age(), ui::kAgeFullMoon);
  QCOMPARE(h.phasePicture(5)->age(), ui::kAgeQuarterA);
  // Today (the 15th) is emphasised with an inset bevel.
  auto* today = h.child<ui::DayNumber>(QStringLiteral("DayofMonth_17"));
  QVERIFY(today->emphasised());
  QCOMPARE(today->bevel(), ui::DayNumber::Bevel::Today);
}

void VantorTest::monthScrollStopsAtJanuary2001() {
  Harness h;
  h.noReminders();
  h.desktop.clock.at = QDateTime(QDate(2001, 1, 10), QTime(9, 0));
  QVERIFY(h.start());
  auto* scroll = h.child<QScrollBar>(QStringLiteral("MonthScroll"));
  // With the clock in January 2001 the month scroll is at 0, the lowest value, and a step down
  // leaves it there.
  QCOMPARE(scroll->value(), 0);
  scroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
  QCOMPARE(scroll->value(), 0);
  // A recompute is still expected once, even though the step changed neither the value nor the
  // January 2001 display.
  QTRY_COMPARE(h.recomputed->count(), 1);
  QCOMPARE(h.child<QLabel>(QStringLiteral("MonthCaption"))->text(), QStringLiteral("January"));
  QCOMPARE(h.child<QLabel>(QStringLiteral("YearCaption"))->text(), QStringLiteral("2001"));
  QCOMPARE(h.window->model().year, 2001);
  QCOMPARE(h.window->model().monthIndex, 0);
}

void VantorTest::monthScrollBelowJanuaryShowsDecember() {
  Harness h;
  h.noReminders();
  h.desktop.clock.at = QDateTime(QDate(2026, 1, 20), QTime(9, 0));
  QVERIFY(h.start());
  auto* scroll = h.child<QScrollBar>(QStringLiteral("MonthScroll"));
  scroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
  // Stepping down from January wraps the month scroll to 11 and lowers the year scroll to 25,
  // which stands for 2025.
  QCOMPARE(scroll->value(), 11);
  QCOMPARE(h.child<QScrollBar>(QStringLiteral("YearScroll"))->value(), 25);
  QTRY_COMPARE(h.recomputed->count(), 1);
  QCOMPARE(h.child<QLabel>(QStringLiteral("MonthCaption"))->text(), QStringLiteral("December"));
  QCOMPARE(h.child<QLabel>(QStringLiteral("YearCaption"))->text(), QStringLiteral("2025"));
  QCOMPARE(h.window->model().year, 2025);
  QCOMPARE(h.window->model().monthIndex, 11);
}

void VantorTest::quickScrollStepsRecomputeOnce() {
  Harness h;
  h.noReminders();
  h.desktop.clock.at = QDateTime(QDate(2026, 1, 20), QTime(9, 0));
  QVERIFY(h.start());
  auto* scroll = h.child<QScrollBar>(QStringLiteral("MonthScroll"));
  // Ten steps from January reach November (index 10) in the same year. They are merged into one
  // recompute, which must not arrive while the steps are issued, must arrive once, and must not
  // repeat within 400 ms.
  for (int i = 0; i < 10; ++i) {
    scroll->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  }
  QCOMPARE(h.recomputed->count(), 0);
  QTRY_COMPARE(h.recomputed->count(), 1);
  QTest::qWait(400);
  QCOMPARE(h.recomputed->count(), 1);
  QCOMPARE(h.window->model().monthIndex, 10);
  QCOMPARE(h.window->model().year, 2026);
}

void VantorTest::yearScrollChangesTheYear() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  auto* scroll = h.child<QScrollBar>(QStringLiteral("YearScroll"));
  // Only the year drops: December 2026 becomes December 2025, which has 31 days.
  scroll->triggerAction(QAbstractSlider::SliderSingleStepSub);
  QTRY_COMPARE(h.recomputed->count(), 1);
  QCOMPARE(h.child<QLabel>(QStringLiteral("YearCaption"))->text(), QStringLiteral("2025"));
  QCOMPARE(h.window->model().year, 2025);
  QCOMPARE(h.window->model().monthIndex, 11);
  QCOMPARE(h.child<QLabel>(QStringLiteral("DaysInMonth"))->text(), QStringLiteral("31 days"));
}

void VantorTest::arrowKeysStepTheMonth() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  QVERIFY(QTest::qWaitForWindowActive(h.window.get()));
  auto* scroll = h.child<QScrollBar>(QStringLiteral("MonthScroll"));
  // On start-up, keyboard focus is expected to rest on the month scroll bar, so the arrow keys
  // step months.
  QCOMPARE(QApplication::focusWidget(), scroll);
  // Right is the next month: December 2026 gives January 2027.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
  QTRY_COMPARE(h.recomputed->count(), 1);
  QCOMPARE(h.window->model().monthIndex, 0);
  QCOMPARE(h.window->model().year, 2027);
  QCOMPARE(h.child<QLabel>(QStringLiteral("MonthCaption"))->text(), QStringLiteral("January"));
  // Left twice is back to November 2026.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
  QTRY_COMPARE(h.recomputed->count(), 2);
  QCOMPARE(h.window->model().monthIndex, 10);
  QCOMPARE(h.window->model().year, 2026);
}

void VantorTest::hemispherePanelTogglesAndSwapsQuarters() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  QCOMPARE(h.phasePicture(1)->age(), ui::kAgeQuarterA);

  // Each click on panel 4 switches the hemisphere, stores it, and swaps the quarter pictures in
  // slots 1 and 3.
  QTest::mouseClick(h.panel(4), Qt::LeftButton);
  QCOMPARE(h.panel(4)->text(), QStringLiteral("N"));
  QCOMPARE(h.store.read(keys::kHemisphere), std::string("N"));
  QTRY_COMPARE(h.recomputed->count(), 1);
  QCOMPARE(h.phasePicture(1)->age(), ui::kAgeQuarterB);
  QCOMPARE(h.phasePicture(3)->age(), ui::kAgeQuarterA);

  QTest::mouseClick(h.panel(4), Qt::LeftButton);
  QCOMPARE(h.panel(4)->text(), QStringLiteral("S"));
  QCOMPARE(h.store.read(keys::kHemisphere), std::string("S"));
  QTRY_COMPARE(h.recomputed->count(), 2);
  QCOMPARE(h.phasePicture(1)->age(), ui::kAgeQuarterA);
  QCOMPARE(h.phasePicture(3)->age(), ui::kAgeQuarterB);
}

void VantorTest::timingPanelShowsMarks() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  // Turning timing on changes the panel from "<X>" to "< >" and stores "Y".
  QTest::mouseClick(h.panel(3), Qt::LeftButton);
  QCOMPARE(h.panel(3)->text(), QStringLiteral("< >"));
  QCOMPARE(h.store.read(keys::kPhaseTiming), std::string("Y"));
  QTRY_COMPARE(h.recomputed->count(), 1);
  const QStringList marks{">", "<", ">", "<", "<"};
  for (int slot = 1; slot <= 5; ++slot) {
    QCOMPARE(h.phaseText("PhaseMark", slot), marks[slot - 1]);
  }
  // The ratings follow the marks: day 8 Best, day 9 Good.
  QCOMPARE(h.band(10), ratingColor('B'));
  QCOMPARE(h.band(11), ratingColor('G'));

  QTest::mouseClick(h.panel(3), Qt::LeftButton);
  QCOMPARE(h.panel(3)->text(), QStringLiteral("<X>"));
  QCOMPARE(h.store.read(keys::kPhaseTiming), std::string("N"));
  QTRY_COMPARE(h.recomputed->count(), 2);
  QCOMPARE(h.phaseText("PhaseMark", 1), QString());
}

void VantorTest::systemDateIn2000OpensOn2001() {
  Harness h;
  h.noReminders();
  // A date in 2000 is raised to 2001, and the month, July, is kept.
  h.desktop.clock.at = QDateTime(QDate(2000, 7, 4), QTime(9, 0));
  QVERIFY(h.start());
  QCOMPARE(h.child<QLabel>(QStringLiteral("YearCaption"))->text(), QStringLiteral("2001"));
  QCOMPARE(h.child<QLabel>(QStringLiteral("MonthCaption"))->text(), QStringLiteral("July"));
  QCOMPARE(h.window->model().year, 2001);
  QCOMPARE(h.window->model().monthIndex, 6);
}

void VantorTest::cancelToWeatherQuestionStoresN() {
  Harness h;
  // Cancel on the weather question stores N for the weather reminder and ends the questions. The
  // tide question never appears, and its reminder stays Y.
  h.desktop.messages.answers = {QMessageBox::Cancel};
  QVERIFY(h.start());
  QTRY_COMPARE(h.desktop.messages.shown.size(), 1);
  QCOMPARE(h.desktop.messages.shown[0].text, kWeatherQuestion);
  QCOMPARE(h.store.read(keys::kRemindWeather), std::string("N"));
  QCOMPARE(h.store.read(keys::kRemindTides), std::string("Y"));

  // The next start does not ask about the weather program again.
  Harness again;
  again.store.save(keys::kRemindWeather, "N");
  again.desktop.messages.answers = {QMessageBox::Cancel};
  QVERIFY(again.start());
  QTRY_COMPARE(again.desktop.messages.shown.size(), 1);
  QCOMPARE(again.desktop.messages.shown[0].text, kTideQuestion);
  QCOMPARE(again.store.read(keys::kRemindTides), std::string("N"));
}

void VantorTest::yesToWeatherQuestionOpensDownloadPage() {
  Harness h;
  h.desktop.messages.answers = {QMessageBox::Yes};
  QVERIFY(h.start());
  QTRY_COMPARE(h.desktop.messages.shown.size(), 1);
  // The download page is not opened when Yes returns; it is expected within 4000 ms. A Yes answer
  // leaves the reminder at Y.
  QCOMPARE(h.desktop.browser.opened.size(), 0);
  QTRY_COMPARE_WITH_TIMEOUT(h.desktop.browser.opened.size(), 1, 4000);
  QCOMPARE(h.desktop.browser.opened[0],
           QUrl::fromLocalFile(h.desktop.programFolder + QStringLiteral("/download-skelbrin.html")));
  QCOMPARE(h.store.read(keys::kRemindWeather), std::string("Y"));
}

void VantorTest::noToWeatherQuestionAsksAboutTides() {
  Harness h;
  // The first answer goes to the weather question and the second to the tide question, so only the
  // tide download page opens.
  h.desktop.messages.answers = {QMessageBox::No, QMessageBox::Yes};
  QVERIFY(h.start());
  QTRY_COMPARE(h.desktop.messages.shown.size(), 2);
  QCOMPARE(h.desktop.messages.shown[1].text, kTideQuestion);
  QTRY_COMPARE_WITH_TIMEOUT(h.desktop.browser.opened.size(), 1, 4000);
  QCOMPARE(h.desktop.browser.opened[0],
           QUrl::fromLocalFile(h.desktop.programFolder + QStringLiteral("/download-wxtide32.html")));

  // With the tide program present no question is asked about it.
  Harness present;
  present.store.save(keys::kRemindWeather, "N");
  // When the tide program's path is reported to exist, nothing is asked, and the session's tide
  // command is that path in double quotes.
  present.desktop.programs.existing.insert(ui::tideProgramPath(present.desktop.programFolder));
  QVERIFY(present.start());
  QTest::qWait(50);
  QCOMPARE(present.desktop.messages.shown.size(), 0);
  QCOMPARE(present.window->session().tideCommand,
           QStringLiteral("\"/opt/quillmoor-test/wxtide32/wxtide32\""));
}

void VantorTest::closeBoxStoresPositionLikeExit() {
  Harness byExit;
  byExit.noReminders();
  QVERIFY(byExit.start());
  // A pixel position of (100, 200) is stored as left 1500 and top 3000 twips.
  byExit.window->move(100, 200);
  byExit.window->resize(byExit.window->maximumWidth(), byExit.window->height());
  QSignalSpy exitEnded(byExit.window.get(), &ui::Vantor::programEnded);
  QTest::mouseClick(byExit.child<QPushButton>(QStringLiteral("ExitCmd")), Qt::LeftButton);
  QCOMPARE(exitEnded.count(), 1);
  // The exit button ends with code 0 and hides the window.
  QCOMPARE(exitEnded.at(0).at(0).toInt(), 0);
  QVERIFY(!byExit.window->isVisible());
  QCOMPARE(byExit.store.read(keys::kVantorPosition.top), std::string("3000"));
  QCOMPARE(byExit.store.read(keys::kVantorPosition.left), std::string("1500"));

  Harness byClose;
  byClose.noReminders();
  QVERIFY(byClose.start());
  byClose.window->move(100, 200);
  QSignalSpy closeEnded(byClose.window.get(), &ui::Vantor::programEnded);
  // The close box must give the same single programEnded and the same stored position as the exit
  // button.
  QVERIFY(byClose.window->close());
  QCOMPARE(closeEnded.count(), 1);
  QCOMPARE(byClose.store.read(keys::kVantorPosition.top), std::string("3000"));
  QCOMPARE(byClose.store.read(keys::kVantorPosition.left), std::string("1500"));
}

void VantorTest::positionOffEveryScreenComesBack() {
  Harness h;
  h.noReminders();
  // This stored position lies far outside every screen; after start-up the window must be back on
  // the primary screen.
  h.store.save(keys::kVantorPosition.top, "-90000");
  h.store.save(keys::kVantorPosition.left, "900000");
  QVERIFY(h.start());
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QVERIFY(screen.contains(h.window->pos()));
}

void VantorTest::swatchColourInUseIsRefused() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  // The window is widened to its maximum width before a swatch is clicked, as in the other swatch
  // tests.
  h.window->resize(h.window->maximumWidth(), h.window->height());
  // The Good colour for Best: refused; the user gives up with Cancel.
  h.desktop.colors.answers = {QColor(0x5F, 0x5F, 0x5F)};
  h.desktop.messages.answers = {QMessageBox::Cancel};
  QTest::mouseClick(h.child<QWidget>(QStringLiteral("HighColor")), Qt::LeftButton);
  QCOMPARE(h.desktop.messages.shown.size(), 1);
  QCOMPARE(h.desktop.messages.shown[0].text,
           QStringLiteral("This Color is already in use, please select another"));
  QCOMPARE(h.desktop.messages.shown[0].title, QStringLiteral("Phase Category Color"));
  QCOMPARE(h.desktop.messages.shown[0].icon, QMessageBox::Warning);
  QVERIFY(!h.store.contains(keys::kBestColor.section, keys::kBestColor.key));
  QCOMPARE(h.child<ui::ColorPatch>(QStringLiteral("HighColor"))->color(), QColor(0, 0, 0));
  QTest::qWait(20);
  QCOMPARE(h.recomputed->count(), 0);
}

void VantorTest::swatchColourChangeIsStoredAndShown() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  h.window->resize(h.window->maximumWidth(), h.window->height());
  // First an in-use colour, OK to try again, then a free one.
  h.desktop.colors.answers = {QColor(0xCF, 0xCF, 0xCF), QColor(0xFF, 0x00, 0x00)};
  h.desktop.messages.answers = {QMessageBox::Ok};
  QTest::mouseClick(h.child<QWidget>(QStringLiteral("HighColor")), Qt::LeftButton);
  QCOMPARE(h.desktop.colors.opened, 2);
  // Pure red is stored as 255, with red in the lowest byte. It is shown at once, with one
  // recompute.
  QCOMPARE(h.store.read(keys::kBestColor), std::string("255"));
  QCOMPARE(h.child<ui::ColorPatch>(QStringLiteral("HighColor"))->color(), QColor(255, 0, 0));
  QCOMPARE(h.recomputed->count(), 1);
  QCOMPARE(h.band(9), QColor(255, 0, 0));  // 7 December, Best

  // The next start reads the stored colour.
  Harness again;
  again.noReminders();
  again.store.save(keys::kBestColor, "255");
  QVERIFY(again.start());
  QCOMPARE(again.band(9), QColor(255, 0, 0));
}

void VantorTest::bandClickChangesItsCategoryColour() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  // 5 December is Good.
  h.desktop.colors.answers = {QColor(0x00, 0x80, 0x00)};
  QTest::mouseClick(h.child<QWidget>(QStringLiteral("PredictedDay_7")), Qt::LeftButton);
  QCOMPARE(h.store.read(keys::kGoodColor), std::string(std::to_string(0x008000)));
  QCOMPARE(h.band(7), QColor(0x00, 0x80, 0x00));
  // A band without a day does nothing.
  QTest::mouseClick(h.child<QWidget>(QStringLiteral("PredictedDay_1")), Qt::LeftButton);
  QCOMPARE(h.desktop.colors.opened, 1);
}

void VantorTest::gradientModeFixesColours() {
  Harness h;
  h.noReminders();
  // The Illumination category type puts the window into gradient mode, and its title follows the
  // type.
  h.store.save(keys::kCategoryType, "Illumination");
  QVERIFY(h.start());
  QCOMPARE(h.window->windowTitle(), QStringLiteral("Quillmoor - Illumination"));
  QVERIFY(h.window->gradientMode());
  // New Moon on the 9th is black, Full Moon on the 24th white.
  QCOMPARE(h.band(11), QColor(0, 0, 0));
  QCOMPARE(h.band(26), QColor(0xFF, 0xFF, 0xFF));
  // In gradient mode, neither band clicks nor swatch clicks open the colour dialog. Panel 1
  // explains that the colour is fixed, and the print, categories and phase-settings actions are
  // disabled.
  QTest::mouseClick(h.child<QWidget>(QStringLiteral("PredictedDay_11")), Qt::LeftButton);
  QCOMPARE(h.desktop.colors.opened, 0);
  h.window->resize(h.window->maximumWidth(), h.window->height());
  QTest::mouseClick(h.child<QWidget>(QStringLiteral("PoorColor")), Qt::LeftButton);
  QCOMPARE(h.desktop.colors.opened, 0);
  QCOMPARE(h.panel(1)->text(), QStringLiteral("Illumination Color is fixed"));
  QVERIFY(!h.child<QPushButton>(QStringLiteral("PrintCmd"))->isEnabled());
  QVERIFY(!h.child<QAction>(QStringLiteral("PrintCtl"))->isEnabled());
  QVERIFY(!h.child<QAction>(QStringLiteral("CategoriesCtl"))->isEnabled());
  QVERIFY(!h.child<QAction>(QStringLiteral("PhaseSettingsCtl"))->isEnabled());
}

void VantorTest::dayClickSelectsTheDay() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  QSignalSpy requested(h.window.get(), &ui::Vantor::solunarInformationRequested);
  // Cell 11 is 9 December, the New Moon day, so its moon age is 0; 1 December (cell 3) has age 22.
  // Every day click, including one on an empty cell, emits solunarInformationRequested.
  QTest::mouseClick(h.child<QWidget>(QStringLiteral("DayofMonth_11")), Qt::LeftButton);
  QCOMPARE(requested.count(), 1);
  QCOMPARE(h.window->selectedDate(), QStringLiteral("December 9 2026"));
  QCOMPARE(h.window->selectedMoonAge(), 0);
  auto* nine = h.child<ui::DayNumber>(QStringLiteral("DayofMonth_11"));
  QCOMPARE(nine->bevel(), ui::DayNumber::Bevel::Selected);
  // Today loses its bevel but keeps its emphasis.
  auto* today = h.child<ui::DayNumber>(QStringLiteral("DayofMonth_17"));
  QCOMPARE(today->bevel(), ui::DayNumber::Bevel::Flat);
  QVERIFY(today->emphasised());

  QTest::mouseClick(h.child<QWidget>(QStringLiteral("DayofMonth_3")), Qt::LeftButton);
  QCOMPARE(h.window->selectedDate(), QStringLiteral("December 1 2026"));
  QCOMPARE(h.window->selectedMoonAge(), 22);
  QCOMPARE(nine->bevel(), ui::DayNumber::Bevel::Flat);

  // An empty cell clears the marks and keeps the last date.
  QTest::mouseClick(h.child<QWidget>(QStringLiteral("DayofMonth_40")), Qt::LeftButton);
  QCOMPARE(requested.count(), 3);
  QCOMPARE(h.window->selectedDate(), QStringLiteral("December 1 2026"));
  QCOMPARE(h.child<ui::DayNumber>(QStringLiteral("DayofMonth_3"))->bevel(),
           ui::DayNumber::Bevel::Flat);
}

void VantorTest::hoverShowsPhaseNameAndTime() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  auto* picture = h.phasePicture(2);
  // A synthetic enter event is sent to each widget in turn, with no real pointer movement.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(picture, &enter);
  // Hovering a phase picture puts its phase name in panel 1 and shows only that slot's time.
  QCOMPARE(h.panel(1)->text(), QStringLiteral("New Moon"));
  QVERIFY(h.child<QLabel>(QStringLiteral("PhaseTime_2"))->isVisible());
  QVERIFY(!h.child<QLabel>(QStringLiteral("PhaseTime_1"))->isVisible());

  QCoreApplication::sendEvent(h.child<QWidget>(QStringLiteral("PredictedDay_9")), &enter);
  QCOMPARE(h.panel(1)->text(), QStringLiteral("Highest"));

  // Entering the central widget clears panel 1 and hides the phase time again.
  QCoreApplication::sendEvent(h.window->centralWidget(), &enter);
  QCOMPARE(h.panel(1)->text(), QString());
  QVERIFY(!h.child<QLabel>(QStringLiteral("PhaseTime_2"))->isVisible());

  // Buttons and swatches put their own hint text in panel 1.
  QCoreApplication::sendEvent(h.child<QWidget>(QStringLiteral("ExitCmd")), &enter);
  QCOMPARE(h.panel(1)->text(), QStringLiteral("Exit Quillmoor"));
  QCoreApplication::sendEvent(h.child<QWidget>(QStringLiteral("LowColor")), &enter);
  QCOMPARE(h.panel(1)->text(), QStringLiteral("Click to Change Color"));
}

void VantorTest::pointerBackOnTheBackgroundClearsTheHover() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  QVERIFY(QTest::qWaitForWindowExposed(h.window.get()));
  // A real pointer: from a phase picture straight onto the window's
  // background beside the weekday headings.
  QTest::mouseMove(h.phasePicture(2), QPoint(10, 10));
  QCOMPARE(h.panel(1)->text(), QStringLiteral("New Moon"));
  QVERIFY(h.child<QLabel>(QStringLiteral("PhaseTime_2"))->isVisible());
  QWidget* centre = h.window->centralWidget();
  const QPoint background(2, 112);
  // The test checks that the chosen point really lies on bare background, so a layout change fails
  // here instead of at a later comparison.
  QCOMPARE(centre->childAt(background), nullptr);
  QTest::mouseMove(centre, background);
  QCOMPARE(h.panel(1)->text(), QString());
  for (int slot = 1; slot <= 5; ++slot) {
    QVERIFY(!h.child<QLabel>(QStringLiteral("PhaseTime_%1").arg(slot))->isVisible());
  }

  // The same after a band's category name.
  QTest::mouseMove(h.child<QWidget>(QStringLiteral("PredictedDay_9")), QPoint(5, 3));
  QCOMPARE(h.panel(1)->text(), QStringLiteral("Highest"));
  QTest::mouseMove(centre, background);
  QCOMPARE(h.panel(1)->text(), QString());
}

void VantorTest::categoryNameInvitesAChange() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  for (int i = 0; i < 4; ++i) {
    // Before each name is entered, the background enter clears panel 1, so each name's invitation
    // is checked from an empty panel.
    QCoreApplication::sendEvent(h.window->centralWidget(), &enter);
    QCOMPARE(h.panel(1)->text(), QString());
    QCoreApplication::sendEvent(h.child<QWidget>(QStringLiteral("CatName_%1").arg(i)), &enter);
    QCOMPARE(h.panel(1)->text(), QStringLiteral("Click to Change Category"));
  }
}

void VantorTest::statusPanelsKeysToolTipsAndWidths() {
  Harness h;
  h.noReminders();
  // When the weather program's path exists, panel 6 is shown and all six panels can be checked.
  h.desktop.programs.existing.insert(ui::kWeatherProgramPath);
  QVERIFY(h.start());
  const QStringList keysInOrder{"", "L", "A", "H", "T", "W"};
  const QStringList tips{"Status Bar",
                         "Click to change Location",
                         "Click to change Moon Phase Timing",
                         "Click to change Hemisphere",
                         "Click to change Time Zone",
                         "Get Weather Forecast"};
  for (int n = 1; n <= 6; ++n) {
    auto* panel = h.child<ui::StatusPanel>(QStringLiteral("Panel_%1").arg(n));
    QVERIFY(panel != nullptr);
    QVERIFY(panel->isVisible());
    QCOMPARE(panel->key(), keysInOrder[n - 1]);
    QCOMPARE(panel->toolTip(), tips[n - 1]);
  }
  // The weather panel is the narrowest; the message panel takes the rest.
  for (int n = 1; n <= 5; ++n) {
    // Panel 6 must be narrower than each of panels 1 to 5.
    QVERIFY2(h.panel(6)->width() < h.panel(n)->width(), qPrintable(QString::number(n)));
  }
}

void VantorTest::weatherPanelActivatesOrStarts() {
  Harness h;
  h.noReminders();
  h.desktop.programs.existing.insert(ui::kWeatherProgramPath);
  QVERIFY(h.start());
  QVERIFY(h.panel(6)->isVisible());
  QCOMPARE(h.panel(6)->toolTip(), QStringLiteral("Get Weather Forecast"));
  // With no window running, both titles are tried in order, December first, and then the program
  // is started once.
  QTest::mouseClick(h.panel(6), Qt::LeftButton);
  QCOMPARE(h.desktop.programs.activations,
           (QList<QString>{QStringLiteral("Skelbrin - December"),
                           QStringLiteral("Skelbrin - January")}));
  QCOMPARE(h.desktop.programs.started.size(), 1);
  QCOMPARE(h.desktop.programs.started[0].first, ui::kWeatherProgramPath);

  // A running Skelbrin is brought forward instead.
  h.desktop.programs.runningTitles.insert(QStringLiteral("Skelbrin - January"));
  QTest::mouseClick(h.panel(6), Qt::LeftButton);
  QCOMPARE(h.desktop.programs.started.size(), 1);
}

void VantorTest::weatherPanelAbsentWithoutProgram() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  // Without the weather program, panel 6 is hidden, and clicking panel 1 changes neither its text
  // nor the month.
  QVERIFY(!h.panel(6)->isVisible());
  // Clicking the message panel does nothing.
  const QString before = h.panel(1)->text();
  QTest::mouseClick(h.panel(1), Qt::LeftButton);
  QCOMPARE(h.panel(1)->text(), before);
  QTest::qWait(20);
  QCOMPARE(h.recomputed->count(), 0);
}

void VantorTest::nonEnglishMonthEndsTheProgram() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  QSignalSpy ended(h.window.get(), &ui::Vantor::programEnded);
  // A month name that is not English in the selector, followed by a manual start of the reset
  // timer, ends the program with code 1 and a critical message. Nothing is recomputed, and the
  // window is hidden.
  h.child<QComboBox>(QStringLiteral("MonthSelector"))->setEditText(QStringLiteral("Dezember"));
  h.window->resetVantor().start();
  QTRY_COMPARE(ended.count(), 1);
  QCOMPARE(ended.at(0).at(0).toInt(), 1);
  QCOMPARE(h.desktop.messages.shown.size(), 1);
  QCOMPARE(h.desktop.messages.shown[0].text,
           QStringLiteral("An English Language Setting is Required"));
  QCOMPARE(h.desktop.messages.shown[0].icon, QMessageBox::Critical);
  QCOMPARE(h.recomputed->count(), 0);
  QVERIFY(!h.window->isVisible());
}

void VantorTest::menusAsListed() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  const QList<QAction*> menus = h.window->menuBar()->actions();
  QCOMPARE(menus.size(), 3);
  QCOMPARE(menus[0]->text(), QStringLiteral("File"));
  QCOMPARE(menus[1]->text(), QStringLiteral("Setup"));
  QCOMPARE(menus[2]->text(), QStringLiteral("Help"));
  const auto texts = [](QMenu* menu) {
    QStringList out;
    for (QAction* a : menu->actions()) {
      // Separators are listed as "-" so that the menu layout can be compared as one list.
      out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    }
    return out;
  };
  QCOMPARE(texts(menus[0]->menu()),
           (QStringList{"&Open", "&Save", "&Print", "-", "Op&en Settings", "S&ave Settings", "-",
                        "E&xit"}));
  QCOMPARE(texts(menus[1]->menu()),
           (QStringList{"&Time Zone", "&Location", "&Report Title and Headings",
                        "Phase &Categories", "Phase S&ettings"}));
  QCOMPARE(texts(menus[2]->menu()), (QStringList{"&Contents", "&Setup", "-", "&About"}));
  QVERIFY(h.child<QAction>(QStringLiteral("ExitCtl"))->isEnabled());
  QVERIFY(h.child<QAction>(QStringLiteral("ContentsCtl"))->isEnabled());
  QVERIFY(h.child<QAction>(QStringLiteral("AboutCtl"))->isEnabled());

  QSignalSpy ended(h.window.get(), &ui::Vantor::programEnded);
  // The Exit menu action stores the position like the exit button: (20, 30) pixels become left 300
  // and top 450 twips.
  h.window->move(20, 30);
  h.child<QAction>(QStringLiteral("ExitCtl"))->trigger();
  QCOMPARE(ended.count(), 1);
  QCOMPARE(h.store.read(keys::kVantorPosition.top), std::string("450"));
  QCOMPARE(h.store.read(keys::kVantorPosition.left), std::string("300"));
}

void VantorTest::contentsOpensHelpPage() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  h.child<QAction>(QStringLiteral("ContentsCtl"))->trigger();
  // Contents opens index.html in the program folder through the browser service.
  QCOMPARE(h.desktop.browser.opened.size(), 1);
  QCOMPARE(h.desktop.browser.opened[0],
           QUrl::fromLocalFile(QStringLiteral("/opt/quillmoor-test/index.html")));
}

void VantorTest::aboutWindowClosesOnKey() {
  Harness h;
  h.noReminders();
  QVERIFY(h.start());
  h.child<QAction>(QStringLiteral("AboutCtl"))->trigger();
  // The About window is found once and reused. After each of the three ways of closing it — a key
  // press, a click on the window and its OK button — it is hidden, not deleted, and the action
  // shows it again.
  auto* about = h.window->findChild<ui::About*>(QStringLiteral("About"));
  QVERIFY(about != nullptr);
  QVERIFY(about->isVisible());
  QVERIFY(about->windowFlags().testFlag(Qt::FramelessWindowHint));
  QTest::keyClick(about, Qt::Key_Q);
  QVERIFY(!about->isVisible());

  h.child<QAction>(QStringLiteral("AboutCtl"))->trigger();
  QVERIFY(about->isVisible());
  QTest::mouseClick(about, Qt::LeftButton, {}, QPoint(4, 4));
  QVERIFY(!about->isVisible());

  h.child<QAction>(QStringLiteral("AboutCtl"))->trigger();
  QTest::mouseClick(about->okButton(), Qt::LeftButton);
  QVERIFY(!about->isVisible());
}

void VantorTest::setupGuideTimerAsksForTheGuide() {
  Harness h;
  h.noReminders();
  // The window is created first so the guide spy is attached before start-up. The guide is not
  // requested by the end of start(), but it is expected within 3 s.
  h.create();
  QSignalSpy guide(h.window.get(), &ui::Vantor::setupGuideRequested);
  QVERIFY(h.start());
  QCOMPARE(guide.count(), 0);
  QTRY_COMPARE_WITH_TIMEOUT(guide.count(), 1, 3000);

  Harness off;
  off.noReminders();
  // With tips set to N, no guide request arrives within 1300 ms.
  off.store.save(keys::kTips, "N");
  off.create();
  QSignalSpy none(off.window.get(), &ui::Vantor::setupGuideRequested);
  QVERIFY(off.start());
  QTest::qWait(1300);
  QCOMPARE(none.count(), 0);
}

QTEST_MAIN(VantorTest)
#include "vantor_test.moc"
