/*
 * Decides from the cache whether the tide area needs work. It then clears the rows and either runs
 * the fetch between two calls of show or sets a fixed status text. The Unchanged case returns
 * before any show.
 */
#include "tides/tide_activation.h"

namespace quillmoor::tides {

TideStep ActivateTides(TideCache& cache, const TideRequest& request, const std::string& quotedProgramPath,
                       const std::string& outputPath, TideDisplay& display, const TideSteps& steps,
                       TideCommand* command) {
  const TideStep step = DecideTideStep(cache, request, quotedProgramPath);
  switch (step) {
    case TideStep::Unchanged:
      return step;
    case TideStep::Fetch: {
      display.clearRows();
      display.description = kGettingInformation;
      if (steps.show) {
        steps.show(display);
      }
      const TideCommand built = BuildTideCommand(quotedProgramPath, request, outputPath);
      // The caller's copy is optional; a null pointer skips it.
      if (command) {
        *command = built;
      }
      // Stored before the run: a failed run is not retried until the
      // request changes.
      cache.store(request);
      if (steps.fetch) {
        steps.fetch(built, display);
      }
      // A fetch that failed or read nothing leaves the interim text, which becomes the final one
      // here. An error line that was read stays as it is.
      if (display.description == kGettingInformation) {
        display.description = kNoInformation;
      }
      break;
    }
    case TideStep::AfterLastYear:
      display.clearRows();
      display.description = kInformationUntil;
      break;
    case TideStep::NotInstalled:
      display.clearRows();
      display.description = kNotInstalled;
      break;
  }
  if (steps.show) {
    steps.show(display);
  }
  return step;
}

}  // namespace quillmoor::tides
