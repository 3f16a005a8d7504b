/*
 * Turns the stored settings and the phase table into the displayed month. ReadMonthInputs gathers
 * the settings once. ComputeMonthModel then finds the month's local phases, rates the days, and
 * counts each day's moon age from the last New Moon. It takes band colours either from the age
 * greys or from the rating colours, and places days 1..n into the 42 cells starting at firstCell.
 * SelectedDateText reads a finished model back for a clicked cell.
 */
#include "predict/month_model.h"

#include <algorithm>
#include <string>

#include "predict/navigation.h"
#include "settings/catalogue.h"
#include "settings/place.h"
#include "settings/value_parse.h"

namespace quillmoor::predict {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Two decimal digits starting at `at`, unchecked; the code holds the letter at 0 and day, hour and
// minute at 1, 3 and 5.
int twoDigits(PhaseCode code, std::size_t at) {
  return (code[at] - '0') * 10 + (code[at + 1] - '0');
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  // Plain division truncates toward zero; this rounds toward minus infinity, so floorDiv(-1,
  // 86400) is -1, the previous day.
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

}  // namespace

MonthInputs ReadMonthInputs(const settings::SettingsStore& store, int monthIndex, int year,
                            int todayDayOfMonth) {
  namespace keys = settings::keys;
  MonthInputs in;
  in.monthIndex = monthIndex;
  in.year = year;
  in.todayDayOfMonth = todayDayOfMonth;
  const settings::TimeZoneSetting zone = settings::ReadTimeZone(store);
  in.zoneHours = zone.hours;
  in.zoneMinutes = zone.minutes;
  in.zoneSign = zone.sign;
  in.daylightSaving = zone.daylightSaving;
  in.northern = store.read(keys::kHemisphere) == "N";
  in.phaseTiming = store.read(keys::kPhaseTiming) == "Y";
  for (std::size_t i = 0; i < in.categoryNames.size(); ++i) {
    in.categoryNames[i] = store.read(keys::kCategoryNames[i]);
  }
  in.categoryType = store.read(keys::kCategoryType);
  in.colors = LoadCategoryColors(store, CategoryColors{});
  return in;
}

std::optional<std::string> SelectedDateText(const MonthModel& model, int cellNumber) {
  if (cellNumber < 1 || cellNumber > kCalendarCells) return std::nullopt;
  const DayCell& cell = model.cell(cellNumber);
  if (cell.empty()) return std::nullopt;
  return std::string(model.monthName) + " " + std::to_string(cell.day) + " " + std::to_string(model.year);
}

int DaysSinceLastNewMoon(const PhaseTable& table, int monthIndex, int year,
                         std::int64_t offsetSeconds) {
  const int month = monthIndex + 1;
  const int prevMonth = month == 1 ? 12 : month - 1;
  const int prevYear = month == 1 ? year - 1 : year;
  // Searching from the last entry back makes the first New Moon found the latest one in the
  // previous month.
  for (int e = kEntriesPerMonth; e >= 1; --e) {
    const PhaseCode code = table.entry(e, prevMonth, prevYear);
    if (PhaseTable::isBlank(code) || code[0] != 'N') continue;
    // Counted between local dates, so a New Moon that the zone moves into
    // another month still gives the right count.
    const std::int64_t utcSeconds = DaysFromCivil(prevYear, prevMonth, twoDigits(code, 1)) * kSecondsPerDay +
                                    twoDigits(code, 3) * 3600 + twoDigits(code, 5) * 60;
    const std::int64_t localDay = floorDiv(utcSeconds + offsetSeconds, kSecondsPerDay);
    // Example: a New Moon at 20:00 UT on the 28th of a 31-day month, with offset +36000, falls
    // locally on the 29th at 06:00, so day 1 of the shown month is 3 days later.
    return static_cast<int>(DaysFromCivil(year, month, 1) - localDay);
  }
  return 0;
}

MonthModel ComputeMonthModel(const PhaseTable& table, const GradientTable& gradient,
                             const settings::SettingsStore& store, const MonthInputs& inputs) {
  MonthModel model;
  model.year = inputs.year;
  // Clamping keeps the month-name lookup inside its twelve entries.
  model.monthIndex = std::clamp(inputs.monthIndex, 0, 11);
  model.monthName = kMonthNames[static_cast<std::size_t>(model.monthIndex)];
  model.daysInMonth = DaysInMonth(model.monthIndex, model.year);
  model.firstCell = FirstCellOfMonth(model.monthIndex, model.year);
  model.categoryNames = inputs.categoryNames;
  model.colors = inputs.colors;
  model.categoryType = inputs.categoryType;
  model.gradientMode = GradientMode(inputs.categoryType);

  const int n = model.daysInMonth;
  const std::int64_t offset = zoneOffsetSeconds(inputs.zoneHours, inputs.zoneMinutes,
                                                inputs.zoneSign, inputs.daylightSaving);
  const PhaseStripOptions strip{inputs.todayDayOfMonth, inputs.phaseTiming, inputs.northern};
  model.phases = GetFullMoonDay(table, model.monthIndex + 1, model.year, offset, strip);
  model.ratings = CreateMoonPhasePredictions(n, model.phases, inputs.phaseTiming, ReadPhaseSettings(store));

  std::array<int, 31> ages{};
  // Age rises by one per day from the previous New Moon and drops to 0 on the local day of a New
  // Moon slot. The next-month slot's name carries the suffix, so it never resets the count. When
  // the previous month has no New Moon, counting starts from 0.
  int age = DaysSinceLastNewMoon(table, model.monthIndex, model.year, offset);
  for (int d = 1; d <= n; ++d) {
    for (const PhaseSlot& slot : model.phases.slots) {
      if (slot.name == kNewMoon && slot.dayNumber() == d) age = 0;
    }
    ages[static_cast<std::size_t>(d - 1)] = age;
    ++age;
  }

  DayBands bands{};
  if (model.gradientMode) {
    bands = GradientBands(gradient, ages, n, model.phases);
  } else {
    for (int d = 1; d <= n; ++d) bands[static_cast<std::size_t>(d - 1)] = model.colors.of(model.ratings.category(d));
  }

  for (int d = 1; d <= n; ++d) {
    // Cell number firstCell + d - 1 sits at index one lower: with firstCell 4, day 1 lands in
    // cells[3].
    DayCell& cell = model.cells[static_cast<std::size_t>(model.firstCell + d - 2)];
    cell.day = d;
    cell.today = d == inputs.todayDayOfMonth;
    cell.moonAge = ages[static_cast<std::size_t>(d - 1)];
    cell.band = bands[static_cast<std::size_t>(d - 1)];
  }
  return model;
}

}  // namespace quillmoor::predict
