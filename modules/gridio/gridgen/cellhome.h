// The cell of a given tetrahedral grid that holds a point: the bounds of a
// refinement are those of the given cell each new cell lies in.
#ifndef GRIDGEN_CELLHOME_H
#define GRIDGEN_CELLHOME_H

#include <vector>

#include "array/array.h"

// Six times the signed volume of the tetrahedron (a, b, c, d).
double tet_det6(double const* a, double const* b, double const* c, double const* d);

class CellHome {
 public:
  // `coord` n x 3, `cells` m x 4 node numbers from 1; both are read while
  // the object lives.
  CellHome(TArray2<double>& coord, TArray2<int>& cells);
  // The cell holding x (from 1; on a shared face the first found), 0 when
  // none does.
  int find(double const* x) const;

 private:
  TArray2<double>& coord;
  TArray2<int>& cells;
  double lo[3], width[3];
  int nb = 1;
  std::vector<std::vector<int>> buckets;
  int bucket(int i, int j, int k) const { return (i * nb + j) * nb + k; }
  int slot(double v, int axis) const;
  bool holds(int c, double const* x) const;
};

#endif
