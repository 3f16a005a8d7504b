// Stored texts may be hand-edited: the number parse and the readers built on
// it must take any text, and a number written back must read as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "predict/category_colors.h"
#include "settings/catalogue.h"
#include "settings/place.h"
#include "settings/settings_store.h"
#include "settings/value_parse.h"

using namespace quillmoor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);

  const double x = settings::leadingNumber(text);
  (void)settings::leadingInteger(text);
  const std::string written = settings::formatReal(x);
  if (settings::formatReal(settings::leadingNumber(written)) != written) std::abort();

  // One input line a key, in catalogue order.
  settings::MemoryStore store;
  const std::vector<settings::Key> keys = settings::allKeys();
  std::size_t start = 0;
  for (const settings::Key& key : keys) {
    if (start > text.size()) break;
    const std::size_t end = std::min(text.find('\n', start), text.size());
    store.save(key, text.substr(start, end - start));
    start = end + 1;
  }
  const settings::TimeZoneSetting zone = settings::ReadTimeZone(store);
  (void)zone.ZoneCodeText();
  (void)zone.ZoneHeadingText();
  (void)zone.offsetSeconds();
  const settings::LocationSetting place = settings::ReadLocation(store);
  (void)place.LatitudeText();
  (void)place.LongitudeText();
  (void)predict::LoadCategoryColors(store, predict::CategoryColors{});
  return 0;
}
