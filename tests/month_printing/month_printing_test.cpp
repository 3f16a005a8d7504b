// The printed month and the month log through the main window's real
// buttons and menu items, with scripted dialogs: the page goes to a PDF
// printer and is read back with pdftotext.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QLabel>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <deque>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

#include "output/month_text.h"
#include "settings/catalogue.h"
#include "ui/fakes.h"
#include "ui/month_printing.h"
#include "ui/vantor.h"

using namespace quillmoor;
using quillmoor::ui::testing::FakeDesktop;
namespace keys = quillmoor::settings::keys;

namespace {

// One scripted file-dialog call, as received: the tests check its title and filter, and the file
// name or folder in `folder` that the code suggested.
struct AskedFile {
  QString title;
  QString folder;
  QString filter;
};

// Stands in for the file dialogs. Each call records its arguments in `opens` or `saves`, then
// answers with the next queued string. Once the queue is used up, it answers with an empty string,
// which `cancellingWritesAndPrintsNothing` expects to write nothing.
class ScriptedFiles final : public ui::FileDialogs {
 public:
  QString openFileName(QWidget*, const QString& title, const QString& folder,
                       const QString& filter) override {
    opens.append({title, folder, filter});
    return next(openAnswers);
  }
  QString saveFileName(QWidget*, const QString& title, const QString& folder,
                       const QString& filter) override {
    saves.append({title, folder, filter});
    return next(saveAnswers);
  }
  std::deque<QString> openAnswers;
  std::deque<QString> saveAnswers;
  QList<AskedFile> opens;
  QList<AskedFile> saves;

 private:
  // Takes answers first in, first out: with `{log, QString(), log}` the second call gets the empty
  // answer.
  static QString next(std::deque<QString>& answers) {
    if (answers.empty()) return {};
    QString answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// Sets the printer up as a user would in the dialog; the page goes to a
// PDF file so that the test can read it.
class ScriptedPrint final : public ui::PrintDialog {
 public:
  // The printer is set up on every opening, even when the scripted answer is Cancel. That is why
  // the cancel test can check only that no PDF appears.
  Choice exec(QWidget*, QPrinter& printer) override {
    ++opened;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdfPath);
    printer.setCopyCount(copies);
    printer.setPageSize(pageSize);
    return answer;
  }
  // A test that never sets `answer` cancels the print dialog.
  Choice answer = Choice::Cancel;
  QString pdfPath;
  int copies = 1;
  QPageSize pageSize{QPageSize::A4};
  // Counts how many times the print dialog was shown, so the tests can tell the Print path from
  // the Save path.
  int opened = 0;
};

// Test setup: `store`, `files` and `print` are adjusted first, then `start()` builds the window,
// then the test drives it. Settings that a test saves before `start()` are already in the store
// when the window is constructed.
struct Harness {
  settings::MemoryStore store;
  FakeDesktop desktop;
  ScriptedFiles files;
  ScriptedPrint print;
  QTemporaryDir dir;
  std::unique_ptr<ui::Vantor> window;

