// The two lists a location is picked from ("location.csv" and the tide
// stations' "WXTIDE32.DAT"), what choosing an entry shows and fills in,
// and the checks of a confirmed location.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "settings/place.h"

namespace quillmoor::settings {

inline constexpr std::size_t kMaxListEntries = 3500;
inline constexpr std::size_t kListNameLength = 80;
inline constexpr std::size_t kShortNameLength = 9;
inline constexpr std::size_t kZoneFieldLength = 5;

// UTF-8 texts are cut and measured in characters, never bytes.
std::size_t Utf8Length(std::string_view text);
std::string Utf8Prefix(std::string_view text, std::size_t characters);
std::string TrimBlanks(std::string_view text);

struct ListEntry {
  std::string name;  // kListNameLength characters: cut, or padded with blanks
  float latitude = 0;   // degrees, north positive
  float longitude = 0;  // degrees, east positive
  std::string zone;     // hours as text, at most 5 characters; "0" for stations

  // The name without the padding, as the list shows it.
  std::string shownName() const;
};

struct LocationList {
  std::vector<ListEntry> entries;
  bool fileFound = false;
};

// Both readers stop quietly at the first record they cannot read, and after
// kMaxListEntries entries; the list keeps what was read before.
LocationList ReadLocationCsv(std::istream& in);
LocationList ReadLocationCsvFile(const std::string& path);
LocationList ReadStationList(std::istream& in);
LocationList ReadStationListFile(const std::string& path);

// The short name built from a list name: cut before the last ",", blank or
// "(" among its first 9 characters, unless that leaves fewer than 6.
std::string LocationAbbreviation(std::string_view name);

// An entry's zone as the time-zone setting takes it: -3.5 gives "-", 3, 30.
struct EntryZone {
  std::string sign = "+";
  int hours = 0;
  int minutes = 0;
};
EntryZone ZoneOfEntry(std::string_view zoneText);
// "gmt +10:00".
std::string EntryZoneText(const EntryZone& zone);

// What choosing an entry shows beside the list.
struct EntryDisplay {
  std::string latitude;    // magnitude
  std::string latitudeDir;  // "N" or "S"
  std::string hemisphere;   // "Northern Hemisphere" or "Southern Hemisphere"
  std::string longitude;    // magnitude
  std::string longitudeDir;  // "E" or "W"
  EntryZone zone;
  std::string zoneText;      // "gmt +10:00"
  std::string abbreviation;
};
EntryDisplay DescribeEntry(const ListEntry& entry);

// A coordinate typed as degrees:minutes:seconds becomes decimal degrees;
// text without a ":" comes back unchanged.
std::string ConvertDegreesMinutesSeconds(std::string_view text);

// The fields of the Location window at OK.
struct LocationForm {
  std::string name;
  std::string latitude;
  std::string longitude;
  std::string latitudeDir = "N";   // "N" or "S"
  std::string longitudeDir = "E";  // "E" or "W"
  std::string abbreviation;
};

enum class LocationField { None, List, Latitude, Longitude };

struct LocationCheck {
  bool ok = false;
  std::string message;                       // empty when ok
  LocationField focus = LocationField::None;  // where the focus goes after a message
  LocationForm form;                         // the fields as the checks left them
  LocationSetting place;                     // valid only when ok
};

// The checks of OK in their order: name, degrees:minutes:seconds, longitude,
// latitude; then the place with its hemisphere from the N/S button.
LocationCheck CheckLocationForm(const LocationForm& form);

}  // namespace quillmoor::settings

namespace quillmoor::settings {

// A place looked up by name: the exact name (case-insensitive), else the one
// name it begins. Otherwise up to five close names to suggest.
struct PlaceLookup {
  const ListEntry* entry = nullptr;
  bool ambiguous = false;
  std::vector<std::string> suggestions;
};
PlaceLookup FindPlace(const LocationList& list, std::string_view name);

}  // namespace quillmoor::settings
