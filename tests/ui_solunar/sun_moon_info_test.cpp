// The Solunar Information window and the Solunar Time entry, driven
// through a real main window with a clock and a store of the test's own.
// Pointer events go to the window under test through the window system
// layer, as a real pointer's would, so enter and move events both arrive
// whichever window lies on top offscreen.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAbstractButton>
#include <QCloseEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

#include "astro/solunar_day.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "ui/fakes.h"
#include "ui/moon_phase_pictures.h"
#include "ui/moon_picture.h"
#include "ui/solunar_time.h"
#include "ui/sun_moon_info.h"
#include "ui/vantor.h"

namespace quillmoor::ui {
namespace {

namespace keys = settings::keys;

// Converts astronomy strings for comparison with label texts.
QString qs(const std::string& text) { return QString::fromStdString(text); }

// One run of the program: the main window shown on the clock's month, with
// the Solunar Information window wired to it as the program wires it.
class Harness {
 public:
  // The clock is set and prepare runs before the main window is built, so the window reads the
  // prepared store. The constructor returns once the first month recomputation has happened.
  explicit Harness(const QDateTime& now,
                   const std::function<void(settings::MemoryStore&)>& prepare = {}) {
    desktop.clock.at = now;
    if (prepare) {
      prepare(store);
    }
    vantor = std::make_unique<Vantor>(store, desktop.platform());
    // Built on the same store and platform as the main window, so both read one clock and one set
    // of settings.
    info = new SunMoonInfo(*vantor, store, desktop.platform());
    // Attached before show() so the recomputation that showing triggers is seen.
    QSignalSpy recomputed(vantor.get(), &Vantor::monthRecomputed);
    vantor->show();
    QTRY_VERIFY(!recomputed.isEmpty());
  }

  // Scans cells 1 to kCalendarCells for the day and returns the first match, or 0 when none holds
  // it. Cells count from 1, so 0 names no cell.
  int cellOf(int day) const {
    for (int c = 1; c <= predict::kCalendarCells; ++c) {
      if (vantor->model().cell(c).day == day) {
        return c;
      }
    }
    return 0;
  }

  // A real click on the day's cell in the month view.
  void clickDay(int day) {
    // Cells are found by name, and the click goes through the pointer path rather than a slot
    // call.
    auto* cell = vantor->findChild<QWidget*>(QStringLiteral("DayofMonth_%1").arg(cellOf(day)));
    QVERIFY(cell != nullptr);
    QTest::mouseClick(cell, Qt::LeftButton);
    // Waits until the information window is actually on screen before the test reads its labels.
    QVERIFY(QTest::qWaitForWindowExposed(info));
  }

  QLabel* label(const char* name) const {
    return info->findChild<QLabel*>(QString::fromLatin1(name));
  }
  QString text(const char* name) const {
    const QLabel* l = label(name);
    // A missing label gives a text naming it, so a comparison fails with the name instead of
    // dereferencing null.
    return l == nullptr ? QStringLiteral("<missing %1>").arg(QString::fromLatin1(name)) : l->text();
  }

  // The day as the astronomy computes it from the same inputs, for the
  // fields this test does not know by heart.
  astro::SolunarDay expectedDay(int day, int hour, int minute, int second,
                                double daylight = 0.0) const {
    // Computes the day from the same model and session the window uses, with a fresh SolunarState,
    // so expected values come from the astronomy code rather than from the window's labels.
    astro::SolunarInput in;
    const predict::MonthModel& model = vantor->model();
    in.year = model.year;
    // The model's month index counts from 0; the astronomy input counts from 1.
    in.month = model.monthIndex + 1;
    in.day = day;
    in.moonAge = model.cell(cellOf(day)).moonAge;
    for (std::size_t i = 0; i < in.phases.size(); ++i) {
      in.phases[i] = {model.phases.slots[i].name, model.phases.slots[i].dayNumber()};
    }
    in.latitude = vantor->session().location.latitude;
    in.longitude = vantor->session().location.longitude;
    in.hemisphere = vantor->session().location.northern() ? 'N' : 'S';
    in.zoneHours = vantor->session().zone.zoneHours();
    // Daylight saving is passed in rather than read from the store; tests that save "1" pass 1.0
    // to match.
    in.daylightHours = daylight;
    in.hour = hour;
    in.minute = minute;
    in.second = second;
    astro::SolunarState state;
    return astro::RefreshSolunarInformation(state, in);
  }

