// Tasks: reading signatures, calling task functions, regions and parts.
#include <cstdarg>
#include <cstring>
#include <utility>

#include "pmp/pmp_internal.h"
#include "stdsys/dprintf.h"

// Every argument reaches a task function as a pointer.
template <size_t... I>
static void call_pointers(void* fn, void** a, std::index_sequence<I...>) {
  using F = void (*)(decltype((void)I, static_cast<void*>(nullptr))...);
  reinterpret_cast<F>(fn)(a[I]...);
}

template <size_t... N>
static void call_any(void* fn, int n, void** a, std::index_sequence<N...>) {
  ((n == static_cast<int>(N) ? call_pointers(fn, a, std::make_index_sequence<N>{}) : void()), ...);
}

namespace {

// What a task call changes on its thread context and on the context: put
// back when it ends, so that the task around it (or none) finds its own
// task, part and memory again, and no pointer to a finished task stays.
// Inside the task the part counter starts at 0: the work it submits is
// numbered as work submitted from outside would be, and the parts of its
// region go on where they were when it ends.
class task_frame {
 public:
  explicit task_frame(struct_pmp_thread_context* ctx)
      : ctx_(ctx),
        task_(ctx->task),
        part_(ctx->part_num),
        region_calls_(ctx->region_calls),
        mem_used_(ctx->mem_used) {
    struct_pmp_context* c = ctx->context;
    if (!c) return;
    running_ = c->running;
    next_part_ = c->next_part;
    c->next_part = 0;
    ++c->tasks;
    // The caller's passes of pmp_call hold no thread memory of their own.
    if (ctx->thread_num >= 0) c->running = ctx;
  }
  ~task_frame() {
    ctx_->task = task_;
    ctx_->part_num = part_;
    ctx_->region_calls = region_calls_;
    ctx_->mem_used = mem_used_;
    struct_pmp_context* c = ctx_->context;
    if (!c) return;
    c->running = running_;
    c->next_part = next_part_;
    --c->tasks;
  }
  task_frame(const task_frame&) = delete;
  task_frame& operator=(const task_frame&) = delete;

 private:
  struct_pmp_thread_context* ctx_;
  pmp_task* task_;
  int part_, region_calls_;
  unsigned long mem_used_;
  struct_pmp_thread_context* running_ = nullptr;
  int next_part_ = 0;
};

}  // namespace

pmp_work::pmp_work(struct_pmp_context* c) : c_(c), nested_(c->tasks > 0) {
  ++c->active;
  if (!nested_) return;
  num_regions_ = c->num_regions;
  std::memcpy(region_parts_, c->region_parts, sizeof region_parts_);
}

pmp_work::~pmp_work() {
  if (nested_) {
    c_->num_regions = num_regions_;
    std::memcpy(c_->region_parts, region_parts_, sizeof region_parts_);
  }
  if (--c_->active == 0 && c_->exit_pending) pmp_end_context(c_);
}

void pmp_call_task(struct_pmp_thread_context* ctx, int part, pmp_task* task) {
  task_frame frame(ctx);
  ctx->task = task;
  ctx->part_num = part;
  ctx->region_calls = 0;
  ctx->mem_used = 0;
  void* a[PMP_MAXARGS + 1];
  int n = 0;
  if (task->region >= 0) a[n++] = ctx;
  for (int i = 0; i < task->nargs && i < PMP_MAXARGS; ++i) {
    pmp_argument& arg = task->args[i];
    switch (arg.kind) {
      case 'i': a[n++] = &arg.value.i; break;
      case 'p': a[n++] = arg.value.p; break;
      case 'd': a[n++] = &arg.value.d; break;
      default: a[n++] = nullptr; break;
    }
  }
  call_any(task->function, n, a, std::make_index_sequence<PMP_MAXARGS + 2>{});
}

