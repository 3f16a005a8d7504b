// The Solunar Effect window, opened as a user opens it: a day clicked in
// the month view, then the effect button of the Solunar Information
// window. The clock and the store are the test's own.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAbstractButton>
#include <QCloseEvent>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <functional>
#include <memory>

#include "astro/time_utils.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "ui/effect_widgets.h"
#include "ui/fakes.h"
#include "ui/lunar_info.h"
#include "ui/sun_moon_info.h"
#include "ui/vantor.h"

namespace quillmoor::ui {
namespace {

namespace keys = settings::keys;

// Sydney (the default place), June 2024: the Full Moon falls on the 22nd,
// whose only major period is centred on a 12:00 transit.
const QDateTime kJune2024(QDate(2024, 6, 22), QTime(12, 0, 0));
// Each minute of a period's start time moves a bar this far along the chart; the first test traces
// 11:00, which is 660 minutes, to 420 + 660 × 2.26736 ≈ 1916.5 twips.
constexpr double kBarStart = 2.26736111111111;  // chart units per minute of a start
// Each minute of a period's length adds this much to a bar's width: a two-hour period gives 120 ×
// 2.09375 = 251.25 twips.
constexpr double kBarLength = 2.09375;          // chart units per minute of a duration

// Builds the main window and the Information window over the test's own store and fake desktop. It
// also gives lookups that turn a missing control into a readable failure instead of a crash.
class Harness {
 public:
  // The clock is set and the store is filled before Vantor and SunMoonInfo are built. Both receive
  // the store and the platform at construction.
  explicit Harness(const QDateTime& now,
                   const std::function<void(settings::MemoryStore&)>& prepare = {}) {
    desktop.clock.at = now;
    // These three defaults are saved first, so a test's prepare callback can overwrite any of
    // them.
    store.save(keys::kRemindWeather, "N");
    store.save(keys::kRemindTides, "N");
    store.save(keys::kTips, "N");
    if (prepare) {
      prepare(store);
    }
    // Vantor is held by unique_ptr; SunMoonInfo is a raw pointer that this class never deletes.
    vantor = std::make_unique<Vantor>(store, desktop.platform());
    info = new SunMoonInfo(*vantor, store, desktop.platform());
    // The spy is attached before show(), so a monthRecomputed emitted during showing is still
    // counted.
    QSignalSpy recomputed(vantor.get(), &Vantor::monthRecomputed);
    vantor->show();
    // Waits until the first month has been computed, so clickDay can read the model's cells.
    QTRY_VERIFY(!recomputed.isEmpty());
  }