  Harness() {
    store.save(keys::kRemindWeather, "N");
    store.save(keys::kRemindTides, "N");
    store.save(keys::kLocationDesc, "Sydney, Australia");
    // The PDF goes into the temporary folder, so a listing of that folder shows whether anything
    // was printed or saved.
    print.pdfPath = path(QStringLiteral("page.pdf"));
  }
  bool start() {
    // The braced list fills the platform's members in order, so the scripted `files` and `print`
    // replace only the file and print dialogs. All other services come from `FakeDesktop`.
    const ui::Platform platform{desktop.messages, desktop.colors, files,
                                print,            desktop.clock,  desktop.programs,
                                desktop.browser,  desktop.zone,   desktop.programFolder};
    window = std::make_unique<ui::Vantor>(store, platform);
    // The spy exists before `show()`. `start()` returns false if no `monthRecomputed` arrives
    // within 3000 ms; each test checks this before reading the model.
    QSignalSpy recomputed(window.get(), &ui::Vantor::monthRecomputed);
    window->show();
    return QTest::qWaitFor([&] { return recomputed.count() >= 1; }, 3000);
  }
  QString path(const QString& name) const { return dir.filePath(name); }
  // The first `MonthPrinting` among the window's descendants; its `copyPrinted` and `logSaved`
  // signals are what the spies watch.
  ui::MonthPrinting* printing() const { return window->findChild<ui::MonthPrinting*>(); }
  template <class T>
  T* child(const QString& name) const {
    return window->findChild<T*>(name);
  }
  // Looks the button up by object name and clicks it with a real mouse event; the menu items use
  // `trigger()` instead.
  void click(const char* button) const {
    QTest::mouseClick(child<QPushButton>(QLatin1String(button)), Qt::LeftButton);
  }
  void trigger(const char* action) const { child<QAction>(QLatin1String(action))->trigger(); }
  std::string zone() const { return window->session().zone.ZoneHeadingText(); }
  // The expected page is rebuilt from the window's own model with the same output functions. The
  // PDF is checked against it, not against fixed text.
  std::vector<std::string> pageLines() const {
    return output::PrintedPageLines(window->model(), zone(), output::ReadReportHeadings(store));
  }
  // Expected log bytes from the same model, with the CRLF line ends of `MonthLogText`.
  QByteArray logText() const {
    return QByteArray::fromStdString(output::MonthLogText(
        output::MonthLogLines(window->model(), zone(), output::ReadReportHeadings(store))));
  }
};

// A file that cannot be opened reads as empty, so comparing a missing log against the expected
// text fails instead of crashing.
QByteArray readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

// True only if the file opened and every byte was written.
bool writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The PDF's text, laid out, one entry per line ("\f" starts each page
// after the first).
QStringList pdfText(const QString& pdf) {
  // `-layout` keeps the columns on their lines, and `-` sends the text to standard output. A
  // timeout after 20 s or a non-zero exit gives an empty list, which the tests reject.
  QProcess process;
  process.start(QStringLiteral(QUILLMOOR_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!process.waitForFinished(20000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
}

// Trims both ends and turns each run of whitespace into one space, so the PDF's column spacing
// need not match exactly.
QString simplified(const QString& line) { return line.simplified(); }

// True when every text line of the page appears, in order, among the
// PDF's text lines (blanks between words compared as one).
bool pageLinesInOrder(const std::vector<std::string>& expected, const QStringList& actual,
                      QString* missing) {
  // `at` only moves forward and steps past each matched line. Example: expected `{"A","","B"}`
  // against `{"x","A","y","B"}` matches A at index 1, skips the blank line, and matches B at index
  // 3. If B came before A, the search runs off the end and `missing` is set to "B".
  int at = 0;
  for (const std::string& line : expected) {
    const QString want = simplified(QString::fromStdString(line));
    if (want.isEmpty()) continue;
    while (at < actual.size() && simplified(actual[at]) != want) ++at;
    if (at == actual.size()) {
      *missing = want;
      return false;
    }
    ++at;
  }
  return true;
}

}  // namespace

// QtTest runs the private slots in declaration order; each `_data` slot gives its test one run per
// row.
class MonthPrintingTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void printsDecember2026_data();
  void printsDecember2026();
  void twoCopiesAreTwoPrintJobs();
  void printFontIsFixedPitchAt8Points();
  void printToFileSavesTheLogInstead();
  void saveItemWritesTheLogWithoutPrintDialog();
  void cancellingWritesAndPrintsNothing();
  void failedSaveKeepsTheEarlierFile_data();
  void failedSaveKeepsTheEarlierFile();
  void openLogFileOpensTheEditor();
  void gradientModeGreysOutOnlyPrinting();
};

// Expected page counts: A4 must give exactly one page, the short page at least two.
void MonthPrintingTest::printsDecember2026_data() {
  QTest::addColumn<QPageSize>("size");
  QTest::addColumn<int>("pages");
  QTest::newRow("A4") << QPageSize(QPageSize::A4) << 1;
  // As wide as A4 but only 10 cm high: the page breaks and goes on.
  QTest::newRow("short page") << QPageSize(QSizeF(210, 100), QPageSize::Millimeter) << 2;
}

// The month comes from the fakes: the test expects 2026 with the zero-based `monthIndex` 11,
// December.
void MonthPrintingTest::printsDecember2026() {
  QFETCH(QPageSize, size);
  QFETCH(int, pages);
  Harness h;
  h.store.save(keys::kHeadingsInOutput[0], "Bass");
  QVERIFY(h.start());
  QCOMPARE(h.window->model().year, 2026);
  QCOMPARE(h.window->model().monthIndex, 11);
  h.print.answer = ui::PrintDialog::Choice::Print;
  h.print.pageSize = size;
  // One copy gives one `copyPrinted` and no save dialog.
  QSignalSpy printed(h.printing(), &ui::MonthPrinting::copyPrinted);
  h.click("PrintCmd");
  QCOMPARE(h.print.opened, 1);
  QCOMPARE(printed.count(), 1);
  QVERIFY(h.files.saves.isEmpty());

  const QStringList text = pdfText(h.print.pdfPath);
  QVERIFY(!text.isEmpty());
  // The title line is compared after `simplified()`, so the spacing between words does not matter.
  QVERIFY(std::any_of(text.begin(), text.end(), [](const QString& l) {
    return l.simplified() == QStringLiteral("Q U I L L M O O R - DECEMBER, 2026 [GMT +10:00]");
  }));
  QVERIFY(std::any_of(text.begin(), text.end(), [](const QString& l) {
    return l.simplified() == QStringLiteral("Bass - Sydney, Australia");
  }));
  QString missing;
  QVERIFY2(pageLinesInOrder(h.pageLines(), text, &missing), qPrintable(missing));
  // Counts lines holding a form feed, which `pdftotext` puts at page breaks. A4 must give exactly
  // one; the short page must give at least as many as its row expects.
  const auto pagesPrinted = std::count_if(text.begin(), text.end(), [](const QString& l) {
    return l.contains(QLatin1Char('\f'));
  });
  QVERIFY(pagesPrinted >= pages);
  if (pages == 1) QCOMPARE(pagesPrinted, 1);
}

// Two copies give two `copyPrinted` signals. Both PDFs must hold the whole page and the same text.
void MonthPrintingTest::twoCopiesAreTwoPrintJobs() {
  Harness h;
  QVERIFY(h.start());
  h.print.answer = ui::PrintDialog::Choice::Print;
  h.print.copies = 2;
  // Each job rewrites the PDF; keep each one as it ends.
  QStringList jobs;
  // The copy number from the signal names the kept file (`copy1.pdf`, `copy2.pdf`), so the second
  // job does not overwrite the first.
  connect(h.printing(), &ui::MonthPrinting::copyPrinted, [&](int copy) {
    const QString kept = h.path(QStringLiteral("copy%1.pdf").arg(copy));
    QFile::copy(h.print.pdfPath, kept);
    jobs.append(kept);
  });
  h.trigger("PrintCtl");
  QCOMPARE(jobs.size(), 2);
  const QStringList first = pdfText(jobs[0]);
  QString missing;
  QVERIFY2(pageLinesInOrder(h.pageLines(), first, &missing), qPrintable(missing));
  QCOMPARE(pdfText(jobs[1]), first);
}

// `QFontInfo` checks the font actually resolved, not just the one requested, so the system must
// supply a fixed-pitch match.
void MonthPrintingTest::printFontIsFixedPitchAt8Points() {
  const QFont font = ui::PrintFont();
  QCOMPARE(font.pointSize(), 8);
  QVERIFY(!font.italic());
  QVERIFY(!font.bold());
  QVERIFY(QFontInfo(font).fixedPitch());
}

// With Print to file, the copy count of 3 is ignored. One save dialog opens, suggesting a name
// built from year, month, the stored category type and the location. No PDF job runs.
void MonthPrintingTest::printToFileSavesTheLogInstead() {
  Harness h;
  h.store.save(keys::kCategoryType, "General");
  QVERIFY(h.start());
  h.print.answer = ui::PrintDialog::Choice::PrintToFile;
  h.print.copies = 3;
  const QString log = h.path(QStringLiteral("december.txt"));
  h.files.saveAnswers.push_back(log);
  QSignalSpy printed(h.printing(), &ui::MonthPrinting::copyPrinted);
  h.click("PrintCmd");
  QCOMPARE(h.files.saves.size(), 1);
  QCOMPARE(h.files.saves[0].title, QStringLiteral("Save Log File"));
  QCOMPARE(h.files.saves[0].filter, QStringLiteral("Log Files (*.txt);;All Files (*)"));
  QCOMPARE(QFileInfo(h.files.saves[0].folder).fileName(),
           QStringLiteral("2026_12_DEC.General.Sydney, Australia.txt"));
  QCOMPARE(printed.count(), 0);
  QVERIFY(!QFile::exists(h.print.pdfPath));
  // One copy, whatever the dialog said; CRLF line ends.
  const QByteArray written = readAll(log);
  QCOMPARE(written, h.logText());
  // The log's heading has two blanks around the dash and before the zone, where the page line is
  // compared only after simplifying.
  QVERIFY(written.startsWith("Q U I L L M O O R  -  DECEMBER, 2026  [GMT +10:00] \r\n"));
  // Every `\n` must be preceded by `\r`; a bare LF would make the counts differ.
  QCOMPARE(written.count("\r\n"), written.count('\n'));
  // "TUE 01" appears once, so the month was written once, not three times.
  QCOMPARE(written.count("TUE 01"), 1);
}

// The Save item skips the print dialog. Saving twice to the same path replaces the file. Later
// dialogs start in the log's folder.
void MonthPrintingTest::saveItemWritesTheLogWithoutPrintDialog() {
  Harness h;
  QVERIFY(h.start());
  const QString log = h.path(QStringLiteral("notes.txt"));
  // The old file is far longer than the log, so any leftover tail after a save that does not
  // truncate would fail the comparison.
  QVERIFY(writeAll(log, QByteArray(100000, 'x')));
  h.files.saveAnswers = {log, log};
  QSignalSpy saved(h.printing(), &ui::MonthPrinting::logSaved);
  h.trigger("SaveFileCtl");
  QCOMPARE(h.print.opened, 0);
  // Without a stored category type the suggestion falls back to Astronomy.
  QCOMPARE(QFileInfo(h.files.saves[0].folder).fileName(),
           QStringLiteral("2026_12_DEC.Astronomy.Sydney, Australia.txt"));
  QCOMPARE(readAll(log), h.logText());
  // Saving again replaces the file: the same text, not twice.
  h.trigger("SaveFileCtl");
  QCOMPARE(saved.count(), 2);
  QCOMPARE(readAll(log), h.logText());
  // Successful saves show no message box.
  QVERIFY(h.desktop.messages.shown.isEmpty());
  // The Print item afterwards asks the print dialog again.
  h.trigger("PrintCtl");
  QCOMPARE(h.print.opened, 1);
  QCOMPARE(h.files.saves.size(), 2);
  // The first suggestion sat in a folder that exists; the dialogs now start
  // where the log went.
  QVERIFY(QFileInfo(QFileInfo(h.files.saves[0].folder).absolutePath()).isDir());
  QCOMPARE(QFileInfo(h.files.saves[1].folder).absolutePath(), QFileInfo(log).absolutePath());
  // No open answer is queued, so this dialog is cancelled; only its starting folder is checked.
  h.trigger("OpenCntl");
  QCOMPARE(h.files.opens.size(), 1);
  QCOMPARE(h.files.opens[0].folder, QFileInfo(log).absolutePath());
}

// Cancelling the print dialog, the save dialog after Print to file, and the Save item each write
// nothing and emit nothing.
void MonthPrintingTest::cancellingWritesAndPrintsNothing() {
  Harness h;
  QVERIFY(h.start());
  QSignalSpy printed(h.printing(), &ui::MonthPrinting::copyPrinted);
  QSignalSpy saved(h.printing(), &ui::MonthPrinting::logSaved);
  h.print.answer = ui::PrintDialog::Choice::Cancel;
  h.click("PrintCmd");
  QCOMPARE(h.print.opened, 1);
  QVERIFY(h.files.saves.isEmpty());
  // Print to file, then cancel the save dialog.
  h.print.answer = ui::PrintDialog::Choice::PrintToFile;
  h.click("PrintCmd");
  QCOMPARE(h.files.saves.size(), 1);
  // The Save item with the save dialog cancelled.
  h.trigger("SaveFileCtl");
  QCOMPARE(h.files.saves.size(), 2);
  QCOMPARE(printed.count(), 0);
  QCOMPARE(saved.count(), 0);
  QVERIFY(!QFile::exists(h.print.pdfPath));
  // The temporary folder holds both `page.pdf` and any log a test would save, so an empty listing
  // proves nothing was written.
  QCOMPARE(QDir(h.dir.path()).entryList(QDir::Files), QStringList());
}

void MonthPrintingTest::failedSaveKeepsTheEarlierFile_data() {
  QTest::addColumn<QString>("cause");
  // A folder the user may not write to. Root writes anywhere, so this row
  // can only run for another user.
  QTest::newRow("read-only folder") << QStringLiteral("folder");
  // The file-size limit stops every user's writes, root's too: the save
  // fails part-way, as on a full disk.
  QTest::newRow("write fails part-way") << QStringLiteral("size");
}

// Each row tries to overwrite an existing log and must fail. The old content must stay intact, no
// stray file may be left, and exactly one warning must be shown.
void MonthPrintingTest::failedSaveKeepsTheEarlierFile() {
  QFETCH(QString, cause);
  if (cause == QStringLiteral("folder") && geteuid() == 0) {
    QSKIP("permission bits do not stop root");
  }
  Harness h;
  QVERIFY(h.start());
  const QString folder = h.path(QStringLiteral("logs"));
  QVERIFY(QDir().mkpath(folder));
  // The earlier log that the failed save must leave untouched.
  const QString log = folder + QStringLiteral("/2026_12_DEC.txt");
  const QByteArray notes("Caught two bream at the point.\r\n");
  QVERIFY(writeAll(log, notes));
  h.files.saveAnswers.push_back(log);
  QSignalSpy saved(h.printing(), &ui::MonthPrinting::logSaved);

  if (cause == QStringLiteral("folder")) {
    // Read and execute only: the folder's entries can be listed but no file can be created or
    // renamed in it. Write permission is restored before any `QVERIFY`, so an early return still
    // leaves `QTemporaryDir` able to delete it.
    QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    h.trigger("SaveFileCtl");
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  } else {
    rlimit before{};
    QVERIFY(getrlimit(RLIMIT_FSIZE, &before) == 0);
    rlimit limited = before;
    // Only the soft limit is lowered, so `setrlimit` needs no privilege. Writes past 1024 bytes
    // fail. SIGXFSZ is ignored because its default action ends the process.
    limited.rlim_cur = 1024;  // the log is far longer
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QVERIFY(setrlimit(RLIMIT_FSIZE, &limited) == 0);
    h.trigger("SaveFileCtl");
    // The limit and the signal handler are restored right after the save, before any check that
    // could return early.
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, previous);
  }

  QCOMPARE(readAll(log), notes);
  // `Hidden` is included so that a dot-named temporary file left beside the log would also be
  // caught.
  QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("2026_12_DEC.txt")});
  QCOMPARE(saved.count(), 0);
  QCOMPARE(h.desktop.messages.shown.size(), 1);
  const auto& shown = h.desktop.messages.shown[0];
  QCOMPARE(shown.title, QStringLiteral("Quillmoor - Save Log File"));
  QCOMPARE(shown.icon, QMessageBox::Warning);
  QVERIFY2(shown.text.contains(log), qPrintable(shown.text));
  // The reason follows the file name.
  const QString reason = shown.text.section(QStringLiteral("\n\n"), 1, 1);
  QVERIFY2(!reason.trimmed().isEmpty(), qPrintable(shown.text));
  qInfo("%s: %s", qPrintable(cause), qPrintable(reason));
}