  settings::MemoryStore store;
  testing::FakeDesktop desktop;
  std::unique_ptr<Vantor> vantor;
  SunMoonInfo* info = nullptr;
};

// 21 June 2024 at noon; the default store's place is Sydney, as the default panel and setting
// texts show.
const QDateTime kSydneyNoon(QDate(2024, 6, 21), QTime(12, 0, 0));

// Each kSolunarDayTexts entry pairs a label name with a member of SolunarDay, and every pair must
// match. The phase picture's index is checked as well.
void compareAll(const Harness& h, const astro::SolunarDay& d) {
  for (const auto& [control, text] : astro::kSolunarDayTexts) {
    QCOMPARE(h.text(control), qs(d.*text));
  }
  const auto* picture = h.info->findChild<MoonPhasePanel*>(QStringLiteral("CurrentPhase"));
  QVERIFY(picture != nullptr);
  QCOMPARE(picture->phaseIndex(), d.CurrentPhase);
}

// Finds a scroll bar inside the Solunar Time entry that the information window owns.
QScrollBar* spinner(Harness& h, const char* name) {
  return h.info->solunarTime().findChild<QScrollBar*>(QString::fromLatin1(name));
}
// Lowering a scroll bar's value raises the shown number. From 14:07, eight stepDown on the hours
// give 06, and 23 stepUp on the minutes give 30.
void stepUp(QScrollBar* bar) { bar->triggerAction(QAbstractSlider::SliderSingleStepSub); }
void stepDown(QScrollBar* bar) { bar->triggerAction(QAbstractSlider::SliderSingleStepAdd); }

}  // namespace

class SunMoonInfoTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Known Sydney times for 21 June 2024 at noon. The remaining fields are checked against
  // expectedDay.
  void dayClickShowsTheWorkedSydneyDay() {
    Harness h(kSydneyNoon);
    QVERIFY(!h.info->isVisible());
    h.clickDay(21);
    QVERIFY(h.info->isVisible());
    QCOMPARE(h.info->windowTitle(), QStringLiteral("Solunar Information"));
    QCOMPARE(h.info->size(), QSize(300, 352));
    QCOMPARE(h.text("SelectTxt"), QStringLiteral("21 Jun 2024"));
    QCOMPARE(h.text("TimeTxt"), QStringLiteral("12:00:00"));
    QCOMPARE(h.text("SunRiseTxt"), QStringLiteral("07:00"));
    QCOMPARE(h.text("SunSetTxt"), QStringLiteral("16:54"));
    QCOMPARE(h.text("SunRiseCivilTxt"), QStringLiteral("06:32"));
    QCOMPARE(h.text("SunSetCivilTxt"), QStringLiteral("17:22"));
    QCOMPARE(h.text("SunRiseNautTxt"), QStringLiteral("06:01"));
    QCOMPARE(h.text("SunSetNautTxt"), QStringLiteral("17:53"));
    QCOMPARE(h.text("SunRiseAstroTxt"), QStringLiteral("05:31"));
    QCOMPARE(h.text("SunSetAstroTxt"), QStringLiteral("18:23"));
    QCOMPARE(h.text("SunTransitTxt"), QStringLiteral("11:56"));
    QCOMPARE(h.text("MoonRiseTxt"), QStringLiteral("15:50"));
    QCOMPARE(h.text("MoonSetTxt"), QStringLiteral("06:08"));
    QCOMPARE(h.text("MoonTransitTxt"), QStringLiteral("23:30"));
    // The Full Moon falls on the 22nd at Sydney: the day before waxes.
    QCOMPARE(h.text("MoonDescTxt"), QStringLiteral("Waxing Gibbous"));
    compareAll(h, h.expectedDay(21, 12, 0, 0));
  }

  void anotherDayRefreshesEveryField() {
    Harness h(kSydneyNoon);
    h.clickDay(21);
    // The clock moves before the second click, so that refresh uses 18:45:10 for the live fields.
    h.desktop.clock.at = QDateTime(QDate(2024, 6, 21), QTime(18, 45, 10));
    h.clickDay(22);
    QCOMPARE(h.text("SelectTxt"), QStringLiteral("22 Jun 2024"));
    const astro::SolunarDay day22 = h.expectedDay(22, 18, 45, 10);
    QCOMPARE(day22.MoonDescTxt, std::string("Full"));
    QCOMPARE(day22.CurrentPhase, 14);
    compareAll(h, day22);
  }

