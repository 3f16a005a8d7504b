/*
 * Parses a command line into an Options record, checks that each option is allowed for its
 * command, then runs one command against an OverlayStore that wraps the user's settings store, so
 * nothing a run sets reaches that store. The order of steps matters: a --settings file is loaded
 * into the overlay first, then applyOverrides applies --place and after it the finer options, and
 * only then does a run function read the store. Run functions write results to the environment's
 * out stream and problems to err. A bad argument throws UsageError, which RunCli catches, prints
 * on one escaped line and turns into kExitUsage; a failed computation returns 1 instead.
 */
#include "cli/cli.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <tuple>
#include <cstdio>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include "cli/day_report.h"
#include "cli/range_days.h"
#include "cli/output_format.h"
#include "output/month_text.h"
#include "cli/overlay_store.h"
#include "cli/tides_report.h"
#include "cli/report_command.h"
#include "cli/setting_file_cli.h"
#include "predict/month_model.h"
#include "predict/navigation.h"
#include "settings/location_list.h"
#include "settings/place.h"
#include "settings/value_parse.h"

namespace quillmoor::cli {
namespace {

using settings::keys::kDayLightSaving;

// A bad argument: the message names it; the run ends with status 2.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Index 0 is Sunday; runMonth picks a name with a day index reduced modulo 7.
constexpr const char* kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// RunCli always prints kPlaceHelp right after this text, which is why it ends on a colon.
const char* const kMainHelp =
    "Usage: quillmoor-cli COMMAND [ARGUMENTS] [OPTIONS]\n"
    "\n"
    "Fishing-calendar predictions from the command line.\n"
    "\n"
    "Commands:\n"
    "  month YYYY-MM          the month's phases and the rating of every day\n"
    "  day YYYY-MM-DD         the sun and moon data and solunar periods of a day\n"
    "  range FROM TO          one record per day from FROM to TO (YYYY-MM-DD)\n"
    "  phase-table            every principal-phase record, 1999 to 2100, in UT\n"
    "  tides YYYY-MM-DD       the day's tide events from the tide program\n"
    "  report YYYY-MM-DD      the day's HTML solunar report and its moon picture\n"
    "  settings save FILE.prd write your settings as File > Save Settings does\n"
    "\n"
    "Run 'quillmoor-cli COMMAND --help' for the options of a command, and\n"
    "'quillmoor-cli --version' for the version.\n"
    "Settings come from your Quillmoor settings (never changed); these options\n"
    "override them for one run:\n";

// The ranges listed here are the ones applyOverrides checks, so a change to either needs the same
// change in the other.
const char* const kPlaceHelp =
    "  --place NAME           a place of the list location.csv (name or its start)\n"
    "  --lat DEGREES          latitude, north positive (-90..90)\n"
    "  --lon DEGREES          longitude, east positive (-180..180)\n"
    "  --zone +HH:MM|-HH:MM   time zone (hours 0..12, minutes 0..59)\n"
    "  --dst                  daylight saving in force (one hour later)\n"
    "  --hemisphere N|S       northern or southern sky\n"
    "  --timing Y|N           phase timing marks on or off\n"
    "  --settings FILE.prd    compute with a setting file's configuration (the\n"
    "                         options above still override it)\n";

// These ranges match the bounds that applyOverrides passes to stepsOption.
const char* const kPeriodHelp =
    "  --major-steps N        major period length in quarter hours (8..24)\n"
    "  --minor-steps N        minor period length in quarter hours (4..24)\n"
    "  --shift-steps N        shift of all periods in half hours (-10..10)\n";

// Each command's text lists the same options that allowedOptions admits for it. Any other command
// gets an empty string, but parseArguments lets only these seven through. settings and phase-table
// get no kPlaceHelp because allowedOptions gives them no options.
std::string commandHelp(const std::string& command) {
  std::ostringstream s;
  if (command == "month") {
    s << "Usage: quillmoor-cli month YYYY-MM [--format text|json|log|page] [OPTIONS]\n\n"
         "The month's phase slots as the phase strip shows them, and one line per\n"
         "day with weekday, day, category name and moon age.\n"
         "'log' writes the month log exactly as File > Save does (CRLF line ends),\n"
         "'page' the lines of the printed month.\n\n"
         "Options:\n  --format text|json|log|page  output form (default text)\n"
      << kPlaceHelp;
  } else if (command == "day") {
    s << "Usage: quillmoor-cli day YYYY-MM-DD [--time HH:MM] [OPTIONS]\n\n"
         "Every text of the Solunar Information window for the day, and the four\n"
         "solunar periods.\n\n"
         "Options:\n  --time HH:MM           time of day for the positions (default: now)\n"
      << kPeriodHelp << kPlaceHelp;
  } else if (command == "range") {
    s << "Usage: quillmoor-cli range FROM TO [--format csv|json|ics] [OPTIONS]\n\n"
         "One record per day from FROM to TO inclusive (YYYY-MM-DD, 2001-01-01 to\n"
         "2100-12-31): date, rating, category, moon age, phase, sun and twilight\n"
         "times, moon rise, set and transit, and the four solunar periods. 'ics'\n"
         "writes an iCalendar file with one event per period and per Best day.\n\n"
         "Options:\n  --format csv|json|ics  output form (default csv)\n"
      << kPeriodHelp << kPlaceHelp;
  } else if (command == "tides") {
    s << "Usage: quillmoor-cli tides YYYY-MM-DD [--format text|csv|json] [--station NAME] [OPTIONS]\n\n"
         "The day's tide events as the Solunar Effect window shows them: up to eight\n"
         "rows of time, height (or current) and type, from the tide program beside\n"
         "Quillmoor, from 01:00 of the day for 24 hours. Exits 1 with the window's\n"
         "status text when there are no rows.\n\n"
         "Options:\n  --format text|csv|json output form (default text)\n"
         "  --station NAME         the name sent to the tide program instead of the\n"
         "                         place's (a station of WXTIDE32.DAT, for example)\n"
      << kPlaceHelp;
  } else if (command == "report") {
    s << "Usage: quillmoor-cli report YYYY-MM-DD [--effect] --output DIR [OPTIONS]\n\n"
         "Writes the page the Solunar Information window's report button writes\n"
         "(solunar_info_report.html), or with --effect the Solunar Effect window's\n"
         "(solunar_report.html), and the moon picture solunar_report_01.bmp into\n"
         "DIR, then prints the page's path.\n\n"
         "Options:\n  --effect               the solunar report: periods, adjustments, tidal\n"
         "                         range and the day's first four tides\n"
         "  --output DIR           folder for the page and the picture (made when\n"
         "                         missing)\n"
         "  --time HH:MM           time of day for the positions (default: now)\n"
      << kPeriodHelp << kPlaceHelp;
  } else if (command == "settings") {
    s << "Usage: quillmoor-cli settings save FILE.prd\n\n"
         "Writes your stored configuration as a setting file, exactly as File >\n"
         "Save Settings does. The name must end in .prd so the program can open it.\n";
  } else if (command == "phase-table") {
    s << "Usage: quillmoor-cli phase-table\n\n"
         "All 5,047 principal-phase records in Universal Time, one per line: year,\n"
         "month, entry and the seven-character code (letter M, L, N or F, then\n"
         "day, hour and minute).\n";
  }
  return s.str();
}

// values keeps the options that take a value, and a repeated option keeps its last value because
// each one overwrites the entry. flags keeps the options without a value, and a repeat has no
// further effect. command is cleared for a top-level --version or --help.
struct Options {
  std::string command;
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
  bool help = false;
  bool version = false;
};

// An allowed option missing from this set is a flag that takes no value, such as --dst or
// --effect.
const std::set<std::string> kValueOptions{"--place",       "--format",      "--time",        "--lat",
                                          "--lon",         "--zone",        "--hemisphere",
                                          "--timing",      "--major-steps", "--minor-steps",
                                          "--shift-steps", "--output",      "--settings", "--station"};

// Every command starts with the place options. phase-table and settings end up with none, because
// the set is cleared last. --help and -h are checked before this set and so work with every
// command.
std::set<std::string> allowedOptions(const std::string& command) {
  std::set<std::string> allowed{"--place", "--lat", "--lon", "--zone", "--dst", "--hemisphere", "--timing"};
  if (command == "month") allowed.insert("--format");
  if (command == "day") allowed.insert({"--time", "--major-steps", "--minor-steps", "--shift-steps"});
  if (command == "range") allowed.insert({"--format", "--major-steps", "--minor-steps", "--shift-steps"});
  if (command == "tides") allowed.insert({"--format", "--station"});
  if (command == "report") {
    allowed.insert({"--time", "--major-steps", "--minor-steps", "--shift-steps", "--effect", "--output"});
  }
  if (command == "month" || command == "day" || command == "range" || command == "report" ||
      command == "tides") {
    allowed.insert("--settings");
  }
  if (command == "phase-table" || command == "settings") allowed.clear();
  return allowed;
}

// args[0] is the command, not the program name. A top-level --version must stand alone, while a
// top-level --help returns without looking at anything after it. After a command, --help only sets
// a mark and parsing goes on, so an unknown option later on the line still throws.
Options parseArguments(const std::vector<std::string>& args) {
  Options o;
  if (args.empty()) throw UsageError("missing command (try --help)");
  o.command = args[0];
  if (o.command == "--version") {
    if (args.size() > 1) throw UsageError("unexpected argument '" + args[1] + "'");
    o.version = true;
    o.command.clear();
    return o;
  }
  if (o.command == "--help" || o.command == "-h" || o.command == "help") {
    o.help = true;
    o.command.clear();
    return o;
  }
  if (o.command != "month" && o.command != "day" && o.command != "range" && o.command != "phase-table" &&
      o.command != "report" && o.command != "settings" && o.command != "tides") {
    throw UsageError("unknown command '" + o.command + "'");
  }
  const std::set<std::string> allowed = allowedOptions(o.command);
  bool optionsEnded = false;
  for (std::size_t i = 1; i < args.size(); ++i) {
    std::string a = args[i];
    if (optionsEnded) {
      o.positional.push_back(a);
      continue;
    }
    // After "--", every word is kept as a positional argument, even one that starts with '-'.
    if (a == "--") {  // everything after it is an argument
      optionsEnded = true;
      continue;
    }
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    // A word counts as an option when it starts with '-' and its second character is not a digit.
    // So "-x" and "--lat" are options, while "-5" and a lone "-" are positional arguments.
    if (a.size() > 1 && a[0] == '-' && !(a.size() > 1 && (std::isdigit(static_cast<unsigned char>(a[1])) != 0))) {
      std::string name = a;
      std::optional<std::string> inlineValue;
      // The split is at the first '=', so a value may itself contain '='. For example
      // "--lat=-33.5" gives the name "--lat" and the value "-33.5".
      if (const auto eq = a.find('='); eq != std::string::npos) {
        name = a.substr(0, eq);
        inlineValue = a.substr(eq + 1);
      }
      if (!allowed.count(name)) throw UsageError("unknown option '" + name + "' for " + o.command);
      if (kValueOptions.count(name)) {
        if (inlineValue) {
          o.values[name] = *inlineValue;
        } else if (i + 1 < args.size()) {
          // The next word is taken as the value even if it starts with '-'. This is how "--lat
          // -33.5" and "--shift-steps -4" work.
          o.values[name] = args[++i];
        } else {
          throw UsageError("option '" + name + "' needs a value");
        }
      } else {
        // A flag written with a value, such as "--dst=1", is rejected rather than having its value
        // ignored.
        if (inlineValue) throw UsageError("option '" + name + "' takes no value");
        o.flags.insert(name);
      }
      continue;
    }
    o.positional.push_back(a);
  }
  return o;
}

// std::from_chars does not accept a leading '+', so one is skipped first. The whole text must be
// used up: "12x" fails, and a value out of int range fails through ec.
bool parseInt(std::string_view text, int& value) {
  if (text.empty()) return false;
  const char* first = text.data();
  if (*first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size();
}

// A fixed-width field of decimal digits only: no sign, no blank.
bool parseDigits(std::string_view text, int& value) {
  // The digit check rejects any sign or blank. So "+1" and " 1" fail here even though parseInt
  // alone would accept "+1".
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  return parseInt(text, value);
}

// Decimal degrees: an optional sign, then a plain decimal number (an
// exponent allowed); no blanks, no hexadecimal, nothing infinite.
bool parseDouble(const std::string& text, double& value) {
  // from_chars accepts a '-' but not a '+', hence the strip. An empty text or a bare "+" fails.
  // Infinity and NaN, which from_chars can parse, are rejected by the isfinite check. An exponent
  // passes: "1e2" gives 100, which the caller's range check then rejects for --lat.
  std::string_view rest(text);
  if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
  if (rest.empty()) return false;
  const auto [ptr, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value,
                                         std::chars_format::general);
  return ec == std::errc() && ptr == rest.data() + rest.size() && std::isfinite(value);
}

// Gregorian rule: 2000 is a leap year and 2100 is not.
bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1..12, because it indexes kLengths directly. February 2024 gives 29 and February
// 2100 gives 28.
int calendarDaysInMonth(int month, int year) {
  constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kLengths[month - 1];
}

struct Date {
  int year = 0;
  int month = 0;
  int day = 0;
};

// Compares year, then month, then day, so runRange can reject a TO date earlier than FROM.
bool operator<(const Date& a, const Date& b) {
  return std::tie(a.year, a.month, a.day) < std::tie(b.year, b.month, b.day);
}

// The format must be exact: ten characters, dashes at positions 4 and 7, and fixed-width digits.
// The day is checked against the real month length, so "2023-02-29" is reported as malformed. The
// year bounds are checked only after the format, so an early but well-formed date gets the
// "outside" message instead.
Date parseDate(const std::string& text, const char* what) {
  Date d;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !parseDigits(text.substr(0, 4), d.year) ||
      !parseDigits(text.substr(5, 2), d.month) || !parseDigits(text.substr(8, 2), d.day) || d.month < 1 ||
      d.month > 12 || d.day < 1 || d.day > calendarDaysInMonth(d.month, d.year)) {
    throw UsageError(std::string("malformed ") + what + " '" + text + "' (expected YYYY-MM-DD)");
  }
  if (d.year < predict::kFirstShownYear || d.year > predict::kLastShownYear) {
    throw UsageError(std::string(what) + " '" + text + "' is outside 2001-01-01..2100-12-31");
  }
  return d;
}

// Only year and month are read. day is set to 1 so the result is a full Date.
Date parseMonth(const std::string& text) {
  Date d;
  if (text.size() != 7 || text[4] != '-' || !parseDigits(text.substr(0, 4), d.year) ||
      !parseDigits(text.substr(5, 2), d.month) || d.month < 1 || d.month > 12) {
    throw UsageError("malformed month '" + text + "' (expected YYYY-MM)");
  }
  if (d.year < predict::kFirstShownYear || d.year > predict::kLastShownYear) {
    throw UsageError("month '" + text + "' is outside 2001-01..2100-12");
  }
  d.day = 1;
  return d;
}

// The caller must make sure name is present in values, or at() throws. parseInt accepts a '+', so
// "--shift-steps +3" gives 3, while "--major-steps 25" fails with "(expected 8..24)".
int stepsOption(const Options& o, const std::string& name, int lo, int hi) {
  int v = 0;
  if (!parseInt(o.values.at(name), v) || v < lo || v > hi) {
    throw UsageError("bad " + name + " '" + o.values.at(name) + "' (expected " + std::to_string(lo) +
                     ".." + std::to_string(hi) + ")");
  }
  return v;
}

// A place of the list, as if chosen and confirmed in the Location window:
// its coordinates, zone and hemisphere, daylight saving off.
void applyPlace(const std::string& name, const std::string& listPath, OverlayStore& store) {
  using namespace settings::keys;
  // The place list is read again on each call, and only when --place is given.
  const settings::LocationList list = settings::ReadLocationCsvFile(listPath);
  if (!list.fileFound) throw UsageError("--place needs the place list, not found at '" + listPath + "'");
  // With no single match, FindPlace gives a null entry together with an ambiguity mark and
  // suggested names, and all of these go into the error line.
  const settings::PlaceLookup found = settings::FindPlace(list, name);
  if (found.entry == nullptr) {
    std::string line = (found.ambiguous ? "ambiguous --place '" : "unknown --place '") + name + "'";
    line.append(found.ambiguous ? "; it begins: " : "; close: ");
    for (std::size_t i = 0; i < found.suggestions.size(); ++i) {
      if (i > 0) line.append("; ");
      line.append(found.suggestions[i]);
    }
    throw UsageError(line);
  }
  const settings::ListEntry& e = *found.entry;
  const settings::EntryDisplay shown = settings::DescribeEntry(e);
  // Coordinates are rounded to four decimals before they are stored. For example 12.34567 becomes
  // 123456.7, rounds to 123457, and is stored as 12.3457.
  const double lat = std::round(static_cast<double>(e.latitude) * 10000.0) / 10000.0;
  const double lon = std::round(static_cast<double>(e.longitude) * 10000.0) / 10000.0;
  store.save(kLatitude, settings::formatReal(lat));
  store.save(kLongitude, settings::formatReal(lon));
  store.save(kLocationDesc, e.shownName());
  store.save(kLocationAbbrev, shown.abbreviation);
  store.save(kHemisphere, shown.latitudeDir);
  store.save(kTimeZoneHrs, std::to_string(shown.zone.hours));
  store.save(kTimeZoneMin, std::to_string(shown.zone.minutes));
  store.save(kTimeZoneSgn, shown.zone.sign);
  // Choosing a place always turns daylight saving off. A --dst on the same line turns it back on,
  // because applyOverrides handles --dst after the place.
  store.save(kDayLightSaving, "0");
}

// Per-run overrides go into the overlay, never into the user's store.
void applyOverrides(const Options& o, OverlayStore& store, const std::string& locationList) {
  using namespace settings::keys;
  // The place first: the other options refine it.
  if (o.values.count("--place")) applyPlace(o.values.at("--place"), locationList, store);
  // Both bounds are inclusive, and parseDouble has already rejected NaN, so a single comparison
  // pair covers every value.
  if (o.values.count("--lat")) {
    double v = 0;
    if (!parseDouble(o.values.at("--lat"), v) || v < -90 || v > 90) {
      throw UsageError("bad --lat '" + o.values.at("--lat") + "' (expected -90..90)");
    }
    store.save(kLatitude, settings::formatReal(v));
  }
  if (o.values.count("--lon")) {
    double v = 0;
    if (!parseDouble(o.values.at("--lon"), v) || v < -180 || v > 180) {
      throw UsageError("bad --lon '" + o.values.at("--lon") + "' (expected -180..180)");
    }
    store.save(kLongitude, settings::formatReal(v));
  }
  // The zone must be exactly six characters. "-05:30" stores hours 5, minutes 30 and sign '-'.
  // "+12:00" is accepted but "+12:30" is not. The sign is stored apart from the hours, so "-00:30"
  // keeps its sign.
  if (o.values.count("--zone")) {
    const std::string& z = o.values.at("--zone");
    int h = 0;
    int m = 0;
    if (z.size() != 6 || (z[0] != '+' && z[0] != '-') || z[3] != ':' || !parseDigits(z.substr(1, 2), h) ||
        !parseDigits(z.substr(4, 2), m) || h < 0 || h > 12 || m < 0 || m > 59 || (h == 12 && m != 0)) {
      throw UsageError("bad --zone '" + z + "' (expected +HH:MM or -HH:MM, at most 12:00)");
    }
    store.save(kTimeZoneHrs, std::to_string(h));
    store.save(kTimeZoneMin, std::to_string(m));
    store.save(kTimeZoneSgn, std::string(1, z[0]));
  }
  // This comes after the place step, so it overrides the "0" that applyPlace stores.
  if (o.flags.count("--dst")) store.save(kDayLightSaving, "1");
  // Only tides allows --station. It replaces the location description, which may have just been
  // set from --place. A value made only of spaces, or an empty one, is rejected.
  if (o.values.count("--station")) {
    const std::string& p = o.values.at("--station");
    if (p.find_first_not_of(' ') == std::string::npos) throw UsageError("bad --station '" + p + "' (empty)");
    store.save(kLocationDesc, p);
  }
  if (o.values.count("--hemisphere")) {
    const std::string& h = o.values.at("--hemisphere");
    if (h != "N" && h != "S") throw UsageError("bad --hemisphere '" + h + "' (expected N or S)");
    store.save(kHemisphere, h);
  }
  if (o.values.count("--timing")) {
    const std::string& t = o.values.at("--timing");
    if (t != "Y" && t != "N") throw UsageError("bad --timing '" + t + "' (expected Y or N)");
    store.save(kPhaseTiming, t);
  }
  // The stored text is the parsed number, so "+08" is stored as "8".
  if (o.values.count("--major-steps")) {
    store.save(kActivityMajorPeriod, std::to_string(stepsOption(o, "--major-steps", 8, 24)));
  }
  if (o.values.count("--minor-steps")) {
    store.save(kActivityMinorPeriod, std::to_string(stepsOption(o, "--minor-steps", 4, 24)));
  }
  if (o.values.count("--shift-steps")) {
    store.save(kActivityTimeAdjustment, std::to_string(stepsOption(o, "--shift-steps", -10, 10)));
  }
}

// Requires exactly count positional arguments. When there are too many, the message names the
// first extra one. With count 0 the "missing" branch can never fire, so an empty what is enough.
void expectPositional(const Options& o, std::size_t count, const char* what) {
  if (o.positional.size() < count) throw UsageError(std::string("missing ") + what);
  if (o.positional.size() > count) throw UsageError("unexpected argument '" + o.positional[count] + "'");
}

// The first allowed form is the default. The list of choices is built only for the error message.
// For {"csv","json","ics"} it reads "csv, json, or ics", and for two forms "a or b". A match
// returns before the list is complete.
std::string formatOption(const Options& o, std::initializer_list<const char*> allowed) {
  if (!o.values.count("--format")) return *allowed.begin();
  const std::string& f = o.values.at("--format");
  std::string choices;
  for (const char* a : allowed) {
    if (f == a) return f;
    if (!choices.empty()) choices.append(allowed.size() > 2 ? ", " : " ");
    if (a == *std::prev(allowed.end())) choices.append("or ");
    choices.append(a);
  }
  throw UsageError("bad --format '" + f + "' (expected " + choices + ")");
}

// Pads with blanks on the right up to width and never cuts a longer text.
std::string pad(std::string s, std::size_t width) {
  if (s.size() < width) s.append(width - s.size(), ' ');
  return s;
}


// The month is passed to ComputeMonthView as a 0-based index, hence d.month - 1. log and page
// reuse the report headings and the zone heading. json and text read the same model directly.
int runMonth(const Options& o, const settings::SettingsStore& store, std::ostream& out) {
  expectPositional(o, 1, "month YYYY-MM");
  const Date d = parseMonth(o.positional[0]);
  const std::string format = formatOption(o, {"text", "json", "log", "page"});
  const MonthView view = ComputeMonthView(store, d.month - 1, d.year);
  const predict::MonthModel& m = view.model;

  if (format == "log" || format == "page") {
    const output::ReportHeadings headings = output::ReadReportHeadings(store);
    const std::string zone = view.zone.ZoneHeadingText();
    if (format == "log") {
      out << output::MonthLogText(output::MonthLogLines(m, zone, headings));
    } else {
      for (const std::string& line : output::PrintedPageLines(m, zone, headings)) out << line << '\n';
    }
    return kExitOk;
  }

  if (format == "json") {
    JsonWriter json(out);
    json.beginObject();
    json.key("request");
    // The request object repeats the year and month as given after parsing, without leading zeros.
    WriteJsonRequest(json, store, {{"year", std::to_string(d.year)}, {"month", std::to_string(d.month)}});
    json.key("slots");
    json.beginArray();
    for (const auto& slot : m.phases.slots) {
      json.beginObject();
      json.field("name", slot.name);
      json.field("day", slot.day);
      json.field("time", slot.time);
      json.field("mark", slot.timingMark);
      json.endObject();
    }
    json.endArray();
    json.key("days");
    json.beginArray();
    for (int day = 1; day <= m.daysInMonth; ++day) {
      json.beginObject();
      json.field("day", day);
      json.field("rating", m.ratings.text(day));
      json.field("category", view.categoryName(day));
      json.field("moonAge", m.dayCell(day).moonAge);
      json.endObject();
    }
    json.endArray();
    json.endObject();
    out << '\n';
    return kExitOk;
  }

  out << m.monthName << ' ' << m.year << "  " << view.place.name << "  " << view.zone.ZoneCodeText()
      << "  " << m.categoryType << "\n\n";
  out << "Phases\n";
  for (const auto& slot : m.phases.slots) {
    // Empty slots are left out of the text listing, while the json form writes every slot.
    if (slot.name.empty()) continue;
    out << "  " << pad(slot.name, 24) << slot.day << "  " << slot.time << "  " << slot.timingMark << '\n';
  }
  // Each day's category by its name (the letters B, G and F name the
  // ratings, not the user's names); the columns as wide as the names.
  std::size_t nameWidth = std::string("Category").size();
  // The column is as wide as the longest of "Category" and the category names, plus two blanks.
  // With the names Best, Good and Fair it is 8 + 2 = 10.
  for (const std::string& name : m.categoryNames) nameWidth = std::max(nameWidth, name.size());
  nameWidth += 2;
  out << '\n' << pad("Day", 8) << pad("Category", nameWidth) << "Age\n";
  for (int day = 1; day <= m.daysInMonth; ++day) {
    // firstCell counts from 1 as day 1's position in a week starting on Sunday. With firstCell 4,
    // day 1 gives index 3 ("Wed") and day 5 gives index 7 % 7 = 0 ("Sun").
    const int weekday = (m.firstCell - 1 + day - 1) % 7;
    char dayText[16];
    // The longest text is a weekday name, a blank and two digits, so 16 bytes leave plenty of
    // room.
    std::snprintf(dayText, sizeof dayText, "%s %2d", kWeekdays[weekday], day);
    out << pad(dayText, 8) << pad(view.categoryName(day), nameWidth) << m.dayCell(day).moonAge << '\n';
  }
  return kExitOk;
}

// Entries of each month are printed until the first empty code. Anything after an empty code in
// that month is not printed. Months below 10 get a leading zero so the columns line up.
int runPhaseTable(const Options& o, std::ostream& out) {
  expectPositional(o, 0, "");
  const predict::PhaseTable table;
  for (int year = predict::kFirstTableYear; year <= predict::kLastTableYear; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int entry = 1; entry <= predict::kEntriesPerMonth; ++entry) {
        const predict::PhaseCode code = table.entry(entry, month, year);
        if (predict::PhaseTable::isEmpty(code)) break;
        out << year << ' ' << (month < 10 ? "0" : "") << month << ' ' << entry << ' ' << code << '\n';
      }
    }
  }
  return kExitOk;
}