// The answers are: open, cancel, open. Each accepted file goes to the fake browser as a local-file
// URL, never to `programs`.
void MonthPrintingTest::openLogFileOpensTheEditor() {
  Harness h;
  QVERIFY(h.start());
  const QString log = h.path(QStringLiteral("a log.txt"));
  h.files.openAnswers = {log, QString(), log};
  h.click("OpenFile");
  QCOMPARE(h.files.opens.size(), 1);
  QCOMPARE(h.files.opens[0].title, QStringLiteral("Open Log File"));
  QCOMPARE(h.files.opens[0].filter, QStringLiteral("Log Files (*.txt);;All Files (*)"));
  QCOMPARE(h.desktop.browser.opened, QList<QUrl>{QUrl::fromLocalFile(log)});
  // Cancelled: nothing opens.
  h.trigger("OpenCntl");
  QCOMPARE(h.files.opens.size(), 2);
  QCOMPARE(h.desktop.browser.opened.size(), 1);
  h.trigger("OpenCntl");
  QCOMPARE(h.desktop.browser.opened.size(), 2);
  QVERIFY(h.desktop.programs.started.isEmpty());

  // Local, scene and global positions of a pointer entering the button. `sendEvent` delivers it at
  // once, so the panel text can be read straight after.
  QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
  QCoreApplication::sendEvent(h.child<QWidget>(QStringLiteral("OpenFile")), &enter);
  QCOMPARE(h.child<QLabel>(QStringLiteral("Panel_1"))->text(), QStringLiteral("Open a saved Log File"));
}

