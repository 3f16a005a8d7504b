// The Phase Settings, Phase Categories and Report Title and Headings
// windows, opened from a real main window with a store, clock and dialogs
// of the test's own.
#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <memory>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "ui/calendar_widgets.h"
#include "ui/categories.h"
#include "ui/fakes.h"
#include "ui/phases.h"
#include "ui/report.h"
#include "ui/vantor.h"

namespace quillmoor::ui {

namespace keys = settings::keys;
using testing::FakeDesktop;

namespace {

// December 2026 at Sydney with the default patterns, day 1 to 31 (the
// clock of the fakes stands in that month): B Best, G Good, F Fair, P Poor.
constexpr const char* kDecember2026 = "PPFFGGBBBGGFFPPPPPFFGGBBGGFFPPP";
// 1 December 2026 is a Tuesday: day d sits in cell d + 2.
constexpr int kFirstCell = 3;

// Maps a rating letter to the band colour the test expects for it: black for B, darker grey for G,
// lighter grey for F, and white for P and for any other letter.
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

// Members are destroyed in reverse order of declaration, so the spy goes before the window it
// watches, and the window goes before the desktop and the store it was built from.
struct Harness {
  settings::MemoryStore store;
  FakeDesktop desktop;
  std::unique_ptr<Vantor> window;
  std::unique_ptr<QSignalSpy> recomputed;

  // These values are written before start() builds the window, so they are already in the store
  // when the window first reads it.
  Harness() {
    store.save(keys::kRemindWeather, "N");
    store.save(keys::kRemindTides, "N");
    store.save(keys::kTips, "N");
  }

  // Returns false if no first recompute arrives within 3000 ms, which is why every test wraps the
  // call in QVERIFY.
  bool start() {
    window = std::make_unique<Vantor>(store, desktop.platform());
    // The spy is attached before show(), so a recompute that showing the window starts is not
    // missed.
    recomputed = std::make_unique<QSignalSpy>(window.get(), &Vantor::monthRecomputed);
    window->show();
    if (!QTest::qWaitFor([&] { return recomputed->count() >= 1; }, 3000)) {
      return false;
    }
    // The short wait lets events still queued after the first recompute run, and the clear then
    // makes each test count recomputes from zero.
    QTest::qWait(30);
    recomputed->clear();
    return true;
  }

  // findChild searches recursively, so the editors, which are children of the main window, are
  // found here by object name too; it returns null when nothing has that name.
  template <class T>
  T* child(const QString& name) const {
    return window->findChild<T*>(name);
  }
  QAction* action(const char* name) const { return child<QAction>(QLatin1String(name)); }

  // The rating letters of the shown month's bands, day 1 first.
  QString bands() const {
    QString out;
    // Day d is read from cell kFirstCell + d - 1, so day 1 is cell 3 and day 31 is cell 33.
    for (int day = 1; day <= window->model().daysInMonth; ++day) {
      const QColor c =
          child<ColorPatch>(QStringLiteral("PredictedDay_%1").arg(kFirstCell + day - 1))->color();
      // Stays '?' when the colour matches none of the four; since the four colours differ, at most
      // one letter can match.
      char letter = '?';
      for (char l : {'B', 'G', 'F', 'P'}) {
        if (c == ratingColor(l)) {
          letter = l;
        }
      }
      out.append(QLatin1Char(letter));
    }
    return out;
  }

  // Equal counts before and after an action show that no key was added, not that no stored value
  // changed; tests that need the latter also read the value.
  std::size_t storedKeys() const { return store.size(); }

  // Phase Settings.
  Phases* openPhases() {
    // Triggering the menu action opens the editor, which is then found below the main window under
    // its object name.
    action("PhaseSettingsCtl")->trigger();
    return child<Phases>(QStringLiteral("Phases"));
  }
  QCheckBox* check(Phases* phases, int day, int column) const {
    // Boxes are named Day<day>Check_<column>, with days 1 to 7 and columns 1 to 4 as this file
    // uses them.
    return phases->findChild<QCheckBox*>(QStringLiteral("Day%1Check_%2").arg(day).arg(column));
  }
  // The grid as digits, "0" for a row with no box checked.
  QString grid(Phases* phases) const {
    // Each row gives the column of its checked box, or 0 when none is checked; for example, the
    // default Full Moon grid reads 1223344, meaning day 1 is column 1, days 2 and 3 are column 2,
    // and so on.
    QString out;
    for (int day = 1; day <= 7; ++day) {
      int checked = 0;
      int column = 0;
      for (int c = 1; c <= 4; ++c) {
        if (check(phases, day, c)->isChecked()) {
          ++checked;
          column = c;
        }
      }
      // Two checked boxes return a message instead of digits, so the comparison that follows fails
      // and names the row.
      if (checked > 1) {
        return QStringLiteral("two boxes in row %1").arg(day);
      }
      out.append(QString::number(column));
    }
    return out;
  }
  void enterPattern(Phases* phases, const char* digits) {
    // Only unchecked boxes are clicked, because a click on the checked box empties its row; the
    // editor itself unchecks the rest of the row.
    for (int day = 1; day <= 7; ++day) {
      QCheckBox* box = check(phases, day, digits[day - 1] - '0');
      if (!box->isChecked()) {
        QTest::mouseClick(box, Qt::LeftButton);
      }
    }
  }
  static void click(QWidget* editor, const char* button) {
    // The button is looked up by object name inside the given editor, not inside the main window.
    QTest::mouseClick(editor->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
  }

  // Phase Categories and Report.
  Categories* openCategories() {
    action("CategoriesCtl")->trigger();
    return child<Categories>(QStringLiteral("Categories"));
  }
  Report* openReport() {
    action("ReportCtl")->trigger();
    return child<Report>(QStringLiteral("Report"));
  }
  // Static because it searches the given editor rather than the harness's window.
  static QLineEdit* box(QWidget* editor, const QString& name) {
    return editor->findChild<QLineEdit*>(name);
  }
  // Reads a label of the main window, to tell what the main window shows apart from what an editor
  // shows.
  QString shown(const QString& label) const { return child<QLabel>(label)->text(); }
};

// Makes an editor the active window, so that focus changes happen as on
// a desktop.
bool activate(QWidget* editor) {
  editor->activateWindow();
  // Waits up to 2000 ms; tests call this before sending access keys or checking focus, since both
  // need the editor to be the active window.
  return QTest::qWaitFor([editor] { return editor->isActiveWindow(); }, 2000);
}

// The window manager's close button, as the window system delivers it.
void titleBarClose(QWidget* editor) {
  QCloseEvent fromWindowManager;
  // The event goes to the editor's QWindow rather than to the widget; sendEvent delivers it
  // synchronously, though tests still poll for the hide.
  QCoreApplication::sendEvent(editor->windowHandle(), &fromWindowManager);
}

// Replaces a text box's text as a user would: focus, select all, type.
void retype(QLineEdit* box, const QString& text) {
  // Typing with key events emits textEdited as a user's typing does, which setText does not; tests
  // use setText where they want to skip that.
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

}  // namespace

// QtTest runs each private slot as a test in declaration order; every test builds its own Harness,
// so no store, window or message list is shared between tests.
class EditorsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void phaseSettingsShowsTheDefaultGrids();
  void oneBoxPerRowAndTheFirstEmptyRowIsReported();
  void clearThenOkReportsDayOne();
  void applyThenCancelOnTheNewMoonTab();
  void okRedrawsTheMonthWithTheNewPattern();
  void changingTabDropsUnappliedEdits();
  void defaultPutsThePhaseDefaultAndFocusesApply();
  void handEditedPatternsShowTheirValidRows();
  void colourChangeReachesTheBars();
  void titleBarCloseOfPhaseSettingsIsCancel();
  void shutdownWithAnEditorOpenCancelsNothing();
  void phaseItemsFollowGradientMode();

