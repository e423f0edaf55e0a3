// BaseFunctions and the Lagrange interpolation functions. The functions are
// straight-line code: the P2 edge terms are written out per dimension, with
// the end nodes of each edge read from the element graph on every call.
#include "grid/elemtype_basis.h"

#include <cstdlib>

#include "stdcxx/vxassert.h"

// Evaluates single basis functions through interpolation functions that are linear in their
// coefficients. Realloc must come first, as it sizes the arrays and clears the list;
// DefineInterpolationFunction then fills one slot per derivative order. BaseFuncVal sets one
// coefficient to 1, calls the function of the wanted order, and sets it back to 0. The Lagrange
// functions below are candidates for those slots: the P1 and P2 values for order 0, and their _df1
// partners for order 1. The object owns its four arrays, but not the element graph it points to.
BaseFunctions::~BaseFunctions() {
  if (interpol_func_list) free(interpol_func_list);
  if (unit_coeffs) free(unit_coeffs);
  if (affine_matrix) free(affine_matrix);
  if (func_aux) free(func_aux);
}

void BaseFunctions::Realloc(int nf, int nd) {
  n_funcs = nf;
  n_dfs = nd;
  VX_ASSERT(n_funcs > 0 && n_dfs >= 0, "Realloc");
  if (interpol_func_list) free(interpol_func_list);
  if (unit_coeffs) free(unit_coeffs);
  if (affine_matrix) free(affine_matrix);
  if (func_aux) free(func_aux);
  // calloc leaves undefined orders null, which BaseFuncVal asserts against. The list runs from
  // order 0 to nd, hence nd + 1 slots.
  interpol_func_list = (InterpolationFunction*)calloc((size_t)nd + 1, sizeof(InterpolationFunction));
  // The extra entry lets basis functions be numbered from 1, and the zero fill sets up the state
  // BaseFuncVal depends on.
  unit_coeffs = (double*)calloc((size_t)nf + 1, sizeof(double));
  // The matrix has room for dim values per node plus one spare: a triangle gets 2 * 3 + 1 = 7
  // doubles. They are not initialised here.
  int const nodes = element_graph->dim > 0 ? element_graph->dim * element_graph->n_items[0] : 0;
  affine_matrix = (double*)malloc(((size_t)nodes + 1) * sizeof(double));
  func_aux = (int*)calloc((size_t)nf + 1, sizeof(int));
}

void BaseFunctions::DefineInterpolationFunction(InterpolationFunction f, int idf) {
  // Before Realloc n_dfs is -1, so no order passes this check.
  VX_ASSERT(0 <= idf && idf <= n_dfs, "DefineInterpolationFunction");
  interpol_func_list[idf] = f;
}

void BaseFunctions::DefineAffineCoordFunction(AffineCoordFunction f, int n) {
  affine_coord_func = f;
  n_affine_coords = n;
}

void BaseFunctions::BaseFuncVal(int ifunc, int idf, double* coords, double* out) const {
  VX_ASSERT(1 <= ifunc && ifunc <= n_funcs, "BaseFuncVal");
  VX_ASSERT(0 <= idf && idf <= n_dfs, "BaseFuncVal");
  VX_ASSERT(interpol_func_list[idf], "BaseFuncVal");
  // With a unit vector as coefficients the interpolated sum reduces to the one basis function
  // asked for.
  unit_coeffs[ifunc] = 1.0;
  interpol_func_list[idf](*element_graph, unit_coeffs, coords, out);
  // A coefficient left at 1 would add this basis function to the result of the next call.
  unit_coeffs[ifunc] = 0.0;
}

namespace {

// End nodes of edge k (1-based) of the graph.
inline void edge_nodes(ElementGraph const& eg, int k, int& a, int& b) {
  // Unlike the orientation callbacks, row points at the first node itself, so the ends are row[0]
  // and row[1]. The node numbers read there are 1-based and index the coordinates directly.
  int const* row = eg.adj + (eg.item_offset[1] + k - 1) * eg.adj_stride + eg.adj_offset[0];
  a = row[0];
  b = row[1];
}

// The P2 value and derivative contributions of the coefficient of one edge.
inline double edge_value(ElementGraph const& eg, int k, double u, double const* l) {
  int a, b;
  edge_nodes(eg, k, a, b);
  // The product is symmetric in a and b, so reversing the edge does not change it. It reaches u at
  // the midpoint, where both coordinates are 0.5.
  return 4 * u * l[a] * l[b];
}
inline void edge_derivs(ElementGraph const& eg, int k, double u, double const* l, double* out) {
  int a, b;
  edge_nodes(eg, k, a, b);
  // These terms are added to what is already in out, so callers must assign the node terms first.
  out[a] += 4 * u * l[b];
  out[b] += 4 * u * l[a];
}

// The factor l * (2 * l - 1) is 1 at the node itself and 0 at l = 0.5 and l = 0, so edge midpoints
// and opposite nodes do not see it.
inline double node2(double u, double l) { return u * l * (2 * l - 1); }
inline double node2d(double u, double l) { return u * (4 * l - 1); }

}  // namespace