  void daylightSavingIsReadAgainOnEveryRefresh() {
    Harness h(kSydneyNoon);
    h.clickDay(21);
    QCOMPARE(h.text("SunRiseTxt"), QStringLiteral("07:00"));
    // Sunrise moves from 07:00 to 08:00 after the store changes, which shows the value is read on
    // each refresh and not kept from the first.
    h.store.save(keys::kDayLightSaving, "1");
    h.clickDay(21);
    QCOMPARE(h.text("SunRiseTxt"), QStringLiteral("08:00"));
    compareAll(h, h.expectedDay(21, 12, 0, 0, 1.0));
  }

  void liveFieldsFollowTheClockEverySecond() {
    Harness h(kSydneyNoon);
    h.clickDay(21);
    // The live fields are refreshed by a 1000 ms timer that runs while the window is shown.
    QVERIFY(h.info->sunInfoUpdate().isActive());
    QCOMPARE(h.info->sunInfoUpdate().interval(), 1000);
    h.desktop.clock.at = QDateTime(QDate(2024, 6, 21), QTime(15, 20, 5));
    // Polls until a tick has picked up the moved clock.
    QTRY_COMPARE(h.text("TimeTxt"), QStringLiteral("15:20:05"));
    const astro::SolunarDay at1520 = h.expectedDay(21, 15, 20, 5);
    QCOMPARE(h.text("AltitudTxt"), qs(at1520.AltitudTxt));
    QCOMPARE(h.text("MoonAziTxt"), qs(at1520.MoonAziTxt));
  }

  // Hovering a label shows its hint in the status text and its explanation in TwlightInfo, which
  // hides the report button; the background clears both and brings the button back.
  void hoverTextsAndTheBackground() {
    Harness h(kSydneyNoon);
    h.clickDay(21);
    auto* report = h.info->findChild<QAbstractButton*>(QStringLiteral("GenerateReport"));
    QVERIFY(report != nullptr);
    QVERIFY(report->isVisible());
    QVERIFY(report->isEnabled());
    QVERIFY(h.info->findChild<QAbstractButton*>(QStringLiteral("EffectButton"))->isEnabled());

    QTest::mouseMove(h.label("Label20"));
    QCOMPARE(h.info->statusText(),
             QStringLiteral("Nautical Twlilight  (Sun is 12\u00B0 below horizon)"));
    QVERIFY(h.label("TwlightInfo")->isVisible());
    QCOMPARE(h.text("TwlightInfo"),
             QStringLiteral("The best time for a sailor to use a sextant to take a star sight "
                            "\u2013 the horizon is still visible, and many navigational stars "
                            "are also visible."));
    QVERIFY(!report->isVisible());

    QTest::mouseMove(h.label("Label26"));
    QCOMPARE(h.info->statusText(), QStringLiteral("Azimuth"));
    QVERIFY(h.text("TwlightInfo").endsWith(QStringLiteral("directly beneath the Moon.")));

    QTest::mouseMove(h.label("Label21"));
    QCOMPARE(h.info->statusText(), QStringLiteral("Current computer Time"));

    QTest::mouseMove(h.info->findChild<QWidget*>(QStringLiteral("CommandClose")));
    QCOMPARE(h.info->statusText(), QStringLiteral("Close Solunar Information"));

    // The window's own background, left of the frames.
    QTest::mouseMove(h.info, QPoint(5, 200));
    QCOMPARE(h.info->statusText(), QString());
    QVERIFY(!h.label("TwlightInfo")->isVisible());
    QVERIFY(report->isVisible());

    // A frame's own area counts as background too.
    QTest::mouseMove(h.label("Label17"));
    QVERIFY(h.label("TwlightInfo")->isVisible());
    // The point (130, 60) lies in the moon frame's own area and on none of its labels, so it
    // counts as background.
    auto* moonFrame = h.info->findChild<QGroupBox*>(QStringLiteral("SolunarCalcSolunarCalc"));
    QTest::mouseMove(moonFrame, QPoint(130, 60));
    QVERIFY(!h.label("TwlightInfo")->isVisible());
    QVERIFY(report->isVisible());
  }

