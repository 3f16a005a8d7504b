/*
 * Keeps the tide area's display in step with each request. Every activation asks DecideTideStep
 * whether to leave things alone, run the tide program, or show a fixed message, and then hands the
 * display to the show callback. A fetch clears the rows, shows the getting-information text,
 * stores the request in the cache, records the command text and then waits on the fetcher.
 */
#include "ui/tide_area.h"

#include <utility>

#include "ui/platform.h"

namespace quillmoor::ui {

TideArea::TideArea(tides::TideProgram& program, QString quotedProgramPath, QString dataFolder,
                   std::function<void(const tides::TideDisplay&)> show, int timeoutMs)
    : programPath_(std::move(quotedProgramPath)),
      fetcher_(program, std::move(dataFolder), timeoutMs),
      show_(std::move(show)) {}

void TideArea::activate(const tides::TideRequest& request) {
  // Unchanged returns before the final show call, so the window keeps whatever it last drew.
  switch (tides::DecideTideStep(cache_, request, programPath_.toStdString())) {
    case tides::TideStep::Unchanged:
      return;
    case tides::TideStep::Fetch: {
      display_.clearRows();
      display_.description = tides::kGettingInformation;
      // Shown before the fetch so the getting-information text is on screen while the tide program
      // runs.
      if (show_) {
        show_(display_);
      }
      const auto command = tides::BuildTideCommand(programPath_.toStdString(), request,
                                                   fetcher_.outputPath().toStdString());
      lastCommand_ = QString::fromStdString(command.text);
      // Stored before the run: a failed run is not retried until the
      // request changes.
      cache_.store(request);
      fetcher_.fetch(command, display_);
      // If the fetcher left the placeholder untouched, it becomes the no-information text, so the
      // status never stays on getting information after the run.
      if (display_.description == tides::kGettingInformation) {
        display_.description = tides::kNoInformation;
      }
      break;
    }
    case tides::TideStep::AfterLastYear:
      display_.clearRows();
      display_.description = tides::kInformationUntil;
      break;
    case tides::TideStep::NotInstalled:
      display_.clearRows();
      display_.description = tides::kNotInstalled;
      break;
  }
  if (show_) {
    show_(display_);
  }
}

void TideArea::nextClicked() {
  display_.flipPage();
  if (show_) {
    show_(display_);
  }
}

// Only an error line opens the box; a click on any other description does nothing.
void TideArea::descriptionClicked(QWidget* parent, MessageBoxes& messages) const {
  if (display_.showsError()) {
    messages.show(parent, QMessageBox::NoIcon, QStringLiteral("Quillmoor"),
                  QString::fromStdString(display_.description), QMessageBox::Ok);
  }
}

}  // namespace quillmoor::ui