  void categoriesOpenFromMenuTypeAndNames();
  void reservedFishNameIsRefusedOnLeavingTheBox();
  void categoriesOkChecksInOrder();
  void categoriesOkRenamesTheMainWindow();
  void categoriesCancelAndTitleBarCloseStoreNothing();
  void categoriesDefaultAndLimits();
  void gradientModeKeepsTheTypeLocked();

  void reportLoadsDefaultsAndStoresAsTyped();
  void reportRefusesAnEmptyHeading();
  void reportDefaultKeepsATypedTitle();
  void reportLimitsAndTitleBarClose();
};

void EditorsTest::phaseSettingsShowsTheDefaultGrids() {
  Harness h;
  QVERIFY(h.start());
  QVERIFY(h.action("PhaseSettingsCtl")->isEnabled());
  Phases* phases = h.openPhases();
  QVERIFY(phases != nullptr);
  QVERIFY(phases->isVisible());
  QCOMPARE(phases->windowTitle(), QStringLiteral("Phase Settings"));
  // Tab 0 is Full Moon, 1 Last Quarter, 2 New Moon and 3 First Quarter; the ampersands mark the
  // access keys used in a later test.
  auto* tabs = phases->findChild<QTabBar*>(QStringLiteral("TabPhases"));
  QCOMPARE(tabs->count(), 4);
  const QStringList captions{"Full &Moon", "Last &Quarter", "&New Moon", "&First Quarter"};
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(tabs->tabText(i), captions[i]);
  }
  QCOMPARE(tabs->currentIndex(), 0);
  // Full Moon and New Moon default to 1223344, and the two quarters default to the mirrored
  // 4433221.
  QCOMPARE(h.grid(phases), QStringLiteral("1223344"));
  // The editor's own names while the main window keeps its defaults.
  const QStringList names{"Best", "Good", "Fair", "Poor"};
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(phases->findChild<QLabel*>(QStringLiteral("PhaseCatName_%1").arg(i))->text(),
             names[i]);
  }
  // The main window's first label still reads Highest while the editor heads its column Best, so
  // the editor does not take the main window's defaults.
  QCOMPARE(h.shown(QStringLiteral("CatName_0")), QStringLiteral("Highest"));
  const QStringList bars{"BestPanel", "GoodPanel", "FairPanel", "PoorPanel"};
  const QStringList swatches{"HighColor", "MediumColor", "LowColor", "PoorColor"};
  for (int i = 0; i < 4; ++i) {
    // Each editor bar is compared with the main window's swatch at the same rank, Best with High
    // down to Poor with Poor.
    QCOMPARE(phases->findChild<ColorPatch*>(bars[i])->color(),
             h.child<ColorPatch>(swatches[i])->color());
  }
  QCOMPARE(phases->findChild<ColorPatch*>(QStringLiteral("GoodPanel"))->color(),
           QColor(0x5F, 0x5F, 0x5F));
  // Setting the tab index reloads the grid for that phase.
  tabs->setCurrentIndex(1);
  QCOMPARE(h.grid(phases), QStringLiteral("4433221"));
  tabs->setCurrentIndex(2);
  QCOMPARE(h.grid(phases), QStringLiteral("1223344"));
  tabs->setCurrentIndex(3);
  QCOMPARE(h.grid(phases), QStringLiteral("4433221"));
  // Looking stores nothing.
  QCOMPARE(h.store.contains("Moon Phase", "Full"), false);
}

