// Machine epsilon, measured from outside (1 + h == 1) and from inside (halving).
#include "stdsys/fpu.h"

#include "stdsys/dprintf.h"
#include "stdsys/loader.h"
#include "stdsys/mathext.h"

double fpu_mach_epsilon = 0;
static int initialized = 0;
static int info = 0;  // "fpu"

// The smallest n for which 1 + 2^-n rounds to 1; 1000 when there is none.
static int vanishing_bit(double* h_before) {
  volatile double h = 0.5, prev = 1.0;
  for (int n = 1; n <= 999; ++n) {
    volatile double one = 1.0 + h;
    if (one == 1.0) {
      *h_before = prev;
      return n;
    }
    prev = h;
    h = h * 0.5;
  }
  *h_before = prev;
  return 1000;
}

extern "C" int ld_init_fpu() {
  if (initialized) return 0;
  dbgRegister("fpu", &info);
  initialized = 1;
  double eps = 0;
  int bits = vanishing_bit(&eps);
  dbgDebug(info);
  dbgPrintf0("exterior machine epsilon: %.20e, bits=%d\n", eps, bits);
  fpu_mach_epsilon = eps;
  volatile double in = 0.5;
  for (int i = 0; i < 52; ++i) in = in * 0.5;
  dbgDebug(info);
  dbgPrintf0("interior machine epsilon: %.20e, bits=%d\n", in * 2, 53);
  ld_init_loader();
  ld_register_static("mathext");
  ld_init_mathext();
  return 0;
}

double fpuGetMachEpsilon() { return fpu_mach_epsilon; }

void fpuReset() {
  initialized = 0;
  fpu_mach_epsilon = 0;
}
