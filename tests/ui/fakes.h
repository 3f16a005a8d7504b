// Scripted stand-ins for the desktop services: the tests decide what the
// user answers, what time it is and which outside programs exist.
#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QUrl>
#include <deque>
#include <utility>

#include "ui/platform.h"

namespace quillmoor::ui::testing {

// Holds one record per show() call, keeping the icon, title, text and buttons that were asked for.
struct ShownMessage {
  QMessageBox::Icon icon;
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
};

// Every show() call is recorded first. The front queued answer is then returned, or No once the
// queue is empty, so tests that queue nothing answer No to every question.
class ScriptedMessages final : public MessageBoxes {
 public:
  QMessageBox::StandardButton show(QWidget*, QMessageBox::Icon icon, const QString& title,
                                   const QString& text,
                                   QMessageBox::StandardButtons buttons) override {
    shown.append({icon, title, text, buttons});
    if (answers.empty()) {
      return QMessageBox::No;
    }
    const auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // Answers are used front first, one per show() call.
  std::deque<QMessageBox::StandardButton> answers;
  QList<ShownMessage> shown;
};

// Every pick() adds to opened before the queue is checked, so a dialog with no scripted answer
// still counts. An empty queue returns std::nullopt.
class ScriptedColors final : public ColorDialog {
 public:
  std::optional<QColor> pick(QWidget*, const QColor&) override {
    ++opened;
    if (answers.empty()) {
      return std::nullopt;
    }
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  // Each entry is one dialog result; std::nullopt entries can be queued to give no colour
  // mid-sequence.
  std::deque<std::optional<QColor>> answers;
  int opened = 0;
};

// Both dialogs return an empty QString, whatever the caption, folder or filter.
class NoFiles final : public FileDialogs {
 public:
  QString openFileName(QWidget*, const QString&, const QString&, const QString&) override {
    return {};
  }
  QString saveFileName(QWidget*, const QString&, const QString&, const QString&) override {
    return {};
  }
};

class NoPrint final : public PrintDialog {
 public:
  // Every print request comes back as Cancel; the printer is never touched.
  Choice exec(QWidget*, QPrinter&) override { return Choice::Cancel; }
};

class SettableClock final : public Clock {
 public:
  QDateTime now() const override { return at; }
  // The default time is noon on 15 December 2026, which is the month and the "today" the window
  // tests expect unless a test sets another time.
  QDateTime at{QDate(2026, 12, 15), QTime(12, 0)};
};

// exists() answers only from the existing set. start() records every launch and reports success.
// activate() records every title and succeeds only for titles in runningTitles.
class ScriptedPrograms final : public OutsidePrograms {
 public:
  bool exists(const QString& path) const override { return existing.contains(path); }
  bool start(const QString& program, const QStringList& arguments) override {
    started.append({program, arguments});
    return true;
  }
  bool activate(const QString& windowTitle) override {
    activations.append(windowTitle);
    return runningTitles.contains(windowTitle);
  }
  QSet<QString> existing;
  QSet<QString> runningTitles;
  QList<QString> activations;
  QList<std::pair<QString, QStringList>> started;
};

class RecordingBrowser final : public Browser {
 public:
  // Opened URLs are only recorded, in order, so tests can compare them.
  void open(const QUrl& url) override { opened.append(url); }
  QList<QUrl> opened;
};

class FixedZone final : public SystemZone {
 public:
  // 36000 seconds is 10 hours, matching the "gmt+10:00" panel text the window tests expect.
  int standardOffsetSeconds() const override { return 36000; }
  QString standardName() const override { return QStringLiteral("AEST"); }
};

// One of each, handed to the window as its Platform.
struct FakeDesktop {
  ScriptedMessages messages;
  ScriptedColors colors;
  NoFiles files;
  NoPrint print;
  SettableClock clock;
  ScriptedPrograms programs;
  RecordingBrowser browser;
  FixedZone zone;
  // Tests build their expected help and download URLs from this folder.
  QString programFolder = QStringLiteral("/opt/quillmoor-test");

  // A Platform is built from the members in this fixed order each time platform() is called.
  Platform platform() {
    return Platform{messages, colors, files, print, clock, programs, browser, zone, programFolder};
  }
};

}  // namespace quillmoor::ui::testing