  // Opens the Information window for a day of the shown month by clicking its cell, as a user
  // would.
  void clickDay(int day) {
    // Stays 0 if no cell holds the day; the lookup below then searches for "DayofMonth_0".
    int cell = 0;
    // Cells are numbered from 1, and every cell is scanned. If the same day number appears twice,
    // the last matching cell is the one clicked.
    for (int c = 1; c <= predict::kCalendarCells; ++c) {
      if (vantor->model().cell(c).day == day) {
        cell = c;
      }
    }
    auto* widget = vantor->findChild<QWidget*>(QStringLiteral("DayofMonth_%1").arg(cell));
    QVERIFY(widget != nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
    // Returns only once SunMoonInfo has been exposed on screen.
    QVERIFY(QTest::qWaitForWindowExposed(info));
  }

  // A real click on the effect button.
  LunarInfo* openEffect() {
    // The button is found by object name. A missing or disabled button gives nullptr, which each
    // test checks with QVERIFY.
    auto* button = info->findChild<QAbstractButton*>(QStringLiteral("EffectButton"));
    if (button == nullptr || !button->isEnabled()) {
      return nullptr;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    // The new window is taken from SunMoonInfo rather than from the click. It is remembered so
    // that control(), text() and line() read the window actually opened.
    shown = info->lunarInfo();
    // A window that was created but never exposed also counts as a failure.
    if (shown == nullptr || !QTest::qWaitForWindowExposed(shown)) {
      return nullptr;
    }
    return shown;
  }

  // The window the last openEffect() opened.
  LunarInfo* lunar() const { return shown; }
  // Reads a label of the Information window. A missing label yields "<missing name>", so a failed
  // QCOMPARE shows which label was absent.
  QString infoText(const char* name) const {
    const auto* l = info->findChild<QLabel*>(QString::fromLatin1(name));
    return l == nullptr ? QStringLiteral("<missing %1>").arg(QString::fromLatin1(name)) : l->text();
  }
  template <typename T = QWidget>
  T* control(const char* name) const {
    // Searches only the last opened effect window. Calling this before a successful openEffect()
    // dereferences a null pointer.
    return lunar()->findChild<T*>(QString::fromLatin1(name));
  }
  QString text(const char* name) const {
    const QLabel* l = control<QLabel>(name);
    return l == nullptr ? QStringLiteral("<missing %1>").arg(QString::fromLatin1(name)) : l->text();
  }
  // Looks up a line of the activity chart by name. If the chart or the line is absent, it returns
  // a shared default-constructed ChartLine rather than a dangling reference.
  const ChartLine& line(const char* name) const {
    // Static, so the returned reference stays valid after this call returns.
    static const ChartLine kMissing;
    const ActivityChart* chart = lunar()->chart();
    const ChartLine* l = chart == nullptr ? nullptr : chart->line(QString::fromLatin1(name));
    return l == nullptr ? kMissing : *l;
  }

  settings::MemoryStore store;
  testing::FakeDesktop desktop;
  std::unique_ptr<Vantor> vantor;
  SunMoonInfo* info = nullptr;
  // Updated only by openEffect(). It may point at a window that has since been closed, so tests
  // re-open before using it again.
  LunarInfo* shown = nullptr;
};

// Checks whether a key was written at all, by section and key. The close tests use it to prove
// that nothing was saved, not merely that a value is unchanged.
bool stored(const settings::MemoryStore& store, const settings::Key& key) {
  return store.contains(key.section, key.key);
}

// The colour drawn at a point of the Activity frame, given in twips.
QColor chartPixel(const LunarInfo& lunar, double xTwips, double yTwips) {
  // Grabs the chart as drawn. A missing chart gives a null image, whose pixelColor is an invalid
  // QColor, so any comparison with a real colour fails.
  auto* chart = lunar.findChild<ActivityChart*>(QStringLiteral("ActivityChart"));
  const QImage image = chart == nullptr ? QImage() : chart->grab().toImage();
  // Twips are turned into pixels at 15 per pixel, truncating: 1916.5 twips becomes pixel 127.
  return image.pixelColor(static_cast<int>(xTwips / 15.0), static_cast<int>(yTwips / 15.0));
}

const QColor kMajorBlue(0x80, 0x80, 0xFF);
const QColor kMinorGreen(0x00, 0xC0, 0x00);

}  // namespace

class LunarInfoTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Full Moon on 22 June 2024 at Sydney: one major period, centred on a 12:00 transit, at the
  // default two-hour length.
  void noonTransitGivesTheWorkedPeriodAndBar() {
    Harness h(kJune2024);
    h.clickDay(22);
    LunarInfo* lunar = h.openEffect();
    QVERIFY(lunar != nullptr);
    QCOMPARE(lunar->windowTitle(), QStringLiteral("Solunar Effect"));
    // The fixed window size that the twip coordinates below are measured against.
    QCOMPARE(lunar->size(), QSize(300, 352));
    QCOMPARE(h.text("MajorTime1"), QStringLiteral("11:00 - 13:00"));
    QCOMPARE(h.text("MajorTime2"), QStringLiteral("No Moon"));
    // The period labels show the length in hours with a leading space: the default major length is
    // 2 hours, the default minor length 1 hour.
    QCOMPARE(h.text("MajorPeriod"), QStringLiteral(" 2"));
    QCOMPARE(h.text("MinorPeriod"), QStringLiteral(" 1"));
    // With no adjustment the display reads a plain "0", without a sign.
    QCOMPARE(h.text("ActivitySliderDisplay"), QStringLiteral("0"));

    const ChartLine& bar = h.line("MajorLine1");
    QVERIFY(bar.visible);
    // Major bars are drawn at the chart height of 630 twips; minor bars are drawn lower, at 1170.
    QCOMPARE(bar.y1, 630.0);
    // Within rounding to a pixel (15 twips).
    const double x1 = 420.0 + 2.26736111111111 * 660.0;
    // Start 11:00 is 660 minutes, giving x1 ≈ 1916.5 twips. A pixel's worth of tolerance allows
    // for the chart rounding to whole pixels.
    QVERIFY2(std::abs(bar.x1 - x1) < 15.0, qPrintable(QString::number(bar.x1)));
    // A two-hour period is 120 × kBarLength = 251.25 twips wide.
    QVERIFY2(std::abs((bar.x2 - bar.x1) - 251.25) < 15.0, qPrintable(QString::number(bar.x2)));
    // The second major label reads "No Moon", and its bar is hidden to match.
    QVERIFY(!h.line("MajorLine2").visible);
    // And as drawn: blue along the bar, not a pixel before it.
    QCOMPARE(chartPixel(*lunar, x1 + 125.0, 630.0), kMajorBlue);
    // 45 twips is three pixels outside each end of the bar, far enough to fall clear of rounding.
    QVERIFY(chartPixel(*lunar, x1 - 45.0, 630.0) != kMajorBlue);
    QVERIFY(chartPixel(*lunar, x1 + 251.25 + 45.0, 630.0) != kMajorBlue);

    // Full Moon.
    QCOMPARE(h.infoText("MoonDescTxt"), QStringLiteral("Full"));
    // The gauge value for Full Moon is 7, which puts the needle straight up (see
    // theNeedlePointsWhereTheRangeIs).
    QCOMPARE(h.control<RangeGauge>("RangeGauge")->value(), 7);
    QCOMPARE(lunar->statusText(), QStringLiteral("Maximum Tidal Range"));

    // Sun marks through TimeToChartX.
    const ChartLine& rise = h.line("SunRiseLine");
    QVERIFY(rise.visible);
    // The sunrise mark uses the same TimeToChartX mapping as the sunrise text shown in the
    // Information window, so the two cannot drift apart.
    QCOMPARE(rise.x1, double(astro::TimeToChartX(h.infoText("SunRiseTxt").toStdString())));
    // Sun lines span the chart vertically from 360 to 1500 twips, crossing both bar rows.
    QCOMPARE(rise.y1, 360.0);
    QCOMPARE(rise.y2, 1500.0);
    QCOMPARE(h.line("SunSetLine").x1,
             double(astro::TimeToChartX(h.infoText("SunSetTxt").toStdString())));
    // The Information clock runs again after the computation.
    QVERIFY(h.info->sunInfoUpdate().isActive());
  }