  // Labels with no hint of their own leave the last hint and its explanation in place.
  void aValueFieldWithoutHintKeepsTheHint() {
    Harness h(kSydneyNoon);
    h.clickDay(21);
    QTest::mouseMove(h.label("Label12"));
    QCOMPARE(h.info->statusText(), QStringLiteral("Altitude"));
    QVERIFY(h.label("TwlightInfo")->isVisible());
    // The position fields, the date and the time have no text of their
    // own: passing over them is not the background.
    for (const char* name : {"AltitudTxt", "AzimthTxt", "MoonAltTxt", "MoonAziTxt", "SelectTxt",
                             "TimeTxt"}) {
      QTest::mouseMove(h.label(name));
      QCOMPARE(h.info->statusText(), QStringLiteral("Altitude"));
      QVERIFY2(h.label("TwlightInfo")->isVisible(), name);
    }
    QTest::mouseMove(h.info, QPoint(5, 200));
    QCOMPARE(h.info->statusText(), QString());
  }

  void hemispherePanelRefreshesTheShownWindow() {
    Harness h(kSydneyNoon);
    h.clickDay(21);
    // The southern phase index is taken before the hemisphere flips, for comparison after.
    const int southern = h.expectedDay(21, 12, 0, 0).CurrentPhase;
    auto* picture = h.info->findChild<MoonPhasePanel*>(QStringLiteral("CurrentPhase"));
    QCOMPARE(picture->phaseIndex(), southern);
    auto* hemisphere = h.vantor->findChild<QWidget*>(QStringLiteral("Panel_4"));
    // Clicking the hemisphere panel flips it to "N" and refreshes the shown window with the
    // northern picture and fields.
    QTest::mouseClick(hemisphere, Qt::LeftButton);
    QCOMPARE(h.vantor->session().location.hemisphere, std::string("N"));
    QVERIFY(h.info->isVisible());
    const astro::SolunarDay northern = h.expectedDay(21, 12, 0, 0);
    QVERIFY(northern.CurrentPhase != southern);
    QCOMPARE(picture->phaseIndex(), northern.CurrentPhase);
    compareAll(h, northern);

    // A closed window stays closed.
    h.info->CommandClose_Click();
    QTest::mouseClick(hemisphere, Qt::LeftButton);
    QVERIFY(!h.info->isVisible());
  }

  void timingPanelRefreshesTheShownWindow() {
    Harness h(kSydneyNoon);
    h.clickDay(21);
    QCOMPARE(h.text("SunRiseTxt"), QStringLiteral("07:00"));
    // Another window changed daylight saving: the refresh reads it again.
    h.store.save(keys::kDayLightSaving, "1");
    // Clicking the timing panel stores "Y" and refreshes the window, which rereads daylight saving
    // from the store.
    QTest::mouseClick(h.vantor->findChild<QWidget*>(QStringLiteral("Panel_3")), Qt::LeftButton);
    QCOMPARE(h.store.read(keys::kPhaseTiming), std::string("Y"));
    QCOMPARE(h.text("SunRiseTxt"), QStringLiteral("08:00"));
    compareAll(h, h.expectedDay(21, 12, 0, 0, 1.0));
  }

  void aTimeFieldShowsNoLegend() {
    Harness h(kSydneyNoon);
    h.clickDay(21);
    // Sets the status to "Sunrise", which the time field below must leave in place.
    QTest::mouseMove(h.label("Label7"));
    QCOMPARE(h.info->statusText(), QStringLiteral("Sunrise"));
    QTest::mouseMove(h.label("SunRiseTxt"));
    QVERIFY(!h.label("LabelLegend")->isVisible());
    QVERIFY(!h.info->arrowTimer().isActive());
    // Nothing of the field's own: the status of the label before stays.
    QCOMPARE(h.info->statusText(), QStringLiteral("Sunrise"));
  }

