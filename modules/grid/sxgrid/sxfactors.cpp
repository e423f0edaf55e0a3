// Element factors of the current loop item: the choice of factor functions
// by item kind, dimension and coordinate system, the factors and local
// matrices built from them, and per-item real arrays.
#include <cstdlib>
#include <cstring>

#include "grid/celltype/celltype.h"
#include "grid/sxgrid/sxgrid.h"
#include "stdcxx/vxassert.h"
#include "stdsys/dprintf.h"

namespace {

// Shared by all grids: a replacement holds for every grid of that dimension whose loop data is set
// up afterwards.
sxFVMFunction FVM2Triangle_cb = FVM2Triangle;
sxFVMFunction FVM3Tetrahedron_cb = FVM3Tetrahedron;

// Gradients from the finite-element functions: dim reals per node.
double gshape[4 * 3];

struct Choice {
  sxFVMFunction fvm;
  sxFEMFunction fem;
  void (*set_edges)(sxGridStruct*, sxSimplexDataStruct*);
  void (*set_faces)(sxGridStruct*, sxSimplexDataStruct*);
};

// Returns false and leaves *c unset for other kinds or dimensions. Cylindric coordinates change
// only the two-dimensional finite-volume functions; the finite-element ones stay the same.
bool choose(sxGridStruct* g, sxSimplexDataStruct* sx, Choice* c) {
  bool const cyl = g->coordsys == sxCylindric;
  if (sx->iterator_type == sxCells) {
    switch (sx->dim) {
      case 1: *c = {FVM1Line, FEM1Line, sxSetEdges1D, sxSetFaces1D}; return true;
      // A replaced triangle function has no effect on a cylindric grid.
      case 2: *c = {cyl ? FVM2TriangleCyl : FVM2Triangle_cb, FEM2Triangle, sxSetEdgesND, sxSetFaces2D}; return true;
      case 3: *c = {FVM3Tetrahedron_cb, FEM3Tetrahedron, sxSetEdgesND, sxSetFaces3D}; return true;
    }
  } else if (sx->iterator_type == sxBoundaryFaces) {
    switch (sx->dim) {
      case 1: *c = {FVM0Vertex, FEM0Vertex, sxSetEdges1D, sxSetFaces1D}; return true;
      case 2: *c = {cyl ? FVM2LineCyl : FVM2Line, FEM2Line, sxSetEdgesND, sxSetFaces2D}; return true;
      case 3: *c = {FVM3Triangle, FEM3Triangle, sxSetEdgesND, sxSetFaces3D}; return true;
    }
  }
  return false;
}

// Item arrays count from 1 while the factor functions get plain pointers to the first entry, hence
// the + 1 and the [1].
void fvm(sxSimplexDataStruct* sx) {
  sx->fvm_factors(sx->coordinates, sx->node_list + 1, &sx->volume, &sx->node_factor[1], &sx->edge_factor[1]);
}

// Overwrites the shared gshape, so take_gradients() must follow before fem() runs for another
// item.
void fem(sxSimplexDataStruct* sx) {
  sx->fem_factors(sx->coordinates, sx->node_list + 1, &sx->volume, &sx->node_factor[1], &sx->edge_factor[1],
                  gshape);
}

// Nodes lie dim reals apart whatever upto is: in three dimensions the first component for node 2
// is gshape[3].
void take_gradients(sxSimplexDataStruct* sx, int upto) {
  for (int i = 1; i <= sx->n_nodes; ++i)
    for (int j = 1; j <= upto; ++j) sx->grad[i][j] = gshape[(i - 1) * sx->dim + (j - 1)];
}

void clear_matrices(sxSimplexDataStruct* sx) {
  for (int i = 1; i <= sx->n_nodes; ++i)
    for (int j = 1; j <= sx->n_nodes; ++j) sx->stiffness_row[i][j] = sx->mass_row[i][j] = 0;
}

}  // namespace

// Needs the kind, dim and n_nodes of the item to be set already. For nodes only the finite-volume
// function is set.
void sxSetAdditionalData(sxGridStruct* g, sxSimplexDataStruct* sx) {
  VX_ASSERT(sx->iterator_type != sxEdges, "sxSetAdditionalData");
  VX_ASSERT(sx->iterator_type != sxFaces, "sxSetAdditionalData");
  Choice c;
  if (sx->iterator_type == sxNodes) {
    sx->fvm_factors = FVM0Vertex;
  } else if (choose(g, sx, &c)) {
    sx->fvm_factors = c.fvm;
    sx->fem_factors = c.fem;
    sx->set_edges = c.set_edges;
    sx->set_faces = c.set_faces;
  }
  sx->mass_row[0] = sx->stiffness_row[0] = nullptr;
  // Rows are packed n_nodes apart and indexed from 1. With 3 nodes row 2 starts at storage + 3, so
  // entry [2][1] is storage[4] and the matrix fills storage[1] to storage[9].
  for (int i = 1; i <= sx->n_nodes; ++i) {
    sx->stiffness_row[i] = sx->stiffness_storage + (i - 1) * sx->n_nodes;
    sx->mass_row[i] = sx->mass_storage + (i - 1) * sx->n_nodes;
  }
}

