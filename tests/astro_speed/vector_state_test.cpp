// The computations start from clean upper vector halves whatever code ran
// before them. Observed through XGETBV(1) (the processor's "state in use"
// bits), so the test runs only where the processor reports it.
#include <gtest/gtest.h>

#include "astro/solunar_day.h"
#include "astro/solunar_periods.h"
#include "astro/vector_state.h"

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>

namespace quillmoor::astro {
namespace {

bool CanObserve() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid_max(0, nullptr) < 0xD) return false;
  __cpuid_count(0xD, 1, a, b, c, d);
  return __builtin_cpu_supports("avx") && ((a >> 2) & 1U) != 0;  // XGETBV with ECX = 1
}

bool UpperHalvesInUse() {
  unsigned lo = 0, hi = 0;
  __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
  return ((lo >> 2) & 1U) != 0;  // the AVX (upper YMM) component
}

// What Qt's 256-bit code does: writes a full YMM register and returns
// without clearing it. Plain assembly: a function compiled for AVX would get
// a vzeroupper from the compiler on its way out.
__attribute__((noinline)) void LeaveUpperHalvesDirty() {
  __asm__ volatile("vpcmpeqd %%ymm1, %%ymm1, %%ymm1" ::: "xmm1");
}

SolunarInput Sydney() {
  SolunarInput in;
  in.year = 2026;
  in.month = 3;
  in.day = 14;
  in.moonAge = 25;
  in.latitude = -33.8667;
  in.longitude = 151.2167;
  in.hemisphere = 'S';
  in.zoneHours = 10.0;
  in.hour = 9;
  in.minute = 30;
  return in;
}

class VectorStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!CanObserve()) GTEST_SKIP() << "processor does not report the vector state in use";
  }
};

TEST_F(VectorStateTest, ClearingDropsDirtyUpperHalves) {
  LeaveUpperHalvesDirty();
  ASSERT_TRUE(UpperHalvesInUse());
  ClearUpperVectorState();
  EXPECT_FALSE(UpperHalvesInUse());
}

// Each entry point clears before its arithmetic; the state is read right
// after the call, and none of our code dirties it again.
TEST_F(VectorStateTest, EveryComputationEntryStartsClean) {
  SolunarState state;
  const SolunarInput in = Sydney();

  LeaveUpperHalvesDirty();
  SolunarDay day = RefreshSolunarInformation(state, in);
  EXPECT_FALSE(UpperHalvesInUse()) << "RefreshSolunarInformation";

  LeaveUpperHalvesDirty();
  UpdateLivePositions(state, in, day);
  EXPECT_FALSE(UpperHalvesInUse()) << "UpdateLivePositions";

  LeaveUpperHalvesDirty();
  const SolunarPeriods periods = SolunarPeriodsOfDay(state, PeriodSettings{}, in.year, in.month, in.day,
                                                     in.zoneHours, 0.0, in.longitude, in.latitude,
                                                     day.MoonTransitTxt);
  EXPECT_FALSE(UpperHalvesInUse()) << "SolunarPeriodsOfDay";
  EXPECT_FALSE(periods.MajorText1.empty());
}

}  // namespace
}  // namespace quillmoor::astro
#endif
