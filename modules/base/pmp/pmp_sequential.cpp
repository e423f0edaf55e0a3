// The sequential interface: one thread context, run on the caller's thread.
#include <cstdlib>
#include <cstring>

#include "pmp/pmp_internal.h"
#include "stdcxx/error.h"
#include "stdsys/dprintf.h"

static int sequential_get_max_num_threads() { return 1; }

static union_pmp_lock sequential_create_lock() {
  union_pmp_lock l;
  l.id = 0;
  return l;
}
static void sequential_lock_op(union_pmp_lock) {}

static void sequential_destroy(struct_pmp_context* c);

// The requested number of threads is not used: there is one.
static struct_pmp_context* sequential_create(int num_threads, unsigned long thread_mem_bytes) {
  ErrorCallStack context("sequential_pmp_create(num_threads=%i,thread_mem_size=%lu)", num_threads,
                         thread_mem_bytes);
  if (thread_mem_bytes == 0) ErrorMsg("pmp", "no thread memory available", true);
  struct_pmp_context* c = static_cast<struct_pmp_context*>(std::calloc(1, sizeof(struct_pmp_context)));
  if (!c) {
    ErrorMsg("pmp", "can not alloc thread memory", true);
    return nullptr;
  }
  c->num_threads = 1;
  c->lock = sequential_create_lock();
  c->thread.context = c;
  c->thread.lock = c->lock;
  c->thread.mem_size = thread_mem_bytes;
  pmp_alloc_thread_mem(&c->thread);
  if (!c->thread.mem) {
    // The report ends the start by a throw where a script asked for it:
    // the half-made context must not stay behind.
    sequential_destroy(c);
    ErrorMsg("pmp", "can not alloc thread memory", true);
    return nullptr;
  }
  dbgDebug(pmp_debug_channel);
  dbgPrintf0("init thread mem\n");
  pmp_init_thread_mem(&c->thread);
  return c;
}

static void sequential_make_current(struct_pmp_context* c) { pmp_current = c; }

// Work still running on the context goes on using it: destroyed then, it
// goes when that work returns, as after pmp_exit.
static void sequential_destroy(struct_pmp_context* c) {
  if (!c) return;
  if (c->active > 0) {
    c->exit_pending = true;
    return;
  }
  pmp_destroy_lock(c->lock);
  pmp_free_thread_mem(&c->thread);
  std::free(c);
}

static void sequential_wait(pmp_scheduling) {
  if (pmp_current) pmp_current->next_part = 0;
}

namespace {

// The thread context a nested task runs on: the running task's thread, on
// the memory that task does not hold. Memory the task allocated for itself
// goes with it.
struct lent_thread {
  struct_pmp_thread_context ctx;
  explicit lent_thread(struct_pmp_thread_context const* host) { pmp_lend_thread_mem(&ctx, host); }
  ~lent_thread() { pmp_free_thread_mem(&ctx); }
  lent_thread(const lent_thread&) = delete;
  lent_thread& operator=(const lent_thread&) = delete;
};

}  // namespace

static void sequential_rsubmit(int count, void* function, int region, int nargs, pmp_argument* args) {
  struct_pmp_context* c = pmp_current;
  if (!c) return;
  pmp_work work(c);
  pmp_task task;
  task.function = function;
  task.region = region;
  task.nargs = nargs;
  std::memcpy(task.args, args, sizeof task.args);
  if (!c->running) {
    c->thread.thread_num = 0;
    for (int i = 0; i < count; ++i) pmp_call_task(&c->thread, c->next_part++, &task);
    return;
  }
  lent_thread inner(c->running);
  for (int i = 0; i < count; ++i) pmp_call_task(&inner.ctx, c->next_part++, &task);
}

int (*pmp_get_max_num_threads)() = sequential_get_max_num_threads;
struct_pmp_context* (*pmp_create)(int, unsigned long) = sequential_create;
void (*pmp_make_current)(struct_pmp_context*) = sequential_make_current;
void (*pmp_destroy)(struct_pmp_context*) = sequential_destroy;
void (*pmp_wait)(pmp_scheduling) = sequential_wait;
union_pmp_lock (*pmp_create_lock)() = sequential_create_lock;
void (*pmp_destroy_lock)(union_pmp_lock) = sequential_lock_op;
void (*pmp_set_lock)(union_pmp_lock) = sequential_lock_op;
void (*pmp_unset_lock)(union_pmp_lock) = sequential_lock_op;
void (*pmp_rsubmit)(int, void*, int, int, pmp_argument*) = sequential_rsubmit;

void pmp_sequential_interface() {
  pmp_get_max_num_threads = sequential_get_max_num_threads;
  pmp_create = sequential_create;
  pmp_make_current = sequential_make_current;
  pmp_destroy = sequential_destroy;
  pmp_wait = sequential_wait;
  pmp_create_lock = sequential_create_lock;
  pmp_destroy_lock = sequential_lock_op;
  pmp_set_lock = sequential_lock_op;
  pmp_unset_lock = sequential_lock_op;
  pmp_rsubmit = sequential_rsubmit;
}
