// Entry points through which Fortran code drives one grid and one loop at a
// time, exchanging the current item through the common block. Every failure
// here ends the program with status 1 after its message: the Fortran side
// has no way to test for one.
#include "grid/sxgrid/sxfortran.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "grid/sxgrid/sxgrid.h"
#include "stdsys/dprintf.h"
#include "stdsys/timer.h"


namespace {

// Belongs to the Fortran side and is only borrowed; null until sxinit_() has run.
struct_sxgrid_common* f77com = nullptr;
sxGridStruct* f77sxg = nullptr;
// The one loop in progress; sxinitloop_() wipes it, so loops cannot be nested.
sxSimplexDataStruct f77sx;
// One block for all node functions. It may move when it grows, so Fortran is given offsets into it
// and not addresses.
double* sx_rwrk = nullptr;
int sx_nwrk = 0;
bool itime = false;
double xtime = 0;

// line is the caller's, so that the exit names the entry point that failed.
[[noreturn]] void fail(char const* text, int line) {
  std::fputs(text, stderr);
  std::fflush(stderr);
  sx_exit(1, __FILE__, line);
}

// The first len characters as a text; names of SX_NAMELENGTH or more are refused.
std::string fortran_name(char const* name, size_t len, int line) {
  if (len >= SX_NAMELENGTH) fail("sxgrid: name of 128 characters or more\n", line);
  return std::string(name, len);
}

void need_grid(int line) {
  if (!f77sxg) fail("sxgrid: no grid provided\n", line);
}

}  // namespace

// last must be the address of the final variable of the Fortran common block. If it differs from
// that of flag, the two sides disagree on the layout, and every later exchange would hit the wrong
// variables.
void sxinit_(struct_sxgrid_common* common, int* last) {
  sx_initialize();
  f77com = common;
  if (last != &common->flag) {
    if (dbgDebug(sx_dbg_error)) dbgPrintf0("Possible alignment error for common/sxgrid/\n");
    sx_exit(1, __FILE__, __LINE__);
  }
  common->flag = 1;
  if (dbgDebug(sx_dbg_info)) dbgPrintf0("Initialization done.\n");
}

// len is the hidden length that Fortran compilers pass after the declared arguments.
void sxcreategrid_(char* name, size_t len) {
  if (!sx_initialized() || !f77com || f77com->flag != 1) fail("sxgrid: module not initialized\n", __LINE__);
  std::string const n = fortran_name(name, len, __LINE__);
  if (f77sxg) sxDestroy(f77sxg);  // the new grid replaces the old one, which nothing else holds
  f77sxg = sxCreate(n.c_str(), nullptr);
  // A grid that could not be created ends the program here, before its dimension is asked for.
  need_grid(__LINE__);
  f77com->grid_dim = sxDimension(f77sxg);
  for (int k = sxCells; k <= sxBoundaryFaces; ++k) f77com->number[k] = sxNumber(f77sxg, (sxIteratorType)k);
}

// Also fetches the first item, so the Fortran loop must handle that one before it calls
// sxgetnext_().
void sxinitloop_(int* found, int* kind) {
  need_grid(__LINE__);
  std::memset(&f77sx, 0, sizeof f77sx);
  f77sx.item = 1;
  // Fortran counts the kinds from 1, the enumeration from 0.
  f77sx.iterator_type = (sxIteratorType)(*kind - 1);
  f77sxg->init_loop(f77sxg, &f77sx);
  f77com->nodes_per_item = f77sx.n_nodes;
  f77com->edges_per_item = f77sx.n_edges;
  f77com->item_dim = f77sx.item_dim;
  f77com->codim = f77sx.codim;
  // Indices are swapped because Fortran stores arrays by columns: t[k - 1][e - 1] is t(e, k)
  // there.
  for (int e = 1; e <= f77sx.n_edges; ++e)
    for (int k = 1; k <= f77sx.n_nodes; ++k) f77com->t[k - 1][e - 1] = f77sx.edge_nodes[e][k];
  sxgetnext_(found);
}

void sxgetnext_(int* found) {
  need_grid(__LINE__);
  // next is null until a loop has been started; that case reports no item. The common block then
  // keeps what it held.
  if (!f77sx.next || !f77sx.next(f77sxg, &f77sx)) {
    *found = 0;
    return;
  }
  f77com->item = f77sx.item;
  f77com->material = f77sx.material;
  for (int i = 1; i <= f77sx.n_nodes; ++i) {
    f77com->nodes[i - 1] = f77sx.nodes[i];
    for (int j = 1; j <= f77sx.dim; ++j) f77com->x[j - 1][i - 1] = f77sx.x[i][j];
  }
  // Advanced only after the number was copied, so the common block names the current item while
  // f77sx already stands at the next.
  ++f77sx.item;
  *found = 1;
}

// Works on the item fetched last and writes straight into the common block, so a loop must have
// delivered an item before.
void sxfvmfactors_() {
  f77sx.fvm_factors(f77sx.coordinates, f77sx.node_list + 1, &f77com->volume, f77com->node_factor,
                    f77com->edge_factor);
}

void sxcreatefunction_(char* name, int* type, int* offset, size_t len) {
  need_grid(__LINE__);
  std::string const n = fortran_name(name, len, __LINE__);
  if (*type != 2) {
    if (dbgDebug(sx_dbg_error)) dbgPrintf0("Function type not implemented yet\n");
    *offset = 0;
    return;
  }
  // Each function takes one real per node. On a grid of 100 nodes the first gets offset 0, the
  // second 100, and the block then holds 200 reals.
  int const grow = sxNumber(f77sxg, sxNodes);
  double* w = static_cast<double*>(std::realloc(sx_rwrk, sizeof(double) * ((size_t)sx_nwrk + grow)));
  if (!w) fail("sxgrid: no space left in memory\n", __LINE__);
  sx_rwrk = w;
  *offset = sx_nwrk;
  sx_nwrk += grow;
  if (dbgDebug(sx_dbg_info)) dbgPrintf0("Node function %s created, ofs= %d\n", n.c_str(), *offset);
}

// Offsets handed out before are void afterwards. The common block stays registered, so a new grid
// can be created without another sxinit_().
void sx_fortran_reset() {
  if (f77sxg) sxDestroy(f77sxg);
  f77sxg = nullptr;
  std::memset(&f77sx, 0, sizeof f77sx);
  std::free(sx_rwrk);
  sx_rwrk = nullptr;
  sx_nwrk = 0;
}

// The routine gets the start of the block, null if no function was created. Functions should be
// created beforehand, since growing the block can move it away from this address.
void sxrun_(void (*routine)(double*)) { routine(sx_rwrk); }

// The first call only sets the start; later ones print the time since then, not since the previous
// call. Calls at 2, 5 and 9 seconds print 3 and 7.
void xxtime_() {
  if (!itime) {
    itime = true;
    xtime = tmrCPUTime();
    return;
  }
  dbgDebug(1);
  dbgPrintf0("xxtime: %g\n", tmrCPUTime() - xtime);
}