  // Minor length is set by the scroll value in quarter hours: 4 is 1 hour, 8 is 2 hours. A period
  // keeps its centre as it grows.
  void minorLengthFourToEightDoublesTheBars() {
    Harness h(kJune2024);
    h.clickDay(22);
    QVERIFY(h.openEffect() != nullptr);
    QCOMPARE(h.text("MinorTime1"), QStringLiteral("06:42 - 07:42"));
    const ChartLine before1 = h.line("MinorLine1");
    const ChartLine before2 = h.line("MinorLine2");
    QVERIFY(before1.visible && before2.visible);
    QCOMPARE(before1.y1, 1170.0);

    // Setting the value programmatically still drives the window's change handler, so the labels
    // update at once.
    h.control<QScrollBar>("MinorScroll")->setValue(8);
    QCOMPARE(h.text("MinorPeriod"), QStringLiteral(" 2"));
    // The centre stays at 07:12. The one-hour period 06:42–07:42 grows 30 minutes each way, to
    // 06:12–08:12.
    QCOMPARE(h.text("MinorTime1"), QStringLiteral("06:12 - 08:12"));
    QCOMPARE(h.text("MinorTime2"), QStringLiteral("15:47 - 17:47"));
    for (const auto& [before, name] :
         {std::pair{before1, "MinorLine1"}, std::pair{before2, "MinorLine2"}}) {
      const ChartLine& after = h.line(name);
      QVERIFY(after.visible);
      QVERIFY2(std::abs((after.x2 - after.x1) - 2.0 * (before.x2 - before.x1)) < 0.01, name);
      // The start moves 30 minutes earlier, which is 30 × kBarStart ≈ 68.0 twips to the left.
      QVERIFY2(std::abs(after.x1 - (before.x1 - 30.0 * kBarStart)) < 0.01, name);
      // Compared as float: 120 × 2.09375 = 251.25 is exact in float, so exact equality holds.
      QCOMPARE(after.x2 - after.x1, float(120.0 * kBarLength));
    }
    // 20 twips (one pixel) inside the bar's right end, to prove the doubled bar is drawn out to
    // its new end.
    QCOMPARE(chartPixel(*h.lunar(), h.line("MinorLine1").x2 - 20.0, 1170.0), kMinorGreen);
  }

  // Each slider step shifts every period by half an hour, within −10..10, so 2 moves everything
  // one hour later.
  void sliderTwoMovesEveryPeriodOneHour() {
    Harness h(kJune2024);
    h.clickDay(22);
    QVERIFY(h.openEffect() != nullptr);
    const ChartLine major = h.line("MajorLine1");
    const ChartLine minor1 = h.line("MinorLine1");
    const ChartLine minor2 = h.line("MinorLine2");

    auto* slider = h.control<QSlider>("ActivitySlider");
    QCOMPARE(slider->minimum(), -10);
    QCOMPARE(slider->maximum(), 10);
    slider->setValue(2);
    // The display reads steps ÷ 2 in hours, with "+ " before later times. A half hour drops the
    // leading zero ("+ .5"), and earlier times carry "-" with no space.
    QCOMPARE(h.text("ActivitySliderDisplay"), QStringLiteral("+ 1"));
    QCOMPARE(h.text("MajorTime1"), QStringLiteral("12:00 - 14:00"));
    QCOMPARE(h.text("MajorTime2"), QStringLiteral("No Moon"));
    QCOMPARE(h.text("MinorTime1"), QStringLiteral("07:42 - 08:42"));
    QCOMPARE(h.text("MinorTime2"), QStringLiteral("17:17 - 18:17"));
    for (const auto& [before, name] :
         {std::pair{major, "MajorLine1"}, std::pair{minor1, "MinorLine1"},
          std::pair{minor2, "MinorLine2"}}) {
      // One hour later is 60 × kBarStart ≈ 136.0 twips to the right, for every bar alike.
      QVERIFY2(std::abs(h.line(name).x1 - (before.x1 + 60.0 * kBarStart)) < 0.01, name);
    }
    QCOMPARE(h.lunar()->statusText(), QStringLiteral("Activity Time Adjustment"));
    // Moving the slider shows the hint label, empty, in place of the report button.
    QVERIFY(h.control<QLabel>("LunarInfoDesc")->isVisible());
    QCOMPARE(h.text("LunarInfoDesc"), QString());
    QVERIFY(!h.control("GenerateReport")->isVisible());

    // The display rule.
    const std::pair<int, const char*> shown[] = {{1, "+ .5"}, {4, "+ 2"}, {-3, "-1.5"}, {0, "0"}};
    for (const auto& [value, text] : shown) {
      slider->setValue(value);
      QCOMPARE(h.text("ActivitySliderDisplay"), QString::fromLatin1(text));
    }
  }