// Concerns cells only, whatever kind is passed, and does nothing for a one-dimensional grid. Loop
// data already set up keeps the earlier function.
void sxSetFVMFactorCallback(sxGridStruct* g, sxIteratorType, sxFVMFunction f) {
  if (sxDimension(g) == 2) FVM2Triangle_cb = f;
  if (sxDimension(g) == 3) FVM3Tetrahedron_cb = f;
}

void sxSetCoordsys(sxGridStruct* g, sxCoordsysType type) {
  sx_initialize();
  // Cylindric coordinates need a two-dimensional grid with no negative first coordinate.
  if (type == sxCylindric) {
    VX_ASSERT(sxDimension(g) == 2, "sxSetCoordsys");
    VX_ASSERT(sxXMin(g) >= 0, "sxSetCoordsys");
    if (dbgDebug(sx_dbg_info)) dbgPrintf0("Assuming cylindric coordinates\n");
  } else if (type != sxCartesian) {
    if (dbgDebug(sx_dbg_error)) dbgPrintf0("Coordinate system type not implemented\n");
  }
  g->coordsys = type;
}

void sxFVMFactors(sxSimplexDataStruct* sx) { fvm(sx); }

void sxFVMMatrices(sxSimplexDataStruct* sx) {
  fvm(sx);
  // The diagonal is summed up edge by edge, so values of the previous item must be gone first.
  clear_matrices(sx);
  for (int e = 1; e <= sx->n_edges; ++e) {
    int const a = sx->edge_nodes[e][1], b = sx->edge_nodes[e][2];
    double const f = sx->edge_factor[e];
    // Each edge adds f to two diagonal entries and puts -f between them, so every row sums to
    // zero. A single edge with f = 2 gives the rows 2 -2 and -2 2.
    sx->stiffness_row[a][b] = sx->stiffness_row[b][a] = -f;
    sx->stiffness_row[a][a] += f;
    sx->stiffness_row[b][b] += f;
  }
  // The mass matrix is diagonal here, unlike the full one of sxFEMMatrices().
  for (int i = 1; i <= sx->n_nodes; ++i) sx->mass_row[i][i] = sx->node_factor[i];
}

void sxFEMFactors(sxSimplexDataStruct* sx) {
  fem(sx);
  // The sign is turned so that edge factors mean the same as those of sxFVMFactors(), where the
  // matrix entry is the negated factor.
  for (int e = 1; e <= sx->n_edges; ++e) sx->edge_factor[e] = -sx->edge_factor[e];
  // The volume is shared equally: 0.6 over 3 nodes gives 0.2 each.
  for (int i = 1; i <= sx->n_nodes; ++i) sx->node_factor[i] = sx->volume / sx->n_nodes;
  take_gradients(sx, sx->dim);
}

void sxFEMMatrices(sxSimplexDataStruct* sx) {
  static double const xn[4] = {0, 1.0 / 6, 1.0 / 12, 1.0 / 20};
  fem(sx);
  clear_matrices(sx);
  for (int e = 1; e <= sx->n_edges; ++e) {
    int const a = sx->edge_nodes[e][1], b = sx->edge_nodes[e][2];
    double const f = sx->edge_factor[e];
    // The factor is used with the sign fem() gave it, so it is the matrix entry itself.
    // edge_factor stays unturned afterwards, opposite to what sxFEMFactors() leaves.
    sx->stiffness_row[a][b] = sx->stiffness_row[b][a] = f;
    sx->stiffness_row[a][a] -= f;
    sx->stiffness_row[b][b] -= f;
  }
  // m is the entry between two different nodes, and the diagonal gets 2m. A triangle of volume 12
  // has m = 1, rows 2 1 1 with sum 4, and 12 in total.
  double const m = xn[sx->item_dim] * sx->volume;
  for (int i = 1; i <= sx->n_nodes; ++i) {
    for (int j = 1; j <= sx->n_nodes; ++j) sx->mass_row[i][j] = m;
    sx->mass_row[i][i] += m;
  }
  take_gradients(sx, sx->item_dim);
}

// The order matters: fvm() overwrites the volume and the node and edge factors of fem(), so only
// the gradients remain from the finite elements.
void sxFVEMFactors(sxSimplexDataStruct* sx) {
  fem(sx);
  take_gradients(sx, sx->dim);
  fvm(sx);
}

// Holds n reals per item, not initialized, or is null when memory runs out. The extra real keeps
// the request above zero for a grid without such items. Release it with sxDestroyFunction().
double* sxCreateFunction(sxGridStruct* g, char const*, int n, sxIteratorType kind) {
  return static_cast<double*>(std::malloc(sizeof(double) * ((size_t)n * sxNumber(g, kind) + 1)));
}

void sxDestroyFunction(sxGridStruct*, double* f) { std::free(f); }