void EditorsTest::oneBoxPerRowAndTheFirstEmptyRowIsReported() {
  Harness h;
  QVERIFY(h.start());
  Phases* phases = h.openPhases();
  // Day 3 is Good by default; Poor takes its place, then Good again.
  QTest::mouseClick(h.check(phases, 3, 4), Qt::LeftButton);
  // Checking Poor in row 3 clears its Good box, turning 1223344 into 1243344.
  QCOMPARE(h.grid(phases), QStringLiteral("1243344"));
  QTest::mouseClick(h.check(phases, 3, 1), Qt::LeftButton);
  QTest::mouseClick(h.check(phases, 3, 2), Qt::LeftButton);
  // Two more clicks in the same row, Best and then Good, still leave one box checked, so the grid
  // returns to its default.
  QCOMPARE(h.grid(phases), QStringLiteral("1223344"));
  for (int c : {1, 3, 4}) {
    QVERIFY(!h.check(phases, 3, c)->isChecked());
  }
  // A click on the checked box leaves the row empty.
  QTest::mouseClick(h.check(phases, 3, 2), Qt::LeftButton);
  // Row 3 is now empty, shown as 0 in the third digit.
  QCOMPARE(h.grid(phases), QStringLiteral("1203344"));
  // OK with an empty row shows a Question message with only an Ok button, keeps the editor open
  // and stores nothing.
  h.click(phases, "OKCommand");
  QCOMPARE(h.desktop.messages.shown.size(), 1);
  const auto& message = h.desktop.messages.shown[0];
  QCOMPARE(message.text, QStringLiteral("Select Phase Setting for Day 3"));
  QCOMPARE(message.title, QStringLiteral("Phase Settings"));
  QCOMPARE(message.icon, QMessageBox::Question);
  QCOMPARE(message.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QVERIFY(phases->isVisible());
  QVERIFY(!h.store.contains("Moon Phase", "Full"));

  // Days 2 and 5 empty: only day 2 is reported, by Apply as by OK.
  QTest::mouseClick(h.check(phases, 3, 2), Qt::LeftButton);
  QTest::mouseClick(h.check(phases, 2, 2), Qt::LeftButton);
  QTest::mouseClick(h.check(phases, 5, 3), Qt::LeftButton);
  // Row 3 is restored and rows 2 and 5 are emptied, giving 1023044.
  QCOMPARE(h.grid(phases), QStringLiteral("1023044"));
  h.click(phases, "ApplyCommand");
  QCOMPARE(h.desktop.messages.shown.size(), 2);
  // Only the first empty row is named, and Apply recomputes nothing when it refuses.
  QCOMPARE(h.desktop.messages.shown[1].text, QStringLiteral("Select Phase Setting for Day 2"));
  QCOMPARE(h.recomputed->count(), 0);
  QVERIFY(!h.store.contains("Moon Phase", "Full"));
}

void EditorsTest::clearThenOkReportsDayOne() {
  Harness h;
  QVERIFY(h.start());
  Phases* phases = h.openPhases();
  h.click(phases, "ClearCommand");
  // Clear empties all seven rows but stores nothing.
  QCOMPARE(h.grid(phases), QStringLiteral("0000000"));
  QVERIFY(!h.store.contains("Moon Phase", "Full"));
  h.click(phases, "OKCommand");
  QCOMPARE(h.desktop.messages.shown.size(), 1);
  // With every row empty, the first one, day 1, is reported.
  QCOMPARE(h.desktop.messages.shown[0].text, QStringLiteral("Select Phase Setting for Day 1"));
  QVERIFY(phases->isVisible());
}

void EditorsTest::applyThenCancelOnTheNewMoonTab() {
  Harness h;
  // The pre-stored Full Moon pattern makes the bands differ from kDecember2026 from day 25 on.
  h.store.save(keys::kPatternFull, "1112223");  // read at opening, written back by Cancel
  QVERIFY(h.start());
  QCOMPARE(h.bands(), QString::fromLatin1("PPFFGGBBBGGFFPPPPPFFGGBBBBGGGFP"));
  // Kept so that the bands after Cancel can be checked against the state at opening.
  const QString before = h.bands();
  Phases* phases = h.openPhases();
  auto* tabs = phases->findChild<QTabBar*>(QStringLiteral("TabPhases"));
  // Index 2 is the New Moon tab.
  tabs->setCurrentIndex(2);
  h.enterPattern(phases, "1111111");
  auto* apply = phases->findChild<QPushButton*>(QStringLiteral("ApplyCommand"));
  // Apply is enabled after enterPattern, because clicks on the boxes enable it.
  QVERIFY(apply->isEnabled());
  h.click(phases, "ApplyCommand");
  // Stored and redrawn at once; the window stays.
  QCOMPARE(h.store.read(keys::kPatternNew), std::string("1111111"));
  // Apply recomputes at once, unlike OK, so the count is already 1 without waiting; Apply then
  // turns itself off until the next edit.
  QCOMPARE(h.recomputed->count(), 1);
  QVERIFY(phases->isVisible());
  QVERIFY(!apply->isEnabled());
  // New Moon on the 9th: days 9 to 15 Best; day 16 lies between Best and
  // the First Quarter's Poor and takes the poorer.
  QCOMPARE(h.bands().mid(8, 8), QStringLiteral("BBBBBBBP"));
  // Applying stores only the selected tab.
  QVERIFY(!h.store.contains("Moon Phase", "Last"));

  // Cancel writes back every pattern as it was read at opening: New returns to its default, Full
  // keeps its pre-stored value, and Last, never stored before, is now stored with its default.
  h.click(phases, "CancelCommand");
  QVERIFY(!phases->isVisible());
  QCOMPARE(h.recomputed->count(), 2);
  QCOMPARE(h.store.read(keys::kPatternNew), std::string("1223344"));
  QCOMPARE(h.store.read(keys::kPatternFull), std::string("1112223"));
  QVERIFY(h.store.contains("Moon Phase", "Last"));
  QCOMPARE(h.store.read(keys::kPatternLast), std::string("4433221"));
  QCOMPARE(h.bands(), before);
  // Unlike OK, Cancel stores no window position.
  QVERIFY(!h.store.contains("Window Positions", "Phases Top"));
}

void EditorsTest::okRedrawsTheMonthWithTheNewPattern() {
  Harness h;
  QVERIFY(h.start());
  QCOMPARE(h.bands(), QString::fromLatin1(kDecember2026));
  Phases* phases = h.openPhases();
  // Full Moon on the 24th: its whole window becomes Poor.
  h.enterPattern(phases, "4444444");
  h.click(phases, "OKCommand");
  QVERIFY(!phases->isVisible());
  QCOMPARE(h.desktop.messages.shown.size(), 0);
  QCOMPARE(h.store.read(keys::kPatternFull), std::string("4444444"));
  // OK stores the editor's position as well as the pattern.
  QCOMPARE(h.store.read(keys::kPhasesPosition.top), std::string("50"));
  QCOMPARE(h.store.read(keys::kPhasesPosition.left), std::string("50"));
  // The calendar is redrawn by the deferred recompute, not at once.
  QCOMPARE(h.recomputed->count(), 0);
  // QTRY_COMPARE runs the event loop until the deferred recompute arrives.
  QTRY_COMPARE(h.recomputed->count(), 1);
  // Day 23 stays Best and days 24 to 31 become Poor.
  QCOMPARE(h.bands(), QStringLiteral("PPFFGGBBBGGFFPPPPPFFGGBPPPPPPPP"));
}

void EditorsTest::changingTabDropsUnappliedEdits() {
  Harness h;
  QVERIFY(h.start());
  Phases* phases = h.openPhases();
  auto* tabs = phases->findChild<QTabBar*>(QStringLiteral("TabPhases"));
  h.enterPattern(phases, "4444444");
  // Leaving tab 0 without Apply drops its edits; returning reloads 1223344 from the store.
  tabs->setCurrentIndex(2);
  QCOMPARE(h.grid(phases), QStringLiteral("1223344"));
  tabs->setCurrentIndex(0);
  QCOMPARE(h.grid(phases), QStringLiteral("1223344"));
  QVERIFY(!h.store.contains("Moon Phase", "Full"));
  // The access keys choose the tabs.
  QVERIFY(activate(phases));
  QTest::keyClick(phases->windowHandle(), Qt::Key_Q, Qt::AltModifier);
  // Q is the access key of Last &Quarter, tab 1.
  QCOMPARE(tabs->currentIndex(), 1);
  QCOMPARE(h.grid(phases), QStringLiteral("4433221"));
}

void EditorsTest::defaultPutsThePhaseDefaultAndFocusesApply() {
  Harness h;
  // A stored Last Quarter pattern shows that Default uses the phase's own default rather than the
  // stored value.
  h.store.save(keys::kPatternLast, "1111111");
  QVERIFY(h.start());
  Phases* phases = h.openPhases();
  QVERIFY(activate(phases));
  auto* tabs = phases->findChild<QTabBar*>(QStringLiteral("TabPhases"));
  tabs->setCurrentIndex(1);
  QCOMPARE(h.grid(phases), QStringLiteral("1111111"));
  auto* apply = phases->findChild<QPushButton*>(QStringLiteral("ApplyCommand"));
  h.click(phases, "ApplyCommand");
  // Apply disables itself, so the later check shows that Default enables it again.
  QVERIFY(!apply->isEnabled());
  h.click(phases, "DefaultCommand");
  // Default fills only the grid with the Last Quarter default, 4433221.
  QCOMPARE(h.grid(phases), QStringLiteral("4433221"));
  QVERIFY(apply->isEnabled());
  // Focus may move after the click returns, hence the polling check.
  QTRY_VERIFY(apply->hasFocus());
  // Nothing stored until Apply or OK.
  QCOMPARE(h.store.read(keys::kPatternLast), std::string("1111111"));
  h.click(phases, "ApplyCommand");
  QCOMPARE(h.store.read(keys::kPatternLast), std::string("4433221"));
  // A click on a box enables Apply again.
  QTest::mouseClick(h.check(phases, 1, 1), Qt::LeftButton);
  QVERIFY(apply->isEnabled());
}

void EditorsTest::handEditedPatternsShowTheirValidRows() {
  Harness h;
  // "1x3" keeps 1 in row 1 and 3 in row 3; the x and the missing rows 4 to 7 leave their rows
  // empty, giving 1030000.
  h.store.save(keys::kPatternFull, "1x3");
  h.store.save(keys::kPatternLast, "");
  // "21934420" gives 2103442: the 9 empties row 3, and the eighth character lies past the seven
  // rows.
  h.store.save(keys::kPatternNew, "21934420");
  QVERIFY(h.start());
  Phases* phases = h.openPhases();
  auto* tabs = phases->findChild<QTabBar*>(QStringLiteral("TabPhases"));
  QCOMPARE(h.grid(phases), QStringLiteral("1030000"));
  // An empty pattern leaves the grid as it was.
  tabs->setCurrentIndex(1);
  QCOMPARE(h.grid(phases), QStringLiteral("1030000"));
  tabs->setCurrentIndex(2);
  // Tab 2 shows the New Moon pattern read from "21934420".
  QCOMPARE(h.grid(phases), QStringLiteral("2103442"));
  // Such a grid is still refused at its first empty row.
  tabs->setCurrentIndex(0);
  // Tab 0 reloads 1030000, so Apply reports row 2 and leaves the hand-edited value in the store.
  h.click(phases, "ApplyCommand");
  QCOMPARE(h.desktop.messages.shown.size(), 1);
  QCOMPARE(h.desktop.messages.shown[0].text, QStringLiteral("Select Phase Setting for Day 2"));
  QCOMPARE(h.store.read(keys::kPatternFull), std::string("1x3"));
}

void EditorsTest::colourChangeReachesTheBars() {
  Harness h;
  QVERIFY(h.start());
  Phases* phases = h.openPhases();
  // The queued answer is what the fake colour dialog returns on its next use.
  h.desktop.colors.answers.push_back(QColor(255, 0, 0));
  // 7 December is Best: its band changes the Best colour.
  h.window->PredictedDay_Click(kFirstCell + 6);
  QCOMPARE(phases->findChild<ColorPatch*>(QStringLiteral("BestPanel"))->color(),
           QColor(255, 0, 0));
  // Only the bar of the clicked band's rating changes.
  QCOMPARE(phases->findChild<ColorPatch*>(QStringLiteral("GoodPanel"))->color(),
           QColor(0x5F, 0x5F, 0x5F));
}

void EditorsTest::titleBarCloseOfPhaseSettingsIsCancel() {
  Harness h;
  QVERIFY(h.start());
  Phases* phases = h.openPhases();
  // The editor is moved so that a stored position would show up if the close stored one.
  phases->move(40, 40);
  h.enterPattern(phases, "4444444");
  h.click(phases, "ApplyCommand");
  QCOMPARE(h.store.read(keys::kPatternFull), std::string("4444444"));
  // Apply has already recomputed once, so the spy is cleared to count only the close's recompute.
  h.recomputed->clear();
  titleBarClose(phases);
  QTRY_VERIFY(!phases->isVisible());
  // As with Cancel, the close writes back the pattern read at opening, which was the default.
  QCOMPARE(h.store.read(keys::kPatternFull), std::string("1223344"));
  QCOMPARE(h.recomputed->count(), 1);
  QCOMPARE(h.bands(), QString::fromLatin1(kDecember2026));
  QVERIFY(!h.store.contains("Window Positions", "Phases Top"));
  QVERIFY(!h.store.contains("Window Positions", "Phases Left"));
  // Opening again reads the store afresh.
  phases = h.openPhases();
  // The editor opens again showing the restored default rather than the applied 4444444.
  QCOMPARE(h.grid(phases), QStringLiteral("1223344"));
}

void EditorsTest::shutdownWithAnEditorOpenCancelsNothing() {
  Harness h;
  QVERIFY(h.start());
  Phases* phases = h.openPhases();
  h.enterPattern(phases, "4444444");
  h.click(phases, "ApplyCommand");
  // Exit with the editor open hides it without Cancel's write-back, so the applied pattern stays
  // stored.
  h.window->Exit_Click();
  QVERIFY(!phases->isVisible());
  QCOMPARE(h.store.read(keys::kPatternFull), std::string("4444444"));
}

void EditorsTest::phaseItemsFollowGradientMode() {
  Harness h;
  // With this type stored, Phase Settings and Categories are disabled from the start while Report
  // stays enabled.
  h.store.save(keys::kCategoryType, "Photography");
  QVERIFY(h.start());
  QVERIFY(!h.action("PhaseSettingsCtl")->isEnabled());
  QVERIFY(!h.action("CategoriesCtl")->isEnabled());
  QVERIFY(h.action("ReportCtl")->isEnabled());
}

void EditorsTest::categoriesOpenFromMenuTypeAndNames() {
  Harness h;
  QVERIFY(h.start());
  Categories* categories = h.openCategories();
  QVERIFY(categories != nullptr);
  QVERIFY(categories->isVisible());
  QCOMPARE(categories->windowTitle(), QStringLiteral("Phase Categories"));
  // The editor loads its own defaults, General and Best to Poor, while the main window's label
  // reads Highest.
  QCOMPARE(Harness::box(categories, QStringLiteral("CatType"))->text(), QStringLiteral("General"));
  const QStringList names{"Best", "Good", "Fair", "Poor"};
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(Harness::box(categories, QStringLiteral("Category_%1").arg(i))->text(), names[i]);
  }
  QCOMPARE(h.shown(QStringLiteral("CatName_0")), QStringLiteral("Highest"));
  h.click(categories, "CancelCommand");
  QVERIFY(!categories->isVisible());

  // A click on the type label or on any category label opens the same editor.
  for (const char* label : {"CatType", "CatName_0", "CatName_3"}) {
    QTest::mouseClick(h.child<QLabel>(QLatin1String(label)), Qt::LeftButton);
    QVERIFY2(categories->isVisible(), label);
    h.click(categories, "CancelCommand");
  }
  // A text box takes the focus with its whole text selected.
  categories = h.openCategories();
  QVERIFY(activate(categories));
  QLineEdit* good = Harness::box(categories, QStringLiteral("Category_1"));
  // The click lands inside the box; all of its text becomes selected once the focus arrives, so
  // the selection is polled for.
  QTest::mouseClick(good, Qt::LeftButton, {}, QPoint(3, 3));
  QTRY_COMPARE(good->selectedText(), QStringLiteral("Good"));
}

