// Settings, the interface table, starting and ending the interface.
#include "pmp/pmp.h"

#include <cstdlib>

#include "pmp/pmp_internal.h"
#include "stdcxx/error.h"
#include "stdsys/dprintf.h"
#include "stdsys/sysassert.h"
#include "stdsys/timer.h"

int pmp_interface = PMP_SEQUENTIAL;
int pmp_num_threads = 1;
int pmp_mem_threads = 10;
bool pmp_started = false;
// Null while no interface runs. pmp_start, pmp_exit and the getters test this pointer, not
// pmp_started, to decide whether a context exists.
struct_pmp_context* pmp_current = nullptr;

int pmp_info_channel = 1;       // "pmp"
int pmp_error_channel = 1;      // "pmp-error"
int pmp_debug_channel = 0;      // "pmp-debug"
int pmp_ptr_check_channel = 0;  // "pmp-ptr-check"
static bool initialized = false;

// Runs once until pmp_reset clears the flag. The debug line shows the values from before
// PMP_MEM_THREADS is applied.
void pmp_initialize() {
  if (initialized) return;
  initialized = true;
  dbgRegister("pmp", &pmp_info_channel);
  dbgRegister("pmp-error", &pmp_error_channel);
  dbgRegister("pmp-debug", &pmp_debug_channel);
  dbgRegister("pmp-ptr-check", &pmp_ptr_check_channel);
  dbgDebug(pmp_debug_channel);
  dbgPrintf0("pmp_num_threads=%i pmp_mem_threads=%i\n", pmp_num_threads, pmp_mem_threads);
  const char* env = std::getenv("PMP_MEM_THREADS");
  if (env) pmp_mem_threads = std::atoi(env);
}

void pmp_set_interface(int interface) {
  const char* missing = nullptr;
  switch (interface) {
    case PMP_SEQUENTIAL:
      pmp_sequential_interface();
      dbgDebug(pmp_debug_channel);
      dbgPrintf0("sequential interface selected\n");
      return;
    case PMP_PTHREADS: missing = "pthreads interface not available\n"; break;
    case PMP_OPENMP: missing = "omp interface not available\n"; break;
    default: missing = "no interface specified\n"; break;
  }
  dbgDebug(pmp_error_channel);
  dbgPrintf0("%s", missing);
  stdsys_abort(__FILE__, __LINE__);
}

// Settings hold only before the start.
static bool may_change() {
  // Must come before a setter writes: the environment is read here, so a value passed by the
  // program replaces PMP_MEM_THREADS and not the reverse.
  pmp_initialize();
  if (!pmp_started) return true;
  dbgDebug(pmp_info_channel);
  dbgPrintf0("already started, settings will be ignored\n");
  return false;
}

// Zero keeps a setting: pmp_init(0, 4, 0) changes only the thread count. The result is the count
// in force, even when the arguments were ignored.
int pmp_init(int interface, int num_threads, int mem_threads) {
  if (may_change()) {
    if (interface) pmp_interface = interface;
    if (num_threads) pmp_num_threads = num_threads;
    if (mem_threads) pmp_mem_threads = mem_threads;
  }
  return pmp_num_threads;
}

void pmp_set_num_threads(int n) {
  if (may_change() && n) pmp_num_threads = n;
}

void pmp_set_mem_threads(int n) {
  if (may_change() && n) pmp_mem_threads = n;
}

static const char* interface_name(int interface) {
  switch (interface) {
    case PMP_PTHREADS: return "pthreads";
    case PMP_OPENMP: return "OpenMP";
    default: return "sequential";
  }
}

void pmp_start() {
  pmp_initialize();
  if (pmp_current) {
    pmp_current->exit_pending = false;  // started again before a deferred end
    return;
  }
  // One thread always runs sequentially, whatever was asked for: PMP_OPENMP with 1 thread starts,
  // with 4 it reaches the abort in pmp_set_interface.
  int interface = pmp_num_threads == 1 ? PMP_SEQUENTIAL : pmp_interface;
  pmp_interface = interface;
  // Fills the function table, so it has to precede the calls through pmp_create and
  // pmp_make_current.
  pmp_set_interface(interface);
  // Megabytes to bytes: 10 << 20 is 10485760. A negative setting requests 0 bytes instead of a
  // huge unsigned number.
  unsigned long bytes = static_cast<unsigned long>(pmp_mem_threads) << 20;
  pmp_make_current(pmp_create(pmp_num_threads, pmp_mem_threads < 0 ? 0 : bytes));
  dbgDebug(pmp_info_channel);
  dbgPrintf0("Started %s interface with %d threads, %d MB/thread\n", interface_name(interface),
             pmp_num_threads, pmp_mem_threads);
  pmp_started = true;
}

int pmp_get_num_threads() {
  ErrorCallStack context("pmp_get_num_threads()");
  if (!pmp_current) {
    ErrorMsg("pmp", "missing initialization, call pmp_start() before", true);
    return 0;
  }
  return pmp_current->num_threads;
}

void pmp_end_context(struct_pmp_context* c) {
  // Cleared before the destroy so that the global never points to a freed context; a different
  // current context is left alone.
  if (pmp_current == c) pmp_current = nullptr;
  pmp_destroy(c);
}

// The running work goes on using the context: it ends when that returns.
void pmp_exit() {
  struct_pmp_context* c = pmp_current;
  if (!c) return;
  // Destroying now would pull the context from under the running tasks. The flag defers it, and a
  // pmp_start in the meantime cancels it.
  if (c->active > 0) {
    c->exit_pending = true;
    dbgDebug(pmp_debug_channel);
    dbgPrintf0("pmp_exit while a call runs: the interface ends when it returns\n");
    return;
  }
  pmp_end_context(c);
}

void pmp_reset() {
  pmp_exit();
  initialized = false;  // PMP_MEM_THREADS is read again
  pmp_started = false;
  pmp_interface = PMP_SEQUENTIAL;
  pmp_num_threads = 1;
  pmp_mem_threads = 10;
  // Refills the table, so its entries are the sequential ones even before the next pmp_start.
  pmp_sequential_interface();
}

struct_pmp_context* pmp_get_current() { return pmp_current; }
// -1 stands for a null context as well as for the caller's own pass in pmp_call.
int pmp_thread_num(struct_pmp_thread_context* ctx) { return ctx ? ctx->thread_num : -1; }
int pmp_part_num(struct_pmp_thread_context* ctx) { return ctx ? ctx->part_num : -1; }
double pmp_time() { return tmrRealTime(); }

// Scheduling 0 leaves the flag untouched. Before the start, the configured thread count decides in
// place of the context's.
void set_ptr_allow(pmp_scheduling scheduling, bool allow) {
  if (!scheduling) return;
  int threads = pmp_current ? pmp_current->num_threads : pmp_num_threads;
  if (pmp_ptr_check_channel || threads > 1) ptr_allow_smart = allow;
}

Signal sig_pmp_push;
Signal1<pmp_info&> sig_pmp_pop;

// b wins over a when both are given. Only the pointer is kept, so the string must outlive the
// object.
pmp_info::pmp_info(pmp_scheduling s, char const* a, char const* b) : scheduling(s), name(b ? b : a) {
  sig_pmp_push();
}

// Members are still intact here, so receivers can read scheduling and name, but must not keep the
// reference.
pmp_info::~pmp_info() { sig_pmp_pop(*this); }
