// Quadrature formulas over reference elements and the process-wide registry
// they are found in by identifier or by the order a caller needs.
#ifndef GRID_QUADRATURE_H
#define GRID_QUADRATURE_H

#include <string>

#include "stdcxx/ptr.h"

// A named rule: NumberOfQuadPoints points of Dim coordinates each, point after
// point, and their weights. The arrays belong to the caller unless OwnsArrays
// is set (then they are released with free).
class QuadratureFormula {
 public:
  std::string Identifier;
  int ElementGraphType = 0;  // 2 line, 3 triangle, 4 tetrahedron
  int Order = 0;
  int Dim = 0;
  int NumberOfQuadPoints = 0;
  bool OwnsArrays = false;
  double* Points = nullptr;
  double* Weights = nullptr;

  QuadratureFormula() {}
  QuadratureFormula(std::string const& identifier, int element_graph_type, int order, int dim,
                    int npoints, double* points, double* weights);
  QuadratureFormula(QuadratureFormula const&) = delete;
  QuadratureFormula& operator=(QuadratureFormula const&) = delete;
  ~QuadratureFormula();
};

// False, and nothing changes, when the identifier is taken.
bool qfRegister(Ptr<QuadratureFormula> const& qf);
// The lookups hand out uncounted pointers, valid while the formula is
// registered (until exit); null when nothing fits.
Ptr<QuadratureFormula> qfFindIdent(char const* identifier);
Ptr<QuadratureFormula> qfFindIdent(std::string const& identifier);
// Least order >= order, then the fewest points, then the first registered.
Ptr<QuadratureFormula> qfFindOrder(int element_graph_type, int order);
// The first registered with order >= order and at most n points.
Ptr<QuadratureFormula> qfFindOrderN(int element_graph_type, int order, int n);

// Number of registered formulas and the k-th (0-based, uncounted).
int qfRegistrySize();
Ptr<QuadratureFormula> qfRegistryAt(int k);
// Test hook: forgets every formula and the simplex registration flag.
void qfRegistryResetForTest();

#endif