void EditorsTest::reservedFishNameIsRefusedOnLeavingTheBox() {
  Harness h;
  QVERIFY(h.start());
  Categories* categories = h.openCategories();
  QVERIFY(activate(categories));
  QLineEdit* type = Harness::box(categories, QStringLiteral("CatType"));
  // "Tidal" is typed in full and then refused when Tab leaves the box.
  retype(type, QStringLiteral("Tidal"));
  QTest::keyClick(type, Qt::Key_Tab);
  QTRY_COMPARE(h.desktop.messages.shown.size(), 1);
  QCOMPARE(h.desktop.messages.shown[0].text, QStringLiteral("Enter a Fish Name"));
  QCOMPARE(h.desktop.messages.shown[0].title, QStringLiteral("Phase Categories"));
  QCOMPARE(h.desktop.messages.shown[0].icon, QMessageBox::Question);
  // The refused text is cleared and the focus is sent back to the box.
  QCOMPARE(type->text(), QString());
  QTRY_VERIFY(type->hasFocus());

  // "Tidal Flats" is accepted, so the refusal applies to the whole text, not to text that merely
  // contains the word.
  retype(type, QStringLiteral("Tidal Flats"));
  QTest::keyClick(type, Qt::Key_Tab);
  QTest::qWait(20);
  QCOMPARE(h.desktop.messages.shown.size(), 1);
  QCOMPARE(type->text(), QStringLiteral("Tidal Flats"));
  h.click(categories, "OKCommand");
  QVERIFY(!categories->isVisible());
  QCOMPARE(h.store.read(keys::kCategoryType), std::string("Tidal Flats"));

  // A reserved word that reaches OK without leaving the box is refused
  // the same way, and nothing is stored.
  categories = h.openCategories();
  type = Harness::box(categories, QStringLiteral("CatType"));
  // setText and a direct OK skip leaving the box; OK still refuses the word, keeps the editor open
  // and stores nothing.
  type->setText(QStringLiteral("HUNTING"));
  h.click(categories, "OKCommand");
  QTRY_COMPARE(h.desktop.messages.shown.size(), 2);
  QCOMPARE(h.desktop.messages.shown[1].text, QStringLiteral("Enter a Fish Name"));
  QVERIFY(categories->isVisible());
  QCOMPARE(h.store.read(keys::kCategoryType), std::string("Tidal Flats"));
}

