// Setting files from the File menu and the setup guide, through a real main
// window with a store, clock and dialogs of the test's own.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "ui/fakes.h"
#include "settings/catalogue.h"
#include "settings/setting_file.h"
#include "ui/calendar_widgets.h"
#include "ui/location.h"
#include "ui/lunar_info.h"
#include "ui/no_quote_validator.h"
#include "ui/setting_files.h"
#include "ui/sun_moon_info.h"
#include "ui/tips.h"
#include "ui/vantor.h"
#include "ui/zone.h"

using namespace quillmoor;
using quillmoor::ui::testing::FakeDesktop;
namespace keys = quillmoor::settings::keys;

namespace {

// File dialogs that answer with the path the test chose, and remember how
// they were asked.
class ScriptedFiles final : public ui::FileDialogs {
 public:
  // One recorded call to a dialog: its title, start folder and filter, kept so tests can check how
  // the main window asked for a file.
  struct Asked {
    QString title, folder, filter;
  };
  // Records the request in opened and returns answer. The same answer serves every call, open or
  // save, so a test sets it once before triggering an action.
  QString openFileName(QWidget*, const QString& title, const QString& folder,
                       const QString& filter) override {
    opened.append({title, folder, filter});
    return answer;
  }
  // Records the request in saved and returns the same answer as openFileName. A save goes to
  // whatever path the test put there.
  QString saveFileName(QWidget*, const QString& title, const QString& folder,
                       const QString& filter) override {
    saved.append({title, folder, filter});
    return answer;
  }
  // The path both dialogs hand back. Tests point it at a temporary folder before triggering Open
  // or Save.
  QString answer;
  // One entry per call, in call order, so size() counts how often each dialog was asked.
  QList<Asked> opened, saved;
};

// Owns the store, fake desktop and scripted dialogs that the main window is built on. The window
// is made only in create(), so a test can save keys into the store first and have them read at
// construction.
struct Harness {
  settings::MemoryStore store;
  FakeDesktop desktop;
  ScriptedFiles files;
  std::unique_ptr<ui::Vantor> window;
  std::unique_ptr<QSignalSpy> recomputed;

  // Every harness stores "N" under the weather and tides reminder keys. Unless guideAtStart is
  // set, it also stores "N" under the tips key, so the setup guide opens only through the menu.
  // Harness(true) leaves that key unsaved, which is how guideAtStartUpUntilTurnedOff gets the
  // guide shown by itself at start-up.
  explicit Harness(bool guideAtStart = false) {
    store.save(keys::kRemindWeather, "N");
    store.save(keys::kRemindTides, "N");
    if (!guideAtStart) {
      store.save(keys::kTips, "N");
    }
  }
  // Copies the fake desktop's platform and swaps in files as the file-dialog service, so File menu
  // actions reach ScriptedFiles. Every other service still comes from the desktop.
  ui::Platform platform() {
    ui::Platform p = desktop.platform();
    return ui::Platform{p.messages, p.colors, files, p.print, p.clock, p.programs, p.browser, p.zone,
                        p.programFolder};
  }
  // Builds the main window from the store as it stands now. Calling it again after window.reset()
  // gives a second start on the same store, which guideAtStartUpUntilTurnedOff relies on.
  void create() {
    window = std::make_unique<ui::Vantor>(store, platform());
    // The day windows join the main window as the program's start-up does.
    new ui::SunMoonInfo(*window, store, platform());
    new ui::Zone(*window, store, platform());
    new ui::Location(*window, store, platform());
    // The spy is attached before the window is shown, so the recomputation that showing triggers
    // is counted.
    recomputed = std::make_unique<QSignalSpy>(window.get(), &ui::Vantor::monthRecomputed);
  }
  // Shows the window and waits up to 3 s for the first month recomputation; it returns false if
  // none comes, so tests wrap it in QVERIFY. Afterwards the spy is cleared, so later counts hold
  // only what the test itself caused.
  bool start() {
    if (!window) create();
    window->show();
    if (!QTest::qWaitFor([&] { return recomputed->count() >= 1; }, 3000)) return false;
    // Processes pending events for a short while before the spy is cleared, so late signals from
    // start-up are not counted against the test.
    QTest::qWait(30);
    recomputed->clear();
    return true;
  }
  template <class T>
  T* child(const QString& name) const {
    return window->findChild<T*>(name);
  }
  // Text of the status label named Panel_n; panel(4) is the hemisphere letter and panel(5) the
  // zone text in these tests.
  QString panel(int n) const { return child<QLabel>(QStringLiteral("Panel_%1").arg(n))->text(); }
  // Null until the main window has registered a setup guide, which is how the tests tell whether
  // the guide was ever opened.
  ui::Tips* guide() {
    return qobject_cast<ui::Tips*>(window->ownedWindow(ui::OwnedWindow::SetupGuide));
  }
  // Triggers the same action as Help > Setup, then looks the guide up again, since triggering it
  // is what creates or shows the window.
  ui::Tips* openGuide() {
    child<QAction>(QStringLiteral("SetupCtl"))->trigger();
    return guide();
  }
  // A plain window standing for an editor, registered as the main window
  // registers its editors.
  QWidget* standIn(ui::OwnedWindow role) {
    // A bare top-level window given a role, so a test can check that switching steps hides
    // whatever window holds that role.
    auto* w = new QWidget(window.get(), Qt::Window);
    window->setOwnedWindow(role, w);
    w->show();
    return w;
  }
};

// Gives an empty array when the file cannot be opened, so a missing file never equals the expected
// contents.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Opening WriteOnly truncates any existing file, so the bytes given become the whole file.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// A whole file unlike the defaults in every line.
const QByteArray kFishingFile =
    "\"Fishing\",\"Top\",\" 255\",\"Fine\",\" 65280\",\"Slow\",\" 16711680\",\"Dead\",\" 8421504\"\r\n"
    "\"1234444\",\"2344444\",\"1123444\",\"2234444\",\"N\",\"Y\"\r\n"
    "\"5\",\"30\",\"-\"\r\n"
    "\"Trip\",\"A\",\"B\",\"C\",\"D\",\"E\"\r\n"
    "1,-3.2,55.95,\"Edinburgh, Scotland\",\"Edinburgh\"\r\n"
    "\"10\",\"6\",\"1\",\"2\"\r\n";

}  // namespace