// One argument per signature character, at most 12; a null signature has none.
static int read_signature(const char* sig, va_list ap, pmp_argument* args) {
  std::memset(args, 0, sizeof(pmp_argument) * PMP_MAXARGS);
  int n = 0;
  for (; sig && *sig && n < PMP_MAXARGS; ++sig, ++n) {
    args[n].kind = *sig;
    switch (*sig) {
      case 'i': args[n].value.i = va_arg(ap, int); break;
      case 'p': args[n].value.p = va_arg(ap, void*); break;
      case 'd': args[n].value.d = va_arg(ap, double); break;
      default:
        args[n].kind = 0;
        dbgDebug(pmp_error_channel);
        dbgPrintf0("pmp_submit: unkown signature char '%c' \n", *sig);
    }
  }
  return n;
}

// Tasks need a context: the interface starts (again, after pmp_exit) on
// first need rather than running on none.
static struct_pmp_context* running_context() {
  if (!pmp_current) pmp_start();
  return pmp_current;
}

// Calling a null function would end the program where it could be refused.
static bool have_function(void* function, const char* command) {
  if (function) return true;
  dbgDebug(pmp_error_channel);
  dbgPrintf0("%s: no function to run\n", command);
  return false;
}

void pmp_submit(void* function, char const* signature, ...) {
  if (!have_function(function, "pmp_submit") || !running_context()) return;
  int region = -1;
  if (signature && *signature == 'x') {
    region = 0;
    ++signature;
  }
  pmp_argument args[PMP_MAXARGS];
  va_list ap;
  va_start(ap, signature);
  int nargs = read_signature(signature, ap, args);
  va_end(ap);
  pmp_rsubmit(1, function, region, nargs, args);
}

// The registration pass, then every region's parts (or its caller's pass).
static void run_regions(struct_pmp_context* c, pmp_task& task) {
  struct_pmp_thread_context caller;
  std::memset(&caller, 0, sizeof caller);
  caller.context = c;
  caller.thread_num = -1;
  c->num_regions = 0;
  pmp_call_task(&caller, -1, &task);  // the registration pass
  int regions = c->num_regions;
  for (int i = 1; i <= regions; ++i) {
    int parts = c->region_parts[i];
    if (parts > 0) {
      pmp_rsubmit(parts, task.function, i, task.nargs, task.args);
      pmp_wait(0);
    } else {
      task.region = i;
      pmp_call_task(&caller, -1, &task);
    }
  }
}

struct_pmp_context* pmp_call(void* function, char const* signature, ...) {
  if (!have_function(function, "pmp_call")) return pmp_current;
  struct_pmp_context* c = running_context();
  if (!c) return nullptr;
  pmp_task task;
  task.function = function;
  task.region = 0;
  va_list ap;
  va_start(ap, signature);
  task.nargs = read_signature(signature, ap, task.args);
  va_end(ap);
  {
    pmp_work work(c);
    try {
      run_regions(c, task);
    } catch (...) {
      pmp_wait(0);  // the region was left: its parts are over, as after a return
      throw;
    }
  }
  return pmp_current;
}

bool pmp_region(struct_pmp_thread_context* ctx, int nparts) {
  if (!ctx || !ctx->task || !ctx->context) return false;  // not inside a task call
  if (ctx->task->region == 0) {
    struct_pmp_context* c = ctx->context;
    if (c->num_regions >= PMP_MAXREGIONS) {
      dbgDebug(pmp_error_channel);
      dbgPrintf0("more than %d regions in one call\n", PMP_MAXREGIONS);
      return false;
    }
    c->region_parts[++c->num_regions] = nparts;
    return false;
  }
  return ++ctx->region_calls == ctx->task->region;
}

void pmp_begin_critical(struct_pmp_thread_context* ctx) {
  if (ctx) pmp_set_lock(ctx->lock);
}
void pmp_end_critical(struct_pmp_thread_context* ctx) {
  if (ctx) pmp_unset_lock(ctx->lock);
}

void pmp_member_callback(struct_pmp_thread_context* ctx, int* n, pmp_member_base* member) {
  if (!member || !n) return;
  member->pmp_context = ctx;
  (*member)(*n);
}