void EditorsTest::categoriesOkChecksInOrder() {
  Harness h;
  QVERIFY(h.start());
  Categories* categories = h.openCategories();
  QVERIFY(activate(categories));
  const std::size_t before = h.storedKeys();
  // Two bad boxes, Category_1 empty and Category_3 made of blanks; only the first is reported.
  Harness::box(categories, QStringLiteral("Category_1"))->setText(QString());
  Harness::box(categories, QStringLiteral("Category_3"))->setText(QStringLiteral("  "));
  h.click(categories, "OKCommand");
  QCOMPARE(h.desktop.messages.shown.size(), 1);
  // Category_1 is reported as Category2, since the message counts from 1.
  QCOMPARE(h.desktop.messages.shown[0].text, QStringLiteral("Enter text for Category2"));
  QCOMPARE(h.desktop.messages.shown[0].title, QStringLiteral("Phase Categories"));
  QCOMPARE(h.desktop.messages.shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QVERIFY(categories->isVisible());
  QTRY_VERIFY(Harness::box(categories, QStringLiteral("Category_1"))->hasFocus());

  // The type is checked before the names: it is reported although Category_1 is still empty, and
  // only blanks count as empty here.
  Harness::box(categories, QStringLiteral("CatType"))->setText(QStringLiteral(" "));
  h.click(categories, "OKCommand");
  QCOMPARE(h.desktop.messages.shown[1].text, QStringLiteral("Enter text for CategoryType"));
  QTRY_VERIFY(Harness::box(categories, QStringLiteral("CatType"))->hasFocus());

  Harness::box(categories, QStringLiteral("CatType"))->setText(QStringLiteral("Bream"));
  Harness::box(categories, QStringLiteral("Category_1"))->setText(QStringLiteral("Fine"));
  h.click(categories, "OKCommand");
  // With the type and Category_1 fixed, Category_3, holding only blanks, is reported as Category4.
  QCOMPARE(h.desktop.messages.shown[2].text, QStringLiteral("Enter text for Category4"));
  // The three refusals added no key to the store.
  QCOMPARE(h.storedKeys(), before);
  QVERIFY(categories->isVisible());
}

void EditorsTest::categoriesOkRenamesTheMainWindow() {
  Harness h;
  QVERIFY(h.start());
  Categories* categories = h.openCategories();
  categories->move(60, 90);
  // The type and the first name are typed with key events, the name with a blank on each side.
  retype(Harness::box(categories, QStringLiteral("CatType")), QStringLiteral("SNAPPER"));
  retype(Harness::box(categories, QStringLiteral("Category_0")), QStringLiteral(" Hot "));
  h.click(categories, "OKCommand");
  QVERIFY(!categories->isVisible());
  QCOMPARE(h.desktop.messages.shown.size(), 0);
  // OK retitles the main window as "Quillmoor - " followed by the type and refreshes its labels.
  QCOMPARE(h.window->windowTitle(), QStringLiteral("Quillmoor - SNAPPER"));
  QCOMPARE(h.shown(QStringLiteral("CatType")), QStringLiteral("SNAPPER"));
  const QStringList names{" Hot ", "Good", "Fair", "Poor"};
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(h.shown(QStringLiteral("CatName_%1").arg(i)), names[i]);
  }
  // Stored as typed, blanks included.
  QCOMPARE(h.store.read(keys::kCategoryType), std::string("SNAPPER"));
  QCOMPARE(h.store.read(keys::kCategoryNames[0]), std::string(" Hot "));
  QCOMPARE(h.store.read(keys::kCategoryNames[2]), std::string("Fair"));
  // The position is stored as these numbers after move(60, 90).
  QCOMPARE(h.store.read(keys::kCategoryPosition.top), std::string("1350"));
  QCOMPARE(h.store.read(keys::kCategoryPosition.left), std::string("900"));
  // A recompute follows OK, and this type leaves gradient mode off, so Phase Settings stays
  // enabled.
  QTRY_COMPARE(h.recomputed->count(), 1);
  QVERIFY(!h.window->gradientMode());
  QVERIFY(h.action("PhaseSettingsCtl")->isEnabled());
  // The Phase Settings editor now heads its columns with the new names.
  Phases* phases = h.openPhases();
  QCOMPARE(phases->findChild<QLabel*>(QStringLiteral("PhaseCatName_0"))->text(),
           QStringLiteral(" Hot "));
}

