/*
 * Checks the readers that turn a comma-separated location list or a fixed-column station file into
 * LocationList entries, and the helpers that describe an entry or validate a hand-entered
 * location. Both readers keep what they have read so far and stop quietly at the first bad record,
 * and fileFound tells a missing file apart from one that was found. Names are padded or cut to 80
 * UTF-8 characters, and shownName trims the padding away. CheckLocationForm converts
 * degree-minute-second text and gives each coordinate its sign from its direction letter.
 */
#include "settings/location_list.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <utility>
#include <string>

namespace quillmoor::settings {
namespace {

// Reads from a string stream, so these cases need no file on disk.
LocationList csv(const std::string& text) {
  std::istringstream in(text);
  return ReadLocationCsv(in);
}

// Coordinates come in ten-thousandths of a degree, so -338667 is -33.8667. Blanks around fields
// and a trailing carriage return are dropped, the blank line is skipped, and the zone is kept as
// text.
TEST(LocationCsv, ReadsQuotedNamesTenThousandthsAndZones) {
  const LocationList list = csv(
      "\"Sydney, Australia\",-338667,1512167,10\n"
      "  Adelaide  , -349287 , 1385986 , 9.5 \r\n"
      "\n"
      "\"St. John's, Canada\",475649,-527093,-3.5\n");
  ASSERT_EQ(list.entries.size(), 3u);
  const ListEntry& sydney = list.entries[0];
  EXPECT_EQ(sydney.shownName(), "Sydney, Australia");
  EXPECT_EQ(Utf8Length(sydney.name), kListNameLength) << "names are padded to 80 characters";
  EXPECT_FLOAT_EQ(sydney.latitude, -33.8667f);
  EXPECT_FLOAT_EQ(sydney.longitude, 151.2167f);
  EXPECT_EQ(sydney.zone, "10");
  EXPECT_EQ(list.entries[1].shownName(), "Adelaide");
  EXPECT_EQ(list.entries[1].zone, "9.5");
  EXPECT_EQ(list.entries[2].zone, "-3.5");
}

// Each damaged record sits between two good ones. Only Before survives, so reading ends at the
// damage rather than skipping past it. 910000 is 91 degrees.
TEST(LocationCsv, StopsQuietlyAtTheFirstDamagedRecord) {
  const char* damaged[] = {
      "\"Broken, Quote,-1,2,3\n",         // the quote never closes
      "Three,1,2\n",                      // a field short
      "Five,1,2,3,4\n",                   // a field too many
      "Words,north,2,3\n",                // latitude not a number
      "Far,910000,0,0\n",                 // beyond the pole
      "\"Junk\" after,1,2,3\n",           // text after a closing quote
      "NoZone,1,2,\n",                    // empty zone
  };
  for (const char* bad : damaged) {
    const LocationList list = csv(std::string("Before,10000,20000,1\n") + bad + "After,0,0,0\n");
    ASSERT_EQ(list.entries.size(), 1u) << bad;
    EXPECT_EQ(list.entries[0].shownName(), "Before");
    EXPECT_TRUE(list.fileFound);
  }
}

// With 3600 records read, the reader keeps the first 3500 and drops the rest.
TEST(LocationCsv, KeepsTheFirst3500Records) {
  std::string text;
  for (int i = 0; i < 3600; ++i) text += "\"Place " + std::to_string(i) + "\",0,0,0\n";
  const LocationList list = csv(text);
  ASSERT_EQ(list.entries.size(), 3500u);
  EXPECT_EQ(list.entries.back().shownName(), "Place 3499");
}

// 90 two-byte letters make 180 bytes, and cutting to 80 characters leaves 160 bytes.
TEST(LocationCsv, CutsLongNamesAtEightyCharactersNotBytes) {
  std::string name;
  for (int i = 0; i < 90; ++i) name += "\xC3\xB8";  // ø, two bytes each
  const LocationList list = csv("\"" + name + "\",0,0,0\n");
  ASSERT_EQ(list.entries.size(), 1u);
  EXPECT_EQ(list.entries[0].name.size(), 160u);
  EXPECT_EQ(Utf8Length(list.entries[0].name), 80u);
  // Padding also counts characters: a 10-character name of 20 bytes gets 70 blanks.
  const LocationList shortOne = csv("\"\xC3\xB8\xC3\xB8\xC3\xB8\xC3\xB8\xC3\xB8\xC3\xB8\xC3\xB8\xC3\xB8\xC3\xB8\xC3\xB8\",0,0,0\n");
  EXPECT_EQ(shortOne.entries[0].name.size(), 20u + 70u);
}

// A missing file differs from an empty one only by fileFound.
TEST(LocationCsv, AMissingFileGivesAnEmptyListMarkedNotFound) {
  const LocationList list = ReadLocationCsvFile("/nonexistent/location.csv");
  EXPECT_TRUE(list.entries.empty());
  EXPECT_FALSE(list.fileFound);
}

TEST(LocationCsv, TheShippedListHasTheDefaultPlaceAndReadsToTheEnd) {
  const LocationList list = ReadLocationCsvFile(QUILLMOOR_DATA_DIR "/location.csv");
  ASSERT_TRUE(list.fileFound);
  std::size_t lines = 0;
  {
    std::ifstream in(QUILLMOOR_DATA_DIR "/location.csv");
    for (std::string line; std::getline(in, line);) ++lines;
  }
  // Equal entry and line counts mean no shipped line is blank or damaged, since either would leave
  // fewer entries. Sydney must also appear exactly once, with the default values.
  EXPECT_EQ(list.entries.size(), lines) << "every shipped record is readable";
  EXPECT_LE(lines, kMaxListEntries);
  EXPECT_GT(lines, 3000u);
  int sydney = 0;
  for (const ListEntry& e : list.entries) {
    if (e.shownName() == "Sydney, Australia") {
      ++sydney;
      EXPECT_FLOAT_EQ(e.latitude, -33.8667f);
      EXPECT_FLOAT_EQ(e.longitude, 151.2167f);
      EXPECT_EQ(e.zone, "10");
    }
  }
  EXPECT_EQ(sydney, 1);
}

// Station entries from the fixture carry the zone text 0, and the UTF-8 name Tromsø is kept
// intact.
TEST(StationList, ReadsTheFixedColumns) {
  const LocationList list = ReadStationListFile(QUILLMOOR_FIXTURE_DIR "/WXTIDE32.DAT");
  ASSERT_EQ(list.entries.size(), 5u);
  const ListEntry& fortDenison = list.entries[0];
  EXPECT_EQ(fortDenison.shownName(), "Sydney (Fort Denison), N.S.W., Australia");
  EXPECT_FLOAT_EQ(fortDenison.latitude, -33.8667f);
  EXPECT_FLOAT_EQ(fortDenison.longitude, 151.2167f);
  EXPECT_EQ(fortDenison.zone, "0");
  EXPECT_FLOAT_EQ(list.entries[1].longitude, -155.055f);
  EXPECT_FLOAT_EQ(list.entries[1].latitude, 19.7303f);
  EXPECT_EQ(list.entries[4].shownName(), "Troms\xC3\xB8, Norway");
}

// Fields run longitude, letter, latitude, letter, name. Lower-case w and s count as east and
// north, and the short line ends reading before the last line.
TEST(StationList, AnyLetterButWAndSMeansEastAndNorth) {
  std::istringstream in(
      " 10.5000 w  20.2500 s       Lower-case letters\n"
      " 10.5000 X  20.2500 Y       Other letters\n"
      "short line\n"
      " 99.0000 E  10.0000 N       Never reached\n");
  const LocationList list = ReadStationList(in);
  ASSERT_EQ(list.entries.size(), 2u);
  EXPECT_FLOAT_EQ(list.entries[0].longitude, 10.5f);
  EXPECT_FLOAT_EQ(list.entries[0].latitude, 20.25f);
  EXPECT_FLOAT_EQ(list.entries[1].longitude, 10.5f);
}

// Every abbreviation here is at most nine characters, with ø and Å counted as one each. Reading
// the name through a CSV entry, with its 80-character padding, must give the same result.
TEST(Abbreviation, FollowsTheCutRule) {
  const struct {
    const char* name;
    const char* abbreviation;
  } cases[] = {
      {"Sydney, Australia", "Sydney"},
      {"Hilo, Hawaii", "Hilo, Haw"},
      {"Port Phillip Heads", "Port Phil"},
      {"Apia", "Apia"},
      {"Broome(WA)", "Broome"},
      {"Tromsø, Norway", "Tromsø"},
      {"Ålesund Havn, Norway", "Ålesund"},
      {"Longnameonly", "Longnameo"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LocationAbbreviation(c.name), c.abbreviation) << c.name;
    // A list entry's padding changes nothing.
    std::istringstream in(std::string("\"") + c.name + "\",0,0,0\n");
    EXPECT_EQ(DescribeEntry(ReadLocationCsv(in).entries.at(0)).abbreviation, c.abbreviation) << c.name;
  }
}

// The zone text is decimal hours, and its fraction becomes rounded minutes (5.75 gives 45).
// Leading blanks are allowed. -9.999 is 9 hours 59.94 minutes, which rounds to 60 and carries into
// 10:00.
TEST(EntryZone, SignHoursAndRoundedMinutes) {
  const struct {
    const char* text;
    const char* sign;
    int hours;
    int minutes;
    const char* shown;
  } cases[] = {
      {"10", "+", 10, 0, "gmt +10:00"},  {"-3.5", "-", 3, 30, "gmt -03:30"},
      {" 5.75", "+", 5, 45, "gmt +05:45"}, {"12.75", "+", 12, 45, "gmt +12:45"},
      {"0", "+", 0, 0, "gmt +00:00"},    {"-9.999", "-", 10, 0, "gmt -10:00"},
  };
  for (const auto& c : cases) {
    const EntryZone z = ZoneOfEntry(c.text);
    EXPECT_EQ(z.sign, c.sign) << c.text;
    EXPECT_EQ(z.hours, c.hours) << c.text;
    EXPECT_EQ(z.minutes, c.minutes) << c.text;
    EXPECT_EQ(EntryZoneText(z), c.shown);
  }
}

// Zero latitude reads S and zero longitude reads W. The shown coordinates drop the sign, which
// moves into the direction letter.
TEST(EntryDisplay, LatitudeZeroCountsAsSouth) {
  ListEntry e;
  e.name = "Equator";
  e.latitude = 0;
  e.longitude = 0;
  e.zone = "0";
  const EntryDisplay d = DescribeEntry(e);
  EXPECT_EQ(d.latitudeDir, "S");
  EXPECT_EQ(d.hemisphere, "Southern Hemisphere");
  EXPECT_EQ(d.longitudeDir, "W");
  e.latitude = -33.8667f;
  e.longitude = 151.2167f;
  const EntryDisplay sydney = DescribeEntry(e);
  EXPECT_EQ(sydney.latitude, "33.8667");
  EXPECT_EQ(sydney.longitude, "151.2167");
  EXPECT_EQ(sydney.longitudeDir, "E");
}

// 33:52:10 is 33 + 52/60 + 10/3600, and a blank minutes field counts as zero. Minutes are added to
// the signed degrees, so -5:30 is -5 + 0.5. Text without colons comes back unchanged.
TEST(DegreesMinutesSeconds, ConvertsEachCoordinateOnItsOwn) {
  EXPECT_EQ(ConvertDegreesMinutesSeconds("33:52:10"), "33.8694444444444");
  EXPECT_EQ(ConvertDegreesMinutesSeconds("151:12"), "151.2");
  EXPECT_EQ(ConvertDegreesMinutesSeconds(" 10: :30 "), "10.0083333333333");
  EXPECT_EQ(ConvertDegreesMinutesSeconds("-5:30"), "-4.5") << "the degrees' sign stays theirs";
  EXPECT_EQ(ConvertDegreesMinutesSeconds("12.5"), "12.5");
  EXPECT_EQ(ConvertDegreesMinutesSeconds("abc"), "abc");
}

LocationForm form(const char* lat, const char* lon, const char* name = "Somewhere") {
  LocationForm f;
  f.name = name;
  f.latitude = lat;
  f.longitude = lon;
  return f;
}

// The name is checked first, then longitude, then latitude. So abc with x reports longitude, and
// 95 with 180.0001 reports the longitude range. A blank-only name and an empty latitude both fail.
TEST(LocationChecks, MessagesInTheirOrder) {
  const struct {
    LocationForm form;
    const char* message;
    LocationField focus;
  } cases[] = {
      {form("1", "1", "   "), " Select or Enter a location", LocationField::List},
      {form("abc", "x"), "Longitude must be numeric", LocationField::Longitude},
      {form("95", "180.0001"), "Not a valid Longitude", LocationField::Longitude},
      {form("abc", "151"), "Latitude must be numeric", LocationField::Latitude},
      {form("90.5", "151"), "Not a valid Latitude", LocationField::Latitude},
      {form("", "151"), "Latitude must be numeric", LocationField::Latitude},
  };
  for (const auto& c : cases) {
    const LocationCheck check = CheckLocationForm(c.form);
    EXPECT_FALSE(check.ok);
    EXPECT_EQ(check.message, c.message);
    EXPECT_EQ(check.focus, c.focus) << c.message;
  }
}

// Both ends of each range are accepted.
TEST(LocationChecks, TheLimitsAreAccepted) {
  for (const auto& [lat, lon] : {std::pair{"90", "180"}, std::pair{"-90", "-180"}}) {
    EXPECT_TRUE(CheckLocationForm(form(lat, lon)).ok) << lat << " " << lon;
  }
}

// S and W make the place's coordinates negative, the hemisphere follows the latitude letter, and
// the abbreviation is taken from the trimmed name.
TEST(LocationChecks, DirectionsGiveTheSignsAndTheHemisphere) {
  LocationForm f = form("33:52:10", "151:12", "  Sydney Harbour  ");
  f.latitudeDir = "S";
  f.longitudeDir = "W";
  const LocationCheck check = CheckLocationForm(f);
  ASSERT_TRUE(check.ok) << check.message;
  EXPECT_EQ(check.form.latitude, "33.8694444444444");
  EXPECT_EQ(check.form.longitude, "151.2");
  EXPECT_NEAR(check.place.latitude, -33.869444444, 1e-9);
  EXPECT_DOUBLE_EQ(check.place.longitude, -151.2);
  EXPECT_EQ(check.place.hemisphere, "S");
  EXPECT_EQ(check.place.name, "Sydney Harbour");
  EXPECT_EQ(check.place.abbreviation, "Sydney Ha") << "an empty abbreviation takes the name's first 9";
}

}  // namespace
}  // namespace quillmoor::settings
