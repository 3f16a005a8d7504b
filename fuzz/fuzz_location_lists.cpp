// The place list and the tide-station list sit beside the program where a
// user may replace or edit them: any bytes must read without a crash, and
// every entry read must give a describable place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "settings/location_list.h"

using namespace quillmoor::settings;

namespace {

void checkList(const LocationList& list) {
  if (list.entries.size() > kMaxListEntries) std::abort();
  for (const ListEntry& entry : list.entries) {
    if (Utf8Length(entry.name) > kListNameLength) std::abort();
    const EntryDisplay shown = DescribeEntry(entry);
    if (Utf8Length(shown.abbreviation) > kListNameLength) std::abort();
    (void)LocationAbbreviation(entry.shownName());
  }
  if (!list.entries.empty()) (void)FindPlace(list, list.entries.front().shownName().substr(0, 3));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  {
    std::istringstream in(text);
    checkList(ReadLocationCsv(in));
  }
  {
    std::istringstream in(text);
    checkList(ReadStationList(in));
  }
  // The typed coordinates of the same window go through the same checks.
  LocationForm form;
  form.name = text.substr(0, 100);
  form.latitude = text.substr(0, 30);
  form.longitude = text.size() > 30 ? text.substr(30, 30) : "151:12";
  (void)ConvertDegreesMinutesSeconds(form.latitude);
  (void)CheckLocationForm(form);
  (void)ZoneOfEntry(text.substr(0, 8));
  return 0;
}
