// The parallel-task interface: a function runs as a set of tasks, either a
// given number of times (pmp_submit) or as a call whose body is divided
// into numbered regions, each run as a number of parts (pmp_call).
//
// Only the sequential interface exists: every task runs on the calling
// thread, one after another, with part numbers counted up. Selecting the
// POSIX-threads or OpenMP interface stops the program.
//
//   void body(struct_pmp_thread_context* ctx, int* n) {
//     if (pmp_region(ctx, *n)) work(pmp_part_num(ctx));  // parts 0..n-1
//     if (pmp_region(ctx, 0)) once();                    // the caller's pass
//   }
//   int n = 3;
//   pmp_call((void*)body, "i", n);
//
// Task arguments are passed by address ('i' an int*, 'd' a double*) or as
// they are ('p' a pointer); at most 12 of them.
//
// A task may submit or call further work while it runs. The inner work runs
// there and then, its parts numbered from 0, on thread memory after the
// blocks the outer task holds; the outer task keeps its thread context, part
// number, memory and region table. A task that throws leaves the interface
// as an ended call does (the next call numbers its parts from 0), and
// pmp_exit (or pmp_destroy of its context) while work runs ends the
// interface only when that work returns.
#ifndef PMP_PMP_H
#define PMP_PMP_H

#include "stdcxx/sig.h"

enum pmp_interfaces { PMP_SEQUENTIAL = 1, PMP_PTHREADS = 2, PMP_OPENMP = 3 };
typedef int pmp_scheduling;  // 0: sequential; other values ask for parallel runs

enum { PMP_MAXARGS = 12, PMP_MAXREGIONS = 127 };

union union_pmp_lock {
  long id;
  void* handle;
};

struct pmp_argument {
  char kind;  // 'i', 'p', 'd'; 0 for an unknown signature character
  union {
    int i;
    void* p;
    double d;
  } value;
};

struct pmp_task {
  void* function;
  pmp_argument args[PMP_MAXARGS];
  int nargs;
  int region;  // < 0: called without the thread context; 0: registration pass; >= 1: that region
};

struct struct_pmp_context;

struct struct_pmp_thread_context {
  struct_pmp_context* context;
  int thread_num;  // -1 for the caller's own pass in pmp_call
  int part_num;
  pmp_task* task;
  int region_calls;  // pmp_region calls in this task call
  union_pmp_lock lock;
  char* mem;  // the thread memory
  unsigned long mem_size;
  unsigned long mem_used;
  bool mem_own;  // mem was allocated for this context, not lent by an outer task's
};

struct struct_pmp_context {
  int num_threads;
  int next_part;  // reset by pmp_wait
  int region_parts[PMP_MAXREGIONS + 1];  // parts of regions 1..127
  int num_regions;
  struct_pmp_thread_context thread;
  union_pmp_lock lock;
  // The work running on this context, for work started inside it.
  struct_pmp_thread_context* running;  // the innermost task's thread context, null when none runs
  int tasks;                           // task functions running, the callers' passes included
  int active;                          // pmp_call and submissions not yet returned
  bool exit_pending;                   // pmp_exit came while work ran
};

// Settings, changed only before the start.
extern int pmp_interface;
extern int pmp_num_threads;
extern int pmp_mem_threads;  // MB of thread memory per thread; PMP_MEM_THREADS overrides
extern bool pmp_started;
extern struct_pmp_context* pmp_current;

// The interface table, filled by pmp_set_interface.
extern int (*pmp_get_max_num_threads)();
extern struct_pmp_context* (*pmp_create)(int num_threads, unsigned long thread_mem_bytes);
extern void (*pmp_make_current)(struct_pmp_context* context);
extern void (*pmp_destroy)(struct_pmp_context* context);
extern void (*pmp_wait)(pmp_scheduling scheduling);
extern union_pmp_lock (*pmp_create_lock)();
extern void (*pmp_destroy_lock)(union_pmp_lock lock);
extern void (*pmp_set_lock)(union_pmp_lock lock);
extern void (*pmp_unset_lock)(union_pmp_lock lock);

void pmp_set_interface(int interface);
int pmp_init(int interface, int num_threads, int mem_threads);
void pmp_set_num_threads(int n);
void pmp_set_mem_threads(int n);
void pmp_start();
int pmp_get_num_threads();
void pmp_exit();

struct_pmp_context* pmp_get_current();
int pmp_thread_num(struct_pmp_thread_context* ctx);
int pmp_part_num(struct_pmp_thread_context* ctx);
double pmp_time();

// A leading 'x' in the signature hands the thread context to the function
// first. A null signature means no arguments; a null function is refused.
void pmp_submit(void* function, char const* signature, ...);
// Returns the current context: null when a task ended the interface.
struct_pmp_context* pmp_call(void* function, char const* signature, ...);
bool pmp_region(struct_pmp_thread_context* ctx, int nparts);

void pmp_begin_critical(struct_pmp_thread_context* ctx);
void pmp_end_critical(struct_pmp_thread_context* ctx);

// Thread memory: blocks of 8-byte slots, all freed at once and at the start
// of every task call.
void* pmp_alloc(struct_pmp_thread_context* ctx, unsigned long size);
void pmp_reset_thread_mem(struct_pmp_thread_context* ctx);
// On a zero-filled thread context or one the interface made: memory the
// context allocated before is given back first; lent memory is never freed.
void pmp_alloc_thread_mem(struct_pmp_thread_context* ctx);
void pmp_init_thread_mem(struct_pmp_thread_context* ctx);
void pmp_free_thread_mem(struct_pmp_thread_context* ctx);

// Base of tasks that call a member function.
class pmp_member_base {
 public:
  struct_pmp_thread_context* pmp_context = nullptr;  // set before the call
  virtual void operator()(int n) = 0;
  virtual ~pmp_member_base() {}
};
void pmp_member_callback(struct_pmp_thread_context* ctx, int* n, pmp_member_base* member);

// Smart-pointer counts are not atomic: a parallel scheduling switches them
// off while more than one thread runs or "pmp-ptr-check" is on.
void set_ptr_allow(pmp_scheduling scheduling, bool allow);

class pmp_info;
extern Signal sig_pmp_push;
extern Signal1<pmp_info&> sig_pmp_pop;

// Marks a stretch of work: announced on sig_pmp_push, ended on sig_pmp_pop.
class pmp_info {
 public:
  pmp_scheduling scheduling;
  const char* name;
  pmp_info(pmp_scheduling s, char const* a, char const* b);
  ~pmp_info();
  pmp_info(const pmp_info&) = delete;
  pmp_info& operator=(const pmp_info&) = delete;
};

// Ends the context and restores the first settings (tests only).
void pmp_reset();

#endif
