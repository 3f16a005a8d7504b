// The tide program's output file is read back from the user's data folder,
// where anything may stand: any text must read without a crash, and the
// texts read stay within the window's rows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "tides/tide_reading.h"

using namespace quillmoor::tides;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TideDisplay display;
  display.description = "Getting information...";
  (void)ReadTideOutput(text, display);
  (void)display.showsError();
  const TideDisplay before = display;
  display.flipPage();
  display.flipPage();
  for (std::size_t i = 0; i < display.rows.size(); ++i) {
    if (display.rows[i].visible != before.rows[i].visible) std::abort();
    if (display.rows[i].time.size() > size + 8) std::abort();
  }
  // The value texts of any number the file could hold.
  if (size >= sizeof(double)) {
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    (void)HeightText(value);
    (void)CurrentText(value);
  }
  return 0;
}
