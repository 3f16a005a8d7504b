/*
 * Builds what the tide area sends to the tide program. TideCache keeps the last request as date
 * texts, location and a zone key, and DecideTideStep compares a new request with it to choose a
 * fetch or a status. BuildTideCommand assembles both a display line and a separate program and
 * argument list from the same date and zone texts.
 */
#include "tides/tide_request.h"

#include <cstdio>
#include <cstdlib>

namespace quillmoor::tides {

namespace {

std::string twoDigits(int n) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

std::string quoted(const std::string& s) {
  std::string out = "\"";
  out.append(s);
  out.append("\"");
  return out;
}

// TideProgramPath holds the path in double quotes.
std::string unquoted(const std::string& s) {
  // Only one pair of enclosing quotes is removed; a path without a quote at both ends comes back
  // unchanged.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') {
    return s.substr(1, s.size() - 2);
  }
  return s;
}

}  // namespace

double TideRequest::signedZoneHours() const {
  const double h = zoneHours + zoneMinutes / 60.0;
  return zoneSign == "-" ? -h : h;
}

// For example, +10:00 with daylight saving gives 60 + 10 = 70, and -05:30 without it gives -5.5.
double TideRequest::zoneKey() const { return daylightHours * 60 + signedZoneHours(); }

bool TideCache::matches(const TideRequest& r) const {
  return year == std::to_string(r.year) && month == twoDigits(r.month) && day == twoDigits(r.day) &&
         location == r.location && zoneKey == r.zoneKey();
}

void TideCache::store(const TideRequest& r) {
  location = r.location;
  year = std::to_string(r.year);
  month = twoDigits(r.month);
  day = twoDigits(r.day);
  zoneKey = r.zoneKey();
}

TideStep DecideTideStep(const TideCache& cache, const TideRequest& request,
                        const std::string& programPath) {
  if (cache.matches(request)) {
    return TideStep::Unchanged;
  }
  // No lower bound is set on the year here. With the program missing, every uncached request reads
  // NotInstalled, whatever its year.
  if (request.year <= kLastTideYear && !programPath.empty()) {
    return TideStep::Fetch;
  }
  return programPath.empty() ? TideStep::NotInstalled : TideStep::AfterLastYear;
}

std::string ZoneArgument(const TideRequest& r) {
  // Worked out on the signed offset, so that a zone under one hour west
  // with daylight saving (-00:30 becomes +00:30) keeps a valid form.
  const int sign = r.zoneSign == "-" ? -1 : 1;
  // For -05:00 with daylight saving, -300 + 60 = -240 minutes, printed as "-04:00".
  const int minutes = sign * (r.zoneHours * 60 + r.zoneMinutes) + 60 * r.daylightHours;
  const int magnitude = std::abs(minutes);
  std::string out = minutes < 0 ? "-" : "+";
  out.append(twoDigits(magnitude / 60));
  out.append(":");
  out.append(twoDigits(magnitude % 60));
  return out;
}

std::string StartArgument(const TideRequest& r) {
  std::string out = std::to_string(r.year);
  out.append(":");
  out.append(twoDigits(r.month));
  out.append(":");
  out.append(twoDigits(r.day));
  out.append(":01:00");
  return out;
}

TideCommand BuildTideCommand(const std::string& quotedProgramPath, const TideRequest& r,
                             const std::string& outputPath) {
  TideCommand c;
  c.program = unquoted(quotedProgramPath);
  c.arguments = {"-nowarn", "-gstart",  StartArgument(r), "-tz",   ZoneArgument(r),
                 "-location", r.location, "-units",       "m",     "-text",
                 "1",        "-csv",     "-textfile",      outputPath};
  c.text = quotedProgramPath;
  // The quoted path is followed by "-nowarn" with no blank between them. This text is only shown;
  // the run uses program and arguments.
  c.text.append("-nowarn -gstart ");
  c.text.append(StartArgument(r));
  c.text.append(" -tz ");
  c.text.append(ZoneArgument(r));
  c.text.append(" -location ");
  c.text.append(quoted(r.location));
  c.text.append(" -units m -text 1 -csv -textfile ");
  c.text.append(quoted(outputPath));
  return c;
}

}  // namespace quillmoor::tides