// Only Photography of the two types turns on gradient mode. Only the two Print controls are
// disabled; Save and Open stay usable. The `&` in the button texts marks their mnemonics.
void MonthPrintingTest::gradientModeGreysOutOnlyPrinting() {
  for (const char* type : {"General", "Photography"}) {
    Harness h;
    h.store.save(keys::kCategoryType, type);
    QVERIFY(h.start());
    const bool gradient = h.window->gradientMode();
    QCOMPARE(gradient, std::string(type) == "Photography");
    QCOMPARE(h.child<QPushButton>(QStringLiteral("PrintCmd"))->isEnabled(), !gradient);
    QCOMPARE(h.child<QAction>(QStringLiteral("PrintCtl"))->isEnabled(), !gradient);
    QVERIFY(h.child<QAction>(QStringLiteral("SaveFileCtl"))->isEnabled());
    QVERIFY(h.child<QAction>(QStringLiteral("OpenCntl"))->isEnabled());
    QVERIFY(h.child<QPushButton>(QStringLiteral("OpenFile"))->isEnabled());
    QCOMPARE(h.child<QPushButton>(QStringLiteral("PrintCmd"))->text(), QStringLiteral("&Print"));
    QCOMPARE(h.child<QPushButton>(QStringLiteral("OpenFile"))->text(), QStringLiteral("&Open"));
  }
  // In gradient mode the saved log still works, its day rows unrated.
  Harness h;
  // With Astronomy the window is in gradient mode. Saving still writes the full log, and each day
  // row ends in 19 blanks where a rating would stand.
  h.store.save(keys::kCategoryType, "Astronomy");
  QVERIFY(h.start());
  const QString log = h.path(QStringLiteral("sky.txt"));
  h.files.saveAnswers.push_back(log);
  h.trigger("SaveFileCtl");
  const QByteArray written = readAll(log);
  QVERIFY(written.contains("TUE 01                   \r\n"));
  QCOMPARE(written, h.logText());
}

QTEST_MAIN(MonthPrintingTest)
#include "month_printing_test.moc"
