// The tide area against a stand-in tide program: a small shell script
// written per test that logs its arguments, may wait, and copies a given
// file to the -textfile path. The real QProcess runner starts it.
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "ui/fakes.h"
#include "ui/tide_provider.h"

using quillmoor::tides::RowColour;
using quillmoor::tides::TideDisplay;
using quillmoor::tides::TideRequest;
using quillmoor::ui::TideProvider;

namespace {

// Three lines come before the data: a station line, a column line, and then six high or low events
// with heights in metres. The sixth-tides test expects only the first four of these events to
// show, the caption "Height" and no next arrow.
const char* const kSixTides =
    "Sydney Fort Denison, New South Wales, Australia, 1.6 km from Sydney, Australia, 33.8547 S\n"
    "Year,Month,Day,Hour,Minute,Height (m),Type\n"
    "2007,03,15,05,58,2.00,H\n"
    "2007,03,15,12,49,-0.3,L\n"
    "2007,03,15,18,44,1.19,H\n"
    "2007,03,16,00,21,0.51,L\n"
    "2007,03,16,06,30,1.50,H\n"
    "2007,03,16,12,40,0.40,L\n";

// This fixture has two lines before the column line and then eight slack, flood or ebb events with
// speeds in knots. Because there are eight events, the test expects the caption "Current", a
// visible next arrow and two pages of four rows.
const char* const kEightCurrents =
    "The Race Current, Connecticut, United States, 41.2282 N 72.0625 W, speeds in knots\n"
    "Corrections: to Somewhere: slack before flood +0 min\n"
    "Year,Month,Day,Hour,Minute,Speed (knots),Type\n"
    "2025,02,10,01,52,0.00,S\n"
    "2025,02,10,04,59,3.37,F\n"
    "2025,02,10,07,50,0.00,S\n"
    "2025,02,10,11,08,-4.45,E\n"
    "2025,02,10,14,36,0.00,S\n"
    "2025,02,10,17,40,3.36,F\n"
    "2025,02,10,20,25,0.00,S\n"
    "2025,02,10,23,50,-4.10,E\n";

// The location is always "Sydney, Australia", and the zone parts are passed through unchanged. For
// example, ("+", 10, 0, 1) is expected to reach the program as "-tz +11:00", because one daylight
// hour is added to the offset.
TideRequest request(int year, int month, int day, const char* sign, int hours, int minutes, int dst) {
  TideRequest r;
  r.year = year;
  r.month = month;
  r.day = day;
  r.location = "Sydney, Australia";
  r.zoneSign = sign;
  r.zoneHours = hours;
  r.zoneMinutes = minutes;
  r.daylightHours = dst;
  return r;
}

// A stand-in tide program in a folder of its own.
struct Stand {
  // When a Stand is destroyed, QTemporaryDir removes the folder with the script, the log, the
  // fixture and the data folder, so no test sees another test's files.
  QTemporaryDir dir;
  QString program() const { return dir.filePath(QStringLiteral("wxtide32")); }
  // The provider is given this double-quoted path as its command, and lastCommand() is expected to
  // begin with it.
  QString quoted() const { return QStringLiteral("\"") + program() + QStringLiteral("\""); }
  // Every run of the script appends its arguments here; runs() reads them back.
  QString log() const { return dir.filePath(QStringLiteral("args.log")); }
  // The output folder handed to the provider. The tests expect WXTIDE32.INF and its _TMP backup to
  // be written inside it.
  QString data() const { return dir.filePath(QStringLiteral("data")); }

