// How long the windows take for what a user does most: a day click (the
// Solunar Information window refreshed for the clicked day) and a month
// recompute of the main window. Real widgets, offscreen, a store of the
// benchmark's own; each action timed on its own, best and median of many.
//
// Usage: QT_QPA_PLATFORM=offscreen window_bench [repetitions]
#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

#include "settings/settings_store.h"
#include "ui/fakes.h"
#include "ui/sun_moon_info.h"
#include "ui/vantor.h"

namespace {

using quillmoor::ui::SunMoonInfo;
using quillmoor::ui::Vantor;

constexpr double kTargetMicroseconds = 500.0;

struct Timing {
  double best = 0.0;
  double median = 0.0;
};

// Runs `action(i)` `repetitions` times, letting the event loop settle
// (painting included) between runs but not timing it.
Timing Measure(int repetitions, const std::function<void(int)>& action) {
  std::vector<double> micros;
  micros.reserve(static_cast<std::size_t>(repetitions));
  for (int i = 0; i < repetitions; ++i) {
    const auto start = std::chrono::steady_clock::now();
    action(i);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    QCoreApplication::processEvents();
  }
  std::sort(micros.begin(), micros.end());
  return {micros.front(), micros[micros.size() / 2]};
}

// Whether Qt's start-up left the upper halves of the vector registers
// dirty (what the computations clear on entry): "yes", "no", or "unknown"
// where the processor does not report it (XGETBV with ECX = 1).
const char* UpperHalvesDirty() {
#if defined(__x86_64__)
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (__get_cpuid_max(0, nullptr) >= 0xD && __builtin_cpu_supports("avx")) {
    __cpuid_count(0xD, 1, a, b, c, d);
    if (((a >> 2) & 1U) != 0) {
      unsigned lo = 0, hi = 0;
      __asm__ volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
      return ((lo >> 2) & 1U) != 0 ? "yes" : "no";
    }
  }
#endif
  return "unknown";
}

void Report(const char* what, const Timing& t) {
  std::printf("%-44s best %8.1f us   median %8.1f us   target < %.0f us: %s\n", what, t.best, t.median,
              kTargetMicroseconds, t.median < kTargetMicroseconds ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The offscreen platform's notes on every raise() would bury the figures.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;

  quillmoor::settings::MemoryStore store;  // Sydney, the program's defaults
  quillmoor::ui::testing::FakeDesktop desktop;
  desktop.clock.at = QDateTime(QDate(2026, 3, 15), QTime(9, 30));
  Vantor vantor(store, desktop.platform());
  auto* info = new SunMoonInfo(vantor, store, desktop.platform());
  QSignalSpy recomputed(&vantor, &Vantor::monthRecomputed);
  vantor.show();
  while (recomputed.isEmpty()) QTest::qWait(10);
  std::printf("upper vector halves dirty after start-up: %s\n", UpperHalvesDirty());

  // The cells that hold a day this month.
  std::vector<int> cells;
  for (int c = 1; c <= quillmoor::predict::kCalendarCells; ++c) {
    if (vantor.model().cell(c).day != 0) cells.push_back(c);
  }
  // The first click opens the window; the timed ones refresh it.
  vantor.DayofMonth_Click(cells.front());
  if (!QTest::qWaitForWindowExposed(info)) {
    std::fprintf(stderr, "window_bench: the Solunar Information window did not show\n");
    return 1;
  }

  std::printf("%d repetitions each, offscreen; wall time of the action, event loop excluded\n", repetitions);
  Report("day click (Solunar Information refresh)", Measure(repetitions, [&](int i) {
           vantor.DayofMonth_Click(cells[static_cast<std::size_t>(i) % cells.size()]);
         }));
  Report("month recompute (main window)", Measure(repetitions, [&](int) { vantor.Display_Click(); }));
  return 0;
}