  // At 69.6492° N in June the sunrise field shows a marker instead of a time. Hovering a marker
  // shows the legend for 500 ms and clears the status.
  void aMarkerFieldShowsTheLegendForHalfASecond() {
    // Midsummer above the Arctic Circle: the sun never sets.
    Harness h(kSydneyNoon, [](settings::MemoryStore& s) {
      s.save(keys::kLatitude, "69.6492");
      s.save(keys::kLongitude, "18.9553");
      s.save(keys::kHemisphere, "N");
      s.save(keys::kTimeZoneHrs, "1");
    });
    h.clickDay(21);
    // " ****" is the legend's "Always above"; "- - - -" is "No Rise or Set".
    QCOMPARE(h.text("SunRiseTxt"), QStringLiteral(" ****"));
    QCOMPARE(h.text("SunTransitTxt"), QStringLiteral("- - - -"));
    auto* report = h.info->findChild<QAbstractButton*>(QStringLiteral("GenerateReport"));
    QTest::mouseMove(h.label("Label11"));
    QTest::mouseMove(h.info, QPoint(5, 200));
    QCOMPARE(h.info->statusText(), QString());
    // Sets a status first, so the empty status checked below shows that the marker field cleared
    // it.
    QTest::mouseMove(h.label("Label9"));
    QCOMPARE(h.info->statusText(), QStringLiteral("Sunset"));

    QTest::mouseMove(h.label("SunRiseTxt"));
    QLabel* legend = h.label("LabelLegend");
    QVERIFY(legend->isVisible());
    // The legend's words and blanks, one entry a line: it never wraps
    // inside an entry.
    QCOMPARE(QString(legend->text()).replace(QLatin1Char('\n'), QLatin1Char(' ')),
             QStringLiteral("**** Always above - - - -  No Rise or Set ____  Always below"));
    // Each legend entry must fit within the label's width, so no entry wraps.
    const QFontMetrics metrics(legend->font());
    const QStringList entries = legend->text().split(QLatin1Char('\n'));
    QCOMPARE(entries.size(), 3);
    for (const QString& entry : entries) {
      QVERIFY2(metrics.horizontalAdvance(entry) <= legend->contentsRect().width(), qPrintable(entry));
    }
    QCOMPARE(h.info->statusText(), QString());
    QVERIFY(!report->isVisible());
    QCOMPARE(h.info->arrowTimer().interval(), 500);
    QVERIFY(h.info->arrowTimer().isActive());
    // Waits for the 500 ms timer to hide the legend; the timer does not run again afterwards.
    QTRY_VERIFY(!legend->isVisible());
    QVERIFY(!h.info->arrowTimer().isActive());

    // Moving over the transit marker shows it again.
    QTest::mouseMove(h.label("SunTransitTxt"));
    QVERIFY(legend->isVisible());
    QTRY_VERIFY(!legend->isVisible());
  }

  void solunarTimeReplacesTheClockWhileOpen() {
    Harness h(QDateTime(QDate(2024, 6, 21), QTime(14, 7, 33)));
    h.clickDay(21);
    QCOMPARE(h.text("TimeTxt"), QStringLiteral("14:07:33"));
    auto* timeButton = h.info->findChild<QAbstractButton*>(QStringLiteral("TimeButton"));
    QTest::mouseMove(timeButton);
    QCOMPARE(h.info->statusText(), QStringLiteral("Customize Solunar Time"));
    QTest::mouseClick(timeButton, Qt::LeftButton);
    SolunarTime& entry = h.info->solunarTime();
    QVERIFY(entry.isVisible());
    QCOMPARE(entry.windowTitle(), QStringLiteral("Solunar Time"));
    QCOMPARE(entry.findChild<QLabel*>(QStringLiteral("Hrs"))->text(), QStringLiteral("14"));
    QCOMPARE(entry.findChild<QLabel*>(QStringLiteral("Mins"))->text(), QStringLiteral("07"));
    // The entry opens at 50 twips each way, which at 15 twips a pixel comes to 3 px.
    QCOMPARE(entry.pos(), QPoint(3, 3));

    QTest::mouseMove(h.label("Label21"));
    QCOMPARE(h.info->statusText(), QStringLiteral("Solunar Time entered"));

    // Hours 14 → 6.
    for (int i = 0; i < 8; ++i) {
      stepDown(spinner(h, "HrsScroll"));
    }
    // Minutes 07 → 30.
    for (int i = 0; i < 23; ++i) {
      stepUp(spinner(h, "MinsScroll"));
    }
    QCOMPARE(entry.findChild<QLabel*>(QStringLiteral("Hrs"))->text(), QStringLiteral("06"));
    QCOMPARE(entry.findChild<QLabel*>(QStringLiteral("Mins"))->text(), QStringLiteral("30"));
    // Each step recomputes at once.
    QCOMPARE(h.text("TimeTxt"), QStringLiteral("06:30:00"));
    const astro::SolunarDay at0630 = h.expectedDay(21, 6, 30, 0);
    QCOMPARE(h.text("AltitudTxt"), qs(at0630.AltitudTxt));
    QCOMPARE(h.text("MoonAltTxt"), qs(at0630.MoonAltTxt));

    // Neither a refresh nor a tick brings the clock back.
    h.desktop.clock.at = QDateTime(QDate(2024, 6, 21), QTime(9, 15, 42));
    // An explicit refresh with the clock moved still shows the entered time.
    h.info->RefreshSolunarInformation();
    QCOMPARE(h.text("TimeTxt"), QStringLiteral("06:30:00"));
    // Waits up to 3 s for one timer tick; the tick must not bring back the clock's time either.
    QSignalSpy tick(&h.info->sunInfoUpdate(), &QTimer::timeout);
    QVERIFY(tick.wait(3000));
    QCOMPARE(h.text("TimeTxt"), QStringLiteral("06:30:00"));
    QCOMPARE(h.text("AzimthTxt"), qs(at0630.AzimthTxt));
    // A repaint keeps the chosen time.
    entry.repaint();
    QCOMPARE(entry.findChild<QLabel*>(QStringLiteral("Hrs"))->text(), QStringLiteral("06"));

    // Moved to (40, 20), the entry stores top 300 and left 600, that is 20 × 15 and 40 × 15 twips.
    // OK then returns the clock's time.
    entry.move(40, 20);
    QTest::mouseClick(entry.findChild<QAbstractButton*>(QStringLiteral("OKCommand")),
                      Qt::LeftButton);
    QVERIFY(!entry.isVisible());
    QCOMPARE(h.store.read(keys::kSolunarTimePosition.top), std::string("300"));
    QCOMPARE(h.store.read(keys::kSolunarTimePosition.left), std::string("600"));
    QCOMPARE(h.text("TimeTxt"), QStringLiteral("09:15:42"));
  }

