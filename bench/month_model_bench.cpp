// Speed of the month recomputation: the complete month model (phase list,
// ratings, ages, band colours) of every month 2001 to 2100, in rating and
// in gradient colouring. Target: under 50 ms for all 1,200 months.
#include <benchmark/benchmark.h>

#include "predict/gradient.h"
#include "predict/month_model.h"
#include "settings/catalogue.h"

namespace {

using namespace quillmoor;

void RunCentury(benchmark::State& state, const char* categoryType) {
  const predict::PhaseTable table;
  const predict::GradientTable gradient = predict::InitializePhaseGradientArray();
  settings::MemoryStore store;
  store.save(settings::keys::kPhaseTiming, "Y");
  store.save(settings::keys::kCategoryType, categoryType);
  predict::MonthInputs inputs = predict::ReadMonthInputs(store, 0, 2001, 15);
  for (auto _ : state) {
    for (int year = 2001; year <= 2100; ++year) {
      for (int month = 0; month < 12; ++month) {
        inputs.monthIndex = month;
        inputs.year = year;
        predict::MonthModel model = predict::ComputeMonthModel(table, gradient, store, inputs);
        benchmark::DoNotOptimize(model);
      }
    }
  }
  state.counters["months"] = 1200;
}

void BM_MonthModelAllMonths2001To2100Ratings(benchmark::State& state) { RunCentury(state, "General"); }
void BM_MonthModelAllMonths2001To2100Gradient(benchmark::State& state) {
  RunCentury(state, "Illumination");
}

BENCHMARK(BM_MonthModelAllMonths2001To2100Ratings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthModelAllMonths2001To2100Gradient)->Unit(benchmark::kMillisecond);

}  // namespace
