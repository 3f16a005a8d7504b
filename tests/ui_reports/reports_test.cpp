// The report buttons: the busy look and status text, the page and the moon
// picture in the user's data folder, the browser, the failure message, and
// the pages as a real browser reads them.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <sstream>
#include <vector>
#include <memory>

#include "astro/solunar_day.h"
#include "astro/time_text.h"
#include "cli/cli.h"
#include "output/moon_bitmap.h"
#include "output/qt/report_files.h"
#include "output/report_fill.h"
#include "settings/catalogue.h"
#include "settings/settings_store.h"
#include "ui/fakes.h"
#include "ui/lunar_info.h"
#include "ui/moon_phase_pictures.h"
#include "ui/moon_picture.h"
#include "ui/solunar_reports.h"
#include "ui/sun_moon_info.h"
#include "ui/vantor.h"

namespace quillmoor::ui {
namespace {

namespace keys = settings::keys;

QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The report's picture as written, decoded by Qt's own bitmap reader.
QImage moonBitmap(int index) {
  const std::string bytes = output::BitmapFile(output::ReportMoonPicture(index));
  return QImage::fromData(QByteArray::fromStdString(bytes), "BMP").convertToFormat(QImage::Format_RGB32);
}

// The window's own moon (its painter) on the report's black square.
QImage paintedMoon(int index) {
  QImage image(output::kReportPictureSide, output::kReportPictureSide, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  const double inset = (output::kReportPictureSide - output::kReportMoonSide) / 2.0;
  paintMoon(painter, QRectF(inset, inset, output::kReportMoonSide, output::kReportMoonSide),
            output::MoonPictureAge(index), false);
  painter.end();
  return image;
}

// Records what the window showed at the moment the page was opened.
class WatchingBrowser final : public Browser {
 public:
  void open(const QUrl& url) override {
    opened.append(url);
    if (onOpen) {
      onOpen();
    }
  }
  QList<QUrl> opened;
  std::function<void()> onOpen;
};

// The program with the Solunar Information window, on 21 June 2024 at the
// stored place (Sydney unless `prepare` says otherwise).
class Harness {
 public:
  explicit Harness(const std::function<void(settings::MemoryStore&)>& prepare = {}) {
    desktop.clock.at = QDateTime(QDate(2024, 6, 21), QTime(12, 0));
    desktop.programFolder = QStringLiteral(QUILLMOOR_TEMPLATE_DIR);
    store.save(keys::kRemindWeather, "N");
    store.save(keys::kRemindTides, "N");
    store.save(keys::kTips, "N");
    if (prepare) {
      prepare(store);
    }
    vantor = std::make_unique<Vantor>(store, platform());
    info = new SunMoonInfo(*vantor, store, platform());
    QSignalSpy recomputed(vantor.get(), &Vantor::monthRecomputed);
    vantor->show();
    QTRY_VERIFY(!recomputed.isEmpty());
    for (int c = 1; c <= predict::kCalendarCells; ++c) {
      if (vantor->model().cell(c).day == 21) {
        vantor->DayofMonth_Click(c);
      }
    }
    QTRY_VERIFY(info->isVisible());
  }

  Platform platform() {
    Platform p = desktop.platform();
    return Platform{p.messages, p.colors, p.files, p.print, p.clock, p.programs, browser, p.zone,
                    p.programFolder};
  }

  PictureButton* reportButton() const {
    return info->findChild<PictureButton*>(QStringLiteral("GenerateReport"));
  }
  QString text(const char* control) const {
    const auto* label = info->findChild<QLabel*>(QString::fromLatin1(control));
    return label == nullptr ? QString() : label->text();
  }

  settings::MemoryStore store;
  testing::FakeDesktop desktop;
  WatchingBrowser browser;
  std::unique_ptr<Vantor> vantor;
  SunMoonInfo* info = nullptr;
};

// The report's messages, apart from the start-up questions of the main
// window.
QList<testing::ShownMessage> reportMessages(const Harness& h) {
  QList<testing::ShownMessage> shown;
  for (const testing::ShownMessage& m : h.desktop.messages.shown) {
    if (m.text.contains(QStringLiteral("Report"))) {
      shown.append(m);
    }
  }
  return shown;
}

QString dataFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString readPage(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

const QRegularExpression kPlaceholder(QStringLiteral("#[a-z_]+[0-9]*#"));

// The day texts of the Solunar Information window that the report shows,
// each in the page's element of the same name.
constexpr std::array<const char*, 15> kReportedControls{
    "SunRiseTxt",      "SunSetTxt",      "SunTransitTxt",  "SunRiseCivilTxt", "SunSetCivilTxt",
    "SunRiseNautTxt",  "SunSetNautTxt",  "SunRiseAstroTxt", "SunSetAstroTxt", "MoonRiseTxt",
    "MoonSetTxt",      "MoonTransitTxt", "MoonAgeTxt",     "MoonDescTxt",     "MoonDistTxt"};

QString elementText(const QString& html, const char* id) {
  const QRegularExpression element(QStringLiteral("id=\"%1\">([^<]*)<").arg(QLatin1String(id)));
  const auto match = element.match(html);
  return match.hasMatch() ? match.captured(1) : QStringLiteral("<no element %1>").arg(id);
}

// A page as the browser loaded it: whole, every placeholder filled, and
// the day's texts of the Solunar Information window in its elements.
void checkDayTexts(const Harness& h, const QString& dom) {
    QVERIFY2(dom.contains(QStringLiteral("</html>")), qPrintable(dom.left(200)));
    QVERIFY(!kPlaceholder.match(dom).hasMatch());
    QCOMPARE(elementText(dom, "date"), QStringLiteral("21 June 2024"));
    for (const char* control : kReportedControls) {
      QCOMPARE(elementText(dom, control), h.text(control).toHtmlEscaped());
    }
}

const char* const kNoChromium =
    "Chromium is not installed (scripts/setup-deps.sh installs it): the page was not loaded in "
    "a browser";

// The page as headless Chromium has loaded and run it; a null text when
// Chromium is not installed.
QString chromiumDom(const QString& page) {
  const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
  if (chromium.isEmpty()) {
    return {};
  }
  QTemporaryDir profile;
  QProcess process;
  process.start(chromium, {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                           QStringLiteral("--disable-gpu"),
                           QStringLiteral("--user-data-dir=") + profile.path(),
                           QStringLiteral("--dump-dom"), QUrl::fromLocalFile(page).toString()});
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished();
    return QStringLiteral("<chromium timed out>");
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class ReportsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void informationReportIsWrittenAndOpened() {
    Harness h;
    QString statusWhileOpening;
    bool downWhileOpening = false;
    h.browser.onOpen = [&] {
      statusWhileOpening = h.info->statusText();
      downWhileOpening = h.reportButton()->look() == PictureButton::Look::Down;
    };
    QTest::mouseClick(h.reportButton(), Qt::LeftButton);

    const QString page = QDir(dataFolder()).filePath(QStringLiteral("solunar_info_report.html"));
    QCOMPARE(h.browser.opened, QList<QUrl>{QUrl::fromLocalFile(page)});
    QCOMPARE(statusWhileOpening, QStringLiteral("Solunar Report being generated"));
    QVERIFY(downWhileOpening);
    QCOMPARE(h.info->statusText(), QString());
    QVERIFY(reportMessages(h).isEmpty());
    // The arrow timer puts the raised look back.
    QVERIFY(h.info->arrowTimer().isActive());
    QTRY_COMPARE(h.reportButton()->look(), PictureButton::Look::Up);

    const QString html = readPage(page);
    QVERIFY(!html.contains(QLatin1Char('\n')));
    QVERIFY(!kPlaceholder.match(html).hasMatch());
    QCOMPARE(elementText(html, "date"), QStringLiteral("21 June 2024"));
    QCOMPARE(elementText(html, "location"), QStringLiteral("Sydney, Australia"));
    for (const char* control : kReportedControls) {
      QCOMPARE(elementText(html, control), h.text(control).toHtmlEscaped());
    }
    QVERIFY(html.contains(QStringLiteral("Quillmoor - General ")));

    // The picture beside it is the window's moon.
    const QImage picture(QDir(dataFolder()).filePath(QStringLiteral("solunar_report_01.bmp")),
                         "BMP");
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.convertToFormat(QImage::Format_RGB32),
             moonBitmap(h.info->solunarDay().CurrentPhase));
  }

  // The report's picture is drawn without a painter: it must look like
  // the window's moon. Away from the edges (the disc's rim and the
  // terminator) every pixel is the same colour; along them, the two
  // smoothings differ a little.
  void reportPictureLooksLikeTheWindowsMoon() {
    for (const int index : {0, 3, 7, 11, 14, 18, 22, 26, 28}) {
      const QImage ours = moonBitmap(index);
      const QImage painted = paintedMoon(index);
      QCOMPARE(ours.size(), painted.size());
      long long total = 0;
      int differing = 0;
      for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
          const QRgb a = ours.pixel(x, y);
          const QRgb b = painted.pixel(x, y);
          const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
          total += d;
          if (d > 48) ++differing;
        }
      }
      const double mean = double(total) / (ours.width() * ours.height());
      QVERIFY2(mean < 1.0, qPrintable(QStringLiteral("picture %1: mean difference %2").arg(index).arg(mean)));
      // Only edge pixels may differ much (a rim is about 450 pixels long);
      // a mirrored or shifted moon differs in thousands.
      QVERIFY2(differing < 120, qPrintable(QStringLiteral("picture %1: %2 pixels differ").arg(index).arg(differing)));
    }
  }

