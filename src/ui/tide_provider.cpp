/*
 * Does the same job as TideArea, but leaves the cache test, row clearing, status texts and show
 * calls to tides::ActivateTides. It supplies the fetch step as a lambda over its own fetcher and
 * passes the show callback through.
 */
#include "ui/tide_provider.h"

#include <utility>

#include "tides/tide_activation.h"
#include "ui/platform.h"

namespace quillmoor::ui {

TideProvider::TideProvider(tides::TideProgram& program, QString quotedProgramPath, QString dataFolder,
                   std::function<void(const tides::TideDisplay&)> show, int timeoutMs)
    : programPath_(std::move(quotedProgramPath)),
      fetcher_(program, std::move(dataFolder), timeoutMs),
      show_(std::move(show)) {}

void TideProvider::activate(const tides::TideRequest& request) {
  tides::TideSteps steps;
  // Captures this, so the steps are only meant to be used during the ActivateTides call below.
  steps.fetch = [this](const tides::TideCommand& command, tides::TideDisplay& display) {
    fetcher_.fetch(command, display);
  };
  steps.show = show_;
  tides::TideCommand command;
  if (tides::ActivateTides(cache_, request, programPath_.toStdString(), fetcher_.outputPath().toStdString(),
                           display_, steps, &command) == tides::TideStep::Fetch) {
    lastCommand_ = QString::fromStdString(command.text);
  }
}

// Only flips the page with no show call; the window reads the rows' visibility from display()
// afterwards.
void TideProvider::nextClicked() { display_.flipPage(); }

void TideProvider::descriptionClicked(QWidget* parent, MessageBoxes& messages) const {
  if (display_.showsError()) {
    messages.show(parent, QMessageBox::NoIcon, QStringLiteral("Quillmoor"),
                  QString::fromStdString(display_.description), QMessageBox::Ok);
  }
}

}  // namespace quillmoor::ui
