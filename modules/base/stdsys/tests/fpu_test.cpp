// The floating-point package's one-time measurement.
#include "stdsys/fpu.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>

#include "stdsys/loader.h"
#include "stdsys/mathext.h"
#include "stdsys/tests/dbgcapture.h"

namespace {

// Clears the stored measurement, runs ld_init_fpu and checks its printed lines, the epsilon and
// the added mathext entry. A second call must succeed silently and keep the value.
TEST(Fpu, MeasuresOncePrintsBothEpsilonsAndBringsMathext) {
  fpuReset();
  EXPECT_EQ(fpuGetMachEpsilon(), 0.0);
  dbgSet("fpu", 1);
  ld_init_loader();
  // Starts after ld_init_loader, so nothing printed earlier enters the exact comparison.
  DbgCapture cap;
  int before = 0;
  // Counted before and after, since earlier tests may have left entries.
  for (const ModuleTableEntry& e : ModuleTable) before += std::strcmp(e.name, "mathext") == 0;
  EXPECT_EQ(ld_init_fpu(), 0);
  EXPECT_EQ(cap.take(),
            "         fpu: exterior machine epsilon: 2.22044604925031308085e-16, bits=53\n"
            "         fpu: interior machine epsilon: 2.22044604925031308085e-16, bits=53\n");
  EXPECT_EQ(fpuGetMachEpsilon(), DBL_EPSILON);
  int after = 0;
  for (const ModuleTableEntry& e : ModuleTable) after += std::strcmp(e.name, "mathext") == 0;
  EXPECT_EQ(after, before + 1);
  EXPECT_EQ(bernoulli_d1_taylor[0], -0.5);  // the tables are filled
  EXPECT_EQ(ld_init_fpu(), 0);
  EXPECT_EQ(cap.out, "");
  EXPECT_EQ(fpuGetMachEpsilon(), DBL_EPSILON);
  dbgSet("fpu", 0);
}

}  // namespace
