// Element access to a grid's two-dimensional arrays in the inner loops of
// the derived-item operations: the array's index map read once, so that the
// loops do not reload it after every store.
#ifndef GRID_GRIDVIEW_H
#define GRID_GRIDVIEW_H

#include "array/array.h"

template <class T>
struct View2 {
  T* base = nullptr;
  int s0 = 0, s1 = 0;
  int rows = 0, cols = 0;
  View2() {}
  explicit View2(TArray<T>& a) : base(a.v + a.acs.offset), rows(a.nrow()), cols(a.ncol()) {
    s0 = a.acs.stride[0];
    // A one-dimensional array counts as one column.
    s1 = a.acs.dim == 1 ? 0 : a.acs.stride[1];
  }
  T& operator()(int i, int j) const { return base[i * s0 + j * s1]; }
};

typedef View2<int> IView2;
typedef View2<double> DView2;

#endif