// Each private slot is one test that QTest runs in turn; refusedFiles_data supplies the rows that
// refusedFiles runs once each.
class SetupTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void guideAtStartUpUntilTurnedOff();
  void guideLayoutHintsAndHelpLinks();
  void guidePlacement();
  void stepTwoTwiceRestoresHemisphere();
  void stepFourOpensEffectForCellEight();
  void stepFourUsesTheSelectedDay();
  void stepSixClosesPhaseCategories();
  void stepsOneAndThreeOpenZoneAndLocation();
  void gradientModeDisablesPhaseSteps();
  void stepNineSaves();
  void menuItemsEnabled();
  void saveWritesTheWholeFile();
  void failedSaveTellsTheUser();
  void cancelledDialogsDoNothing();
  void openAppliesWholeFileAndClosesWindows();
  void refusedFiles_data();
  void refusedFiles();
  void cutFileLeavesMonthAlone();
  void helpPagesExistAndStayLocal();
  void textBoxesRefuseDoubleQuotes();
};

void SetupTest::guideAtStartUpUntilTurnedOff() {
  // The tips key is left unsaved here, so the main window opens the guide on its own after
  // start-up.
  Harness h(true);
  QVERIFY(h.start());
  // The guide appears some time after the window is shown, hence the polling wait rather than a
  // direct check.
  QTRY_VERIFY_WITH_TIMEOUT(h.guide() != nullptr && h.guide()->isVisible(), 3000);
  ui::Tips* tips = h.guide();
  QCOMPARE(tips->windowTitle(), QStringLiteral("Setup"));
  QCOMPARE(tips->statusText(), QStringLiteral("Click on a Step Heading to Setup"));
  auto* box = tips->findChild<QCheckBox*>(QStringLiteral("DisplayAtStart"));
  QVERIFY(box->isChecked());
  // Clearing the box and pressing OK must store "N" under the tips key, together with the guide's
  // position.
  box->setChecked(false);
  QTest::mouseClick(tips->findChild<QPushButton*>(QStringLiteral("OKCommand")), Qt::LeftButton);
  QVERIFY(!tips->isVisible());
  QCOMPARE(h.store.read(keys::kTips), std::string("N"));
  QVERIFY(h.store.contains(keys::kTipsPosition.top.section, keys::kTipsPosition.top.key));

  // The next start with the same store: no guide.
  h.window.reset();
  h.create();
  QVERIFY(h.start());
  // A fixed wait gives a guide shown after start-up the time to appear before its absence is
  // checked.
  QTest::qWait(1400);
  QVERIFY(h.guide() == nullptr);
  // Help > Setup still opens it, with the box checked again; OK stores "Y".
  tips = h.openGuide();
  QVERIFY(tips != nullptr && tips->isVisible());
  QVERIFY(tips->findChild<QCheckBox*>(QStringLiteral("DisplayAtStart"))->isChecked());
  QTest::mouseClick(tips->findChild<QPushButton*>(QStringLiteral("OKCommand")), Qt::LeftButton);
  QCOMPARE(h.store.read(keys::kTips), std::string("Y"));
}

