// What the command line prints for a month and for a day, computed through
// the same core as the windows: the month model for ratings and ages, the
// solunar computation for the day's texts and periods.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "astro/solunar_day.h"
#include "astro/solunar_periods.h"
#include "cli/cli.h"
#include "predict/month_model.h"
#include "settings/place.h"
#include "settings/settings_store.h"

namespace quillmoor::cli {

// A month as the main window computes it, with the settings it used.
struct MonthView {
  predict::MonthModel model;
  settings::LocationSetting place;
  settings::TimeZoneSetting zone;

  // The name of the category day 1..31 is rated in.
  const std::string& categoryName(int day) const;
};

MonthView ComputeMonthView(const settings::SettingsStore& store, int monthIndex, int year);

// One day's texts, in the order they are printed.
struct DayReport {
  std::string date;  // YYYY-MM-DD
  std::string rating;
  std::string category;
  int moonAge = 0;
  // Key and text pairs: every field of the Solunar Information window and
  // the four period texts.
  std::vector<std::pair<std::string, std::string>> texts;

  // Empty unless the day's moon age could not be worked out.
  std::string errorText;

  // The computed day and periods the texts come from (the reports fill
  // their pages from them).
  astro::SolunarDay day;
  astro::SolunarPeriods periods;
  // The stored period lengths and shift the periods were computed with.
  astro::PeriodSettings periodSettings;

  const std::string& text(const std::string& key) const;
  // The texts with the labels the day command prints.
  std::vector<std::pair<std::string, std::string>> labelled() const;
};

// The days of a range, month models kept while the month lasts.
// The period settings of a range, read once for all its days.
astro::PeriodSettings ReadPeriodSettings(const settings::SettingsStore& store);

// One day's report from its month's view and the period settings: reads no
// store, so several days can be computed at once.
DayReport ComputeDayReport(const MonthView& view, const astro::PeriodSettings& periods, int year, int month,
                           int day, const TimeOfDay& time);

class DayReporter {
 public:
  explicit DayReporter(const settings::SettingsStore& store)
      : store_(store), periods_(ReadPeriodSettings(store)) {}
  DayReport compute(int year, int month, int day, const TimeOfDay& time);

 private:
  const MonthView& monthOf(int year, int month);
  const settings::SettingsStore& store_;
  astro::PeriodSettings periods_;
  std::optional<MonthView> month_;
};

// The keys of a range record, in column order; the first four are the
// date, rating, category and moon age, the rest label the texts.
const std::vector<std::string>& RangeKeys();

// The request object at the head of a JSON answer: what was asked (the
// `asked` pairs; "year" and "month" as numbers) and the place, zone,
// hemisphere and timing in force.
class JsonWriter;
void WriteJsonRequest(JsonWriter& json, const settings::SettingsStore& store,
                      const std::vector<std::pair<std::string, std::string>>& asked);

class RangeWriter {
 public:
  // JSON output is an object: the request, then the days.
  RangeWriter(std::ostream& out, std::string format, const settings::SettingsStore& store,
              std::string utcStamp, const std::vector<std::pair<std::string, std::string>>& asked = {});
  void add(const DayReport& day);
  void finish();

 private:
  void addIcsEvents(const DayReport& day);
  std::ostream& out_;
  std::string format_;
  settings::TimeZoneSetting zone_;
  std::string utcStamp_;
  bool first_ = true;
};

}  // namespace quillmoor::cli