  // Honolulu, 12 August 2024: every adjustment recomputes the periods from
  // the day's transits, so going back gives back the same periods.
  void adjustingBackAndForthGivesTheSamePeriods() {
    // A second place and date. The store keeps coordinates and time zone as text, with the sign of
    // the zone in its own key.
    Harness h(QDateTime(QDate(2024, 8, 12), QTime(12, 0, 0)), [](settings::MemoryStore& s) {
      s.save(keys::kLatitude, "21.3");
      s.save(keys::kLongitude, "-157.85");
      s.save(keys::kTimeZoneHrs, "10");
      s.save(keys::kTimeZoneSgn, "-");
      s.save(keys::kHemisphere, "N");
    });
    h.clickDay(12);
    QVERIFY(h.openEffect() != nullptr);
    QCOMPARE(h.text("MajorTime1"), QStringLiteral("17:45 - 19:45"));
    h.control<QSlider>("ActivitySlider")->setValue(1);
    // One step, half an hour later: 17:45–19:45 becomes 18:15–20:15.
    QCOMPARE(h.text("MajorTime1"), QStringLiteral("18:15 - 20:15"));
    h.control<QSlider>("ActivitySlider")->setValue(0);
    h.control<QScrollBar>("MajorScroll")->setValue(9);
    // A length change and its undo must give back the first result exactly. This shows each change
    // recomputes from the transits rather than from the last shown times.
    h.control<QScrollBar>("MajorScroll")->setValue(8);
    QCOMPARE(h.text("MajorTime1"), QStringLiteral("17:45 - 19:45"));
    QCOMPARE(h.text("MajorTime2"), QStringLiteral("No Moon"));
    QVERIFY(h.line("MajorLine1").visible);
  }

  // Age 12 on 23 January 2024 reads 3 on the gauge, with the increasing-range status.
  void waxingGibbousAgedTwelveReadsThree() {
    Harness h(QDateTime(QDate(2024, 1, 23), QTime(12, 0, 0)));
    h.clickDay(23);
    QCOMPARE(h.vantor->selectedMoonAge(), 12);
    QCOMPARE(h.infoText("MoonDescTxt"), QStringLiteral("Waxing Gibbous"));
    QVERIFY(h.openEffect() != nullptr);
    QCOMPARE(h.control<RangeGauge>("RangeGauge")->value(), 3);
    QCOMPARE(h.lunar()->statusText(), QStringLiteral("Increasing Tidal Range"));
    // Hovering another control changes the status text. Hovering back over the gauge restores its
    // own text.
    QTest::mouseMove(h.control("Label1"));
    QCOMPARE(h.lunar()->statusText(), QStringLiteral("Activity Time"));
    QTest::mouseMove(h.control("RangeGauge"));
    QCOMPARE(h.lunar()->statusText(), QStringLiteral("Increasing Tidal Range"));
    QVERIFY(h.text("LunarInfoDesc").startsWith(QStringLiteral("Spring tides are strongest")));
  }

