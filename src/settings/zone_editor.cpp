/*
 * Holds the Time Zone window's spinner wrapping, its label text, and the conversion of the
 * system's standard offset into a sign, two-digit hours and two-digit minutes, all as plain
 * functions over ints and strings.
 */
#include "settings/zone_editor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace quillmoor::settings {

namespace {
std::string twoDigits(int v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d", v);
  return buf;
}
}  // namespace

int StepZoneHours(int hours, int delta) {
  const int next = hours + delta;
  if (next > kMaxZoneHours) return 0;
  if (next < 0) return kMaxZoneHours;
  return next;
}

int StepZoneMinutes(int hours, int minutes, int delta) {
  // At 12 hours the minutes are held at 0 whatever the step, so the zone never passes 12:00.
  if (hours == kMaxZoneHours) return 0;
  const int next = minutes + delta;
  if (next > 59) return 0;
  if (next < 0) return 59;
  return next;
}

std::string ZoneBiasText(const std::string& sign, int hours, int minutes) {
  if (hours == 0 && minutes == 0) return "[GMT] ";
  char buf[40];
  std::snprintf(buf, sizeof buf, "[GMT %s %02d:%02d] ", sign.c_str(), hours, minutes);
  return buf;
}

std::string SystemZoneBias::text() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "[GMT %s %s:%s] ", sign.c_str(), hours.c_str(), minutes.c_str());
  return buf;
}

SystemZoneBias SystemZoneOf(int standardOffsetSeconds, const std::string& standardName) {
  // The bias is what is added to local time to give Universal Time.
  const double biasMinutes = -standardOffsetSeconds / 60.0;
  SystemZoneBias z;
  // A zero offset counts as east and gets '+'.
  z.sign.assign(1, biasMinutes <= 0 ? '+' : '-');
  const double x = std::fabs(biasMinutes) / 60.0;
  const double whole = std::floor(x);
  int minutes = static_cast<int>(std::lround(60.0 * (x - whole)));
  int hours = static_cast<int>(whole);
  // An offset that is not whole minutes can round up to 60. For -3599 seconds, x is 0.99972, the
  // minutes round to 60, and this turns them into 01:00.
  if (minutes == 60) {
    ++hours;
    minutes = 0;
  }
  z.hours = twoDigits(hours);
  z.minutes = twoDigits(minutes);
  z.name = standardName;
  return z;
}

}  // namespace quillmoor::settings