// Checks, for all nine steps, each heading's text and number, and that each step's help link opens
// its page under the fake desktop's program folder.
void SetupTest::guideLayoutHintsAndHelpLinks() {
  Harness h;
  QVERIFY(h.start());
  ui::Tips* tips = h.openGuide();
  const QStringList headings{" Time Zone", " Hemisphere", " Location", " Solunar Effect",
                             " Categories", " Settings", " Timing", " Reports", " Save Settings"};
  const QStringList pages{"timezone.html", "hemisphere.html", "location.html",
                          "solunareffect.html", "phasecategories.html", "phasesettings.html",
                          "phasetimings.html", "reports.html", "maindisplay.html"};
  for (int step = 1; step <= 9; ++step) {
    QCOMPARE(tips->heading(step)->text(), headings[step - 1]);
    QCOMPARE(tips->number(step)->text(), QString::number(step));
    auto* help = tips->findChild<QLabel*>(QStringLiteral("StepHelp_%1").arg(step));
    // Emitting the label's signal directly stands in for clicking the link inside the label.
    Q_EMIT help->linkActivated(pages[step - 1]);
    QCOMPARE(h.desktop.browser.opened.last(),
             QUrl::fromLocalFile(QStringLiteral("/opt/quillmoor-test/") + pages[step - 1]));
  }
  QCOMPARE(tips->findChild<QLabel*>(QStringLiteral("Band_1"))->text(), QStringLiteral("  LOCALE SETUP"));
  QCOMPARE(tips->findChild<QLabel*>(QStringLiteral("Band_5"))->text(), QStringLiteral("  PHASE SETUP"));
  QCOMPARE(tips->findChild<QLabel*>(QStringLiteral("Band_8"))->text(), QStringLiteral("  FINALIZE"));
  QCOMPARE(tips->findChild<QLabel*>(QStringLiteral("StepCaption"))->text(), QStringLiteral("STEP"));

  // Hints: a heading lights up and names its action; OK; the empty area.
  QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
  // An enter event sent straight to a heading runs its hover handling without moving the pointer.
  QCoreApplication::sendEvent(tips->heading(3), &enter);
  QCOMPARE(tips->statusText(), QStringLiteral("Click to Change Location"));
  QVERIFY(tips->heading(3)->lit());
  QVERIFY(!tips->heading(2)->lit());
  QCoreApplication::sendEvent(tips->findChild<QPushButton*>(QStringLiteral("OKCommand")), &enter);
  QCOMPARE(tips->statusText(), QStringLiteral("Finish Setup and Exit"));
  // A point near the guide's top-right corner lies on no control. Moving there must clear the
  // status text and unlight the heading.
  QTest::mouseMove(tips, QPoint(tips->width() - 3, 3));
  QTRY_COMPARE(tips->statusText(), QString());
  QVERIFY(!tips->heading(3)->lit());
}

// With no stored position the guide is centred on the screen; with one, the stored twips decide
// where it goes.
void SetupTest::guidePlacement() {
  Harness h;
  QVERIFY(h.start());
  ui::Tips* tips = h.openGuide();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Within the few pixels a frame added after showing may shift it.
  QVERIFY((tips->frameGeometry().center() - screen.center()).manhattanLength() <= 8);
  // Rules out a guide left at the screen's top-left corner that only happened to lie near the
  // centre on a small screen.
  QVERIFY((tips->frameGeometry().center() - screen.topLeft()).manhattanLength() > 100);
  tips->close();

  Harness placed;
  // Positions are stored in twips at 15 to a pixel: top 1500 gives 100 px and left 3000 gives 200
  // px, hence QPoint(200, 100) below.
  placed.store.save(keys::kTipsPosition.top, "1500");
  placed.store.save(keys::kTipsPosition.left, "3000");
  QVERIFY(placed.start());
  tips = placed.openGuide();
  QCOMPARE(tips->frameGeometry().topLeft(), QPoint(200, 100));
}

