// The checked-in station list as the Location window reads it: every
// station comes back whole, with its name and position as written.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "settings/location_list.h"

namespace quillmoor::tides {
namespace {

TEST(StationList, TheLocationReaderTakesEveryLine) {
  const auto list = settings::ReadStationListFile(QUILLMOOR_STATION_LIST);
  ASSERT_TRUE(list.fileFound);
  std::ifstream in(QUILLMOOR_STATION_LIST);
  std::size_t lines = 0;
  std::set<std::string> names;
  for (std::string line; std::getline(in, line); ++lines) {
    ASSERT_LT(lines, list.entries.size()) << line;
    const auto& e = list.entries[lines];
    EXPECT_EQ(e.shownName(), line.substr(28)) << line;
    const double lon = std::stod(line.substr(0, 8)) * (line[9] == 'W' ? -1 : 1);
    const double lat = std::stod(line.substr(12, 7)) * (line[20] == 'S' ? -1 : 1);
    EXPECT_NEAR(e.longitude, lon, 1e-4) << line;
    EXPECT_NEAR(e.latitude, lat, 1e-4) << line;
    names.insert(e.shownName());
  }
  EXPECT_EQ(list.entries.size(), lines);
  EXPECT_EQ(names.size(), lines);
  EXPECT_GT(lines, 3000u);
  EXPECT_LE(lines, settings::kMaxListEntries);
}

}  // namespace
}  // namespace quillmoor::tides
