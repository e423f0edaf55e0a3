// Jacobians of runs of simplex cells: per cell the determinant (d! times the
// measure), the gradients of the barycentric coordinates and, in the JJT
// forms, their Gram matrix; one evaluator per (space dimension, cell
// dimension) and two selectors of 34 slots (10 x space dim + cell dim).
#ifndef GRID_ELEMTYPE_JAC_H
#define GRID_ELEMTYPE_JAC_H

// coord: S values per node from node 1; nodes: d + 1 per cell from cell 1;
// cells first .. first + count - 1; outputs indexed from the run's start.
typedef void (*etEvaluateJacFunc)(double const* coord, int const* nodes, int first, int count,
                                  double* grad, double* det);
typedef void (*etEvaluateJacJJTFunc)(double const* coord, int const* nodes, int first, int count,
                                     double* grad, double* jjt, double* det);

#define ET_JAC_DECL(name)                                                               \
  void name##EvaluateJac(double const*, int const*, int, int, double*, double*);       \
  void name##EvaluateJacJJT(double const*, int const*, int, int, double*, double*, double*);
ET_JAC_DECL(et1DPoint)
ET_JAC_DECL(et2DPoint)
ET_JAC_DECL(et3DPoint)
ET_JAC_DECL(et1DLine)
ET_JAC_DECL(et2DLine)
ET_JAC_DECL(et3DLine)
ET_JAC_DECL(et2DTriangle)
ET_JAC_DECL(et3DTriangle)
ET_JAC_DECL(et3DTetrahedron)
#undef ET_JAC_DECL

// Null for a pair without evaluator and for a slot outside 0..33.
etEvaluateJacFunc etGetSimplexEvaluateJac(int space_dim, int cell_dim);
etEvaluateJacJJTFunc etGetSimplexEvaluateJacJJT(int space_dim, int cell_dim);

// The element types' loader hook builds the first table anew, their exit
// hook releases it.
void etSimplexEvaluateJacRebuild();
void etSimplexEvaluateJacRelease();
// The table as it stands (null before it is built); for tests.
etEvaluateJacFunc* etSimplexEvaluateJacTable();

#endif
