// Speed of the Solunar Information window's work: the whole day's
// information followed by its activity periods, for every day of a year
// (target under 1.5 ms a day on average), and the once-a-second refresh of
// the live positions (target under 50 us).
#include <benchmark/benchmark.h>

#include "astro/solunar_day.h"
#include "astro/solunar_periods.h"

namespace {

using namespace quillmoor::astro;

// Gregorian leap rule: 2024 and 2000 are leap years, 2100 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // February of a leap year gets 29; otherwise the table is indexed from month 1, so month must
  // lie in 1 to 12.
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// The time of day, moon age and phase list are the same for every run; only place, zone and
// hemisphere differ, and RunYear sets month and day itself.
SolunarInput PlaceInput(double latitude, double longitude, double zoneHours, char hemisphere) {
  SolunarInput in;
  in.latitude = latitude;
  in.longitude = longitude;
  in.zoneHours = zoneHours;
  in.hemisphere = hemisphere;
  in.year = 2024;
  in.hour = 14;
  in.minute = 27;
  in.second = 13;
  in.moonAge = 12;
  in.phases = {{{"Last Quarter", 2}, {"New Moon", 9}, {"First Quarter", 16}, {"Full Moon", 24},
                {"Last Quarter > Month", 1}}};
  return in;
}

void RunYear(benchmark::State& state, SolunarInput in) {
  SolunarState solunar;
  const PeriodSettings settings;
  int days = 0;
  for (auto _ : state) {
    // Reset on each iteration so the counter divides by one year's days (366 for 2024), not by a
    // running total.
    days = 0;
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysIn(month, in.year); ++day) {
        in.month = month;
        in.day = day;
        // The information comes first because the periods take its moon transit text; both calls
        // share the same SolunarState.
        const SolunarDay info = RefreshSolunarInformation(solunar, in);
        SolunarPeriods periods =
            SolunarPeriodsOfDay(solunar, settings, in.year, month, day, in.zoneHours, in.daylightHours,
                                in.longitude, in.latitude, info.MoonTransitTxt);
        benchmark::DoNotOptimize(periods);
        ++days;
      }
    }
  }
  // An inverted iteration-invariant rate is total time over days times iterations, so per_day
  // shows the average time one day takes.
  state.counters["per_day"] = benchmark::Counter(static_cast<double>(days),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

void BM_InformationAndPeriodsEveryDay2024Sydney(benchmark::State& state) {
  RunYear(state, PlaceInput(-33.8667, 151.2167, 10.0, 'S'));
}
BENCHMARK(BM_InformationAndPeriodsEveryDay2024Sydney)->Unit(benchmark::kMillisecond);

void BM_InformationAndPeriodsEveryDay2024London(benchmark::State& state) {
  RunYear(state, PlaceInput(51.5, -0.12, 0.0, 'N'));
}
BENCHMARK(BM_InformationAndPeriodsEveryDay2024London)->Unit(benchmark::kMillisecond);

void BM_UpdateLivePositions(benchmark::State& state) {
  SolunarInput in = PlaceInput(-33.8667, 151.2167, 10.0, 'S');
  in.month = 6;
  in.day = 21;
  SolunarState solunar;
  // One full refresh before the loop supplies the day and state that the live update works from;
  // only the update is timed.
  SolunarDay day = RefreshSolunarInformation(solunar, in);
  for (auto _ : state) {
    // Each pass moves to a new second, wrapping 59 to 0 without carrying into the minute.
    in.second = (in.second + 1) % 60;
    UpdateLivePositions(solunar, in, day);
    benchmark::DoNotOptimize(day);
  }
}
BENCHMARK(BM_UpdateLivePositions)->Unit(benchmark::kMicrosecond);

}  // namespace
