// The tide step of the Solunar Effect window's activation, shared with the
// command line: the cache test, then the fetch or the status text.
#pragma once

#include <functional>
#include <string>

#include "tides/tide_reading.h"
#include "tides/tide_request.h"

namespace quillmoor::tides {

struct TideSteps {
  // Runs the command and reads its output into the display.
  std::function<void(const TideCommand&, TideDisplay&)> fetch;
  // Puts the display on screen; called before the fetch (so that "Getting
  // information..." shows while the program runs) and after any change.
  std::function<void(const TideDisplay&)> show;
};

// Returns what was done; command receives the command line of a fetch.
// quotedProgramPath: TideProgramPath (empty when the program is missing).
TideStep ActivateTides(TideCache& cache, const TideRequest& request, const std::string& quotedProgramPath,
                       const std::string& outputPath, TideDisplay& display, const TideSteps& steps,
                       TideCommand* command = nullptr);

}  // namespace quillmoor::tides
