/*
 * Produces the phase strip of a shown month. BuildMonthPhaseList gathers UT records for the
 * previous month's last phase, the month's own entries and the next month's first. It shifts each
 * into local time, keeps those whose local month is the shown month, and adds one later record as
 * the next-month entry when a slot is free. GetFullMoonDay then fills the display fields from
 * those records, which are fixed-position strings read through digits.
 */
#include "predict/month_phases.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "predict/navigation.h"

namespace quillmoor::predict {
namespace {

constexpr std::size_t kRecordLength = 13;
constexpr std::size_t kWorkRecords = 8;

// Reads len decimal digits from pos; any non-digit makes the whole value 0, and a field running
// past the end reads only what exists.
int digits(std::string_view s, std::size_t pos, std::size_t len) {
  int v = 0;
  for (std::size_t i = pos; i < pos + len && i < s.size(); ++i) {
    const char c = s[i];
    if (c < '0' || c > '9') return 0;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Prefixes the four-digit year and two-digit month to the table code, so the letter lands at
// position 6 as the record layout expects.
LocalPhaseRecord utcRecord(int year, int month, PhaseCode code) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d%02d", year, month);
  std::string record(buf);
  record.append(code);
  return record;
}

// Adds the zone offset to a UT record with full calendar arithmetic.
LocalPhaseRecord toLocal(const LocalPhaseRecord& ut, std::int64_t offsetSeconds) {
  const int year = digits(ut, 0, 4);
  const int month = digits(ut, 4, 2);
  const int day = digits(ut, 7, 2);
  const int hour = digits(ut, 9, 2);
  const int minute = digits(ut, 11, 2);
  const std::int64_t seconds =
      (DaysFromCivil(year, month, day) * 1440 + hour * 60 + minute) * 60 + offsetSeconds;
  // Floor division keeps instants before 1970 right as well.
  const std::int64_t totalMinutes = seconds >= 0 ? seconds / 60 : -((-seconds + 59) / 60);
  // Example: 03:15 UT on the 1st with offset -36000 gives a minute of day of 195 - 600 = -405.
  // Flooring takes one day off, and minuteOfDay becomes 1035, 17:15 on the last day of the
  // previous month.
  const std::int64_t days = totalMinutes >= 0 ? totalMinutes / 1440 : -((-totalMinutes + 1439) / 1440);
  const auto minuteOfDay = static_cast<int>(totalMinutes - days * 1440);
  const CivilDate date = CivilFromDays(days);
  char buf[32];
  // The phase letter at position 6 is copied unchanged; only the date and time fields are
  // rewritten.
  std::snprintf(buf, sizeof buf, "%04d%02d%c%02d%02d%02d", date.year,
                date.month, ut[6], date.day, minuteOfDay / 60, minuteOfDay % 60);
  return buf;
}

// Year and month of a local record as one comparable number.
int monthKey(std::string_view record) { return digits(record, 0, 4) * 12 + digits(record, 4, 2) - 1; }

std::string_view phaseName(char letter) {
  switch (letter) {
    case 'M': return kFullMoon;
    case 'L': return kLastQuarter;
    case 'N': return kNewMoon;
    case 'F': return kFirstQuarter;
    default: return {};
  }
}

}  // namespace

LocalPhaseRecord emptyLocalRecord() {
  // A NUL first character marks the record empty; isEmptyLocalRecord also accepts a leading blank
  // or a short string.
  LocalPhaseRecord record(kRecordLength, ' ');
  record[0] = '\0';
  return record;
}

bool isEmptyLocalRecord(std::string_view record) {
  return record.size() < kRecordLength || record[0] == '\0' || record[0] == ' ';
}

char PhaseSlot::letter() const { return empty() ? '\0' : record[6]; }
int PhaseSlot::dayNumber() const { return empty() ? 0 : digits(record, 7, 2); }
int PhaseSlot::localMonth() const { return empty() ? 0 : digits(record, 4, 2); }
int PhaseSlot::localYear() const { return empty() ? 0 : digits(record, 0, 4); }

std::int64_t zoneOffsetSeconds(int hours, int minutes, std::string_view sign, int daylightSaving) {
  // Daylight saving adds an hour whatever the sign: +10:30 with saving gives 41400, and -5:00 with
  // saving gives -14400.
  const std::int64_t s = sign == "-" ? -1 : 1;
  return s * (3600 * static_cast<std::int64_t>(hours) + 60 * static_cast<std::int64_t>(minutes)) +
         3600 * static_cast<std::int64_t>(daylightSaving);
}

MonthPhaseList BuildMonthPhaseList(const PhaseTable& table, int month, int year,
                                   std::int64_t offsetSeconds) {
  std::array<LocalPhaseRecord, kWorkRecords> work;
  work.fill(emptyLocalRecord());
  std::size_t next = 0;

  const int prevMonth = month == 1 ? 12 : month - 1;
  const int prevYear = month == 1 ? year - 1 : year;
  // Work record 0 is reserved for the previous month's last phase, taken from entry 5, else 4,
  // else 3. next advances even when none is found, so the shown month's entries always start at
  // index 1.
  PhaseCode last = table.entry(5, prevMonth, prevYear);
  if (PhaseTable::isEmpty(last)) last = table.entry(4, prevMonth, prevYear);
  if (PhaseTable::isEmpty(last)) last = table.entry(3, prevMonth, prevYear);
  if (!PhaseTable::isBlank(last)) work[next] = utcRecord(prevYear, prevMonth, last);
  ++next;

  for (int e = 1; e <= kEntriesPerMonth; ++e) {
    const PhaseCode code = table.entry(e, month, year);
    if (!PhaseTable::isBlank(code)) work[next++] = utcRecord(year, month, code);
  }

  const int nextMonth = month == 12 ? 1 : month + 1;
  const int nextYear = month == 12 ? year + 1 : year;
  // The next month's first phase is read only while the following year is within the table.
  if (nextYear <= kLastTableYear) {
    const PhaseCode code = table.entry(1, nextMonth, nextYear);
    if (!PhaseTable::isBlank(code)) work[next++] = utcRecord(nextYear, nextMonth, code);
  }

  // Conversion can move a record into a neighbouring month, which is why both neighbours are read.
  for (auto& record : work) {
    if (!isEmptyLocalRecord(record)) record = toLocal(record, offsetSeconds);
  }

  MonthPhaseList list;
  const int shown = year * 12 + month - 1;
  std::size_t filled = 0;
  for (const auto& record : work) {
    if (filled == list.slots.size()) break;
    if (!isEmptyLocalRecord(record) && monthKey(record) == shown) list.slots[filled++].record = record;
  }
  // With at most four of the month's own phases kept, the first converted record lying after the
  // month fills the next free slot. With five kept there is no room, and the strip has no
  // next-month entry.
  if (filled <= 4) {
    for (std::size_t i = 1; i < work.size(); ++i) {
      if (!isEmptyLocalRecord(work[i]) && monthKey(work[i]) > shown) {
        list.slots[filled].record = work[i];
        break;
      }
    }
  }
  return list;
}

MonthPhaseList GetFullMoonDay(const PhaseTable& table, int month, int year,
                              std::int64_t offsetSeconds, const PhaseStripOptions& options) {
  MonthPhaseList list = BuildMonthPhaseList(table, month, year, offsetSeconds);
  const int shown = year * 12 + month - 1;
  for (auto& slot : list.slots) {
    if (slot.empty()) continue;  // only the last slot can be empty: no name, blank picture
    slot.day = slot.record.substr(7, 2);
    slot.time.assign(slot.record, 9, 2);
    slot.time.push_back(':');
    slot.time.append(slot.record, 11, 2);
    slot.dayEmphasised = slot.dayNumber() == options.todayDayOfMonth;
    if (options.phaseTiming) {
      // Four digits compare as numbers exactly as they do as text.
      const int hhmm = digits(slot.record, 9, 4);
      // Exactly 12:00 gets no mark; earlier times get '<' and later ones '>'.
      if (hhmm != 1200) slot.timingMark.assign(1, hhmm < 1200 ? '<' : '>');
    }
    const char letter = slot.letter();
    slot.name = std::string(phaseName(letter));
    switch (letter) {
      case 'M': slot.picture = PhasePicture::FullMoon; break;
      case 'N': slot.picture = PhasePicture::NewMoon; break;
      // The quarter pictures swap with the hemisphere: First Quarter shows quarter A in the north
      // and quarter B in the south, and Last Quarter the reverse.
      case 'F': slot.picture = options.northern ? PhasePicture::QuarterA : PhasePicture::QuarterB; break;
      case 'L': slot.picture = options.northern ? PhasePicture::QuarterB : PhasePicture::QuarterA; break;
      default: break;
    }
    // Only a phase that lies after the shown month is the next-month entry;
    // a phase pulled back into the month by a western zone stays a phase of
    // the month even when it is the last one listed.
    if (monthKey(slot.record) > shown) {
      slot.name.append(kNextMonthSuffix);
      slot.dayGrey = true;
      slot.dayEmphasised = false;
    }
  }
  return list;
}

std::optional<int> MonthProcess(std::string& selectorText) {
  const auto isBlank = [](unsigned char c) { return std::isspace(c) != 0; };
  auto first = std::find_if_not(selectorText.begin(), selectorText.end(), isBlank);
  auto lastIt = std::find_if_not(selectorText.rbegin(), selectorText.rend(), isBlank).base();
  // For empty or all-blank text the forward search stops at the end and the backward one at the
  // beginning, so first is not before lastIt.
  if (first >= lastIt) return std::nullopt;
  std::string upper(first, lastIt);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  for (std::size_t i = 0; i < kMonthNames.size(); ++i) {
    std::string name(kMonthNames[i]);
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == upper) {
      // The text takes the listed spelling, so "  march " becomes "March".
      selectorText = std::string(kMonthNames[i]);
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

int YearProcess(std::string_view yearText) {
  bool numeric = yearText.size() == 4;
  for (char c : yearText) numeric = numeric && c >= '0' && c <= '9';
  if (numeric) {
    const int year = digits(yearText, 0, 4);
    if (year >= 2001 && year <= kLastTableYear) return year - 2000;
  }
  // Compared as text, not as numbers: "1999" and "2000" give 1, while "2150" or any text starting
  // with a letter sorts after "2001" and gives 100.
  return yearText > std::string_view("2001") ? 100 : 1;
}

}  // namespace quillmoor::predict
