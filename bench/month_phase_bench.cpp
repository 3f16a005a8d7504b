// Building the phase strip of every month the window offers, 2001 to 2100.
#include <benchmark/benchmark.h>

#include "predict/month_phases.h"

namespace {

using namespace quillmoor::predict;

// Each timed iteration builds the strips of all 1,200 months from 2001 to 2100.
void BM_MonthPhaseListAllMonths(benchmark::State& state) {
  const PhaseTable table;
  // The table, zone offset and options are built once, outside the timed loop, so each iteration
  // times only the strip building.
  const auto offset = zoneOffsetSeconds(10, 0, "+", 0);
  const PhaseStripOptions options{13, true, false};
  for (auto _ : state) {
    for (int year = 2001; year <= 2100; ++year) {
      for (int month = 1; month <= 12; ++month) {
        MonthPhaseList list = GetFullMoonDay(table, month, year, offset, options);
        benchmark::DoNotOptimize(list);
      }
    }
  }
  // 1,200 strips per iteration (100 years of 12 months), so the reported rate is months per
  // second.
  state.SetItemsProcessed(state.iterations() * 1200);
}
BENCHMARK(BM_MonthPhaseListAllMonths)->Unit(benchmark::kMillisecond);

void BM_PhaseTableLookup(benchmark::State& state) {
  const PhaseTable table;
  int entry = 1;
  int month = 1;
  int year = 1999;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.entry(entry, month, year));
    // Entry cycles 1 to 5, month 1 to 12 and year 1999 to 2100, each on its own period, so
    // successive lookups land on varied table positions rather than repeating one.
    entry = entry % 5 + 1;
    month = month % 12 + 1;
    year = year == 2100 ? 1999 : year + 1;
  }
}
BENCHMARK(BM_PhaseTableLookup);

}  // namespace