  // Hours run from 0 to 24 and minutes wrap between 0 and 59. Hour 24 forces the minutes to 0 and
  // holds them there; stepping past either end of the hours wraps to the other end.
  void solunarTimeSpinnersWrap() {
    Harness h(QDateTime(QDate(2024, 6, 21), QTime(0, 0, 0)));
    h.clickDay(21);
    h.info->TimeButton_Click();
    SolunarTime& entry = h.info->solunarTime();
    QCOMPARE(entry.hours(), 0);
    stepDown(spinner(h, "MinsScroll"));
    QCOMPARE(entry.minutes(), 59);
    stepUp(spinner(h, "MinsScroll"));
    QCOMPARE(entry.minutes(), 0);
    stepDown(spinner(h, "MinsScroll"));
    // Stepping down from hour 0 wraps to 24, and the 59 minutes become 0.
    stepDown(spinner(h, "HrsScroll"));
    QCOMPARE(entry.hours(), 24);
    QCOMPARE(entry.minutes(), 0);
    QCOMPARE(entry.findChild<QLabel*>(QStringLiteral("Mins"))->text(), QStringLiteral("00"));
    QCOMPARE(h.text("TimeTxt"), QStringLiteral("24:00:00"));
    // At hour 24 a minute step up followed by one down leaves the minutes at 0.
    stepUp(spinner(h, "MinsScroll"));
    stepDown(spinner(h, "MinsScroll"));
    QCOMPARE(entry.minutes(), 0);
    stepUp(spinner(h, "HrsScroll"));
    QCOMPARE(entry.hours(), 0);
    QCOMPARE(entry.minutes(), 0);
    // 0 → 24 → 23; below 24 the minutes move again.
    stepDown(spinner(h, "HrsScroll"));
    stepDown(spinner(h, "HrsScroll"));
    QCOMPARE(entry.hours(), 23);
    stepUp(spinner(h, "MinsScroll"));
    QCOMPARE(entry.minutes(), 1);
    QCOMPARE(h.text("TimeTxt"), QStringLiteral("23:01:00"));
  }

