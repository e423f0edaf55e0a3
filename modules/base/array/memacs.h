// Index maps of the n-dimensional arrays: how 1-based indices of rank 1..5
// find their element in a block, and the maps of row and column views.
#ifndef ARRAY_MEMACS_H
#define ARRAY_MEMACS_H

// Index map of an array. Element (i1,...,ir) is v[offset + i1*stride[0] + ...
// + ir*stride[r-1]]; because offset is 1 minus the sum of the strides, element
// (1,...,1) is always v[1].
struct MemAccess2 {
  int step = 1;    // distance between neighbours along the last index
  int dim = 1;     // rank 1..5
  int vdim = 0;    // number of elements
  int offset = 0;  // 1 - sum(stride)
  int n[5] = {0, 0, 0, 0, 0};
  int stride[5] = {0, 0, 0, 0, 0};

  // Recomputes strides, offset and vdim from step, dim and n.
  void recalc();
};

// The older descriptor used while resizing: extents and strides indexed 1..5.
struct MemAccess {
  int step = 1;
  int dim = 1;
  int n[6] = {0, 0, 0, 0, 0, 0};
  int stride[6] = {0, 0, 0, 0, 0, 0};
  int vdim = 0;
  int offset = 0;
  int n0 = 0;  // copy of the first extent
};

MemAccess maCreate(MemAccess2 const& m);
MemAccess2 maCreate(MemAccess const& m);

// Map of a row view (first index fixed) and of a column view of a matrix
// (second index fixed). Sources of rank 2..5 for rows, rank 2 for columns.
MemAccess2 maRow(MemAccess2 const& m);
MemAccess2 maCol(MemAccess2 const& m);

// Builds a contiguous-order map of the given rank, step and extents (n[0..dim-1]).
MemAccess2 maMake(int dim, int step, int const* n);

// Product of the extents as a 64-bit number; negative when an extent is
// negative. Callers compare it against the int range before building arrays.
long long maCount(int dim, int const* n);

// True when the map of rank dim, step and extents n[0..dim-1] can be held in
// ints: every stride, the sum of the strides (the offset) and step times the
// element count stay within 2147483646. A zero extent makes the count 0 but
// leaves the strides of the indices before it as large as the others make
// them, so the count alone does not tell.
bool maFits(int dim, int step, int const* n);

#endif
