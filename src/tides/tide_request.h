// The tide program request: the cache test of the tide area and the
// command line that asks for one day of events in comma-separated text.
#pragma once

#include <string>
#include <vector>

namespace quillmoor::tides {

// What a request depends on: the selected date, the location description
// and the time zone as the settings hold them.
struct TideRequest {
  int year = 0;
  int month = 0;
  int day = 0;
  std::string location;    // "Location Desc"
  std::string zoneSign;    // "+" or "-"
  int zoneHours = 0;       // magnitude
  int zoneMinutes = 0;     // magnitude
  int daylightHours = 0;   // 0 or 1

  // Signed hours of the standard zone, minutes as a fraction.
  double signedZoneHours() const;
  // DaylightHours * 60 + ZoneHours: only detects a change of zone.
  double zoneKey() const;
};

// The last request sent to the tide program, kept while the window lives.
struct TideCache {
  std::string location;
  std::string year = "0";  // "0": nothing asked yet
  std::string month;
  std::string day;
  double zoneKey = 0;

  bool matches(const TideRequest& r) const;
  void store(const TideRequest& r);
};

// The latest year the tide area asks about.
inline constexpr int kLastTideYear = 2037;

enum class TideStep {
  Unchanged,     // same request as last time: leave the tide area alone
  Fetch,         // run the tide program
  AfterLastYear, // "Information until 2037"
  NotInstalled,  // "WXTIDE32 Not Installed"
};

// The activation's decision; programPath is the quoted path, empty when the
// tide program is missing.
TideStep DecideTideStep(const TideCache& cache, const TideRequest& request,
                        const std::string& programPath);

// "-tz" text: sign, hours "00", ":", minutes "00" of the zone with daylight
// saving added (+10:00 with daylight saving gives +11:00, -05:00 gives -04:00).
std::string ZoneArgument(const TideRequest& r);

// "YYYY:MM:DD:01:00": the day from 01:00 on.
std::string StartArgument(const TideRequest& r);

struct TideCommand {
  // The command line as one text, for display:
  // "PATH"-nowarn -gstart 2007:03:15:01:00 -tz +11:00 -location "NAME" -units m -text 1 -csv -textfile "OUT"
  std::string text;
  // The same, as a program and its arguments. Built from the parts, not by
  // splitting the text, so that a quote in a location name stays part of
  // the name instead of changing the arguments.
  std::string program;
  std::vector<std::string> arguments;
};

// quotedProgramPath: TideProgramPath, the path in double quotes.
TideCommand BuildTideCommand(const std::string& quotedProgramPath, const TideRequest& r,
                             const std::string& outputPath);

// The texts of the tide area's status line.
inline constexpr const char* kGettingInformation = "Getting information...";
inline constexpr const char* kNoInformation = "No information available";
inline constexpr const char* kInformationUntil = "Information until 2037";
inline constexpr const char* kNotInstalled = "WXTIDE32 Not Installed";

// The output file and its backup copy, in the per-user data folder.
inline constexpr const char* kOutputFileName = "WXTIDE32.INF";
inline constexpr const char* kBackupFileName = "WXTIDE32_TMP.INF";

}  // namespace quillmoor::tides
