// The built-in integration rules of the unit line, triangle and tetrahedron
// (barycentric points), their plain search and weighted sum, the extension
// list, and their one-time publication in the formula registry.
#ifndef GRID_QUADRATURE_SIMPLEX_H
#define GRID_QUADRATURE_SIMPLEX_H

struct _quadratureformula_ {
  char const* name;
  int order;
  int dim;      // 1, 2 or 3
  int npoints;
  double* x;    // npoints points of dim + 1 barycentric coordinates
  double* w;    // npoints weights; they sum to the simplex's measure
};

// Slot 0 null, 1..5 lines, 6..11 triangles, 12..16 tetrahedra, 17 null.
extern _quadratureformula_* qfTable0[18];
// qfTable[d]: slot of the first rule of dimension d (0 for d = 0).
extern int qfTable[5];

void qfInit();
int qfCheck(_quadratureformula_* rule);
// Adds the weighted sum of f over the rule's points to *result.
void qfIntegrateDFunction(_quadratureformula_* rule, double (*f)(double*), double* result);
// The first built-in rule of dimension dim (0..4) from its group on with
// order >= order and at most n points; null when none.
_quadratureformula_* sqfFind(int dim, int order, int n);

// The extension list: appended to, never searched.
void qfRegister(_quadratureformula_* rule);
void qfDefineAndRegister(char* name, int dim, int order, int npoints, double* x, void* w);
int qfExtensionUsed();
int qfExtensionCapacity();

void qfRegisterSimplexQuadratureFormulas();
bool qfRegisterSimplexQuadratureFormulasCalled();
extern "C" int ld_init_quadrature();

#endif
