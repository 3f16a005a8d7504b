#include "astro/vector_state.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace quillmoor::astro {

#if defined(__x86_64__) || defined(__i386__)
namespace {

// Only this function may use AVX; the rest of the program stays at the
// baseline instruction set.
__attribute__((target("avx"))) void ZeroUpper() { _mm256_zeroupper(); }

bool ProcessorHasAvx() {
  __builtin_cpu_init();
  // libgcc counts AVX only when the operating system saves the YMM state.
  return __builtin_cpu_supports("avx") != 0;
}

}  // namespace

void ClearUpperVectorState() {
  static const bool kHasAvx = ProcessorHasAvx();
  if (kHasAvx) ZeroUpper();
}

#else

void ClearUpperVectorState() {}

#endif

}  // namespace quillmoor::astro