  // Lengths, shift and position are saved on OK and read back when the window is opened again.
  void lengthsAndShiftAreKeptOverOkAndReopening() {
    Harness h(kJune2024);
    h.clickDay(22);
    LunarInfo* lunar = h.openEffect();
    QVERIFY(lunar != nullptr);
    // The first position is 50 twips from each side, which truncates to 3 pixels.
    QCOMPARE(lunar->pos(), QPoint(3, 3));  // 50 twips
    h.control<QScrollBar>("MajorScroll")->setValue(10);
    h.control<QScrollBar>("MinorScroll")->setValue(6);
    h.control<QSlider>("ActivitySlider")->setValue(-3);
    lunar->move(100, 40);
    QTest::mouseClick(h.control<QAbstractButton>("OkCmd"), Qt::LeftButton);
    QTRY_VERIFY(h.info->lunarInfo() == nullptr);
    // Lengths and shift are stored as the raw control values, not in hours.
    QCOMPARE(h.store.read(keys::kActivityMajorPeriod), std::string("10"));
    QCOMPARE(h.store.read(keys::kActivityMinorPeriod), std::string("6"));
    QCOMPARE(h.store.read(keys::kActivityTimeAdjustment), std::string("-3"));
    // Position is stored in twips: 40 px × 15 = 600 top, 100 px × 15 = 1500 left.
    QCOMPARE(h.store.read(keys::kLunarInfoPosition.top), std::string("600"));
    QCOMPARE(h.store.read(keys::kLunarInfoPosition.left), std::string("1500"));
    // Closing the effect window leaves the Information window open.
    QVERIFY(h.info->isVisible());

    lunar = h.openEffect();
    QVERIFY(lunar != nullptr);
    QCOMPARE(lunar->pos(), QPoint(100, 40));
    QCOMPARE(h.control<QScrollBar>("MajorScroll")->value(), 10);
    QCOMPARE(h.control<QScrollBar>("MinorScroll")->value(), 6);
    QCOMPARE(h.control<QSlider>("ActivitySlider")->value(), -3);
    // Major 10 quarter hours is 2.5 h, minor 6 is 1.5 h, and slider −3 is −1.5 h.
    QCOMPARE(h.text("MajorPeriod"), QStringLiteral(" 2.5"));
    QCOMPARE(h.text("MinorPeriod"), QStringLiteral(" 1.5"));
    QCOMPARE(h.text("ActivitySliderDisplay"), QStringLiteral("-1.5"));
    // 12:00 moved 90 minutes earlier, 2.5 hours long.
    QCOMPARE(h.text("MajorTime1"), QStringLiteral("09:15 - 11:45"));
  }

  // The window manager's close button does what OK does.
  void titleBarCloseDoesWhatOkDoes() {
    // The same saving as OK, but reached through a close event rather than a button click.
    Harness h(kJune2024);
    h.clickDay(22);
    LunarInfo* lunar = h.openEffect();
    QVERIFY(lunar != nullptr);
    h.control<QScrollBar>("MajorScroll")->setValue(11);
    h.control<QSlider>("ActivitySlider")->setValue(-1);
    lunar->move(60, 30);
    QCloseEvent fromWindowManager;
    // The event goes to the QWindow, as one from the window manager would, not straight to the
    // widget.
    QCoreApplication::sendEvent(lunar->windowHandle(), &fromWindowManager);
    QTRY_VERIFY(h.info->lunarInfo() == nullptr);
    QCOMPARE(h.store.read(keys::kActivityMajorPeriod), std::string("11"));
    // The minor length was never touched, so its default of 4 is what gets stored.
    QCOMPARE(h.store.read(keys::kActivityMinorPeriod), std::string("4"));
    QCOMPARE(h.store.read(keys::kActivityTimeAdjustment), std::string("-1"));
    // 30 px × 15 = 450 top, 60 px × 15 = 900 left.
    QCOMPARE(h.store.read(keys::kLunarInfoPosition.top), std::string("450"));
    QCOMPARE(h.store.read(keys::kLunarInfoPosition.left), std::string("900"));
    QVERIFY(h.info->isVisible());
  }

  // A hand-edited store: a length out of range reads as its default, as
  // the command line reads it.
  void storedAdjustmentsAreReadWithinTheirRanges() {
    // Major 30 is out of range and reads as its default 8. Minor 6 and adjustment 4 are in range
    // and are kept.
    Harness h(kJune2024, [](settings::MemoryStore& s) {
      s.save(keys::kActivityMajorPeriod, "30");
      s.save(keys::kActivityMinorPeriod, "6");
      s.save(keys::kActivityTimeAdjustment, "4");
    });
    h.clickDay(22);
    QVERIFY(h.openEffect() != nullptr);
    QCOMPARE(h.control<QScrollBar>("MajorScroll")->value(), 8);
    QCOMPARE(h.control<QScrollBar>("MinorScroll")->value(), 6);
    QCOMPARE(h.text("MinorPeriod"), QStringLiteral(" 1.5"));
    QCOMPARE(h.text("ActivitySliderDisplay"), QStringLiteral("+ 2"));
    // Adjustment 4 is +2 hours, so the 12:00-centred two-hour period becomes 13:00–15:00.
    QCOMPARE(h.text("MajorTime1"), QStringLiteral("13:00 - 15:00"));
  }