// No --time gives nullopt, and the caller then uses the current time. 24:00 is accepted only with
// zero minutes. Seconds are always 0.
std::optional<TimeOfDay> timeOption(const Options& o) {
  if (!o.values.count("--time")) return std::nullopt;
  const std::string& t = o.values.at("--time");
  int h = 0;
  int m = 0;
  if (t.size() != 5 || t[2] != ':' || !parseDigits(t.substr(0, 2), h) || !parseDigits(t.substr(3, 2), m) ||
      h < 0 || h > 24 || m < 0 || m > 59 || (h == 24 && m != 0)) {
    throw UsageError("bad --time '" + t + "' (expected HH:MM)");
  }
  return TimeOfDay{h, m, 0};
}

int runDay(const Options& o, const settings::SettingsStore& store, const TimeOfDay& now,
           std::ostream& out, std::ostream& err) {
  expectPositional(o, 1, "day YYYY-MM-DD");
  const Date d = parseDate(o.positional[0], "date");
  const std::optional<TimeOfDay> time = timeOption(o);
  DayReporter reporter(store);
  // Uses the --time value when given, otherwise the environment's current time.
  const DayReport r = reporter.compute(d.year, d.month, d.day, time.value_or(now));
  // A computation error gives status 1, not the usage status, and nothing is written to out.
  if (!r.errorText.empty()) {
    err << "quillmoor-cli: " << r.errorText << '\n';
    return 1;
  }
  // Each label with its colon is padded to 26 columns so the values line up.
  for (const auto& [label, value] : r.labelled()) out << pad(label + ":", 26) << value << '\n';
  out << "Periods run \"from - to\" within the day; \"from < to\" began the day before,\n"
         "\"from > to\" ends the next day.\n";
  return kExitOk;
}

