// The main window's texts at its default width of 306 pixels: the status
// panels hold their longest texts and the phase marks are readable.
#include <QFontMetrics>
#include <QLabel>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "ui/calendar_widgets.h"
#include "ui/fakes.h"
#include "ui/vantor.h"

namespace quillmoor::ui {

// Every test builds its own window, so no state carries from one test or data row to the next.
class TextFitTest : public QObject {
  Q_OBJECT

 private:
  // The main window with every panel shown (the weather program present),
  // phase timing on and daylight saving in force: the widest case.
  struct Shown {
    testing::FakeDesktop desktop;
    settings::MemoryStore store;
    // The window is declared last, so it is destroyed first, before the store and the fake desktop
    // it was built from.
    std::unique_ptr<Vantor> window;

    Shown() {
      // The fake clock is pinned, so every run lays out the same month.
      desktop.clock.at = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
      desktop.programs.existing.insert(kWeatherProgramPath);
      desktop.programs.existing.insert(tideProgramPath(desktop.programFolder));
      store.save(settings::keys::kPhaseTiming, "Y");
      store.save(settings::keys::kDayLightSaving, "1");
      // Both settings are saved before the window is built, so it starts in the widest case.
      window = std::make_unique<Vantor>(store, desktop.platform());
      // The spy is attached before show() so the first monthRecomputed emission is not missed.
      // QTRY_VERIFY then processes events until the window has computed its month.
      QSignalSpy recomputed(window.get(), &Vantor::monthRecomputed);
      window->show();
      QTRY_VERIFY(!recomputed.isEmpty());
    }
    // Returns nullptr when no label named Panel_n exists. The callers dereference the result
    // without checking it.
    QLabel* panel(int n) const { return window->findChild<QLabel*>(QStringLiteral("Panel_%1").arg(n)); }
  };

  static bool fits(const QLabel* label, const QString& text) {
    // Leaves a 2-pixel margin. For example, a 60-pixel contents rectangle accepts texts of up to
    // 58 pixels.
    return QFontMetrics(label->font()).horizontalAdvance(text) <= label->contentsRect().width() - 2;
  }

 private Q_SLOTS:
  // Each row pairs a panel number with the longest text that panel must hold. Panel 1 is checked
  // for three texts, and panel 5 for both signs of the offset.
  void panelsHoldTheirLongestTexts_data() {
    QTest::addColumn<int>("panel");
    QTest::addColumn<QString>("text");
    QTest::newRow("phase after the month") << 1 << QStringLiteral("First Quarter > Month");
    QTest::newRow("the other one") << 1 << QStringLiteral("Last Quarter > Month");
    QTest::newRow("editor open") << 1 << QStringLiteral("Set Time Zone / Location");
    QTest::newRow("location") << 2 << QStringLiteral("Sydney");
    QTest::newRow("timing off") << 3 << QStringLiteral("<X>");
    QTest::newRow("timing on") << 3 << QStringLiteral("< >");
    QTest::newRow("hemisphere") << 4 << QStringLiteral("N");
    QTest::newRow("zone with daylight saving") << 5 << QStringLiteral("gmtd+10:00");
    QTest::newRow("zone west") << 5 << QStringLiteral("gmtd-12:00");
  }

  void panelsHoldTheirLongestTexts() {
    QFETCH(int, panel);
    QFETCH(QString, text);
    Shown shown;
    QCOMPARE(shown.window->width(), 306);
    // Panel 6 must be visible, which shows that the widest layout really was reached.
    QVERIFY(shown.panel(6)->isVisible());
    const QLabel* label = shown.panel(panel);
    QVERIFY(label->isVisible());
    // The panel lies inside the window's width.
    QVERIFY(label->mapTo(shown.window.get(), QPoint(label->width(), 0)).x() <= shown.window->width());
    QVERIFY2(fits(label, text), qPrintable(QStringLiteral("%1 px for %2 px").arg(label->contentsRect().width())
                                                .arg(QFontMetrics(label->font()).horizontalAdvance(text))));
  }

  // A hand-edited abbreviation of a megabyte, with line breaks in it, stays
  // one line in its panel, cut with "…"; the status bar keeps its height and
  // the window its width.
  void aHugeAbbreviationStaysOneCutLine() {
    testing::FakeDesktop desktop;
    desktop.clock.at = QDateTime(QDate(2026, 12, 13), QTime(10, 0));
    settings::MemoryStore store;
    std::string huge = "Port Stephens\nNelson Bay ";
    while (huge.size() < 1024 * 1024) huge += "and further along the coast ";
    store.save(settings::keys::kLocationAbbrev, huge);
    Vantor window(store, desktop.platform());
    QSignalSpy recomputed(&window, &Vantor::monthRecomputed);
    window.show();
    QTRY_VERIFY(!recomputed.isEmpty());
    auto* panel = window.findChild<StatusPanel*>(QStringLiteral("Panel_2"));
    QVERIFY(panel != nullptr);
    // The stored text comes back whole; only the text shown on screen is cut.
    QCOMPARE(panel->text().toStdString(), huge);
    const QString shown = panel->shownText();
    QVERIFY(shown.startsWith(QStringLiteral("Port")));
    QVERIFY(shown.endsWith(QChar(0x2026)));
    QVERIFY(!shown.contains(QLatin1Char('\n')));
    QVERIFY(panel->fontMetrics().horizontalAdvance(shown) <= panel->contentsRect().width());
    // Allows at most two text lines plus 8 pixels, so a wrapped or multi-line label fails.
    QVERIFY(panel->height() <= 2 * panel->fontMetrics().height() + 8);
    QCOMPARE(window.width(), 306);

    // This window uses the default abbreviation and serves as the baseline height for the status
    // bar.
    Shown plain;
    const auto* statusBar = window.findChild<QStatusBar*>();
    QCOMPARE(statusBar->height(), plain.window->findChild<QStatusBar*>()->height());
  }

  void phaseMarksAreReadable() {
    Shown shown;
    int marks = 0;
    for (int n = 1; n <= 5; ++n) {
      const auto* mark = shown.window->findChild<QLabel*>(QStringLiteral("PhaseMark_%1").arg(n));
      QVERIFY(mark != nullptr);
      // A mark with no text is skipped. The count checked after the loop makes sure at least one
      // mark was measured.
      if (mark->text().isEmpty()) continue;
      ++marks;
      // tightBoundingRect measures the glyphs' ink, not the font's line height.
      const QRect glyph = QFontMetrics(mark->font()).tightBoundingRect(mark->text());
      // Earlier marks were about 6 pixels high.
      QVERIFY2(glyph.height() >= 8, qPrintable(QString::number(glyph.height())));
      QVERIFY(glyph.height() <= mark->contentsRect().height());
    }
    QVERIFY(marks > 0);
  }
};

}  // namespace quillmoor::ui

QTEST_MAIN(quillmoor::ui::TextFitTest)
#include "text_fit_test.moc"
