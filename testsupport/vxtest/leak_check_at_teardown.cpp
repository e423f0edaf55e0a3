// Every test binary runs the leak check when its tests are done, before it
// exits (see vxtest/leak_check.h).
#include "vxtest/leak_check.h"

#include <gtest/gtest.h>

namespace {

class LeakCheckAtTearDown : public testing::Environment {
 public:
  void TearDown() override { vxtest::check_leaks_now(); }
};

const testing::Environment* const registered =
    testing::AddGlobalTestEnvironment(new LeakCheckAtTearDown);

}  // namespace
