// Setting files come from other people: any bytes must read without a crash,
// and whatever they set must write back as a file that reads whole again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/setting_file.h"

using namespace quillmoor::settings;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const SettingFileReading reading = ReadSettingFile(text);
  MemoryStore store;
  SettingsInForce inForce;
  const SettingFileApplied applied = ApplySettingFile(reading, store, inForce);
  if (applied.linesApplied > reading.completeLines) std::abort();

  const SettingFileReading again = ReadSettingFile(SettingFileText(store, inForce));
  if (again.completeLines != 6) std::abort();
  if (applied.outcome == SettingFileOutcome::Complete &&
      again.contents.locationAbbrev.size() > reading.contents.locationAbbrev.size()) {
    std::abort();
  }
  return 0;
}
