// For a few days and places, the texts quillmoor-cli prints and the texts
// the Solunar Information window shows must be the same, since both come
// from the same core through different paths (the month view's click and
// the command line's own month computation).
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <sstream>

#include "cli/cli.h"
#include "cli/day_report.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "ui/fakes.h"
#include "ui/lunar_info.h"
#include "ui/sun_moon_info.h"
#include "ui/vantor.h"

namespace quillmoor {
namespace {

// The window control each text of the command line's day record fills.
const std::pair<const char*, const char*> kFieldControls[] = {
    {"shownDate", "SelectTxt"},       {"time", "TimeTxt"},
    {"sunrise", "SunRiseTxt"},        {"sunset", "SunSetTxt"},
    {"sunTransit", "SunTransitTxt"},  {"civilBegin", "SunRiseCivilTxt"},
    {"civilEnd", "SunSetCivilTxt"},   {"nauticalBegin", "SunRiseNautTxt"},
    {"nauticalEnd", "SunSetNautTxt"}, {"astroBegin", "SunRiseAstroTxt"},
    {"astroEnd", "SunSetAstroTxt"},   {"sunAltitude", "AltitudTxt"},
    {"sunAzimuth", "AzimthTxt"},      {"sunDirection", "SunAziDirTxt"},
    {"moonrise", "MoonRiseTxt"},      {"moonset", "MoonSetTxt"},
    {"moonTransit", "MoonTransitTxt"}, {"moonAltitude", "MoonAltTxt"},
    {"moonAzimuth", "MoonAziTxt"},    {"moonDirection", "MoonAziDirTxt"},
    {"moonAgeText", "MoonAgeTxt"},    {"phase", "MoonDescTxt"},
    {"moonDistance", "MoonDistTxt"},
};

// These are settings texts for one place, saved as they are into the store. The zone is unsigned
// hours plus a separate sign, and daylightSaving is 0 or 1.
struct Place {
  const char* latitude;
  const char* longitude;
  const char* hours;
  const char* sign;
  const char* hemisphere;
  const char* daylightSaving;
};

class CliMatchesWindow : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // Each row is a date plus an index into kPlaces: 0 Sydney, 1 London, 2 Honolulu. The order of
  // kPlaces must match this column.
  void sameTextsForTheSameDay_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("place");
    QTest::newRow("Sydney 21 Jun 2024") << 2024 << 6 << 21 << 0;
    QTest::newRow("Sydney 25 Jun 2024") << 2024 << 6 << 25 << 0;
    QTest::newRow("Sydney 9 Dec 2026 (New Moon)") << 2026 << 12 << 9 << 0;
    QTest::newRow("London 25 Jun 2024 (summer time)") << 2024 << 6 << 25 << 1;
    QTest::newRow("London 1 Mar 2022") << 2022 << 3 << 1 << 1;
    QTest::newRow("Honolulu 31 Mar 2022") << 2022 << 3 << 31 << 2;
    // Its only major period is lost by a second search on the first one's
    // transits.
    QTest::newRow("Honolulu 12 Aug 2024") << 2024 << 8 << 12 << 2;
  }

  void sameTextsForTheSameDay() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, place);
    static const Place kPlaces[] = {{"-33.8667", "151.2167", "10", "+", "S", "0"},
                                    {"51.5", "-0.12", "0", "+", "N", "1"},
                                    {"21.3", "-157.85", "10", "-", "N", "0"}};
    const Place& p = kPlaces[place];

    // The window and the command line both read this one store, so they see identical settings.
    settings::MemoryStore store;
    namespace keys = settings::keys;
    store.save(keys::kLatitude, p.latitude);
    store.save(keys::kLongitude, p.longitude);
    store.save(keys::kTimeZoneHrs, p.hours);
    store.save(keys::kTimeZoneSgn, p.sign);
    store.save(keys::kHemisphere, p.hemisphere);
    store.save(keys::kDayLightSaving, p.daylightSaving);
    store.save(keys::kRemindWeather, "N");
    store.save(keys::kRemindTides, "N");
    store.save(keys::kTips, "N");

    ui::testing::FakeDesktop desktop;
    // The fake clock sits on the 1st of the tested month at 07:45:12. That is the same time of day
    // handed to the command line as now below, so the time texts can match.
    desktop.clock.at = QDateTime(QDate(year, month, 1), QTime(7, 45, 12));
    ui::Vantor vantor(store, desktop.platform());
    auto* info = new ui::SunMoonInfo(vantor, store, desktop.platform());
    // The spy is attached before show so the first recompute is caught. The click waits for it
    // because it reads the model's first cell.
    QSignalSpy recomputed(&vantor, &ui::Vantor::monthRecomputed);
    vantor.show();
    QTRY_VERIFY(!recomputed.isEmpty());
    // Day d is cell firstCell + d - 1, so with firstCell 6, day 21 is cell 26.
    vantor.DayofMonth_Click(vantor.model().firstCell + day - 1);
    QTRY_VERIFY(info->isVisible());
    info->sunInfoUpdate().stop();  // the fixed clock keeps the time anyway

    std::ostringstream out;
    std::ostringstream err;
    const cli::CliEnvironment env{store, out, err, false, {7, 45, 12}, "20240101T000000Z"};
    // The command line's own month computation runs on the same store and time, independently of
    // the window.
    cli::DayReporter reporter(env.store);
    const cli::DayReport report = reporter.compute(year, month, day, env.now);
    // The report must carry no error before its texts are compared.
    QVERIFY(report.errorText.empty());

    // Each day-record key must equal its label's text exactly, spacing and placeholders included.
    for (const auto& [key, control] : kFieldControls) {
      const auto* label = info->findChild<QLabel*>(QString::fromLatin1(control));
      QVERIFY2(label != nullptr, control);
      QCOMPARE(label->text(), QString::fromStdString(report.text(key)));
    }
    // The moon picture is reported as a number in text and compared with the window's
    // CurrentPhase.
    QCOMPARE(info->solunarDay().CurrentPhase, std::stoi(report.text("moonPicture")));

    // The Solunar Effect window's periods, after its activations.
    info->EffectButton_Click();
    // Waiting until the window is exposed lets its activations fill the period labels before they
    // are read.
    ui::LunarInfo* effect = info->lunarInfo();
    QVERIFY(effect != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(effect));
    // The four period keys map to the Solunar Effect window's labels in the same way.
    const std::pair<const char*, const char*> periodControls[] = {
        {"major1", "MajorTime1"}, {"major2", "MajorTime2"},
        {"minor1", "MinorTime1"}, {"minor2", "MinorTime2"}};
    for (const auto& [key, control] : periodControls) {
      const auto* label = effect->findChild<QLabel*>(QString::fromLatin1(control));
      QVERIFY2(label != nullptr, control);
      QCOMPARE(label->text(), QString::fromStdString(report.text(key)));
    }
  }
};

}  // namespace
}  // namespace quillmoor

// QTEST_MAIN runs the slot once for each data row of sameTextsForTheSameDay_data.
QTEST_MAIN(quillmoor::CliMatchesWindow)
#include "cli_window_test.moc"
