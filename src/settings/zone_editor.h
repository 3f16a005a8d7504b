// The rules of the Time Zone window that need no window: the wrapping hour
// and minute spinners, the zone label, and the operating system's zone as
// the window shows it.
#pragma once

#include <string>

namespace quillmoor::settings {

inline constexpr int kMaxZoneHours = 12;

// One step (+1 up, -1 down) of the hours: 0..12, wrapping both ways.
int StepZoneHours(int hours, int delta);
// One step of the minutes: 0..59, wrapping; no step while the hours are 12.
int StepZoneMinutes(int hours, int minutes, int delta);

// "[GMT] " when both read 00, else "[GMT + 10:00] " (a blank after the sign).
std::string ZoneBiasText(const std::string& sign, int hours, int minutes);

// The operating system's zone as the "Your System" frame shows it.
struct SystemZoneBias {
  std::string sign;     // "+" east of Greenwich (or at it), "-" west
  std::string hours;    // two digits
  std::string minutes;  // two digits
  std::string name;
  std::string text() const;  // "[GMT + 09:30] " followed by nothing: the name is shown apart
};
SystemZoneBias SystemZoneOf(int standardOffsetSeconds, const std::string& standardName);

}  // namespace quillmoor::settings
