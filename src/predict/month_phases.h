// The principal phases of the shown month in the user's local time: the
// five slots of the phase strip, and the month-name validation around it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "predict/phase_table.h"

namespace quillmoor::predict {

inline constexpr std::array<std::string_view, 12> kMonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

inline constexpr std::string_view kFullMoon = "Full Moon";
inline constexpr std::string_view kLastQuarter = "Last Quarter";
inline constexpr std::string_view kNewMoon = "New Moon";
inline constexpr std::string_view kFirstQuarter = "First Quarter";
inline constexpr std::string_view kNextMonthSuffix = " > Month";

// Local-time record: yyyy mm letter dd hh nn, 13 characters. The empty
// record is a NUL followed by 12 blanks.
using LocalPhaseRecord = std::string;
LocalPhaseRecord emptyLocalRecord();
bool isEmptyLocalRecord(std::string_view record);

// Which of the four legend pictures a slot shows. The main window holds,
// top to bottom: Full Moon, quarter A, New Moon, quarter B.
enum class PhasePicture { Blank, FullMoon, QuarterA, NewMoon, QuarterB };

struct PhaseSlot {
  LocalPhaseRecord record = emptyLocalRecord();
  std::string name;        // "Full Moon" ... or "New Moon > Month"; empty for an empty slot
  std::string day;         // two characters, "01".."31" (blank for an empty slot)
  std::string time;        // "hh:nn"
  std::string timingMark;  // "<", ">" or empty
  bool dayEmphasised = false;  // today's day: white and emphasised
  bool dayGrey = false;        // the next-month entry's day, &H808080
  PhasePicture picture = PhasePicture::Blank;

  bool empty() const { return isEmptyLocalRecord(record); }
  char letter() const;      // 'M', 'L', 'N', 'F' or '\0'
  int dayNumber() const;    // 0 for an empty slot
  int localMonth() const;   // 0 for an empty slot
  int localYear() const;    // 0 for an empty slot
};

struct MonthPhaseList {
  std::array<PhaseSlot, 5> slots;
};

// offset = s * (3600 * hours + 60 * minutes) + 3600 * daylightSaving, with
// s = -1 for the sign "-".
std::int64_t zoneOffsetSeconds(int hours, int minutes, std::string_view sign, int daylightSaving);

// Fills the five slot records of the shown month (1..12, year 2001..2100)
// from the table, converted to local time. Nothing but the records is set.
MonthPhaseList BuildMonthPhaseList(const PhaseTable& table, int month, int year,
                                   std::int64_t offsetSeconds);

struct PhaseStripOptions {
  int todayDayOfMonth = 0;   // the system date's day, whatever month is shown
  bool phaseTiming = false;  // "Tidal Attributes" / "Phase Timing" is "Y"
  bool northern = false;     // hemisphere "N"
};

// BuildMonthPhaseList plus every display field of the five slots.
MonthPhaseList GetFullMoonDay(const PhaseTable& table, int month, int year,
                              std::int64_t offsetSeconds, const PhaseStripOptions& options);

// Trims the month selector's text and compares it, ignoring case, with the
// English month names. On a match rewrites the text ("January") and
// returns the month index 0..11; otherwise leaves it and returns nothing.
std::optional<int> MonthProcess(std::string& selectorText);

// The year scroll value (1..100) for a shown year: year - 2000 inside
// 2001..2100, otherwise 100 when the year's text sorts after "2001", else 1.
int YearProcess(std::string_view yearText);

}  // namespace quillmoor::predict