// The default store's hemisphere is "S". Step 2 flips it to "N" and makes step 2's number bold,
// and a second click flips it back, in the store, the panel and the session alike.
void SetupTest::stepTwoTwiceRestoresHemisphere() {
  Harness h;
  QVERIFY(h.start());
  ui::Tips* tips = h.openGuide();
  QCOMPARE(h.panel(4), QStringLiteral("S"));
  tips->StepHeading_Click(2);
  QCOMPARE(h.store.read(keys::kHemisphere), std::string("N"));
  QCOMPARE(h.panel(4), QStringLiteral("N"));
  QVERIFY(tips->number(2)->font().bold());
  QVERIFY(!tips->number(1)->font().bold());
  // Waits for the first flip's recomputation to finish before flipping back.
  QTRY_VERIFY(h.recomputed->count() >= 1);
  QTest::mouseClick(tips->heading(2), Qt::LeftButton);
  QCOMPARE(h.store.read(keys::kHemisphere), std::string("S"));
  QCOMPARE(h.panel(4), QStringLiteral("S"));
  QCOMPARE(h.window->session().location.hemisphere, std::string("S"));
}

// With no day chosen, step 4 selects cell 8 and opens the Solunar Information window together with
// its lunar window.
void SetupTest::stepFourOpensEffectForCellEight() {
  Harness h;
  QVERIFY(h.start());
  ui::Tips* tips = h.openGuide();
  tips->StepHeading_Click(4);
  // December 2026 begins on a Tuesday: cell 8 is Tuesday the 7th... the
  // cell's own date, whatever it is, must be the one chosen.
  const auto expected = predict::SelectedDateText(h.window->model(), 8);
  QVERIFY(expected.has_value());
  QCOMPARE(h.window->selectedDate().toStdString(), *expected);
  QVERIFY(h.window->model().cell(8).selected);
  auto* info = qobject_cast<ui::SunMoonInfo*>(h.window->ownedWindow(ui::OwnedWindow::SolunarInformation));
  QVERIFY(info->isVisible());
  QVERIFY(info->lunarInfo() != nullptr);
  QVERIFY(info->lunarInfo()->isVisible());
  QVERIFY(tips->number(4)->font().bold());
}

// A day chosen before step 4 is kept: cell 20 stays selected and cell 8 does not become selected.
void SetupTest::stepFourUsesTheSelectedDay() {
  Harness h;
  QVERIFY(h.start());
  h.window->DayofMonth_Click(20);
  const QString chosen = h.window->selectedDate();
  ui::Tips* tips = h.openGuide();
  tips->StepHeading_Click(4);
  QCOMPARE(h.window->selectedDate(), chosen);
  QVERIFY(h.window->model().cell(20).selected);
  QVERIFY(!h.window->model().cell(8).selected);
}

// Step 6 hides the Phase Categories window without saving it, as well as whatever window holds the
// Solunar Time role, then opens Phase Settings while the guide stays shown.
void SetupTest::stepSixClosesPhaseCategories() {
  Harness h;
  QVERIFY(h.start());
  ui::Tips* tips = h.openGuide();
  tips->StepHeading_Click(5);
  QWidget* categories = h.window->ownedWindow(ui::OwnedWindow::PhaseCategories);
  QVERIFY(categories != nullptr && categories->isVisible());
  // An unsaved change there is lost.
  auto* type = categories->findChild<QLineEdit*>(QStringLiteral("CatType"));
  type->setText(QStringLiteral("Snapper"));
  QWidget* standIn = h.standIn(ui::OwnedWindow::SolunarTime);
  tips->StepHeading_Click(6);
  QVERIFY(!categories->isVisible());
  QVERIFY(!standIn->isVisible());
  QWidget* phases = h.window->ownedWindow(ui::OwnedWindow::PhaseSettings);
  QVERIFY(phases != nullptr && phases->isVisible());
  // The "Snapper" typed above never reached the store; the category type is still the default
  // "General".
  QCOMPARE(h.store.read(keys::kCategoryType), std::string("General"));
  QVERIFY(tips->isVisible());
  QVERIFY(tips->number(6)->font().bold());
}

// Opening step 3's window hides step 1's, and only the last clicked step's number stays bold.
void SetupTest::stepsOneAndThreeOpenZoneAndLocation() {
  Harness h;
  QVERIFY(h.start());
  ui::Tips* tips = h.openGuide();
  tips->StepHeading_Click(1);
  QWidget* zone = h.window->ownedWindow(ui::OwnedWindow::TimeZone);
  QVERIFY(zone->isVisible());
  QTest::mouseClick(tips->heading(3), Qt::LeftButton);
  QWidget* location = h.window->ownedWindow(ui::OwnedWindow::Location);
  QVERIFY(location->isVisible());
  QVERIFY(!zone->isVisible());
  QVERIFY(tips->number(3)->font().bold());
  QVERIFY(!tips->number(1)->font().bold());
}

