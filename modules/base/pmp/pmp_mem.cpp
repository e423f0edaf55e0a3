// Thread memory: one block per thread context, handed out in 8-byte slots.
#include <cstdlib>
#include <cstring>

#include "pmp/pmp_internal.h"
#include "stdcxx/error.h"

void* pmp_alloc(struct_pmp_thread_context* ctx, unsigned long size) {
  if (!ctx || !ctx->mem) return nullptr;
  // Whole slots keep every block aligned for doubles and pointers.
  unsigned long size8 = (size & ~7UL) + 8;
  if (size8 < size) {
    ErrorMsg("pmp", "alignment problem (size8<size)", true);
    return nullptr;
  }
  if (size8 > ctx->mem_size - ctx->mem_used) return nullptr;
  void* p = ctx->mem + ctx->mem_used;
  ctx->mem_used += size8;
  return p;
}

void pmp_reset_thread_mem(struct_pmp_thread_context* ctx) {
  if (ctx) ctx->mem_used = 0;
}

// Memory allocated earlier for the context is given back first, not lost.
void pmp_alloc_thread_mem(struct_pmp_thread_context* ctx) {
  if (!ctx) return;
  pmp_free_thread_mem(ctx);
  ctx->mem = ctx->mem_size ? static_cast<char*>(std::malloc(ctx->mem_size)) : nullptr;
  ctx->mem_own = ctx->mem != nullptr;
  ctx->mem_used = 0;
}

void pmp_init_thread_mem(struct_pmp_thread_context* ctx) {
  if (ctx && ctx->mem) std::memset(ctx->mem, 0, ctx->mem_size);
}

// Lent memory belongs to the task that lent it.
void pmp_free_thread_mem(struct_pmp_thread_context* ctx) {
  if (!ctx) return;
  if (ctx->mem_own && ctx->mem_size != 0) std::free(ctx->mem);
  ctx->mem = nullptr;
  ctx->mem_own = false;
}

void pmp_lend_thread_mem(struct_pmp_thread_context* view, struct_pmp_thread_context const* host) {
  std::memset(view, 0, sizeof *view);
  view->context = host->context;
  view->thread_num = host->thread_num;
  view->lock = host->lock;
  if (host->mem && host->mem_used <= host->mem_size) {
    view->mem = host->mem + host->mem_used;
    view->mem_size = host->mem_size - host->mem_used;
  }
}
