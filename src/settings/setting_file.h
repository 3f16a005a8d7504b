// Setting files (*.prd): a whole configuration as six comma-separated lines,
// so that an angler can carry it to another installation or user.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/place.h"
#include "settings/settings_store.h"

namespace quillmoor::settings {

inline constexpr std::string_view kNotASettingFile = "This is not a valid Setting File";

// True when the file name ends in "prd", in any case.
bool IsSettingFileName(std::string_view fileName);

// The category types that name another kind of calendar; compared in lower case.
bool IsReservedCategoryType(std::string_view categoryType);

// The values the running program holds in memory rather than reads from the
// store: the swatch colours, the zone with its daylight-saving flag, and the
// place with its hemisphere.
struct SettingsInForce {
  std::array<std::uint32_t, 4> colors{};  // Best, Good, Fair, Poor as 0x00BBGGRR
  TimeZoneSetting zone;
  LocationSetting location;
  bool phaseTiming = false;
};

// The six lines, each ending in CR LF. Texts are quoted without escaping, so
// a double quote inside a text cannot be carried: it is dropped.
std::string SettingFileText(const SettingsStore& store, const SettingsInForce& inForce);

// The 33 fields as read, in file order.
struct SettingFileContents {
  // Line 1
  std::string categoryType;
  std::array<std::string, 4> categoryNames;  // Best, Good, Fair, Poor
  std::array<std::string, 4> colorTexts;     // " 6250335"
  // Line 2
  std::string full, last, newMoon, first;
  std::string hemisphere;
  std::string phaseTiming;
  // Line 3
  std::string zoneHours, zoneMinutes, zoneSign;
  // Line 4
  std::array<std::string, 6> headings;
  // Line 5
  int daylightSaving = 0;
  double longitude = 0;
  double latitude = 0;
  std::string locationName;
  std::string locationAbbrev;
  // Line 6
  std::string majorPeriod, minorPeriod, activityAdjustment, lunitidalAdjustment;
};

struct SettingFileReading {
  SettingFileContents contents;
  // Lines read whole, 0 to 6: reading stops at a missing field or a number
  // that cannot be read, and only the lines before it count.
  int completeLines = 0;
};

// Fields are taken in order with line ends treated like commas: a quoted field
// runs to its closing quote, an unquoted one to the next comma or line end,
// and blanks before a field are skipped.
SettingFileReading ReadSettingFile(std::string_view text);

enum class SettingFileOutcome {
  Refused,   // a reserved category type: nothing stored
  Partial,   // the file ended early or held an unreadable number
  Complete,  // all six lines stored and applied
};

struct SettingFileApplied {
  SettingFileOutcome outcome = SettingFileOutcome::Partial;
  int linesApplied = 0;
};

// Stores and applies the lines that were read whole, in file order, into the
// store and the values in force; what was applied before a short line stays.
// Only a Complete outcome asks for the month to be recomputed.
SettingFileApplied ApplySettingFile(const SettingFileReading& reading, SettingsStore& store,
                                    SettingsInForce& inForce);

}  // namespace quillmoor::settings