// With the category type "Illumination", steps 5 to 7 are disabled and clicks on them change
// nothing.
void SetupTest::gradientModeDisablesPhaseSteps() {
  Harness h;
  h.store.save(keys::kCategoryType, "Illumination");
  QVERIFY(h.start());
  ui::Tips* tips = h.openGuide();
  for (int step = 1; step <= 9; ++step) {
    // Enabled exactly for steps 1 to 4, 8 and 9.
    QCOMPARE(tips->heading(step)->isEnabled(), step < 5 || step > 7);
  }
  const std::string timing = h.store.read(keys::kPhaseTiming);
  // A disabled widget receives no click, so the phase timing value and step 7's number font stay
  // as they were.
  QTest::mouseClick(tips->heading(7), Qt::LeftButton);
  QCOMPARE(h.store.read(keys::kPhaseTiming), timing);
  QVERIFY(!tips->number(7)->font().bold());
  tips->close();

  // Back in rating mode the steps come back at the next opening.
  h.store.save(keys::kCategoryType, "General");
  // A new harness with its own store, in which the category type has its default value; a fresh
  // main window is what re-enables the steps.
  Harness rated;
  QVERIFY(rated.start());
  tips = rated.openGuide();
  QVERIFY(tips->heading(6)->isEnabled());
  QTest::mouseClick(tips->heading(7), Qt::LeftButton);
  // Clicking step 7 in rating mode stores "Y" for phase timing, and panel 3 then shows "< >".
  QCOMPARE(rated.store.read(keys::kPhaseTiming), std::string("Y"));
  QCOMPARE(rated.panel(3), QStringLiteral("< >"));
}

// Step 9 goes through the same Save dialog as File > Save, with the same title, and writes the
// file at the answered path.
void SetupTest::stepNineSaves() {
  Harness h;
  QTemporaryDir dir;
  h.files.answer = dir.filePath(QStringLiteral("guide.prd"));
  QVERIFY(h.start());
  h.openGuide()->StepHeading_Click(9);
  QCOMPARE(h.files.saved.size(), 1);
  QCOMPARE(h.files.saved[0].title, QStringLiteral("Save Setting"));
  QVERIFY(QFile::exists(h.files.answer));
}

void SetupTest::menuItemsEnabled() {
  Harness h;
  QVERIFY(h.start());
  for (const char* name : {"OpenSettingsCtl", "SaveSettingsCtl", "SetupCtl", "ContentsCtl"}) {
    QVERIFY2(h.child<QAction>(QLatin1String(name))->isEnabled(), name);
  }
  // Help > Contents opens index.html from the fake desktop's program folder in the browser.
  h.child<QAction>(QStringLiteral("ContentsCtl"))->trigger();
  QCOMPARE(h.desktop.browser.opened.last(),
           QUrl::fromLocalFile(QStringLiteral("/opt/quillmoor-test/index.html")));
}

void SetupTest::saveWritesTheWholeFile() {
  Harness h;
  QTemporaryDir dir;
  h.files.answer = dir.filePath(QStringLiteral("mine.prd"));
  // A longer file already at the path proves that saving replaces the whole file rather than
  // overwriting only its start.
  writeFile(h.files.answer, QByteArray("an older file, longer than the new one will be ").repeated(40));
  QVERIFY(h.start());
  h.child<QAction>(QStringLiteral("SaveSettingsCtl"))->trigger();
  QCOMPARE(h.files.saved.size(), 1);
  QCOMPARE(h.files.saved[0].title, QStringLiteral("Save Setting"));
  QCOMPARE(h.files.saved[0].filter, QStringLiteral("Setting (*.prd);;All Files (*)"));
  // The suggested name joins the category type and the location description with dots: "General" +
  // "." + "Sydney, Australia" + ".prd".
  QVERIFY(h.files.saved[0].folder.endsWith(QStringLiteral("/General.Sydney, Australia.prd")));
  // The default store written as six CRLF-ended lines. The fifth line holds daylight saving,
  // longitude, latitude, description and abbreviation, its numbers unquoted; every other field is
  // quoted.
  const QByteArray expected =
      "\"General\",\"Highest\",\" 0\",\"Good\",\" 6250335\",\"Poor\",\" 13619151\",\"Lowest\",\" 16777215\"\r\n"
      "\"\",\"\",\"\",\"\",\"S\",\"N\"\r\n"
      "\"10\",\"0\",\"+\"\r\n"
      "\"\",\"\",\"\",\"\",\"\",\"\"\r\n"
      "0,151.2167,-33.8667,\"Sydney, Australia\",\"Sydney\"\r\n"
      "\"8\",\"4\",\"0\",\"0\"\r\n";
  QCOMPARE(readAll(h.files.answer), expected);
  QVERIFY(h.desktop.messages.shown.isEmpty());
}