  // Closing SunMoonInfo takes the effect window down with it, and none of its settings are
  // written.
  void closingTheInformationWindowUnloadsWithoutStoring() {
    Harness h(kJune2024);
    h.clickDay(22);
    QVERIFY(h.openEffect() != nullptr);
    h.control<QScrollBar>("MajorScroll")->setValue(12);
    h.control<QSlider>("ActivitySlider")->setValue(4);
    h.lunar()->move(120, 60);
    QTest::mouseClick(h.info->findChild<QAbstractButton*>(QStringLiteral("CommandClose")),
                      Qt::LeftButton);
    // The Information window hides at once; the effect window is gone only after the event loop
    // runs, hence QTRY_VERIFY.
    QVERIFY(!h.info->isVisible());
    QTRY_VERIFY(h.info->lunarInfo() == nullptr);
    for (const settings::Key& key :
         {keys::kActivityMajorPeriod, keys::kActivityMinorPeriod, keys::kActivityTimeAdjustment,
          keys::kLunarInfoPosition.top, keys::kLunarInfoPosition.left}) {
      // Each of the five keys must be absent from the store, not merely unchanged.
      QVERIFY2(!stored(h.store, key), key.key.data());
    }
    // The next day click opens only the Information window; the effect
    // window loads afresh.
    h.clickDay(22);
    QVERIFY(h.info->lunarInfo() == nullptr);
    LunarInfo* lunar = h.openEffect();
    QVERIFY(lunar != nullptr);
    // Back at the first position and the default settings, because nothing was saved before.
    QCOMPARE(lunar->pos(), QPoint(3, 3));
    QCOMPARE(h.control<QScrollBar>("MajorScroll")->value(), 8);
    QCOMPARE(h.control<QSlider>("ActivitySlider")->value(), 0);
    QCOMPARE(h.text("MajorTime1"), QStringLiteral("11:00 - 13:00"));
  }

  // Shutdown closes the window like the Information window does: nothing
  // of it is stored.
  void exitingTheProgramStoresNoAdjustment() {
    // Program exit saves the main window's position but none of the effect window's settings.
    Harness h(kJune2024);
    h.clickDay(22);
    QVERIFY(h.openEffect() != nullptr);
    h.control<QScrollBar>("MinorScroll")->setValue(9);
    h.vantor->Exit_Click();
    QTRY_VERIFY(h.info->lunarInfo() == nullptr);
    QVERIFY(!stored(h.store, keys::kActivityMinorPeriod));
    QVERIFY(!stored(h.store, keys::kLunarInfoPosition.top));
    // Proves the exit path did write to the store, so the absent keys above are not just a store
    // that was never written.
    QVERIFY(stored(h.store, keys::kVantorPosition.top));
  }

  // Clicking another day while both windows are open recomputes the effect window in place.
  void aDayClickRefreshesBothWindows() {
    Harness h(kJune2024);
    h.clickDay(22);
    QVERIFY(h.openEffect() != nullptr);
    h.clickDay(21);
    QCOMPARE(h.infoText("SelectTxt"), QStringLiteral("21 Jun 2024"));
    QVERIFY(h.lunar()->isVisible());
    QCOMPARE(h.text("MajorTime1"), QStringLiteral("10:15 - 12:15"));
    // A period that runs past midnight joins its times with ">" instead of "-", here 22:30 to
    // 00:30 the next day.
    QCOMPARE(h.text("MajorTime2"), QStringLiteral("22:30 > 00:30"));
    QCOMPARE(h.text("MinorTime1"), QStringLiteral("05:38 - 06:38"));
    QCOMPARE(h.text("MinorTime2"), QStringLiteral("15:20 - 16:20"));
    // With a second transit that day, the second major bar is shown.
    QVERIFY(h.line("MajorLine2").visible);
    // Waxing gibbous aged 15, limited to 13.
    QCOMPARE(h.control<RangeGauge>("RangeGauge")->value(), 5);
    QCOMPARE(h.lunar()->statusText(), QStringLiteral("Increasing Tidal Range"));
  }