int runReport(const Options& o, const settings::SettingsStore& store, const CliEnvironment& env) {
  expectPositional(o, 1, "report YYYY-MM-DD");
  const Date d = parseDate(o.positional[0], "date");
  // A missing --output and an empty one are both usage errors. They are checked before the
  // writer's presence, so argument problems are reported first.
  if (!o.values.count("--output") || o.values.at("--output").empty()) {
    throw UsageError("report needs --output DIR");
  }
  ReportRequest request;
  request.year = d.year;
  request.month = d.month;
  request.day = d.day;
  request.effect = o.flags.count("--effect") != 0;
  request.folder = o.values.at("--output");
  request.time = timeOption(o).value_or(env.now);
  // Without a report writer in the environment the arguments are valid, but nothing can be
  // written, so the status is 1 rather than 2.
  if (env.reports == nullptr) {
    env.err << "quillmoor-cli: reports cannot be written here\n";
    return 1;
  }
  return RunReport(request, store, *env.reports, env.tides, env.out, env.err);
}

int runRange(const Options& o, const settings::SettingsStore& store, const CliEnvironment& env) {
  expectPositional(o, 2, "range FROM TO");
  const Date from = parseDate(o.positional[0], "FROM date");
  const Date to = parseDate(o.positional[1], "TO date");
  // Equal dates are allowed and give a single day.
  if (to < from) throw UsageError("FROM '" + o.positional[0] + "' is after TO '" + o.positional[1] + "'");
  const std::string format = formatOption(o, {"csv", "json", "ics"});
  RangeWriter writer(env.out, format, store, env.utcStamp, {{"from", o.positional[0]}, {"to", o.positional[1]}});
  // Both ends are inclusive day numbers, so the range holds last - first + 1 days. 2001-01-01 to
  // 2001-01-03 gives 3.
  const long long first = predict::DaysFromCivil(from.year, from.month, from.day);
  const long long last = predict::DaysFromCivil(to.year, to.month, to.day);
  // Progress is shown only on a terminal and only for spans where last - first is above 366, that
  // is, for 368 days or more.
  const bool progress = env.errIsTerminal && last - first > 366;
  // The days are computed on all cores and written in date order.
  long long n = first;
  bool failed = false;
  ForEachDayInOrder(store, first, last, env.now, [&](const DayReport& day) {
    if (!day.errorText.empty()) {
      env.err << "quillmoor-cli: " << day.errorText << '\n';
      failed = true;
      // Returning false stops the walk. failed then makes the run return 1 before writer.finish is
      // called.
      return false;
    }
    writer.add(day);
    // The counter is rewritten in place with '\r' on the first day, every 100th day after it, and
    // the last day. Over 730 days it shows 1, 101, and so on up to 701, then 730.
    if (progress && ((n - first) % 100 == 0 || n == last)) {
      env.err << "\rrange: " << (n - first + 1) << " / " << (last - first + 1) << " days" << std::flush;
    }
    ++n;
    return true;
  });
  if (failed) return 1;
  // Ends the line the progress counter kept rewriting, so later output starts on a fresh line.
  if (progress) env.err << '\n';
  writer.finish();
  return kExitOk;
}