void SetupTest::failedSaveTellsTheUser() {
  Harness h;
  QTemporaryDir dir;
  // A plain file named "plain" stands where the folder should be, so "plain/mine.prd" cannot be
  // created.
  writeFile(dir.filePath(QStringLiteral("plain")), "x");
  // A folder that is a file: nothing can be written there.
  h.files.answer = dir.filePath(QStringLiteral("plain/mine.prd"));
  QVERIFY(h.start());
  h.child<QAction>(QStringLiteral("SaveSettingsCtl"))->trigger();
  // Exactly one warning is shown, and it names the path that failed.
  QCOMPARE(h.desktop.messages.shown.size(), 1);
  QCOMPARE(h.desktop.messages.shown[0].icon, QMessageBox::Warning);
  QCOMPARE(h.desktop.messages.shown[0].title, QStringLiteral("Quillmoor - Save Setting"));
  QVERIFY(h.desktop.messages.shown[0].text.contains(h.files.answer));
}

// files.answer is never set here. Triggering Open and Save must leave the store, the messages and
// the recomputation count unchanged; only the Open dialog's title and filter are checked.
void SetupTest::cancelledDialogsDoNothing() {
  Harness h;
  QVERIFY(h.start());
  const std::size_t before = h.store.size();
  h.child<QAction>(QStringLiteral("OpenSettingsCtl"))->trigger();
  h.child<QAction>(QStringLiteral("SaveSettingsCtl"))->trigger();
  QCOMPARE(h.files.opened.size(), 1);
  QCOMPARE(h.files.opened[0].title, QStringLiteral("Open Setting"));
  QCOMPARE(h.files.opened[0].filter, QStringLiteral("Open Setting (*.prd)"));
  QCOMPARE(h.store.size(), before);
  QVERIFY(h.desktop.messages.shown.isEmpty());
  // Gives any queued recomputation time to run before the count is checked.
  QTest::qWait(20);
  QCOMPARE(h.recomputed->count(), 0);
}

void SetupTest::openAppliesWholeFileAndClosesWindows() {
  Harness h;
  QTemporaryDir dir;
  // The upper-case ".PRD" is accepted, while the refusedFiles row named "settings.txt" is refused.
  h.files.answer = dir.filePath(QStringLiteral("Fishing.Edinburgh.PRD"));
  writeFile(h.files.answer, kFishingFile);
  QVERIFY(h.start());
  // Clicking a day shows Solunar Information, one of the windows that opening a file must close.
  h.window->DayofMonth_Click(10);
  auto* info = h.window->ownedWindow(ui::OwnedWindow::SolunarInformation);
  QVERIFY(info->isVisible());
  h.child<QAction>(QStringLiteral("TimeZoneCntl"))->trigger();
  QWidget* zone = h.window->ownedWindow(ui::OwnedWindow::TimeZone);
  QVERIFY(zone->isVisible());
  // The zone menu hid the day's window; shown again, both are open.
  info->show();
  h.child<QAction>(QStringLiteral("LocationCtl"))->trigger();
  QWidget* location = h.window->ownedWindow(ui::OwnedWindow::Location);
  QVERIFY(location->isVisible());
  h.child<QAction>(QStringLiteral("PhaseSettingsCtl"))->trigger();
  QWidget* phases = h.window->ownedWindow(ui::OwnedWindow::PhaseSettings);
  QVERIFY(phases->isVisible());
  ui::Tips* tips = h.openGuide();

  h.child<QAction>(QStringLiteral("OpenSettingsCtl"))->trigger();
  QVERIFY(h.desktop.messages.shown.isEmpty());
  // Opening the file recomputes the month exactly once.
  QCOMPARE(h.recomputed->count(), 1);
  QCOMPARE(h.window->windowTitle(), QStringLiteral("Quillmoor - Fishing"));
  QCOMPARE(h.child<QLabel>(QStringLiteral("CatType"))->text(), QStringLiteral("Fishing"));
  QCOMPARE(h.child<QLabel>(QStringLiteral("CatName_0"))->text(), QStringLiteral("Top"));
  QCOMPARE(h.child<QLabel>(QStringLiteral("CatName_3"))->text(), QStringLiteral("Dead"));
  // Colour numbers are read with red in the low byte: 255 gives QColor(255, 0, 0) and 16711680
  // gives QColor(0, 0, 255).
  QCOMPARE(h.child<ui::ColorPatch>(QStringLiteral("HighColor"))->color(), QColor(255, 0, 0));
  QCOMPARE(h.child<ui::ColorPatch>(QStringLiteral("LowColor"))->color(), QColor(0, 0, 255));
  // Panel 2 shows the location abbreviation. Panel 5 builds the zone text from the third line's
  // "5", "30", "-", which gives "-05:30".
  QCOMPARE(h.panel(2), QStringLiteral("Edinburgh"));
  QCOMPARE(h.panel(3), QStringLiteral("< >"));
  QCOMPARE(h.panel(4), QStringLiteral("N"));
  // Daylight saving on: the zone text gains its "d".
  QCOMPARE(h.panel(5), QStringLiteral("gmtd-05:30"));
  QCOMPARE(h.window->session().zone.daylightSaving, 1);
  QCOMPARE(h.window->session().location.latitude, 55.95);
  QCOMPARE(h.window->session().location.longitude, -3.2);
  QVERIFY(h.window->session().phaseTiming);
  QCOMPARE(h.store.read(keys::kPatternFull), std::string("1234444"));
  // The lunitidal adjustment is the last field of the sixth line.
  QCOMPARE(h.store.read(keys::kLunitidalAdjustment), std::string("2"));
  QVERIFY(!info->isVisible());
  QVERIFY(!zone->isVisible());
  QVERIFY(!tips->isVisible());
  QVERIFY(!phases->isVisible());
  QVERIFY(!location->isVisible());
  // The recomputation used what was read: the month carries the new names.
  QCOMPARE(h.window->model().categoryNames[0], std::string("Top"));

  // Saved again, the file comes back byte for byte.
  const QString again = dir.filePath(QStringLiteral("again.prd"));
  h.files.answer = again;
  h.child<QAction>(QStringLiteral("SaveSettingsCtl"))->trigger();
  // Equality byte for byte shows every field read is written back in the same form and order.
  QCOMPARE(readAll(again), kFishingFile);
}