void Interpolation_Lagrange_0D_P1(ElementGraph const&, double* u, double* l, double* out) { out[1] = u[1] * l[1]; }
void Interpolation_Lagrange_0D_P1_df1(ElementGraph const&, double* u, double*, double* out) { out[1] = u[1]; }

void Interpolation_Lagrange_1D_P1(ElementGraph const&, double* u, double* l, double* out) {
  out[1] = u[1] * l[1] + u[2] * l[2];
}
void Interpolation_Lagrange_1D_P1_df1(ElementGraph const&, double* u, double*, double* out) {
  // Each barycentric coordinate is treated as an independent variable, so the derivatives are just
  // the coefficients, whatever the point.
  out[1] = u[1];
  out[2] = u[2];
}

void Interpolation_Lagrange_2D_P1(ElementGraph const&, double* u, double* l, double* out) {
  out[1] = u[1] * l[1] + u[2] * l[2] + u[3] * l[3];
}
void Interpolation_Lagrange_2D_P1_df1(ElementGraph const&, double* u, double*, double* out) {
  out[1] = u[1];
  out[2] = u[2];
  out[3] = u[3];
}

void Interpolation_Lagrange_3D_P1(ElementGraph const&, double* u, double* l, double* out) {
  out[1] = u[1] * l[1] + u[2] * l[2] + u[3] * l[3] + u[4] * l[4];
}
void Interpolation_Lagrange_3D_P1_df1(ElementGraph const&, double* u, double*, double* out) {
  out[1] = u[1];
  out[2] = u[2];
  out[3] = u[3];
  out[4] = u[4];
}

void Interpolation_Lagrange_0D_P2(ElementGraph const&, double* u, double* l, double* out) {
  out[1] = node2(u[1], l[1]);
}
void Interpolation_Lagrange_0D_P2_df1(ElementGraph const&, double* u, double* l, double* out) {
  out[1] = node2d(u[1], l[1]);
}

// The edge of the line is the cell itself, with end nodes 1 and 2.
void Interpolation_Lagrange_1D_P2(ElementGraph const&, double* u, double* l, double* out) {
  out[1] = node2(u[1], l[1]) + node2(u[2], l[2]) + 4 * u[3] * l[1] * l[2];
}
void Interpolation_Lagrange_1D_P2_df1(ElementGraph const&, double* u, double* l, double* out) {
  out[1] = node2d(u[1], l[1]) + 4 * u[3] * l[2];
  out[2] = node2d(u[2], l[2]) + 4 * u[3] * l[1];
}

void Interpolation_Lagrange_2D_P2(ElementGraph const& eg, double* u, double* l, double* out) {
  // Coefficients follow the DOF numbering, nodes before edges. At the centroid each node factor is
  // -1/9 and each edge factor 4/9, so three of each sum to 1, as a constant function needs.
  out[1] = node2(u[1], l[1]) + node2(u[2], l[2]) + node2(u[3], l[3]) + edge_value(eg, 1, u[4], l) +
           edge_value(eg, 2, u[5], l) + edge_value(eg, 3, u[6], l);
}
void Interpolation_Lagrange_2D_P2_df1(ElementGraph const& eg, double* u, double* l, double* out) {
  out[1] = node2d(u[1], l[1]);
  out[2] = node2d(u[2], l[2]);
  out[3] = node2d(u[3], l[3]);
  edge_derivs(eg, 1, u[4], l, out);
  edge_derivs(eg, 2, u[5], l, out);
  edge_derivs(eg, 3, u[6], l, out);
}

void Interpolation_Lagrange_3D_P2(ElementGraph const& eg, double* u, double* l, double* out) {
  // At the centroid the four node factors are -1/8 and the six edge factors 1/4, which again sum
  // to 1.
  out[1] = node2(u[1], l[1]) + node2(u[2], l[2]) + node2(u[3], l[3]) + node2(u[4], l[4]) +
           edge_value(eg, 1, u[5], l) + edge_value(eg, 2, u[6], l) + edge_value(eg, 3, u[7], l) +
           edge_value(eg, 4, u[8], l) + edge_value(eg, 5, u[9], l) + edge_value(eg, 6, u[10], l);
}
void Interpolation_Lagrange_3D_P2_df1(ElementGraph const& eg, double* u, double* l, double* out) {
  out[1] = node2d(u[1], l[1]);
  out[2] = node2d(u[2], l[2]);
  out[3] = node2d(u[3], l[3]);
  out[4] = node2d(u[4], l[4]);
  // Every node of a tetrahedron ends three edges, so each entry of out collects three edge terms
  // on top of its node term.
  edge_derivs(eg, 1, u[5], l, out);
  edge_derivs(eg, 2, u[6], l, out);
  edge_derivs(eg, 3, u[7], l, out);
  edge_derivs(eg, 4, u[8], l, out);
  edge_derivs(eg, 5, u[9], l, out);
  edge_derivs(eg, 6, u[10], l, out);
}
