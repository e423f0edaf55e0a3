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

// The channels.
extern int pmp_info_channel, pmp_error_channel, pmp_debug_channel, pmp_ptr_check_channel;

#endif
