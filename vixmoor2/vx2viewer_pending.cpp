// Stand-ins for the viewer's entry points until the viewer joins the
// program: each says so and returns.
#include <cstdio>

#include "lua.hpp"
#include "vixmoor_tools/vx2viewer.h"

namespace {
void unavailable() {
  std::printf("Error:  the viewer is not available in this build.\n");
  std::fflush(stdout);
}
}  // namespace

void create_vixmoor(Ptr<vixmoor2>, std::string, bool) { unavailable(); }

int lua_create_vixmoor(lua_State*) {
  unavailable();
  return 0;
}

int lua_open_file(lua_State*) {
  unavailable();
  return 0;
}
