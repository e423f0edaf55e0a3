// Opening the base module: handler, loader entries, epsilon and pmp.
#include "base_open/base_open.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "pmp/pmp.h"
#include "stdcxx/error.h"
#include "stdsys/dprintf.h"
#include "stdsys/fpu.h"
#include "stdsys/loader.h"
#include "stdsys/mathext.h"
#include "stdsys/tests/dbgcapture.h"

namespace {

std::vector<std::string> table_names() {
  std::vector<std::string> names;
  // Entries with an empty name are passed over; the rest keep table order and repeats, which is
  // why "mathext" can appear twice in the expected list.
  for (int i = 1; i < LD_TABLESIZE; ++i)
    if (ModuleTable[i].name[0]) names.push_back(ModuleTable[i].name);
  return names;
}

TEST(BaseOpen, InstallsTheHandlerAndRegistersThePackages) {
  // The error signal, the default handler and the loader, fpu and pmp state are process-wide, so
  // they are cleared first; otherwise the checks below could see what an earlier test left.
  sig_error.disconnect();
  error_handler_default = nullptr;
  ld_init_loader();
  ldReset();
  fpuReset();
  pmp_reset();
  std::string out;
  {
    DbgCapture cap;
    dbgSet("fpu", 1);
    mod_base_open();
    dbgSet("fpu", 0);
    out = cap.out;
  }
  EXPECT_FALSE(error_handler_default.isnull());
  int slots = 0;
  // Only links that still have a partner count, so the expected 1 stands for one connected slot.
  for (_ConIter i(&sig_error); i; ++i) slots += i.cur->partner != nullptr;
  EXPECT_EQ(slots, 1);
  EXPECT_EQ(table_names(), (std::vector<std::string>{"fpu", "mathext", "mathext"}));
  EXPECT_FALSE(ldIsDynamic("fpu"));
  EXPECT_EQ(fpuGetMachEpsilon(), DBL_EPSILON);
  EXPECT_NE(out.find("fpu: exterior machine epsilon: 2.22044604925031308085e-16, bits=53\n"),
            std::string::npos) << out;
  EXPECT_NE(out.find("fpu: interior machine epsilon: 2.22044604925031308085e-16, bits=53\n"),
            std::string::npos) << out;
  EXPECT_EQ(bernoulli_d2_taylor[0], 1.0 / 6);
  EXPECT_EQ(mod_base_initialized(), 0);
  EXPECT_EQ(pmp_get_current(), nullptr);  // prepared, not started
  // Without this start, the null check after the close would merely repeat the one before it.
  pmp_start();
  mod_base_close();
  EXPECT_EQ(pmp_get_current(), nullptr);
  sig_error.disconnect();
  error_handler_default = nullptr;
  pmp_reset();
}

}  // namespace