// Three refused files: category type "Tidal", category type "astronomy" in mixed case, and a name
// without the .prd extension.
void SetupTest::refusedFiles_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("bytes");
  QByteArray tidal = kFishingFile;
  // Only the first line's category type field is quoted as "Fishing", so only that field changes.
  tidal.replace("\"Fishing\"", "\"Tidal\"");
  QByteArray astronomy = kFishingFile;
  astronomy.replace("\"Fishing\"", "\"aStRoNoMy\"");
  QTest::newRow("Tidal") << "a.prd" << tidal;
  QTest::newRow("ASTRONOMY any case") << "b.prd" << astronomy;
  QTest::newRow("settings.txt") << "settings.txt" << kFishingFile;
}

// A refused file brings one critical message and leaves the store, the title and the month as they
// were.
void SetupTest::refusedFiles() {
  QFETCH(QString, name);
  QFETCH(QByteArray, bytes);
  Harness h;
  QTemporaryDir dir;
  h.files.answer = dir.filePath(name);
  writeFile(h.files.answer, bytes);
  QVERIFY(h.start());
  const std::size_t before = h.store.size();
  h.child<QAction>(QStringLiteral("OpenSettingsCtl"))->trigger();
  QCOMPARE(h.desktop.messages.shown.size(), 1);
  QCOMPARE(h.desktop.messages.shown[0].icon, QMessageBox::Critical);
  QCOMPARE(h.desktop.messages.shown[0].text, QStringLiteral("This is not a valid Setting File"));
  QCOMPARE(h.store.size(), before);
  QCOMPARE(h.window->windowTitle(), QStringLiteral("Quillmoor - General"));
  QTest::qWait(20);
  QCOMPARE(h.recomputed->count(), 0);
}

void SetupTest::cutFileLeavesMonthAlone() {
  Harness h;
  QTemporaryDir dir;
  h.files.answer = dir.filePath(QStringLiteral("cut.prd"));
  // Splitting on '\n' keeps each line's '\r', so joining the first four lines with '\n' again
  // restores their CRLF endings.
  const QList<QByteArray> lines = kFishingFile.split('\n');
  writeFile(h.files.answer, lines[0] + '\n' + lines[1] + '\n' + lines[2] + '\n' + lines[3] + '\n');
  QVERIFY(h.start());
  h.child<QAction>(QStringLiteral("LocationCtl"))->trigger();
  QWidget* location = h.window->ownedWindow(ui::OwnedWindow::Location);
  QVERIFY(location->isVisible());
  h.child<QAction>(QStringLiteral("OpenSettingsCtl"))->trigger();
  QVERIFY(h.desktop.messages.shown.isEmpty());
  // Lines 1 to 4 are stored and shown ...
  QCOMPARE(h.store.read(keys::kCategoryType), std::string("Fishing"));
  QCOMPARE(h.store.read(keys::kTimeZoneSgn), std::string("-"));
  QCOMPARE(h.child<QLabel>(QStringLiteral("CatName_0"))->text(), QStringLiteral("Top"));
  // No "d" here: the fifth line never arrived, so daylight saving keeps the default store's "0".
  QCOMPARE(h.panel(5), QStringLiteral("gmt-05:30"));
  // ... the place, daylight saving and activity periods stay ...
  QCOMPARE(h.store.read(keys::kLocationDesc), std::string("Sydney, Australia"));
  QCOMPARE(h.store.read(keys::kDayLightSaving), std::string("0"));
  QCOMPARE(h.store.read(keys::kActivityMajorPeriod), std::string("8"));
  QCOMPARE(h.window->session().location.abbreviation, std::string("Sydney"));
  QCOMPARE(h.panel(2), QStringLiteral("Sydney"));
  // ... and the month is not recomputed, nor the other windows closed.
  QTest::qWait(20);
  QCOMPARE(h.recomputed->count(), 0);
  QVERIFY(location->isVisible());
}

