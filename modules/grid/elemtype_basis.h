// Basis functions of an element type: the interpolation function of each
// derivative order, the scratch vector that evaluates one basis function,
// and the Lagrange interpolation functions of orders 1 and 2 in 0-D to 3-D.
#ifndef GRID_ELEMTYPE_BASIS_H
#define GRID_ELEMTYPE_BASIS_H

#include "grid/elemgraph.h"

// f(eg, coeffs, coords, out), all three arrays 1-based: coeffs one per basis
// function, coords the barycentric coordinates, out the value (order 0) or
// the derivatives by each barycentric coordinate (order 1).
typedef void (*InterpolationFunction)(ElementGraph const& eg, double* coeffs, double* coords, double* out);
typedef void (*AffineCoordFunction)(ElementGraph const& eg, double* in, double* out);

class BaseFunctions {
 public:
  int n_funcs = -1;
  int n_dfs = -1;
  int n_affine_coords = -1;
  double* unit_coeffs = nullptr;  // all 0 between calls
  double* affine_matrix = nullptr;
  int* func_aux = nullptr;
  InterpolationFunction* interpol_func_list = nullptr;
  AffineCoordFunction affine_coord_func = nullptr;
  ElementGraph const* element_graph;
  bool barycentric = true;

  explicit BaseFunctions(ElementGraph const& eg) : element_graph(&eg) {}
  BaseFunctions(BaseFunctions const&) = delete;
  BaseFunctions& operator=(BaseFunctions const&) = delete;
  ~BaseFunctions();

  // Forgets the interpolation functions defined so far.
  void Realloc(int n_funcs, int n_dfs);
  void DefineInterpolationFunction(InterpolationFunction f, int idf);
  void DefineAffineCoordFunction(AffineCoordFunction f, int n);
  // Value (idf 0) or barycentric derivatives (idf 1) of basis function ifunc.
  // Writes the shared scratch vector: calls on one object must not overlap.
  void BaseFuncVal(int ifunc, int idf, double* coords, double* out) const;
};

void Interpolation_Lagrange_0D_P1(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_0D_P1_df1(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_1D_P1(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_1D_P1_df1(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_2D_P1(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_2D_P1_df1(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_3D_P1(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_3D_P1_df1(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_0D_P2(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_0D_P2_df1(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_1D_P2(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_1D_P2_df1(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_2D_P2(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_2D_P2_df1(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_3D_P2(ElementGraph const&, double*, double*, double*);
void Interpolation_Lagrange_3D_P2_df1(ElementGraph const&, double*, double*, double*);

#endif