  // Every control's status text and hint, each reached from a cleared state so no text can carry
  // over from the control before.
  void everyHoverTextExactly() {
    Harness h(kJune2024);
    h.clickDay(22);
    QVERIFY(h.openEffect() != nullptr);
    const QString spring = QStringLiteral(
        "Spring tides are strongest with greater range and occur near the Full or New Moon. Neap "
        "tides are the weakest, have the lowest range and occur near each Quarter Moon.");
    // An empty hint means the hint label is shown with no text.
    struct Hover {
      const char* control;
      QString status;
      QString hint;
    };
    const Hover hovers[] = {
        {"MajorLabel",
         QStringLiteral("Usually longer but generally less intense than Minor Periods"),
         QStringLiteral("The major activity period occurs when the Moon is in an upper-transit "
                        "(MoonUp or 0 degrees azimuth) or in a lower-transit (MoonDown or 180 "
                        "degrees azimuth).")},
        {"MinorLabel",
         QStringLiteral("Usually shorter but generally more intense than Major Periods"),
         QStringLiteral("The minor activity period when the Moon is rising (MoonRise) or when the "
                        "Moon is setting (MoonSet) on the horizon.")},
        {"MajorTime1", QStringLiteral("Major Period 1"), QString()},
        {"MajorTime2", QStringLiteral("Major Period 2"), QString()},
        {"MinorTime1", QStringLiteral("Minor Period 1"), QString()},
        {"MinorTime2", QStringLiteral("Minor Period 2"), QString()},
        {"MajorPeriod", QStringLiteral("Major Period Adjustment"), QString()},
        {"MinorPeriod", QStringLiteral("Minor Period Adjustment"), QString()},
        {"ActivitySliderDisplay", QStringLiteral("Activity Time Adjustment"), QString()},
        {"Label11", QStringLiteral("Activity Time Adjustment"), QString()},
        {"Label12", QStringLiteral("Activity Time Adjustment"), QString()},
        {"Label1", QStringLiteral("Activity Time"), QString()},
        {"Label17", QStringLiteral("Activity Time"), QString()},
        {"Label4", QStringLiteral("Activity Time"), QString()},
        {"Label6", QStringLiteral("Activity Time"), QString()},
        {"Label15", QStringLiteral("Tide Range"), spring},
        {"RangeGauge", QStringLiteral("Maximum Tidal Range"), spring},
    };
    auto* hint = h.control<QLabel>("LunarInfoDesc");
    auto* report = h.control("GenerateReport");
    // This point inside the activity frame, away from every labelled control, clears the status
    // and hint and brings the report button back.
    auto* activity = h.control("SolunarCalcSolunarCalc");
    for (const Hover& hover : hovers) {
      // From the frame's own area, which clears everything.
      QTest::mouseMove(activity, QPoint(150, 8));
      QCOMPARE(h.lunar()->statusText(), QString());
      QVERIFY(!hint->isVisible());
      QVERIFY(report->isVisible());
      QWidget* control = h.control(hover.control);
      QVERIFY2(control != nullptr, hover.control);
      QTest::mouseMove(control);
      QCOMPARE(h.lunar()->statusText(), hover.status);
      QVERIFY2(hint->isVisible(), hover.control);
      QCOMPARE(hint->text(), hover.hint);
      // The hint label and the report button are never visible at the same time.
      QVERIFY2(!report->isVisible(), hover.control);
    }
    // OK sets the status and leaves the hint as it was.
    QTest::mouseMove(h.control("OkCmd"));
    // Hovering OK changes only the status. The last hint, left by RangeGauge, stays.
    QCOMPARE(h.lunar()->statusText(), QStringLiteral("Close Solunar Effect"));
    QCOMPARE(hint->text(), spring);
    // The window's background and the Tide frame clear.
    QTest::mouseMove(h.lunar(), QPoint(5, 200));
    QCOMPARE(h.lunar()->statusText(), QString());
    QVERIFY(!hint->isVisible());
    QVERIFY(report->isVisible());
    QTest::mouseMove(h.control("MajorLabel"));
    QVERIFY(hint->isVisible());
    // A point inside Frame2 clears the hint text as well as hiding the label.
    QTest::mouseMove(h.control("Frame2"), QPoint(60, 124));
    QVERIFY(!hint->isVisible());
    QCOMPARE(hint->text(), QString());
  }

  // The report itself is tested with its templates in tests/ui_reports;
  // here the program folder has none, so the report fails as it should.
  void theReportButtonWithoutItsTemplateFails() {
    Harness h(kJune2024);
    h.clickDay(22);
    LunarInfo* lunar = h.openEffect();
    QVERIFY(lunar != nullptr);
    auto* report = h.control<PictureButton>("GenerateReport");
    QVERIFY(report->isEnabled());
    // The arrow timer ticks once a second.
    QCOMPARE(lunar->arrowTimer().interval(), 1000);
    lunar->GenerateReport_Click();
    QCOMPARE(h.desktop.messages.shown.size(), 1);
    QCOMPARE(h.desktop.messages.shown.front().icon, QMessageBox::Critical);
    QCOMPARE(h.desktop.messages.shown.front().title, QStringLiteral("Quillmoor - Solunar Report"));
    QCOMPARE(h.desktop.messages.shown.front().text,
             QStringLiteral("Solunar Report failure, contact support"));
    // After failing, the button is drawn up again and the status is empty.
    QCOMPARE(report->look(), PictureButton::Look::Up);
    QCOMPARE(lunar->statusText(), QString());
    // A failed report opens nothing in the browser.
    QVERIFY(h.desktop.browser.opened.isEmpty());
  }