// Reads the guide's pages and index.html from the help folder that the build names through
// QUILLMOOR_HELP_DIR.
void SetupTest::helpPagesExistAndStayLocal() {
  // Every page the guide and Help > Contents open, with everything it links
  // to or shows beside it, and nothing fetched from elsewhere.
  const QDir help(QStringLiteral(QUILLMOOR_HELP_DIR));
  QStringList pages{QStringLiteral("index.html")};
  // One help page per row of the setup-step table, the same pages the guide's links open.
  for (const ui::SetupStep& step : ui::kSetupStepTable) pages << QLatin1String(step.helpPage);
  // Captures each href or src value up to a '#' or the closing quote, so "page.html#part" is
  // checked as "page.html".
  const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"#]*)\""));
  for (const QString& page : pages) {
    const QString text = QString::fromUtf8(readAll(help.filePath(page)));
    QVERIFY2(!text.isEmpty(), qPrintable(page));
    // Credits may link to their sources; nothing is loaded from elsewhere.
    for (const char* load : {"src=\"http", "url(", "@import", "<link", "<iframe"}) {
      QVERIFY2(!text.contains(QLatin1String(load)), qPrintable(page + QStringLiteral(": ") + QLatin1String(load)));
    }
    for (auto it = reference.globalMatch(text); it.hasNext();) {
      const QString target = it.next().captured(1);
      // Full https links are allowed, as credits linking to their sources. Any other scheme fails,
      // and a relative target must exist in the help folder.
      if (target.startsWith(QStringLiteral("https://"))) continue;
      QVERIFY2(!target.contains(QStringLiteral("://")), qPrintable(page + QStringLiteral(" -> ") + target));
      QVERIFY2(help.exists(target), qPrintable(page + QStringLiteral(" -> ") + target));
    }
  }
}

// Setting files wrap these texts in double quotes, as kFishingFile shows, so each box must drop a
// typed quote.
void SetupTest::textBoxesRefuseDoubleQuotes() {
  // The editors' text boxes whose texts setting files carry.
  Harness h;
  QVERIFY(h.start());
  const struct {
    const char* menu;
    ui::OwnedWindow window;
    const char* box;
  } boxes[] = {
      {"CategoriesCtl", ui::OwnedWindow::PhaseCategories, "CatType"},
      {"CategoriesCtl", ui::OwnedWindow::PhaseCategories, "Category_3"},
      {"ReportCtl", ui::OwnedWindow::ReportHeadings, "Heading_0"},
      {"ReportCtl", ui::OwnedWindow::ReportHeadings, "Heading_5"},
      {"LocationCtl", ui::OwnedWindow::Location, "LocationName"},
      {"LocationCtl", ui::OwnedWindow::Location, "LocationAbbrev"},
  };
  for (const auto& b : boxes) {
    h.child<QAction>(QLatin1String(b.menu))->trigger();
    QWidget* window = h.window->ownedWindow(b.window);
    QVERIFY2(window != nullptr, b.box);
    auto* box = window->findChild<QLineEdit*>(QLatin1String(b.box));
    QVERIFY2(box != nullptr, b.box);
    box->clear();
    // Typed as separate key presses, so each character passes the box's input checks one at a
    // time.
    QTest::keyClicks(box, QStringLiteral("Big \"Red\""));
    QCOMPARE(box->text(), QStringLiteral("Big Red"));
    // Closed so that the next row opens its window again through the menu.
    window->close();
  }
}

// Creates the application and runs every private slot of SetupTest.
QTEST_MAIN(SetupTest)
#include "setup_test.moc"
