// Every section, key and default the program stores. Readers and writers
// take their key from here, never from a string typed a second time.
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace quillmoor::settings {

struct Key {
  std::string_view section;
  std::string_view key;
  std::string_view defaultText;
};

namespace section {
inline constexpr std::string_view kLocation = "Location Setting";
inline constexpr std::string_view kMoonPhase = "Moon Phase";
inline constexpr std::string_view kPhaseCategory = "Phase Category";
inline constexpr std::string_view kTidalAttributes = "Tidal Attributes";
inline constexpr std::string_view kReport = "Report";
inline constexpr std::string_view kSolunarEffect = "SolunarEffect";
inline constexpr std::string_view kSetup = "Setup";
inline constexpr std::string_view kInstallReminder = "Install Reminder";
inline constexpr std::string_view kWindowPositions = "Window Positions";
}  // namespace section

namespace keys {
// Location Setting
inline constexpr Key kLatitude{section::kLocation, "Latitude", "-33.8667"};
inline constexpr Key kLongitude{section::kLocation, "Longitude", "151.2167"};
inline constexpr Key kLocationDesc{section::kLocation, "Location Desc", "Sydney, Australia"};
// The printed month's title line reads the location with fallbacks of its
// own: one when there is no title heading, another after a title heading.
inline constexpr Key kLocationDescForTitle{section::kLocation, "Location Desc", "Sydney"};
inline constexpr Key kLocationDescAfterHeading{section::kLocation, "Location Desc", "NO TITLE SETUP"};
inline constexpr Key kLocationAbbrev{section::kLocation, "Location Abbrev", "Sydney"};
inline constexpr Key kDayLightSaving{section::kLocation, "DayLightSaving", "0"};
inline constexpr Key kUseTideStations{section::kLocation, "WXTIDE", "0"};

// Moon Phase
inline constexpr Key kTimeZoneHrs{section::kMoonPhase, "TimeZoneHrs", "10"};
inline constexpr Key kTimeZoneMin{section::kMoonPhase, "TimeZoneMin", "0"};
inline constexpr Key kTimeZoneSgn{section::kMoonPhase, "TimeZoneSgn", "+"};
inline constexpr Key kHemisphere{section::kMoonPhase, "Hemisphere", "S"};
inline constexpr Key kPatternFull{section::kMoonPhase, "Full", "1223344"};
inline constexpr Key kPatternLast{section::kMoonPhase, "Last", "4433221"};
inline constexpr Key kPatternNew{section::kMoonPhase, "New", "1223344"};
inline constexpr Key kPatternFirst{section::kMoonPhase, "First", "4433221"};
inline constexpr Key kCategoryType{section::kMoonPhase, "CategoryType", "General"};
// The month log's file-name suggestion alone falls back to "Astronomy".
inline constexpr Key kCategoryTypeForLogName{section::kMoonPhase, "CategoryType", "Astronomy"};

// The rating names have two sets of defaults: the main window, its menus
// and setting files use the first; the Phase Categories and Phase Settings
// editors use the second.
inline constexpr std::array<Key, 4> kCategoryNames{{
    {section::kMoonPhase, "Category 0", "Highest"},
    {section::kMoonPhase, "Category 1", "Good"},
    {section::kMoonPhase, "Category 2", "Poor"},
    {section::kMoonPhase, "Category 3", "Lowest"},
}};
inline constexpr std::array<Key, 4> kCategoryNamesInEditors{{
    {section::kMoonPhase, "Category 0", "Best"},
    {section::kMoonPhase, "Category 1", "Good"},
    {section::kMoonPhase, "Category 2", "Fair"},
    {section::kMoonPhase, "Category 3", "Poor"},
}};

// Phase Category: colours as decimal 0x00BBGGRR.
inline constexpr Key kBestColor{section::kPhaseCategory, "Best Color", "0"};
inline constexpr Key kGoodColor{section::kPhaseCategory, "Good Color", "6250335"};
inline constexpr Key kFairColor{section::kPhaseCategory, "Fair Color", "13619151"};
inline constexpr Key kPoorColor{section::kPhaseCategory, "Poor Color", "16777215"};
inline constexpr std::array<Key, 4> kCategoryColors{{kBestColor, kGoodColor, kFairColor, kPoorColor}};

// Tidal Attributes
inline constexpr Key kPhaseTiming{section::kTidalAttributes, "Phase Timing", "N"};

// Report headings: the editor and the printed month / month log differ
// only in the default of "Heading 5".
inline constexpr std::array<Key, 6> kHeadingsInEditor{{
    {section::kReport, "Heading 0", ""},
    {section::kReport, "Heading 1", "Location"},
    {section::kReport, "Heading 2", "Specific Conditions"},
    {section::kReport, "Heading 3", "Start"},
    {section::kReport, "Heading 4", "Finish"},
    {section::kReport, "Heading 5", "Results / Comments"},
}};
inline constexpr std::array<Key, 6> kHeadingsInOutput{{
    {section::kReport, "Heading 0", ""},
    {section::kReport, "Heading 1", "Location"},
    {section::kReport, "Heading 2", "Specific Conditions"},
    {section::kReport, "Heading 3", "Start"},
    {section::kReport, "Heading 4", "Finish"},
    {section::kReport, "Heading 5", "Results / Other"},
}};
// Setting files write "Heading 0" to "Heading 5" empty when never stored.
inline constexpr std::array<Key, 6> kHeadingsInSettingFiles{{
    {section::kReport, "Heading 0", ""},
    {section::kReport, "Heading 1", ""},
    {section::kReport, "Heading 2", ""},
    {section::kReport, "Heading 3", ""},
    {section::kReport, "Heading 4", ""},
    {section::kReport, "Heading 5", ""},
}};

// SolunarEffect
inline constexpr Key kActivityMajorPeriod{section::kSolunarEffect, "ActivityMajorPeriod", "8"};
inline constexpr Key kActivityMinorPeriod{section::kSolunarEffect, "ActivityMinorPeriod", "4"};
inline constexpr Key kActivityTimeAdjustment{section::kSolunarEffect, "ActivityTimeAdjustment", "0"};
inline constexpr Key kLunitidalAdjustment{section::kSolunarEffect, "LunitidalAdjustment", "0"};

// Setup
inline constexpr Key kTips{section::kSetup, "Tips", "Y"};
// Written as "0" whenever the Solunar Information window closes.
inline constexpr Key kSetupDayLightSaving{section::kSetup, "DayLightSaving", "0"};

// Install Reminder
inline constexpr Key kRemindWeather{section::kInstallReminder, "WEATHER", "Y"};
inline constexpr Key kRemindTides{section::kInstallReminder, "WXTIDE", "Y"};

// Window Positions, in twips. Every window defaults to 50 except the setup
// guide, which defaults to 0 (0, 0 means centred on the screen).
struct WindowKeys {
  Key top;
  Key left;
};
inline constexpr WindowKeys kVantorPosition{{section::kWindowPositions, "Vantor Top", "50"},
                                            {section::kWindowPositions, "Vantor Left", "50"}};
inline constexpr Key kVantorWidth{section::kWindowPositions, "Vantor Width", "4590"};
inline constexpr WindowKeys kLocationPosition{{section::kWindowPositions, "Location Top", "50"},
                                              {section::kWindowPositions, "Location Left", "50"}};
inline constexpr WindowKeys kZonePosition{{section::kWindowPositions, "Zone Top", "50"},
                                          {section::kWindowPositions, "Zone Left", "50"}};
inline constexpr WindowKeys kPhasesPosition{{section::kWindowPositions, "Phases Top", "50"},
                                            {section::kWindowPositions, "Phases Left", "50"}};
inline constexpr WindowKeys kCategoryPosition{{section::kWindowPositions, "Category Top", "50"},
                                              {section::kWindowPositions, "Category Left", "50"}};
inline constexpr WindowKeys kReportPosition{{section::kWindowPositions, "Report Top", "50"},
                                            {section::kWindowPositions, "Report Left", "50"}};
inline constexpr WindowKeys kTipsPosition{{section::kWindowPositions, "Tips Top", "0"},
                                          {section::kWindowPositions, "Tips Left", "0"}};
inline constexpr WindowKeys kSolunarTimePosition{
    {section::kWindowPositions, "SolunarTime Top", "50"},
    {section::kWindowPositions, "SolunarTime Left", "50"}};
inline constexpr WindowKeys kSunMoonInfoPosition{
    {section::kWindowPositions, "SunMoonInfo Top", "50"},
    {section::kWindowPositions, "SunMoonInfo Left", "50"}};
inline constexpr WindowKeys kLunarInfoPosition{{section::kWindowPositions, "LunarInfo Top", "50"},
                                               {section::kWindowPositions, "LunarInfo Left", "50"}};
}  // namespace keys

// Every stored key once, with the default of the main window, for listing
// and checks.
std::vector<Key> allKeys();

}  // namespace quillmoor::settings
