// The Fortran side's view of the plain-record interface: the common block
// /sxgrid/ as a record whose byte positions both sides agree on (arrays in
// column order), and the entry points Fortran code calls. Character
// arguments come with a trailing hidden length.
#ifndef GRID_SXGRID_SXFORTRAN_H
#define GRID_SXGRID_SXFORTRAN_H

#include <cstddef>

struct struct_sxgrid_common {
  char unused[104];
  double edge_factor[6];  // of the current item
  double node_factor[4];
  double x[3][4];         // x(i,j): coordinate j of local node i, at x[j-1][i-1]
  double volume;
  int number[5];          // cells, nodes, edges, faces, boundary faces
  int nodes[4];           // node numbers of the item
  int t[4][6];            // t(e,k): entry k of local edge e, at t[k-1][e-1]
  int item;
  int material;
  int item_dim;
  int codim;
  int grid_dim;
  int nodes_per_item;
  int edges_per_item;
  int flag;               // 1 after sxinit_
};

// The Fortran side declares 452 bytes; on x86-64 the record is padded to a
// multiple of 8, which is why sxinit_ checks the flag's address, not a size.
static_assert(offsetof(struct_sxgrid_common, edge_factor) == 104, "common layout");
static_assert(offsetof(struct_sxgrid_common, node_factor) == 152, "common layout");
static_assert(offsetof(struct_sxgrid_common, x) == 184, "common layout");
static_assert(offsetof(struct_sxgrid_common, volume) == 280, "common layout");
static_assert(offsetof(struct_sxgrid_common, number) == 288, "common layout");
static_assert(offsetof(struct_sxgrid_common, nodes) == 308, "common layout");
static_assert(offsetof(struct_sxgrid_common, t) == 324, "common layout");
static_assert(offsetof(struct_sxgrid_common, item) == 420, "common layout");
static_assert(offsetof(struct_sxgrid_common, material) == 424, "common layout");
static_assert(offsetof(struct_sxgrid_common, item_dim) == 428, "common layout");
static_assert(offsetof(struct_sxgrid_common, codim) == 432, "common layout");
static_assert(offsetof(struct_sxgrid_common, grid_dim) == 436, "common layout");
static_assert(offsetof(struct_sxgrid_common, nodes_per_item) == 440, "common layout");
static_assert(offsetof(struct_sxgrid_common, edges_per_item) == 444, "common layout");
static_assert(offsetof(struct_sxgrid_common, flag) == 448, "common layout");
static_assert(sizeof(struct_sxgrid_common) == 456, "common layout");

extern "C" {
void sxinit_(struct_sxgrid_common* common, int* last);
void sxcreategrid_(char* name, size_t len);
void sxinitloop_(int* found, int* kind);
void sxgetnext_(int* found);
void sxfvmfactors_();
void sxcreatefunction_(char* name, int* type, int* offset, size_t len);
void sxrun_(void (*routine)(double*));
void xxtime_();
}

// Destroys the grid made from Fortran and empties the work array (which
// otherwise only grows, across grids too); for tests.
void sx_fortran_reset();

#endif