int runSettings(const Options& o, const settings::SettingsStore& store) {
  // The first positional argument must be "save" and there must be exactly two. The user's own
  // store is saved, not the overlay, so no per-run option can change what is written.
  if (o.positional.empty() || o.positional[0] != "save") throw UsageError("missing 'save' (settings save FILE.prd)");
  expectPositional(o, 2, "settings save FILE.prd");
  const std::string& path = o.positional[1];
  if (!settings::IsSettingFileName(path)) throw UsageError("'" + path + "' does not end in .prd");
  // A non-empty problem text from saving is reported as a usage error with status 2.
  const std::string problem = SaveSettingFile(path, store);
  if (!problem.empty()) throw UsageError(problem);
  return kExitOk;
}

int runTides(const Options& o, const settings::SettingsStore& store, const CliEnvironment& env) {
  expectPositional(o, 1, "tides YYYY-MM-DD");
  const Date d = parseDate(o.positional[0], "date");
  const std::string format = formatOption(o, {"text", "csv", "json"});
  // The tide output is written even when there are no rows. Only afterwards does an empty report
  // add the window's status text on err and return 1.
  const TidesReport report = ComputeTides(store, d.year, d.month, d.day, env.tides);
  WriteTides(env.out, format, report);
  if (!report.hasRows()) {
    env.err << "quillmoor-cli: " << report.display.description << '\n';
    return 1;
  }
  return kExitOk;
}

}  // namespace

