// Time sources, the measurement stacks and their report line.
#include "stdsys/timer.h"

#include <sys/time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "stdsys/dprintf.h"
#include "stdsys/sysassert.h"

int tmr_debugflag = 1;

enum { TMR_STACKSIZE = 128 };

// The latest differences from tmr_stat, kept in unscaled seconds for tmrReal and tmrCPU; both are
// 0 before the first call.
static double dreal = 0, dcpu = 0;
static int lstack[TMR_STACKSIZE];
// Index of the next free slot, so the entries below it are live. The three stacks move
// independently, and a section has to pop each one it pushed.
static int lstackptr = 0;
static double rstack[TMR_STACKSIZE];
static int rstackptr = 0;
static double cstack[TMR_STACKSIZE];
static int cstackptr = 0;
static int initialized = 0;

// POSIX fixes CLOCKS_PER_SEC at one million, hence the divisor.
double tmrCPUTime() { return static_cast<double>(clock()) / 1e6; }

extern "C" void sec_(double* t) { *t = tmrCPUTime(); }

// Wall-clock time, so setting the system clock between two readings changes their difference.
double tmrRealTime() {
  timeval tv;
  gettimeofday(&tv, nullptr);
  return static_cast<double>(tv.tv_sec) + static_cast<double>(tv.tv_usec) * 1e-6;
}

const char* tmrDate() {
  time_t now = time(nullptr);
  return ctime(&now);
}

// NaN fails both comparisons and is refused; the upper bound itself is refused too.
bool tmrSleepable(double s) { return s >= 0 && s < tmr_sleep_most; }

timespec tmrSleepRequest(double s) {
  // NaN, a negative time and one no timespec field could hold (the
  // conversion would be undefined) ask for no pause at all.
  timespec req{0, 0};
  if (!tmrSleepable(s)) return req;
  double whole = std::floor(s);
  req.tv_sec = static_cast<time_t>(whole);
  // For s = 2.25, tv_sec is 2 and tv_nsec 250000000. The cap keeps the field below a full second,
  // which nanosleep would reject.
  req.tv_nsec = std::min(999999999L, static_cast<long>((s - whole) * 1e9));
  return req;
}

void tmrSleep(double s) {
  if (!tmrSleepable(s)) {
    std::fprintf(stderr, "tmrSleep: %g is no number of seconds (0 to %g): no pause\n", s, tmr_sleep_most);
    return;
  }
  timespec req = tmrSleepRequest(s);
  nanosleep(&req, nullptr);
}

// The first push of any kind registers the channel and empties the stacks.
static void tmr_init() {
  if (initialized) return;
  // A value assigned before the first push is overwritten here.
  tmr_debugflag = 1;
  dbgRegister("timer", &tmr_debugflag);
  lstackptr = rstackptr = cstackptr = 0;
  initialized = 1;
}

// Leaves `initialized` set, so the next push neither registers the channel again nor resets its
// flag.
void tmrResetStacks() { lstackptr = rstackptr = cstackptr = 0; }

int tmr_lpush(int line) {
  tmr_init();
  STDSYS_ASSERT(lstackptr < TMR_STACKSIZE, "lstackptr<128");
  lstack[lstackptr] = line;
  return lstackptr++;
}

void tmr_rpush() {
  tmr_init();
  STDSYS_ASSERT(rstackptr < TMR_STACKSIZE, "rstackptr<128");
  rstack[rstackptr++] = tmrRealTime();
}

void tmr_cpush() {
  tmr_init();
  STDSYS_ASSERT(cstackptr < TMR_STACKSIZE, "cstackptr<128");
  cstack[cstackptr++] = tmrCPUTime();
}

double tmr_lpop() {
  STDSYS_ASSERT(lstackptr > 0, "lstackptr>0");
  return lstack[--lstackptr];
}

double tmr_rpop() {
  STDSYS_ASSERT(rstackptr > 0, "rstackptr>0");
  return rstack[--rstackptr];
}

double tmr_cpop() {
  STDSYS_ASSERT(cstackptr > 0, "cstackptr>0");
  return cstack[--cstackptr];
}

// Below one second a time is printed in milliseconds.
static const char* tmr_scale(double* t) {
  // 0.25 becomes 250 ms, while exactly 1 stays in seconds. A negative difference also lands here.
  if (*t < 1) {
    *t *= 1000;
    return "ms";
  }
  return "s";
}

void tmr_stat(double r0, double c0, int l0, double r1, double c1, int l1,
              const char* name, const char* file) {
  // Stored before the name is checked, so a null name records the times without printing.
  dreal = r1 - r0;
  dcpu = c1 - c0;
  if (!name) return;
  if (!file) file = "";
  const char* slash = std::strrchr(file, '/');
  const char* base = slash ? slash : file;
  // Copies, because tmr_scale changes its argument in place.
  double cpu = dcpu, real = dreal;
  const char* cunit = tmr_scale(&cpu);
  const char* runit = tmr_scale(&real);
  dbgDebug(tmr_debugflag);
  dbgPrintf0("%15s: cpu=%6.3g %s real=%6.3g %s (%s: %d...%d)\n", name, cpu, cunit,
             real, runit, base, l0, l1);
}

double tmrCPU() { return dcpu; }
double tmrReal() { return dreal; }