  // output: what the program writes (nothing when null); seconds: how long
  // it takes; status: its exit status.
  void script(const char* output, double seconds = 0, int status = 0) {
    // When output is null, fixture stays empty and no cp line is written, so the -textfile target
    // is never created by this run.
    QString fixture;
    if (output) {
      fixture = dir.filePath(QStringLiteral("fixture.inf"));
      QFile f(fixture);
      // QVERIFY in a void helper records the failure and returns from script() only; the calling
      // test carries on.
      QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(output);
    }
    QFile s(program());
    QVERIFY(s.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The script first writes each argument on its own line and then a "--" line. runs() uses that
    // "--" line as the boundary between runs.
    QString text = QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '%1'\necho -- >> '%1'\n")
                       .arg(log());
    // The sleep comes after logging and before the output copy, so a run that is killed early is
    // still logged but leaves no output.
    if (seconds > 0) text += QStringLiteral("sleep %1\n").arg(seconds);
    // The script walks the whole argument list and keeps the word after -textfile as the
    // destination. If -textfile is absent, out stays empty.
    text += QStringLiteral("out=\nwhile [ $# -gt 0 ]; do [ \"$1\" = -textfile ] && out=\"$2\"; shift; done\n");
    if (output) text += QStringLiteral("cp '%1' \"$out\"\n").arg(fixture);
    // A non-zero status lets a test make the program fail; the error test uses 1.
    text += QStringLiteral("exit %1\n").arg(status);
    s.write(text.toUtf8());
    s.close();
    // The owner-execute bit lets QProcess start the file directly through its #! line.
    s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  // The argument lists of every run so far.
  QList<QStringList> runs() const {
    // If the log has not been written yet, the file fails to open and the result is an empty list.
    QFile f(log());
    QList<QStringList> out;
    if (!f.open(QIODevice::ReadOnly)) return out;
    QStringList current;
    for (const auto& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
      // Each "--" closes the current run. Empty lines, such as the one after the final newline,
      // are skipped, so an empty argument would not appear in the list either.
      if (line == QStringLiteral("--")) {
        out.append(current);
        current.clear();
      } else if (!line.isEmpty()) {
        current.append(line);
      }
    }
    // Argument lines written after the last "--" are not returned, because only a "--" line
    // appends a run to the list.
    return out;
  }
};

// The display fields are std::string, so they are converted to QString before QCOMPARE compares
// them with QString literals.
QString text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

class TideProviderTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void runsWithTheArgumentListOfTheCommandLine();
  void sameRequestRunsOnceAndAnotherDayRunsAgain();
  void zoneTextsReachTheProgram_data();
  void zoneTextsReachTheProgram();
  void sixTideEventsShowFourRowsWithoutTheArrow();
  void eightCurrentEventsShowTheArrowAndFlip();
  void errorLineAndItsBox();
  void year2038AndMissingProgramDoNotRun();
  void failuresShowNoInformation();
  void windowKeepsRunningWhileTheProgramWorks();
};

// The location holds quote characters and the text "-units ft". The test checks two things: the
// logged command keeps that text verbatim, and the program still receives the whole location as
// one argument rather than extra options.
void TideProviderTest::runsWithTheArgumentListOfTheCommandLine() {
  Stand stand;
  stand.script(kSixTides);
  quillmoor::tides::QProcessTideProgram program;
  // A null callback means nothing is notified of display changes; the test reads area.display()
  // directly instead.
  TideProvider area(program, stand.quoted(), stand.data(), nullptr);
  auto r = request(2007, 3, 15, "+", 10, 0, 1);
  r.location = "Bay \"North\" -units ft";
  area.activate(r);
  // The output path is the data folder plus a fixed file name, and it is passed as the last
  // argument after -textfile.
  const QString out = stand.data() + QStringLiteral("/WXTIDE32.INF");
  QCOMPARE(area.lastCommand(), stand.quoted() + QStringLiteral(
                                   "-nowarn -gstart 2007:03:15:01:00 -tz +11:00 -location \"Bay \"North\" "
                                   "-units ft\" -units m -text 1 -csv -textfile \"") +
                                   out + QStringLiteral("\""));
  // The script logs 14 separate arguments. This shows how the program really split the command
  // line, whatever the string in lastCommand() looks like.
  const auto runs = stand.runs();
  QCOMPARE(runs.size(), 1);
  QCOMPARE(runs[0], (QStringList{"-nowarn", "-gstart", "2007:03:15:01:00", "-tz", "+11:00", "-location",
                                 "Bay \"North\" -units ft", "-units", "m", "-text", "1", "-csv",
                                 "-textfile", out}));
  // The output was read, and its backup copy holds the same text.
  QCOMPARE(text(area.display().description), QStringLiteral("Sydney Fort Denison"));
  // The backup file next to the output must hold the fixture byte for byte.
  QFile backup(stand.data() + QStringLiteral("/WXTIDE32_TMP.INF"));
  QVERIFY(backup.open(QIODevice::ReadOnly));
  QCOMPARE(backup.readAll(), QByteArray(kSixTides));
}

// The provider keeps the last request. An identical request is a cache hit and starts no process;
// changing only the day starts one.
void TideProviderTest::sameRequestRunsOnceAndAnotherDayRunsAgain() {
  Stand stand;
  stand.script(kSixTides);
  quillmoor::tides::QProcessTideProgram program;
  int shown = 0;
  // The callback counts every time the provider pushes a new display.
  TideProvider area(program, stand.quoted(), stand.data(), [&](const TideDisplay&) { ++shown; });
  area.activate(request(2007, 3, 15, "+", 10, 0, 1));
  area.activate(request(2007, 3, 15, "+", 10, 0, 1));
  QCOMPARE(stand.runs().size(), 1);
  QCOMPARE(text(area.display().rows[0].time), QStringLiteral("05:58"));
  // The count is taken after the second, already cached, activate, so the third call is checked
  // against a baseline that includes all earlier updates.
  const int shownAfterHit = shown;
  area.activate(request(2007, 3, 15, "+", 10, 0, 1));
  QCOMPARE(shown, shownAfterHit);  // a cache hit leaves the area alone
  area.activate(request(2007, 3, 16, "+", 10, 0, 1));
  QCOMPARE(stand.runs().size(), 2);
  // Index 2 of a run is the -gstart value, given the fixed order -nowarn, -gstart, value.
  QCOMPARE(stand.runs()[1][2], QStringLiteral("2007:03:16:01:00"));
}

// Daylight saving adds one hour to the signed offset: +10:00 becomes +11:00 and -05:00 becomes
// -04:00. With dst 0, +05:30 passes through unchanged.
void TideProviderTest::zoneTextsReachTheProgram_data() {
  QTest::addColumn<QString>("sign");
  QTest::addColumn<int>("hours");
  QTest::addColumn<int>("minutes");
  QTest::addColumn<int>("dst");
  QTest::addColumn<QString>("expected");
  QTest::newRow("+10:00 with daylight saving") << "+" << 10 << 0 << 1 << "+11:00";
  QTest::newRow("-05:00 with daylight saving") << "-" << 5 << 0 << 1 << "-04:00";
  QTest::newRow("+05:30 without") << "+" << 5 << 30 << 0 << "+05:30";
}

void TideProviderTest::zoneTextsReachTheProgram() {
  QFETCH(QString, sign);
  QFETCH(int, hours);
  QFETCH(int, minutes);
  QFETCH(int, dst);
  QFETCH(QString, expected);
  Stand stand;
  stand.script(kSixTides);
  quillmoor::tides::QProcessTideProgram program;
  TideProvider area(program, stand.quoted(), stand.data(), nullptr);
  // The temporary std::string from toStdString() lives until the end of this full statement, which
  // covers the whole activate call.
  area.activate(request(2007, 3, 15, sign.toStdString().c_str(), hours, minutes, dst));
  QCOMPARE(stand.runs().size(), 1);
  // Index 3 is "-tz" and index 4 is its value, right after -nowarn, -gstart and the start time.
  QCOMPARE(stand.runs()[0][3], QStringLiteral("-tz"));
  QCOMPARE(stand.runs()[0][4], expected);
  QVERIFY(area.lastCommand().contains(QStringLiteral(" -tz ") + expected + QStringLiteral(" -location ")));
}

// A tide fixture should give the "Height" caption and no paging arrow. Heights appear in metres
// and feet: 2.00 m gives 6.56 ft and -0.3 m gives -0.98 ft, at about 3.281 ft per metre.
void TideProviderTest::sixTideEventsShowFourRowsWithoutTheArrow() {
  Stand stand;
  stand.script(kSixTides);
  quillmoor::tides::QProcessTideProgram program;
  TideProvider area(program, stand.quoted(), stand.data(), nullptr);
  area.activate(request(2007, 3, 15, "+", 10, 0, 1));
  const auto& d = area.display();
  QCOMPARE(text(d.caption), QStringLiteral("Height"));
  QVERIFY(!d.nextVisible);
  QCOMPARE(text(d.rows[0].height), QStringLiteral("2m / 6.56ft"));
  QCOMPARE(d.rows[0].colour, RowColour::White);
  QCOMPARE(text(d.rows[1].height), QStringLiteral("-0.3m / -0.98ft"));
  QCOMPARE(d.rows[1].colour, RowColour::Shaded);
  QCOMPARE(text(d.rows[1].type), QStringLiteral("L"));
  // Exactly the first four rows are visible, even though six events were read.
  for (std::size_t i = 0; i < 8; ++i) QCOMPARE(d.rows[i].visible, i < 4);
  // Rows 4 and 5 hold the fifth and sixth events but stay hidden. Row 6 has no event and shows a
  // single space.
  QCOMPARE(text(d.rows[5].time), QStringLiteral("12:40"));  // filled, hidden
  QCOMPARE(text(d.rows[6].time), QStringLiteral(" "));
}

// Current speeds are shown in knots with no feet conversion. Each nextClicked() switches between
// rows 0–3 and rows 4–7, so two clicks return to the first page.
void TideProviderTest::eightCurrentEventsShowTheArrowAndFlip() {
  Stand stand;
  stand.script(kEightCurrents);
  quillmoor::tides::QProcessTideProgram program;
  TideProvider area(program, stand.quoted(), stand.data(), nullptr);
  area.activate(request(2025, 2, 10, "-", 5, 0, 0));
  QCOMPARE(text(area.display().caption), QStringLiteral("Current"));
  QVERIFY(area.display().nextVisible);
  QCOMPARE(text(area.display().rows[3].height), QStringLiteral("-4.45 knots"));
  QCOMPARE(text(area.display().rows[7].time), QStringLiteral("23:50"));
  area.nextClicked();
  for (std::size_t i = 0; i < 8; ++i) QCOMPARE(area.display().rows[i].visible, i >= 4);
  area.nextClicked();
  for (std::size_t i = 0; i < 8; ++i) QCOMPARE(area.display().rows[i].visible, i < 4);
}

void TideProviderTest::errorLineAndItsBox() {
  // The script writes this single line and then exits with status 1.
  const char* const line = "ERROR: Location \"Atlantis\" is not a tide station or a place of the location list";
  Stand stand;
  stand.script((std::string(line) + "\n").c_str(), 0, 1);
  quillmoor::tides::QProcessTideProgram program;
  TideProvider area(program, stand.quoted(), stand.data(), nullptr);
  area.activate(request(2007, 3, 15, "+", 10, 0, 1));
  // The error line becomes the description, and the event rows are left blank.
  QCOMPARE(text(area.display().description), QString::fromUtf8(line));
  QCOMPARE(text(area.display().rows[0].time), QStringLiteral(" "));
  // No answers are queued, so show() would return No, but the box is expected to offer only OK.
  quillmoor::ui::testing::ScriptedMessages messages;
  // Clicking an error description must open exactly one box: titled "Quillmoor", with no icon and
  // a single OK button.
  area.descriptionClicked(nullptr, messages);
  QCOMPARE(messages.shown.size(), 1);
  QCOMPARE(messages.shown[0].text, QString::fromUtf8(line));
  QCOMPARE(messages.shown[0].title, QStringLiteral("Quillmoor"));
  QCOMPARE(messages.shown[0].icon, QMessageBox::NoIcon);
  QCOMPARE(messages.shown[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));

  // A station name opens no box.
  Stand good;
  // The same QProcessTideProgram runs a second provider against a separate Stand; a normal station
  // description must add no box.
  good.script(kSixTides);
  TideProvider fine(program, good.quoted(), good.data(), nullptr);
  fine.activate(request(2007, 3, 15, "+", 10, 0, 1));
  fine.descriptionClicked(nullptr, messages);
  QCOMPARE(messages.shown.size(), 1);
}

void TideProviderTest::year2038AndMissingProgramDoNotRun() {
  Stand stand;
  stand.script(kSixTides);
  quillmoor::tides::QProcessTideProgram program;
  TideProvider area(program, stand.quoted(), stand.data(), nullptr);
  area.activate(request(2007, 3, 15, "+", 10, 0, 1));
  // The 2038 request is refused before any process starts, so the run count stays at 1. The
  // description becomes "Information until 2037" and every row is cleared.
  area.activate(request(2038, 1, 5, "+", 10, 0, 1));
  QCOMPARE(stand.runs().size(), 1);
  QCOMPARE(text(area.display().description), QStringLiteral("Information until 2037"));
  for (const auto& row : area.display().rows) {
    QCOMPARE(text(row.time), QStringLiteral(" "));
    QCOMPARE(text(row.height), QStringLiteral(" "));
  }
  // An empty command counts as "not installed". The provider reports that without starting
  // anything, which the unchanged run count confirms.
  TideProvider missing(program, QString(), stand.data(), nullptr);
  missing.activate(request(2007, 3, 15, "+", 10, 0, 1));
  QCOMPARE(text(missing.display().description), QStringLiteral("WXTIDE32 Not Installed"));
  QCOMPARE(stand.runs().size(), 1);
}

void TideProviderTest::failuresShowNoInformation() {
  quillmoor::tides::QProcessTideProgram program;
  // A first run leaves a good output file behind; the failing runs after it
  // must not show it again.
  Stand stand;
  stand.script(kSixTides);
  // The fifth argument, 400, is the limit that the five-second script below goes over. The test
  // expects activate to return within 3000 ms.
  TideProvider area(program, stand.quoted(), stand.data(), nullptr, 400);
  area.activate(request(2007, 3, 15, "+", 10, 0, 1));
  QCOMPARE(text(area.display().description), QStringLiteral("Sydney Fort Denison"));

  // This rewritten script logs its arguments and exits without copying any output.
  stand.script(nullptr);  // writes nothing
  area.activate(request(2007, 3, 16, "+", 10, 0, 1));
  QCOMPARE(text(area.display().description), QStringLiteral("No information available"));
  QCOMPARE(text(area.display().rows[0].time), QStringLiteral(" "));

  // An output with no comma cannot be read as events, so the test expects the same "No information
  // available" text.
  stand.script("no comma here\n");
  area.activate(request(2007, 3, 17, "+", 10, 0, 1));
  QCOMPARE(text(area.display().description), QStringLiteral("No information available"));

  // Every request in this test uses a new day, so each activate starts a fresh run instead of
  // hitting the cache.
  stand.script(kSixTides, 5);  // too slow: killed at the limit
  QElapsedTimer clock;
  clock.start();
  area.activate(request(2007, 3, 18, "+", 10, 0, 1));
  QVERIFY(clock.elapsed() < 3000);
  QCOMPARE(text(area.display().description), QStringLiteral("No information available"));
  // A failed request is not retried until it changes.
  area.activate(request(2007, 3, 18, "+", 10, 0, 1));
  // Four runs, for the 15th, 16th, 17th and 18th. Repeating the failed 18th starts nothing.
  QCOMPARE(stand.runs().size(), 4);

  // This command is quoted but names a file that does not exist. It is not empty, so the result is
  // "No information available" rather than the not-installed text.
  TideProvider gone(program, QStringLiteral("\"") + stand.dir.filePath(QStringLiteral("none")) + QStringLiteral("\""),
                stand.data(), nullptr, 400);
  gone.activate(request(2007, 3, 15, "+", 10, 0, 1));
  QCOMPARE(text(gone.display().description), QStringLiteral("No information available"));
}

void TideProviderTest::windowKeepsRunningWhileTheProgramWorks() {
  Stand stand;
  // The script sleeps 0.6 s, long enough for the 150 ms timer below to fire while activate is
  // still waiting.
  stand.script(kSixTides, 0.6);
  quillmoor::tides::QProcessTideProgram program;
  QStringList seen;
  TideProvider area(program, stand.quoted(), stand.data(),
                [&](const TideDisplay& d) { seen.append(text(d.description)); });
  bool ticked = false;
  QString duringRun;
  // A single-shot timer only fires if activate keeps the event loop running while the program
  // works. ticked proves that it does.
  QTimer::singleShot(150, [&] {
    ticked = true;
    duringRun = text(area.display().description);
  });
  area.activate(request(2007, 3, 15, "+", 10, 0, 1));
  QVERIFY(ticked);
  QCOMPARE(duringRun, QStringLiteral("Getting information..."));
  // The callback sees two updates: the waiting text first, then the station line.
  QCOMPARE(seen, (QStringList{"Getting information...", "Sydney Fort Denison"}));
}

QTEST_MAIN(TideProviderTest)
#include "tide_provider_test.moc"
