// The floating-point package: measures the machine epsilon once and prints
// it on the channel "fpu" (off by default).
#ifndef STDSYS_FPU_H
#define STDSYS_FPU_H

extern double fpu_mach_epsilon;

// Once per process: measures the epsilon, then registers and initialises
// the static package "mathext". Returns 0.
extern "C" int ld_init_fpu();
// 0 before ld_init_fpu ran.
double fpuGetMachEpsilon();

// Lets the next ld_init_fpu measure again (tests only).
void fpuReset();

#endif