  void firstStartOpensAtFiftyFiftyAndCloseStoresIt() {
    Harness h(kSydneyNoon);
    h.clickDay(21);
    // 50 twips at 15 twips a pixel.
    QCOMPARE(h.info->pos(), QPoint(3, 3));
    h.info->TimeButton_Click();
    QVERIFY(h.info->solunarTime().isVisible());
    // Close hides the Solunar Time entry too, stops the 1000 ms timer and stores the window's
    // position along with the setup daylight-saving key.
    QTest::mouseClick(h.info->findChild<QAbstractButton*>(QStringLiteral("CommandClose")),
                      Qt::LeftButton);
    QVERIFY(!h.info->isVisible());
    QVERIFY(!h.info->solunarTime().isVisible());
    QVERIFY(!h.info->sunInfoUpdate().isActive());
    QCOMPARE(h.store.read(keys::kSunMoonInfoPosition.top), std::string("50"));
    QCOMPARE(h.store.read(keys::kSunMoonInfoPosition.left), std::string("50"));
    QVERIFY(h.store.contains(keys::kSetupDayLightSaving.section, keys::kSetupDayLightSaving.key));
    QCOMPARE(h.store.read(keys::kSetupDayLightSaving), std::string("0"));

    // Reopened, moved, closed: the new place in twips.
    h.clickDay(21);
    QVERIFY(h.info->isVisible());
    QVERIFY(!h.info->solunarTime().isVisible());
    // Moved to (100, 40) in pixels, the window stores top 40 × 15 = 600 and left 100 × 15 = 1500.
    h.info->move(100, 40);
    h.info->CommandClose_Click();
    QCOMPARE(h.store.read(keys::kSunMoonInfoPosition.top), std::string("600"));
    QCOMPARE(h.store.read(keys::kSunMoonInfoPosition.left), std::string("1500"));
    h.clickDay(21);
    QCOMPARE(h.info->pos(), QPoint(100, 40));
  }

  // Top -90000 and left 750000 twips come to -6000 and 50000 px; the window must still overlap the
  // primary screen.
  void aPlaceOffEveryScreenComesBack() {
    Harness h(kSydneyNoon, [](settings::MemoryStore& s) {
      s.save(keys::kSunMoonInfoPosition.top, "-90000");
      s.save(keys::kSunMoonInfoPosition.left, "750000");
    });
    h.clickDay(21);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY(screen.intersects(h.info->frameGeometry()));
  }

  // The window manager's close button: what Close does, position included.
  void titleBarCloseDoesWhatCloseDoes() {
    // The stored "1" is there so the check below shows that the title-bar close writes "0", as
    // Close does.
    Harness h(kSydneyNoon, [](settings::MemoryStore& s) {
      s.save(keys::kSetupDayLightSaving, "1");
    });
    h.clickDay(21);
    h.info->TimeButton_Click();
    QVERIFY(h.info->solunarTime().isVisible());
    h.info->move(100, 40);
    QCloseEvent fromWindowManager;
    // Sent to the window handle, the path a window manager's close takes, rather than through
    // QWidget::close.
    QCoreApplication::sendEvent(h.info->windowHandle(), &fromWindowManager);
    QTRY_VERIFY(!h.info->isVisible());
    QVERIFY(!h.info->solunarTime().isVisible());
    QCOMPARE(h.store.read(keys::kSunMoonInfoPosition.top), std::string("600"));
    QCOMPARE(h.store.read(keys::kSunMoonInfoPosition.left), std::string("1500"));
    QCOMPARE(h.store.read(keys::kSetupDayLightSaving), std::string("0"));
    // Opened again, it comes back where it was closed.
    h.clickDay(21);
    QCOMPARE(h.info->frameGeometry().topLeft(), QPoint(100, 40));
  }

  // Solunar Time has only OK: its title-bar close stores the place and
  // gives the clock back, as OK does.
  void titleBarCloseOfSolunarTimeDoesWhatOKDoes() {
    // The entry starts from the clock's hour and minute with seconds at 0, so one hour down from
    // 09:15:42 shows 08:15:00.
    Harness h(QDateTime(QDate(2024, 6, 21), QTime(9, 15, 42)));
    h.clickDay(21);
    h.info->TimeButton_Click();
    SolunarTime& entry = h.info->solunarTime();
    stepDown(spinner(h, "HrsScroll"));
    QCOMPARE(h.text("TimeTxt"), QStringLiteral("08:15:00"));
    entry.move(40, 20);
    QCloseEvent fromWindowManager;
    QCoreApplication::sendEvent(entry.windowHandle(), &fromWindowManager);
    QTRY_VERIFY(!entry.isVisible());
    // 20 × 15 = 300 and 40 × 15 = 600 twips, the same values OK stores.
    QCOMPARE(h.store.read(keys::kSolunarTimePosition.top), std::string("300"));
    QCOMPARE(h.store.read(keys::kSolunarTimePosition.left), std::string("600"));
    QCOMPARE(h.text("TimeTxt"), QStringLiteral("09:15:42"));
  }