// Tab, newline and carriage return become two-character escapes. Every other byte below 0x20, and
// 0x7F, becomes a \x escape with two hex digits, so 0x1B becomes "\x1b". Bytes from 0x80 upward
// pass through unchanged, so UTF-8 text keeps its characters.
std::string EscapeControlCharacters(std::string_view text) {
  // An argument may hold a newline or an escape sequence: the error stays one
  // line, and the terminal shows what was typed instead of obeying it.
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out.append("\\n");
    } else if (c == '\r') {
      out.append("\\r");
    } else if (c == '\t') {
      out.append("\\t");
    } else if (byte < 0x20 || byte == 0x7F) {
      static constexpr char kHex[] = "0123456789abcdef";
      out.append("\\x");
      out.push_back(kHex[byte >> 4]);
      out.push_back(kHex[byte & 0xF]);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// Passes an empty place-list path to the full overload.
int RunCli(const std::vector<std::string>& args, const CliEnvironment& env) { return RunCli(args, env, {}); }

// --version and --help are answered before any store is touched, so they work whatever the
// settings hold.
int RunCli(const std::vector<std::string>& args, const CliEnvironment& env, const std::string& locationList) {
  try {
    const Options o = parseArguments(args);
    if (o.version) {
      env.out << "quillmoor-cli " << QUILLMOOR_VERSION << '\n';
      return kExitOk;
    }
    if (o.help) {
      if (o.command.empty()) {
        env.out << kMainHelp << kPlaceHelp;
      } else {
        env.out << commandHelp(o.command);
      }
      return kExitOk;
    }
    // Every save from the setting file and the options goes into this overlay, which sits on top
    // of env.store.
    OverlayStore store(env.store);
    // settings is sent off before the file and the overrides, which it never uses.
    if (o.command == "settings") return runSettings(o, env.store);
    // The file first: the options given with it override it.
    if (o.values.count("--settings")) {
      // The file is loaded before applyOverrides, so options given with it override its values.
      const std::string problem = LoadSettingFile(o.values.at("--settings"), store);
      if (!problem.empty()) throw UsageError(problem);
    }
    applyOverrides(o, store, locationList);
    if (o.command == "month") return runMonth(o, store, env.out);
    if (o.command == "day") return runDay(o, store, env.now, env.out, env.err);
    if (o.command == "range") return runRange(o, store, env);
    if (o.command == "tides") return runTides(o, store, env);
    if (o.command == "report") return runReport(o, store, env);
    // parseArguments admits only seven commands, and six are handled above, so only phase-table
    // reaches this line.
    return runPhaseTable(o, env.out);
  } catch (const UsageError& e) {
    // The message may contain text the user typed, so it is escaped to stay on one line.
    env.err << "quillmoor-cli: " << EscapeControlCharacters(e.what()) << '\n';
    return kExitUsage;
  }
}

}  // namespace quillmoor::cli
