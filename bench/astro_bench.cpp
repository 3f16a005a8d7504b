// Speed of the day computations the calendar and the information window
// run: a whole century of sun events plus moonrise and moonset at one place
// (target under 2 s, about 50 us a day), and one moon position (target
// under 10 us; the transit search calls it dozens of times a day).
#include <benchmark/benchmark.h>

#include <cstddef>

#include "astro/moon_position.h"
#include "astro/moon_rise_set.h"
#include "astro/moon_state.h"
#include "astro/sun.h"

namespace {

using namespace quillmoor::astro;

constexpr double kLat = -33.8667;
constexpr double kLon = 151.2167;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysIn(int month, int year) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

void BM_SunAndMoonEventsEveryDay2001To2100(benchmark::State& state) {
  MoonState moon;
  std::size_t days = 0;
  for (auto _ : state) {
    days = 0;
    for (int year = 2001; year <= 2100; ++year) {
      for (int month = 1; month <= 12; ++month) {
        for (int day = 1; day <= DaysIn(month, year); ++day) {
          SunEvents sun = SunEventTexts(day, month, year, 10.0, 0.0, kLon, kLat);
          benchmark::DoNotOptimize(sun);
          MoonRiseSetTexts(moon, day, month, year, 10.0, 0.0, kLon, kLat);
          benchmark::DoNotOptimize(moon);
          ++days;
        }
      }
    }
  }
  state.counters["days"] = static_cast<double>(days);
  state.counters["per_day"] = benchmark::Counter(static_cast<double>(days),
                                                 benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}
BENCHMARK(BM_SunAndMoonEventsEveryDay2001To2100)->Unit(benchmark::kMillisecond);

void BM_MoonPosition(benchmark::State& state) {
  MoonState moon;
  int minute = 0;
  for (auto _ : state) {
    MoonPosition(moon, 0, minute, 0, 2024, 6, 21, 10.0, 0.0, kLon, kLat);
    benchmark::DoNotOptimize(moon.MoonAzimuth);
    minute = (minute + 30) % 1440;
  }
}
BENCHMARK(BM_MoonPosition)->Unit(benchmark::kMicrosecond);

}  // namespace