  // Closing the main window closes a shown Solunar Information window
  // without running its Close a second time through the title-bar route.
  void theProgramsOwnCloseIsNotRouted() {
    Harness h(kSydneyNoon);
    h.clickDay(21);
    // A close from program code hides the window without storing its position.
    h.info->close();
    QVERIFY(!h.info->isVisible());
    QVERIFY(!h.store.contains(keys::kSunMoonInfoPosition.top.section,
                              keys::kSunMoonInfoPosition.top.key));
  }

  void dayClicksOnAnEmptyCellBeforeAnyDayOpenNothing() {
    Harness h(kSydneyNoon);
    // June 2024 starts on a Saturday: cell 1 is empty.
    QCOMPARE(h.vantor->model().cell(1).day, 0);
    h.vantor->DayofMonth_Click(1);
    QVERIFY(!h.info->isVisible());
  }

  // The window's own colours as drawn; QUILLMOOR_SCREENSHOT names a file
  // to keep the picture in (the documentation's screenshot comes from here).
  void theWindowDrawsItsColours() {
    Harness h(QDateTime(QDate(2024, 6, 21), QTime(19, 30, 0)));
    h.clickDay(21);
    const QImage image = h.info->grab().toImage();
    // Divided by the device pixel ratio, so the size is in logical pixels on any screen.
    QCOMPARE(image.size() / image.devicePixelRatio(), QSize(300, 352));
    // The point (5, 200) is the window's own background, left of the frames.
    QCOMPARE(QColor(image.pixel(5, 200)), QColor(0xC0, 0xC0, 0xFF));
    const QLabel* sunrise = h.label("SunRiseTxt");
    const QPoint corner = sunrise->mapTo(h.info, QPoint(2, 2));
    QCOMPARE(QColor(image.pixel(corner)), QColor(Qt::black));
    const QWidget* picture = h.info->findChild<QWidget*>(QStringLiteral("CurrentPhase"));
    const QPoint panelCorner = picture->mapTo(h.info, QPoint(0, 0));
    QCOMPARE(QColor(image.pixel(panelCorner)), QColor(Qt::black));
    // Waxing gibbous in the south: the lit side is the left.
    const QPoint centre = picture->mapTo(h.info, picture->rect().center());
    // Fifteen pixels left of the picture's centre is lit for a waxing gibbous Moon seen from the
    // south.
    QVERIFY(qGray(image.pixel(centre - QPoint(15, 0))) > 150);
    const QString keep = qEnvironmentVariable("QUILLMOOR_SCREENSHOT");
    if (!keep.isEmpty()) {
      QVERIFY(image.save(keep));
    }
  }

  void moonPicturesFollowTheirIndex() {
    // Picture index i stands for a Moon age. Indices 7, 14 and 22 give a quarter, a half and three
    // quarters of the synodic month, and ages rise strictly with the index.
    QCOMPARE(output::MoonPictureAge(0), 0.0);
    QCOMPARE(output::MoonPictureAge(7), kSynodicMonthDays / 4.0);
    QCOMPARE(output::MoonPictureAge(14), kSynodicMonthDays / 2.0);
    QCOMPARE(output::MoonPictureAge(22), kSynodicMonthDays * 3.0 / 4.0);
    for (int i = 1; i < kMoonPhasePictures; ++i) {
      QVERIFY(output::MoonPictureAge(i) > output::MoonPictureAge(i - 1));
    }
    QVERIFY(output::MoonPictureAge(28) < kSynodicMonthDays);
    // Samples row 25, the middle row of a 50-pixel picture, at fraction fx of its width.
    const auto brightness = [](int index, double fx) {
      const QImage image = moonPhasePicture(index, 50).toImage();
      return qGray(image.pixel(static_cast<int>(fx * 50), 25));
    };
    // First quarter (northern view) is lit on the right, last quarter on
    // the left; full is lit on both sides and new on neither.
    QVERIFY(brightness(7, 0.8) > brightness(7, 0.2) + 100);
    QVERIFY(brightness(22, 0.2) > brightness(22, 0.8) + 100);
    QVERIFY(brightness(14, 0.2) > 150 && brightness(14, 0.8) > 150);
    QVERIFY(brightness(0, 0.2) < 100 && brightness(0, 0.8) < 100);
  }
};

}  // namespace quillmoor::ui

// Creates the application and runs every private slot of SunMoonInfoTest.
QTEST_MAIN(quillmoor::ui::SunMoonInfoTest)
#include "sun_moon_info_test.moc"
