// Copies between the grid's arrays and the flat row vectors that the
// refinement passes grow: whole blocks when the array's rows lie one after
// the other in storage (the usual case), element by element otherwise.
#ifndef GRID_BISECTION_ROWS_H
#define GRID_BISECTION_ROWS_H

#include <cstring>
#include <vector>

#include "array/array.h"

namespace bisection_rows {

template <class T>
bool packed(TArray<T> const& a, int width) {
  if (a.acs.dim == 1) return a.acs.stride[0] == 1;
  return a.acs.stride[1] == 1 && a.acs.stride[0] == width;
}

// Rows 1..n of a (width columns; 1 for a vector) into out.
template <class T>
void read_rows(TArray<T> const& a, int n, int width, std::vector<T>& out) {
  out.resize((size_t)n * width);
  if (n == 0) return;
  if (packed(a, width)) {
    std::memcpy(out.data(), a.dim() == 1 ? &a(1) : &a(1, 1), out.size() * sizeof(T));
    return;
  }
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= width; ++j) out[(size_t)width * (i - 1) + j - 1] = a.dim() == 1 ? a(i) : a(i, j);
}

// A new array holding the rows: a vector, or n rows of width columns. Fresh
// arrays keep their rows one after the other, so one block copy fills them.
template <class T>
Ptr<TArray1<T>> new_vector(std::vector<T> const& v) {
  Ptr<TArray1<T>> a(new TArray1<T>((int)v.size()));
  if (!v.empty()) std::memcpy(&(*a)(1), v.data(), v.size() * sizeof(T));
  return a;
}
template <class T>
Ptr<TArray2<T>> new_rows(std::vector<T> const& rows, int width) {
  int const n = (int)(rows.size() / (size_t)width);
  Ptr<TArray2<T>> a(new TArray2<T>(n, width));
  if (n > 0) std::memcpy(&(*a)(1, 1), rows.data(), rows.size() * sizeof(T));
  return a;
}

}  // namespace bisection_rows

#endif