void EditorsTest::categoriesCancelAndTitleBarCloseStoreNothing() {
  Harness h;
  // A stored name shows that the main window displays stored values and falls back to its own
  // defaults for the rest.
  h.store.save(keys::kCategoryNames[1], "Decent");
  QVERIFY(h.start());
  const std::size_t before = h.storedKeys();
  // Cancel runs on the first pass and the title-bar close on the second; both must store nothing.
  for (bool titleBar : {false, true}) {
    Categories* categories = h.openCategories();
    categories->move(70, 70);
    retype(Harness::box(categories, QStringLiteral("CatType")), QStringLiteral("Whiting"));
    retype(Harness::box(categories, QStringLiteral("Category_1")), QStringLiteral("Meh"));
    if (titleBar) {
      titleBarClose(categories);
    } else {
      h.click(categories, "CancelCommand");
    }
    QTRY_VERIFY(!categories->isVisible());
    // No key is added and the type keeps its default value.
    QCOMPARE(h.storedKeys(), before);
    QCOMPARE(h.store.read(keys::kCategoryType), std::string("General"));
    QCOMPARE(h.window->windowTitle(), QStringLiteral("Quillmoor - General"));
    // The main window shows what is stored, with its own defaults.
    const QStringList names{"Highest", "Decent", "Poor", "Lowest"};
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(h.shown(QStringLiteral("CatName_%1").arg(i)), names[i]);
    }
  }
}