  void hintsWaitWhileTheReportIsMade() {
    Harness h;
    h.browser.onOpen = [&] {
      QTest::mouseMove(h.info->findChild<QLabel*>(QStringLiteral("Label20")));
    };
    QTest::mouseClick(h.reportButton(), Qt::LeftButton);
    QCOMPARE(h.browser.opened.size(), 1);
    const auto* hint = h.info->findChild<QLabel*>(QStringLiteral("TwlightInfo"));
    QCOMPARE(hint->text(), QString());
    QVERIFY(h.reportButton()->isVisible());
  }

  void missingTemplateIsOneFailureMessage() {
    Harness h;
    QTemporaryDir empty;
    h.desktop.programFolder = empty.path();
    // The window keeps the platform it was given: make a new one that
    // points at the empty folder.
    auto* info = new SunMoonInfo(*h.vantor, h.store, h.platform());
    info->showSelectedDay();
    auto* button = info->findChild<PictureButton*>(QStringLiteral("GenerateReport"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(h.browser.opened.isEmpty());
    const QList<testing::ShownMessage> messages = reportMessages(h);
    QCOMPARE(messages.size(), 1);
    const testing::ShownMessage& shown = messages.front();
    QCOMPARE(shown.icon, QMessageBox::Critical);
    QCOMPARE(shown.title, QStringLiteral("Quillmoor - Solunar Report"));
    QCOMPARE(shown.text, QStringLiteral("Solunar Report failure, contact support"));
    QCOMPARE(shown.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(button->look(), PictureButton::Look::Up);
    QCOMPARE(info->statusText(), QString());
  }

  void pagesShareOnePictureAndAreWrittenWhole() {
    QTemporaryDir top;
    // The folder is made on the first page.
    const QDir folder(top.filePath(QStringLiteral("made/here")));
    output::DiskReportFiles files(QStringLiteral(QUILLMOOR_TEMPLATE_DIR));
    const std::string dir = folder.path().toStdString();
    const auto fill = [](std::string_view joined) -> std::optional<std::string> {
      return std::string(joined);
    };
    const auto info = output::MakeReport(files, output::kInformationTemplateName, dir,
                                         output::kInformationPageName, 14, fill);
    QVERIFY(info.has_value());
    const QString picture = folder.filePath(QStringLiteral("solunar_report_01.bmp"));
    QCOMPARE(QImage(picture).convertToFormat(QImage::Format_RGB32), moonBitmap(14));
    const auto solunar = output::MakeReport(files, output::kSolunarTemplateName, dir,
                                            output::kSolunarPageName, 7, fill);
    QVERIFY(solunar.has_value());
    QCOMPARE(QImage(picture).convertToFormat(QImage::Format_RGB32), moonBitmap(7));
    QCOMPARE(folder.entryList(QDir::Files).size(), 3);

    // A page that cannot be made leaves the earlier one as it was.
    const QString before = readPage(qs(*solunar));
    QVERIFY(!output::MakeReport(files, output::kSolunarTemplateName, dir, output::kSolunarPageName,
                                7, [](std::string_view) { return std::optional<std::string>(); })
                 .has_value());
    QCOMPARE(readPage(qs(*solunar)), before);
    // An unwritable folder fails instead of reporting success.
    QVERIFY(!output::MakeReport(files, output::kSolunarTemplateName, "/proc/quillmoor-none",
                                output::kSolunarPageName, 7, fill)
                 .has_value());
  }

  void locationIsTextInThePage() {
    Harness h([](settings::MemoryStore& s) {
      s.save(keys::kLocationDesc, "<img src=x onerror=alert(1)>");
    });
    QTest::mouseClick(h.reportButton(), Qt::LeftButton);
    QCOMPARE(h.browser.opened.size(), 1);
    const QString page = h.browser.opened.front().toLocalFile();
    const QString html = readPage(page);
    QVERIFY(html.contains(QStringLiteral("&lt;img src=x onerror=alert(1)&gt;")));
    QVERIFY(!html.contains(QStringLiteral("<img src=x")));

    const QString dom = chromiumDom(page);
    if (dom.isNull()) {
      QSKIP(kNoChromium);
    }
    // Loaded, the name is the location element's text and no element.
    QCOMPARE(elementText(dom, "location"), QStringLiteral("&lt;img src=x onerror=alert(1)&gt;"));
    QVERIFY(!dom.contains(QStringLiteral("<img src=\"x\"")));
    QCOMPARE(dom.count(QStringLiteral("<img ")), 1);
  }

  void chromiumShowsTheInformationReport() {
    Harness h;
    QTest::mouseClick(h.reportButton(), Qt::LeftButton);
    QCOMPARE(h.browser.opened.size(), 1);
    const QString dom = chromiumDom(h.browser.opened.front().toLocalFile());
    if (dom.isNull()) {
      QSKIP(kNoChromium);
    }
    checkDayTexts(h, dom);
    if (QTest::currentTestFailed()) {
      return;
    }
    QVERIFY(dom.contains(QStringLiteral("src=\"solunar_report_01.bmp\"")));
  }

  // quillmoor-cli report writes what the two buttons write.
  void windowAndCommandLineWriteTheSamePages() {
    Harness h;
    QTest::mouseClick(h.reportButton(), Qt::LeftButton);
    QTest::mouseClick(h.info->findChild<QAbstractButton*>(QStringLiteral("EffectButton")),
                      Qt::LeftButton);
    LunarInfo* lunar = h.info->lunarInfo();
    QVERIFY(lunar != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(lunar));
    lunar->GenerateReport_Click();
    QCOMPARE(h.browser.opened.size(), 2);

    QTemporaryDir folder;
    output::DiskReportFiles files(QStringLiteral(QUILLMOOR_TEMPLATE_DIR));
    for (const bool effect : {false, true}) {
      std::vector<std::string> args{"report", "2024-06-21", "--output", folder.path().toStdString()};
      if (effect) {
        args.emplace_back("--effect");
      }
      std::ostringstream out;
      std::ostringstream err;
      const cli::CliEnvironment env{h.store, out, err, false, {12, 0, 0}, "20240621T020000Z", &files};
      QCOMPARE(cli::RunCli(args, env), cli::kExitOk);
      const QString name = effect ? QStringLiteral("solunar_report.html")
                                  : QStringLiteral("solunar_info_report.html");
      const QString fromCli = readPage(QDir(folder.path()).filePath(name));
      QVERIFY(!fromCli.isEmpty());
      QCOMPARE(fromCli, readPage(QDir(dataFolder()).filePath(name)));
    }
    const QString picture = QStringLiteral("solunar_report_01.bmp");
    QCOMPARE(QImage(QDir(folder.path()).filePath(picture)),
             QImage(QDir(dataFolder()).filePath(picture)));
  }

  void chromiumShowsTheSolunarReport() {
    Harness h;
    auto* effectButton = h.info->findChild<QAbstractButton*>(QStringLiteral("EffectButton"));
    QTest::mouseClick(effectButton, Qt::LeftButton);
    LunarInfo* lunar = h.info->lunarInfo();
    QVERIFY(lunar != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(lunar));
    const auto lunarText = [&](const char* name) {
      const auto* label = lunar->findChild<QLabel*>(QString::fromLatin1(name));
      return label == nullptr ? QStringLiteral("<missing %1>").arg(name) : label->text();
    };
    auto* button = lunar->findChild<PictureButton*>(QStringLiteral("GenerateReport"));
    QString statusWhileOpening;
    QString hintWhileOpening = QStringLiteral("<not hovered>");
    h.browser.onOpen = [&] {
      statusWhileOpening = lunar->statusText();
      // While the report is made a hint stays empty.
      QTest::mouseMove(lunar->findChild<QLabel*>(QStringLiteral("MajorLabel")));
      hintWhileOpening = lunarText("LunarInfoDesc");
    };
    QTest::mouseClick(button, Qt::LeftButton);
    const QString page = QDir(dataFolder()).filePath(QStringLiteral("solunar_report.html"));
    QCOMPARE(h.browser.opened, QList<QUrl>{QUrl::fromLocalFile(page)});
    QCOMPARE(statusWhileOpening, QStringLiteral("Solunar Report being generated"));
    QCOMPARE(hintWhileOpening, QString());
    QCOMPARE(button->look(), PictureButton::Look::Down);
    QTRY_COMPARE_WITH_TIMEOUT(button->look(), PictureButton::Look::Up, 2000);
    QVERIFY(reportMessages(h).isEmpty());

    const QString dom = chromiumDom(page);
    if (dom.isNull()) {
      QSKIP(kNoChromium);
    }
    checkDayTexts(h, dom);
    if (QTest::currentTestFailed()) {
      return;
    }
    // The periods as the Solunar Effect window shows them.
    const std::array<std::pair<const char*, const char*>, 4> periods{{{"MajorTime1", "major1"},
                                                                      {"MajorTime2", "major2"},
                                                                      {"MinorTime1", "minor1"},
                                                                      {"MinorTime2", "minor2"}}};
    int expectedBars = 0;
    for (const auto& [control, id] : periods) {
      const std::string label = lunarText(control).toStdString();
      const QString start = qs(output::PeriodStartText(label));
      const QString end = qs(output::PeriodEndText(label));
      QCOMPARE(elementText(dom, (std::string(id) + "start").c_str()), start);
      QCOMPARE(elementText(dom, (std::string(id) + "end").c_str()), end);
      if (astro::HoldsTime(start.toStdString()) && astro::HoldsTime(end.toStdString())) {
        expectedBars += end >= start ? 1 : 2;
      }
    }
    QVERIFY(expectedBars >= 3);
    // The page's script drew one bar per period on the 24-hour axis (two
    // for a period across midnight) and the sunrise and sunset marks.
    QCOMPARE(dom.count(QStringLiteral("class=\"bar\"")), expectedBars);
    QVERIFY(!dom.contains(QStringLiteral("id=\"risemark\" hidden")));
    QVERIFY(!dom.contains(QStringLiteral("id=\"setmark\" hidden")));
    const QString range = lunar->effect().TidalRangeDescription.empty()
                              ? QStringLiteral("<none>")
                              : qs(lunar->effect().TidalRangeDescription).section(QLatin1Char(' '), 0, 0);
    QCOMPARE(elementText(dom, "range"), range + QStringLiteral(" tidal range"));
    // No tide program here: every tide row is no water level.
    for (const char* tide : {"tide1", "tide2", "tide3", "tide4"}) {
      QCOMPARE(elementText(dom, tide), QStringLiteral("N.A."));
    }
  }
};

}  // namespace quillmoor::ui

int main(int argc, char* argv[]) {
  // Pages go to a data folder of the test's own, never the user's.
  QTemporaryDir data;
  qputenv("XDG_DATA_HOME", data.path().toLocal8Bit());
  QApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Quillmoor"));
  QCoreApplication::setApplicationName(QStringLiteral("Quillmoor"));
  quillmoor::ui::ReportsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "reports_test.moc"
