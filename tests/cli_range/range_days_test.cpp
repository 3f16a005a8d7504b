// Days computed on several threads come out as the one-by-one computation
// makes them, in date order, and the consumer can stop the run.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/range_days.h"
#include "predict/navigation.h"
#include "settings/catalogue.h"

namespace quillmoor::cli {
namespace {

// Stores a place far north with zone +1, 12 major steps and a shift of -3, so the compared days
// differ from the defaults in place, zone and periods.
void FillTromso(settings::MemoryStore& store) {
  store.save(settings::keys::kLatitude, "69.6496");
  store.save(settings::keys::kLongitude, "18.956");
  store.save(settings::keys::kTimeZoneHrs, "1");
  store.save(settings::keys::kActivityMajorPeriod, "12");
  store.save(settings::keys::kActivityTimeAdjustment, "-3");
}

// Lists every field of a report, with each keyed text as key=value, so two reports compare with
// one equality and a mismatch shows the field.
std::vector<std::string> Flatten(const DayReport& r) {
  std::vector<std::string> v{r.date, r.rating, r.category, std::to_string(r.moonAge), r.errorText};
  for (const auto& [key, text] : r.texts) v.push_back(key + "=" + text);
  return v;
}

// Across a year end and a batch boundary, with months that straddle it.
TEST(ForEachDayInOrder, MatchesTheOneByOneComputationInOrder) {
  settings::MemoryStore store;
  FillTromso(store);
  const TimeOfDay time{14, 5, 0};
  const long long first = predict::DaysFromCivil(2026, 11, 20);
  const long long last = predict::DaysFromCivil(2027, 9, 3);

  std::vector<std::vector<std::string>> parallel;
  ForEachDayInOrder(store, first, last, time, [&](const DayReport& r) {
    parallel.push_back(Flatten(r));
    return true;
  });

  DayReporter reporter(store);
  // One report per day, with the first and last days both included.
  ASSERT_EQ(parallel.size(), static_cast<std::size_t>(last - first + 1));
  for (long long n = first; n <= last; ++n) {
    const predict::CivilDate d = predict::CivilFromDays(n);
    // Index n - first is the n-th day in date order, recomputed here one day at a time with a
    // single DayReporter.
    ASSERT_EQ(parallel[static_cast<std::size_t>(n - first)], Flatten(reporter.compute(d.year, d.month, d.day, time)))
        << "day " << n - first;
  }
}

TEST(ForEachDayInOrder, StopsWhenTheConsumerSaysSo) {
  settings::MemoryStore store;
  FillTromso(store);
  std::vector<std::string> dates;
  ForEachDayInOrder(store, predict::DaysFromCivil(2030, 1, 1), predict::DaysFromCivil(2031, 12, 31), {}, [&](const DayReport& r) {
    dates.push_back(r.date);
    // Returning false at the 300th report must end the run, so exactly 300 arrive, the last being
    // day 300 of 2030, 27 October.
    return dates.size() < 300;
  });
  ASSERT_EQ(dates.size(), 300U);
  EXPECT_EQ(dates.front(), "2030-01-01");
  EXPECT_EQ(dates.back(), "2030-10-27");
}

}  // namespace
}  // namespace quillmoor::cli