void EditorsTest::categoriesDefaultAndLimits() {
  Harness h;
  h.store.save(keys::kCategoryType, "Bream");
  h.store.save(keys::kCategoryNames[0], "Top");
  QVERIFY(h.start());
  Categories* categories = h.openCategories();
  QVERIFY(activate(categories));
  QCOMPARE(Harness::box(categories, QStringLiteral("CatType"))->text(), QStringLiteral("Bream"));
  QCOMPARE(Harness::box(categories, QStringLiteral("Category_0"))->text(), QStringLiteral("Top"));
  // Default fills the boxes with the editor's defaults, moves the focus to OK and stores nothing.
  h.click(categories, "DefaultCommand");
  QCOMPARE(Harness::box(categories, QStringLiteral("CatType"))->text(), QStringLiteral("General"));
  const QStringList names{"Best", "Good", "Fair", "Poor"};
  for (int i = 0; i < 4; ++i) {
    QCOMPARE(Harness::box(categories, QStringLiteral("Category_%1").arg(i))->text(), names[i]);
  }
  QTRY_VERIFY(categories->findChild<QPushButton*>(QStringLiteral("OKCommand"))->hasFocus());
  QCOMPARE(h.store.read(keys::kCategoryType), std::string("Bream"));
  // 25 characters typed, 20 kept.
  for (const QString& name : {QStringLiteral("CatType"), QStringLiteral("Category_2")}) {
    QLineEdit* box = Harness::box(categories, name);
    retype(box, QStringLiteral("abcdefghijklmnopqrstuvwxy"));
    QCOMPARE(box->text(), QStringLiteral("abcdefghijklmnopqrst"));
  }
}

void EditorsTest::gradientModeKeepsTheTypeLocked() {
  Harness h;
  h.store.save(keys::kCategoryType, "Astronomy");
  QVERIFY(h.start());
  // A stored Astronomy type turns gradient mode on at start, with the Categories item disabled.
  QVERIFY(h.window->gradientMode());
  QVERIFY(!h.action("CategoriesCtl")->isEnabled());
  // The names stay reachable by a click; the type box is locked.
  QTest::mouseClick(h.child<QLabel>(QStringLiteral("CatName_1")), Qt::LeftButton);
  auto* categories = h.child<Categories>(QStringLiteral("Categories"));
  QVERIFY(categories->isVisible());
  QVERIFY(!Harness::box(categories, QStringLiteral("CatType"))->isEnabled());
  retype(Harness::box(categories, QStringLiteral("Category_1")), QStringLiteral("Dim"));
  // OK stores only the edited name; the type stays Astronomy and the title keeps it.
  h.click(categories, "OKCommand");
  QCOMPARE(h.desktop.messages.shown.size(), 0);
  QVERIFY(!categories->isVisible());
  QCOMPARE(h.store.read(keys::kCategoryType), std::string("Astronomy"));
  QCOMPARE(h.store.read(keys::kCategoryNames[1]), std::string("Dim"));
  QCOMPARE(h.shown(QStringLiteral("CatName_1")), QStringLiteral("Dim"));
  QCOMPARE(h.window->windowTitle(), QStringLiteral("Quillmoor - Astronomy"));
  // After OK, gradient mode and the disabled Print, Phase Settings and Categories items stay as
  // they were.
  QVERIFY(h.window->gradientMode());
  QVERIFY(!h.action("PrintCtl")->isEnabled());
  QVERIFY(!h.action("PhaseSettingsCtl")->isEnabled());
  QVERIFY(!h.action("CategoriesCtl")->isEnabled());
}

