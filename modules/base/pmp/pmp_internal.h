// Shared between the sources of the parallel-task interface.
#ifndef PMP_PMP_INTERNAL_H
#define PMP_PMP_INTERNAL_H

#include "pmp/pmp.h"

// Runs a task count times with part numbers taken from the current context.
extern void (*pmp_rsubmit)(int count, void* function, int region, int nargs, pmp_argument* args);
// Runs one task call on a thread context.
void pmp_call_task(struct_pmp_thread_context* ctx, int part, pmp_task* task);
// Fills the table with the sequential interface.
void pmp_sequential_interface();
// Registers the channels and reads PMP_MEM_THREADS, once.
void pmp_initialize();

// One pmp_call or submission while it runs. Work begun by a task function
// (or a caller's pass) is nested: it registers its own regions, and the
// outer call's region table comes back when it ends, thrown out of or not.
// A pmp_exit asked for meanwhile is carried out when the last of them ends.
class pmp_work {
 public:
  explicit pmp_work(struct_pmp_context* c);
  ~pmp_work();
  pmp_work(const pmp_work&) = delete;
  pmp_work& operator=(const pmp_work&) = delete;
  bool nested() const { return nested_; }

 private:
  struct_pmp_context* c_;
  bool nested_;
  int num_regions_;
  int region_parts_[PMP_MAXREGIONS + 1];
};

// Ends a context now: destroys it and clears pmp_current when it is current.
void pmp_end_context(struct_pmp_context* c);

// Makes `view` a thread context on the thread memory that `host` does not
// hold yet: where a nested task's blocks go, so that the outer task's stay.
void pmp_lend_thread_mem(struct_pmp_thread_context* view, struct_pmp_thread_context const* host);

// The channels.
extern int pmp_info_channel, pmp_error_channel, pmp_debug_channel, pmp_ptr_check_channel;

#endif
