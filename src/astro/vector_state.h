// Clearing the upper halves of the processor's 256-bit vector registers
// before the sun and moon arithmetic runs.
//
// Qt (QtCore 6.4.2 as Debian ships it) runs 256-bit AVX code, for example
// while a QSettings store is built, and returns without a vzeroupper. Our
// core is built for the plain x86-64 baseline, so its floating point uses
// the legacy SSE encoding. On processors that keep the "upper halves dirty"
// state (Intel since Skylake), every such SSE instruction then carries a
// false dependency on the register's upper half, and the moon series runs
// several times slower (the AMD EPYC we measured on does not penalise it).
//
// Why a clear at each entry point, and not the other cures:
// - clearing once after the store is built does not hold: a window runs
//   Qt code between any two computations, and any of it may leave the state
//   dirty again;
// - building the core with AVX (VEX encoding throughout) would drop the
//   processors without AVX that Debian's baseline still supports, and
//   per-function clones would still leave libm and our glue mixed;
// - a vzeroupper costs a cycle or so, and is valid only where the processor
//   has AVX, hence the processor check (made once, kept in a constant).
// So every public computation that does the heavy arithmetic (a day, the
// live positions, the periods; a range goes day by day) calls ClearUpperVectorState()
// first. It changes no result: it only drops register contents that no
// scalar code reads.
#pragma once

namespace quillmoor::astro {

// Executes vzeroupper where the processor supports AVX; nothing elsewhere.
void ClearUpperVectorState();

}  // namespace quillmoor::astro
