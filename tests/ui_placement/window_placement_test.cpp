// The shared window placement: where a stored place opens a window, what
// an unmoved or moved window writes back, and which places count as off
// the screen.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "ui/window_placement.h"

namespace quillmoor::ui {
namespace {

namespace keys = settings::keys;

// A plain window, as the program's small windows are.
class TestWindow : public QWidget {
 public:
  TestWindow() : QWidget(nullptr, Qt::Tool) { setFixedSize(200, 120); }
};

}  // namespace

class WindowPlacementTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void placesOnTheScreen_data() {
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<bool>("kept");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("default corner") << QPoint(3, 3) << true;
    QTest::newRow("screen's own corner") << screen.topLeft() << true;
    QTest::newRow("middle") << screen.center() << true;
    // The frame corner one pixel above the screen: the title bar is cut.
    QTest::newRow("title bar above the screen") << QPoint(3, -1) << false;
    QTest::newRow("far above") << QPoint(3, -17) << false;
    QTest::newRow("left of the screen") << QPoint(-4, 3) << false;
    QTest::newRow("below the screen") << QPoint(3, screen.bottom() + 1) << false;
    // Only a sliver of the title bar at the right edge: nothing to grab.
    QTest::newRow("title bar past the right edge") << QPoint(screen.right() - 10, 3) << false;
  }

  void placesOnTheScreen() {
    QFETCH(QPoint, corner);
    QFETCH(bool, kept);
    const QPoint placed = PlaceOnScreen(corner, QSize(200, 120), 3);
    const QPoint fallback = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(3, 3);
    QCOMPARE(placed, kept ? corner : fallback);
  }

  // Texts that do not fall on a whole pixel come back unchanged when the
  // window was not moved; a moved window writes its new corner in twips.
  void unmovedWritesBackWhatItRead_data() {
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QPoint>("corner");
    QTest::newRow("defaults") << QString() << QString() << QPoint(3, 3);
    QTest::newRow("whole pixels") << "1500" << "3000" << QPoint(200, 100);
    QTest::newRow("between pixels") << "1507.5" << "52" << QPoint(3, 101);
    QTest::newRow("leading blanks") << " 750" << " 1500" << QPoint(100, 50);
  }

  void unmovedWritesBackWhatItRead() {
    QFETCH(QString, top);
    QFETCH(QString, left);
    QFETCH(QPoint, corner);
    settings::MemoryStore store;
    if (!top.isEmpty()) {
      store.save(keys::kLocationPosition.top, top.toStdString());
      store.save(keys::kLocationPosition.left, left.toStdString());
    }
    TestWindow window;
    WindowPlacement placement(store, keys::kLocationPosition);
    placement.restore(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.frameGeometry().topLeft(), corner);
    placement.store(window);
    QCOMPARE(store.read(keys::kLocationPosition.top), top.isEmpty() ? std::string("50") : top.toStdString());
    QCOMPARE(store.read(keys::kLocationPosition.left),
             left.isEmpty() ? std::string("50") : left.toStdString());

    window.move(corner + QPoint(7, 2));
    placement.store(window);
    QCOMPARE(store.read(keys::kLocationPosition.top), QString::number((corner.y() + 2) * 15).toStdString());
    QCOMPARE(store.read(keys::kLocationPosition.left), QString::number((corner.x() + 7) * 15).toStdString());
  }

  // A title bar stored above the screen (as a drifting window once left
  // it) opens at the default corner and is written back from there.
  void aTitleBarAboveTheScreenComesBack() {
    settings::MemoryStore store;
    store.save(keys::kVantorPosition.top, "-255");
    store.save(keys::kVantorPosition.left, "30");
    TestWindow window;
    WindowPlacement placement(store, keys::kVantorPosition);
    placement.restore(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint expected = QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(3, 3);
    QCOMPARE(window.frameGeometry().topLeft(), expected);
    placement.store(window);
    QCOMPARE(store.read(keys::kVantorPosition.top), QString::number(expected.y() * 15).toStdString());
    QCOMPARE(store.read(keys::kVantorPosition.left), QString::number(expected.x() * 15).toStdString());
  }

  // Hand-edited places far off every screen (large enough to overflow
  // pixel arithmetic) open at the default corner and write the default back.
  void farOutPlacesReadAsTheDefault_data() {
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("left");
    QTest::newRow("huge top") << "32212254705" << "30";
    QTest::newRow("huge left") << "30" << "32212254705";
    QTest::newRow("far negative") << "-99999999999" << "-99999999999";
  }

  void farOutPlacesReadAsTheDefault() {
    QFETCH(QString, top);
    QFETCH(QString, left);
    settings::MemoryStore store;
    store.save(keys::kSunMoonInfoPosition.top, top.toStdString());
    store.save(keys::kSunMoonInfoPosition.left, left.toStdString());
    TestWindow window;
    WindowPlacement placement(store, keys::kSunMoonInfoPosition);
    placement.restore(window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().contains(window.frameGeometry().topLeft()));
    placement.store(window);
    const std::string readBackTop = store.read(keys::kSunMoonInfoPosition.top);
    const std::string readBackLeft = store.read(keys::kSunMoonInfoPosition.left);
    QVERIFY(readBackTop.size() < 8);
    QVERIFY(readBackLeft.size() < 8);
    if (top == "30") QCOMPARE(readBackTop, std::string("30"));
    if (left == "30") QCOMPARE(readBackLeft, std::string("30"));
  }

  // A window that never restored has no texts to keep: it writes where it is.
  void storeWithoutRestoreWritesThePlace() {
    settings::MemoryStore store;
    TestWindow window;
    window.move(20, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    WindowPlacement placement(store, keys::kZonePosition);
    placement.store(window);
    QCOMPARE(store.read(keys::kZonePosition.top), std::string("150"));
    QCOMPARE(store.read(keys::kZonePosition.left), std::string("300"));
  }
};

}  // namespace quillmoor::ui

QTEST_MAIN(quillmoor::ui::WindowPlacementTest)
#include "window_placement_test.moc"