void EditorsTest::reportLoadsDefaultsAndStoresAsTyped() {
  Harness h;
  QVERIFY(h.start());
  QVERIFY(h.action("ReportCtl")->isEnabled());
  Report* report = h.openReport();
  QVERIFY(report != nullptr);
  QVERIFY(report->isVisible());
  QCOMPARE(report->windowTitle(), QStringLiteral("Report Title and Headings"));
  // The title box, Heading_0, starts empty; the other five start with the standard headings.
  const QStringList defaults{"", "Location", "Specific Conditions", "Start", "Finish",
                             "Results / Comments"};
  for (int i = 0; i < 6; ++i) {
    QCOMPARE(Harness::box(report, QStringLiteral("Heading_%1").arg(i))->text(), defaults[i]);
  }
  // The trailing blank is kept, since the headings are stored as typed.
  retype(Harness::box(report, QStringLiteral("Heading_2")), QStringLiteral("Wind "));
  h.click(report, "OKCommand");
  QVERIFY(!report->isVisible());
  QCOMPARE(h.desktop.messages.shown.size(), 0);
  // The empty title is stored too; nothing is recomputed.
  QVERIFY(h.store.contains("Report", "Heading 0"));
  QCOMPARE(h.store.read(keys::kHeadingsInEditor[0]), std::string());
  QCOMPARE(h.store.read(keys::kHeadingsInEditor[2]), std::string("Wind "));
  QCOMPARE(h.store.read(keys::kHeadingsInEditor[5]), std::string("Results / Comments"));
  QCOMPARE(h.store.read(keys::kReportPosition.top), std::string("50"));
  // The short wait gives a deferred recompute time to arrive, so a count of zero shows none was
  // started.
  QTest::qWait(20);
  QCOMPARE(h.recomputed->count(), 0);
  // Reopening loads the stored heading rather than the default.
  report = h.openReport();
  QCOMPARE(Harness::box(report, QStringLiteral("Heading_2"))->text(), QStringLiteral("Wind "));
}

void EditorsTest::reportRefusesAnEmptyHeading() {
  Harness h;
  QVERIFY(h.start());
  Report* report = h.openReport();
  QVERIFY(activate(report));
  const std::size_t before = h.storedKeys();
  // Headings 3 and 4 are emptied; only the first, numbered as its box index, is reported.
  Harness::box(report, QStringLiteral("Heading_3"))->setText(QString());
  Harness::box(report, QStringLiteral("Heading_4"))->setText(QString());
  h.click(report, "OKCommand");
  QCOMPARE(h.desktop.messages.shown.size(), 1);
  QCOMPARE(h.desktop.messages.shown[0].text, QStringLiteral("Enter text for Heading3"));
  QCOMPARE(h.desktop.messages.shown[0].title, QStringLiteral("Report Title and Headings"));
  QCOMPARE(h.desktop.messages.shown[0].icon, QMessageBox::Question);
  QVERIFY(report->isVisible());
  // The focus goes to the reported box, and nothing is stored.
  QTRY_VERIFY(Harness::box(report, QStringLiteral("Heading_3"))->hasFocus());
  QCOMPARE(h.storedKeys(), before);
}

void EditorsTest::reportDefaultKeepsATypedTitle() {
  Harness h;
  // With the type SNAPPER stored, Default puts Snapper Prediction into the empty title box.
  h.store.save(keys::kCategoryType, "SNAPPER");
  QVERIFY(h.start());
  Report* report = h.openReport();
  QVERIFY(activate(report));
  for (int i = 1; i < 6; ++i) {
    Harness::box(report, QStringLiteral("Heading_%1").arg(i))->setText(QStringLiteral("x"));
  }
  h.click(report, "DefaultCommand");
  const QStringList defaults{"Snapper Prediction", "Location", "Specific Conditions", "Start",
                             "Finish", "Results / Comments"};
  for (int i = 0; i < 6; ++i) {
    QCOMPARE(Harness::box(report, QStringLiteral("Heading_%1").arg(i))->text(), defaults[i]);
  }
  QTRY_VERIFY(report->findChild<QPushButton*>(QStringLiteral("OKCommand"))->hasFocus());
  // Default stores nothing.
  QVERIFY(!h.store.contains("Report", "Heading 0"));

  // A typed title survives Default, while Heading_5 goes back to its default.
  Harness::box(report, QStringLiteral("Heading_0"))->setText(QStringLiteral("My Log"));
  Harness::box(report, QStringLiteral("Heading_5"))->setText(QStringLiteral("Notes"));
  h.click(report, "DefaultCommand");
  QCOMPARE(Harness::box(report, QStringLiteral("Heading_0"))->text(), QStringLiteral("My Log"));
  QCOMPARE(Harness::box(report, QStringLiteral("Heading_5"))->text(),
           QStringLiteral("Results / Comments"));
}

void EditorsTest::reportLimitsAndTitleBarClose() {
  Harness h;
  QVERIFY(h.start());
  Report* report = h.openReport();
  QVERIFY(activate(report));
  const std::size_t before = h.storedKeys();
  const QString typed(50, QLatin1Char('w'));
  // Expected kept lengths for 50 typed characters, Heading_0 to Heading_5 in order.
  const int limits[] = {32, 24, 41, 8, 8, 33};
  for (int i = 0; i < 6; ++i) {
    QLineEdit* box = Harness::box(report, QStringLiteral("Heading_%1").arg(i));
    retype(box, typed);
    QCOMPARE(box->text().size(), limits[i]);
  }
  report->move(80, 80);
  // Escape cancels as well; the title-bar close below does the same.
  QTest::keyClick(Harness::box(report, QStringLiteral("Heading_1")), Qt::Key_Escape);
  QVERIFY(!report->isVisible());
  QCOMPARE(h.storedKeys(), before);
  report = h.openReport();
  report->move(80, 80);
  // The title-bar close, like Escape, adds no key.
  titleBarClose(report);
  QTRY_VERIFY(!report->isVisible());
  QCOMPARE(h.storedKeys(), before);
  QVERIFY(!h.store.contains("Report", "Heading 1"));
}

}  // namespace quillmoor::ui

// QTEST_MAIN makes the application object and runs the test slots; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(quillmoor::ui::EditorsTest)
#include "editors_test.moc"
