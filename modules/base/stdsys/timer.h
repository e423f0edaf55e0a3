// Processor and wall-clock time, the date, sleeping, and nested measurements
// of program sections.
//
// A measured section pushes its start line and times on three stacks of 128
// entries and, at its end, hands them to tmr_stat, which prints one line on
// the debug channel "timer":
//
//   tmr_lpush(__LINE__); tmr_rpush(); tmr_cpush();
//   ... the section ...
//   double c0 = tmr_cpop(), r0 = tmr_rpop(); int l0 = (int)tmr_lpop();
//   tmr_stat(r0, c0, l0, tmrRealTime(), tmrCPUTime(), __LINE__, "solve", __FILE__);
//
// A push onto a full stack or a pop from an empty one stops the program.
#ifndef STDSYS_TIMER_H
#define STDSYS_TIMER_H

#include <ctime>

// The channel "timer" (1 before the first push registers it).
extern int tmr_debugflag;

double tmrCPUTime();
// tmrCPUTime through a pointer, for the numerical routines.
extern "C" void sec_(double* t);
double tmrRealTime();
// ctime's text of the current local time, line end included; static storage.
const char* tmrDate();
// Sleeps s seconds; an interruption by a signal is not resumed.
// A pause outside 0 to tmr_sleep_most seconds (NaN, infinite, negative,
// longer than any pause a program waits on) is refused: no pause, a note
// on standard error.
void tmrSleep(double s);
double const tmr_sleep_most = 1e9;
// Whether tmrSleep takes s.
bool tmrSleepable(double s);
// What tmrSleep asks nanosleep for ({0, 0} for a time it refuses).
timespec tmrSleepRequest(double s);

int tmr_lpush(int line);
void tmr_rpush();
void tmr_cpush();
double tmr_lpop();
double tmr_rpop();
double tmr_cpop();
void tmr_stat(double r0, double c0, int l0, double r1, double c1, int l1,
              const char* name, const char* file);
// The processor and wall-clock seconds last given to tmr_stat.
double tmrCPU();
double tmrReal();

// Empties the three stacks (tests only).
void tmrResetStacks();

#endif