  // The tide area before and after a tide result arrives, with no tide program installed.
  void theTideFrameWithoutATideProgram() {
    Harness h(kJune2024);
    h.clickDay(22);
    LunarInfo* lunar = h.openEffect();
    QVERIFY(lunar != nullptr);
    QCOMPARE(h.text("WxtideDesc"), QStringLiteral("WXTIDE32 Not Installed"));
    QCOMPARE(h.text("HeightORCurrent"), QStringLiteral("    Height"));
    QCOMPARE(h.text("Label13"), QStringLiteral("  Time"));
    // Eight rows of three labels, each holding a single space; only the first four rows are
    // visible.
    for (int i = 1; i <= 8; ++i) {
      for (const char* column : {"TimeLabel", "HeightLabel", "TypeLabel"}) {
        const QByteArray name = QByteArray(column) + QByteArray::number(i);
        auto* l = h.control<QLabel>(name.constData());
        QVERIFY2(l != nullptr, name.constData());
        QCOMPARE(l->text(), QStringLiteral(" "));
        QCOMPARE(l->isVisible(), i <= 4);
      }
    }
    QVERIFY(!h.control("CurrentNext")->isVisible());

    // The tide request fills the rows through one call.
    TideArea area;
    area.rows[0] = {QStringLiteral("04:12"), QStringLiteral("1.45m / 4.76ft"), QStringLiteral("H"),
                    true};
    area.rows[4] = {QStringLiteral("16:40"), QStringLiteral("0.3 knots"), QStringLiteral("F"),
                    false};
    area.heightOrCurrent = QStringLiteral("Current");
    area.description = QStringLiteral("Sydney (Fort Denison)");
    area.nextArrowVisible = true;
    lunar->showTides(area);
    QCOMPARE(h.text("TimeLabel1"), QStringLiteral("04:12"));
    QCOMPARE(h.text("HeightLabel1"), QStringLiteral("1.45m / 4.76ft"));
    // A row whose last field is true draws its text white.
    QCOMPARE(h.control<QLabel>("TypeLabel1")->palette().color(QPalette::WindowText),
             QColor(Qt::white));
    QCOMPARE(h.text("TimeLabel5"), QStringLiteral("16:40"));
    // A filled fifth row still stays hidden; only rows 1–4 are visible.
    QVERIFY(!h.control("TimeLabel5")->isVisible());
    // A row whose last field is false draws its text in the same light blue as the window
    // background.
    QCOMPARE(h.control<QLabel>("TimeLabel5")->palette().color(QPalette::WindowText),
             QColor(0xC0, 0xC0, 0xFF));
    QCOMPARE(h.text("HeightORCurrent"), QStringLiteral("Current"));
    QCOMPARE(h.text("WxtideDesc"), QStringLiteral("Sydney (Fort Denison)"));
    QVERIFY(h.control("CurrentNext")->isVisible());
  }

  // The gauge a person reads: the needle up at spring tides (7), down at
  // neap tides (21), to the right half-way from spring to neap (14).
  void theNeedlePointsWhereTheRangeIs() {
    RangeGauge gauge(nullptr);
    gauge.resize(84, 84);
    // Tests a point 22 pixels from the centre of the 84×84 gauge for a strong red. Only one side
    // is tested per value, to tell a needle from a dial mark.
    const auto needleAt = [&gauge](int value, QPoint offset) {
      gauge.setValue(value);
      const QColor c = gauge.grab().toImage().pixelColor(QPoint(42, 42) + offset);
      return c.red() > 150 && c.green() < 90 && c.blue() < 90;
    };
    QVERIFY(needleAt(7, {0, -22}));
    QVERIFY(!needleAt(7, {0, 22}));
    QVERIFY(needleAt(21, {0, 22}));
    QVERIFY(!needleAt(21, {0, -22}));
    QVERIFY(needleAt(14, {22, 0}));
    // Both 0 and 28 point left, so the dial wraps every 28 steps: 7 is up, 14 right, 21 down.
    QVERIFY(needleAt(0, {-22, 0}));
    QVERIFY(needleAt(28, {-22, 0}));
  }

  // QUILLMOOR_SCREENSHOT names a file to keep the drawn window in.
  void theWindowDrawsItsColours() {
    Harness h(kJune2024);
    h.clickDay(21);
    LunarInfo* lunar = h.openEffect();
    QVERIFY(lunar != nullptr);
    const QImage image = lunar->grab().toImage();
    // Same light blue as a false tide row. This is the point used in the hover test to clear
    // everything.
    QCOMPARE(QColor(image.pixel(5, 200)), QColor(0xC0, 0xC0, 0xFF));
    // When the variable is empty or unset, nothing is written.
    if (const QByteArray path = qgetenv("QUILLMOOR_SCREENSHOT"); !path.isEmpty()) {
      QVERIFY(image.save(QString::fromLocal8Bit(path)));
    }
  }
};

}  // namespace quillmoor::ui

// Creates the application the widgets need and runs every private slot as a test.
QTEST_MAIN(quillmoor::ui::LunarInfoTest)
#include "lunar_info_test.moc"
