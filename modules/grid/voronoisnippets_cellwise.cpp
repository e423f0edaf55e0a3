// The cellwise assembly of the Voronoi snippets: a finite-volume space with
// one DOF per edge, face and (3-D) cell numbers the snippet corners, so the
// corners shared by neighbouring cells are one row of the point table.
#include <vector>

#include "grid/elemgraph.h"
#include "grid/elemtype.h"
#include "grid/gridfaces.h"
#include "grid/gspace.h"
#include "grid/voronoisnippets.h"
#include "stdsys/dprintf.h"

namespace {

double const unset = 1e-30;

// The registered type of the identifier, described on first use.
Ptr<ElemType> fv_type(char const* id, int graph, int edge, int face, int cell, int side_dim, char const* side) {
  if (Ptr<ElemType> t = etFindElemType(id)) return t;
  Ptr<ElemDescription> d = etBeginDesc(id, getElementGraph(graph));
  etAssociateDOF(d, 0, edge, face, cell);
  if (side) etSetSubtype(d, side_dim, side);
  return etEndDesc(d);
}

// "FV01" (one DOF on a segment) is the side type of "FV0110", which in turn
// is the side type of "FV0111": the boundary faces get the DOFs of their
// edges in triangle order, then their own.
Ptr<ElemType> element_type(int dim) {
  fv_type("FV01", 2, 1, 0, 0, 0, nullptr);
  Ptr<ElemType> tri = fv_type("FV0110", 3, 1, 1, 0, 1, "FV01");
  if (dim == 2) return tri;
  return fv_type("FV0111", 4, 1, 1, 1, 2, "FV0110");
}

struct Points {
  DArray2& X;   // grid coordinates
  DArray2& V;   // snippet points
  int dim;
  double const* node(int n, double* buf) const {
    for (int j = 0; j < dim; ++j) buf[j] = X(n, j + 1);
    return buf;
  }
  bool set(int r) const { return V(r, 1) != unset; }
  void put(int r, double const* p) const {
    for (int j = 0; j < dim; ++j) V(r, j + 1) = p[j];
  }
  void midpoint(int r, int a, int b) const {
    if (set(r)) return;
    for (int j = 1; j <= dim; ++j) V(r, j) = (X(a, j) + X(b, j)) * 0.5;
  }
};

void cell_2d(Points const& P, IArray2 const& CN, IArray2 const& D, IArray2& F, int k) {
  int const n[3] = {CN(k, 1), CN(k, 2), CN(k, 3)};
  for (int e = 1; e <= 3; ++e) F(3 * k - 3 + e, 1) = D(k, 4), F(3 * k - 3 + e, 2) = D(k, e);
  P.midpoint(D(k, 1), n[1], n[2]);
  P.midpoint(D(k, 2), n[2], n[0]);
  P.midpoint(D(k, 3), n[1], n[0]);
  double a[2], b[2], c[2], o[2];
  vsTriCircumcenter2d(P.node(n[0], a), P.node(n[1], b), P.node(n[2], c), o);
  P.put(D(k, 4), o);
}

void cell_3d(Points const& P, IArray2 const& CN, IArray2 const& D, IArray2& F, int k) {
  int const n[5] = {0, CN(k, 1), CN(k, 2), CN(k, 3), CN(k, 4)};
  static int const edges[7][2] = {{0, 0}, {3, 4}, {2, 4}, {2, 3}, {1, 4}, {1, 3}, {1, 2}};
  for (int e = 1; e <= 6; ++e) P.midpoint(D(k, e), n[edges[e][0]], n[edges[e][1]]);
  // Face circumcentres from (origin, u end, v end).
  static int const faces[5][3] = {{0, 0, 0}, {2, 3, 4}, {4, 3, 1}, {1, 2, 4}, {2, 1, 3}};
  double p[5][3];
  for (int i = 1; i <= 4; ++i) P.node(n[i], p[i]);
  for (int f = 1; f <= 4; ++f) {
    if (P.set(D(k, 6 + f))) continue;
    double o[3];
    vsTriCircumcenter3d(p[faces[f][0]], p[faces[f][1]], p[faces[f][2]], o);
    P.put(D(k, 6 + f), o);
  }
  double c[3];
  vsTetCircumcenter3d(p[1], p[2], p[3], p[4], c);
  P.put(D(k, 11), c);
  // Per edge, its two faces f < f': (centre, edge, f) and (centre, f', edge).
  static int const pairs[7][2] = {{0, 0}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
  for (int e = 1; e <= 6; ++e) {
    int const r = 12 * (k - 1) + 2 * e - 1;
    F(r, 1) = D(k, 11), F(r, 2) = D(k, e), F(r, 3) = D(k, 6 + pairs[e][0]);
    F(r + 1, 1) = D(k, 11), F(r + 1, 2) = D(k, 6 + pairs[e][1]), F(r + 1, 3) = D(k, e);
  }
}

}  // namespace

void VoronoiSnippets::assemble_cellwise(Ptr<Grid> g) {
  // The steps are said on the grid module's channel "grid_debug" only.
  if (dbgDebug(grid_dbg_debug)) dbgPrintf0("Cellwise assembly\nOrientation...\n");
  int const d = g->coord->ncol();
  if (d != 2 && d != 3) throw std::invalid_argument("VoronoiSnippets: the grid's coordinates have neither 2 nor 3 columns");
  vsCorrectOrientation(g);
  IArray2 const& CN = *gCellNodes(g);
  IArray2 const& BN = *gBFaceNodes(g);
  int const nc = CN.nrow(), nbf = BN.nrow(), nn = g->coord->nrow();
  std::vector<int> mark((size_t)nn + 1, 0);
  int nbn = 0;
  for (int j = 1; j <= nbf; ++j)
    for (int i = 1; i <= d; ++i)
      if (!mark[(size_t)BN(j, i)]) mark[(size_t)BN(j, i)] = 1, ++nbn;
  Ptr<ElemType> et = element_type(d);
  // The space's degrees of freedom sit on the edges (and faces) too: derived
  // here, as the space would derive them, without its warning about them.
  if (g->nelem[gEdge] < 1) gPrepareEdges(g);
  if (d == 3 && g->nelem[gFace] < 1) gPrepareFaces(g);
  Ptr<gSpace> space = gsCreate(g, et);
  if (!space || !space->elemdof[gCell] || !space->elemdof[gBFace])
    throw std::runtime_error("VoronoiSnippets: no finite-volume space for the cellwise assembly");
  int const ndof = space->TotalNumberOfDOF();
  IArray2 const& D = *space->elemdof[gCell];
  IArray2 const& B = *space->elemdof[gBFace];
  int const pc = d == 2 ? 3 : 12, pb = d == 2 ? 2 : 6;
  Ptr<DArray2> vc(new DArray2(ndof + nbn, d));
  Ptr<IArray2> vf(new IArray2(nc * pc + nbf * pb, d));
  for (int i = 1; i <= vc->nrow(); ++i)
    for (int j = 1; j <= d; ++j) (*vc)(i, j) = unset;
  Points P{*g->coord, *vc, d};
  for (int k = 1; k <= nc; ++k) {
    if (d == 2) cell_2d(P, CN, D, *vf, k);
    else cell_3d(P, CN, D, *vf, k);
  }
  for (int& m : mark) m = 0;
  int const ncf = nc * pc;
  int ibn = 0;
  for (int j = 1; j <= nbf; ++j) {
    int m[4] = {0, 0, 0, 0};
    for (int i = 1; i <= d; ++i) {
      int const v = BN(j, i);
      if (!mark[(size_t)v]) {
        mark[(size_t)v] = ndof + ++ibn;
        for (int c = 1; c <= d; ++c) (*vc)(mark[(size_t)v], c) = (*g->coord)(v, c);
      }
      m[i] = mark[(size_t)v];
    }
    IArray2& F = *vf;
    if (d == 2) {
      F(ncf + 2 * j - 1, 1) = m[1], F(ncf + 2 * j - 1, 2) = B(j, 1);
      F(ncf + 2 * j, 1) = B(j, 1), F(ncf + 2 * j, 2) = m[2];
    } else {
      int const rows[6][3] = {{m[1], B(j, 3), B(j, 4)}, {m[2], B(j, 4), B(j, 3)}, {m[2], B(j, 1), B(j, 4)},
                              {m[3], B(j, 4), B(j, 1)}, {m[3], B(j, 2), B(j, 4)}, {m[1], B(j, 4), B(j, 2)}};
      for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 3; ++c) F(ncf + 6 * (j - 1) + r + 1, c + 1) = rows[r][c];
    }
  }
  if (d == 3 && ibn != nbn) vsCheckFailed("ibn==nbn");
  dim = d;
  VCoord = vc;
  VFaces = vf;
  NCellFaces = ncf;
  NBoundaryFaces = nbf * pb;
}
