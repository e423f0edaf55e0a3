// The aside clock of a running chunk (see luaaside.h).
#include "luacxx/luaaside.h"

#include <time.h>

namespace {

double clock_of(clockid_t id) {
  timespec ts;
  clock_gettime(id, &ts);
  return ts.tv_sec + ts.tv_nsec * 1e-9;
}

// Only the outermost span counts: spans inside it are part of it.
double cpu_total = 0, wall_total = 0;
double cpu_open = 0, wall_open = 0;

}  // namespace

int LuaAside::depth = 0;

LuaAside::LuaAside() {
  if (depth++ == 0) {
    cpu_open = clock_of(CLOCK_THREAD_CPUTIME_ID);
    wall_open = clock_of(CLOCK_MONOTONIC);
  }
}

LuaAside::~LuaAside() {
  if (--depth == 0) {
    cpu_total += clock_of(CLOCK_THREAD_CPUTIME_ID) - cpu_open;
    wall_total += clock_of(CLOCK_MONOTONIC) - wall_open;
  }
}

double LuaAside::cpu() {
  return cpu_total + (depth ? clock_of(CLOCK_THREAD_CPUTIME_ID) - cpu_open : 0);
}

double LuaAside::wall() { return wall_total + (depth ? clock_of(CLOCK_MONOTONIC) - wall_open : 0); }
