#include "array/memacs.h"

#include "stdcxx/vxassert.h"

static long long const kIntMax = 2147483647LL;

void MemAccess2::recalc() {
  VX_ASSERT(1<=dim&&dim<=5, "recalc");
  stride[dim - 1] = step;
  for (int k = dim - 2; k >= 0; --k) stride[k] = stride[k + 1] * n[k + 1];
  // A zero extent anywhere gives no elements; the product of the others
  // alone may not fit an int.
  vdim = 1;
  int sum = 0;
  for (int k = 0; k < dim; ++k) {
    if (n[k] == 0) vdim = 0;
    sum += stride[k];
  }
  for (int k = 0; k < dim && vdim != 0; ++k) vdim *= n[k];
  offset = 1 - sum;
  for (int k = dim; k < 5; ++k) {
    n[k] = 0;
    stride[k] = 0;
  }
}

MemAccess maCreate(MemAccess2 const& m) {
  MemAccess r;
  r.step = m.step;
  r.dim = m.dim;
  for (int k = 0; k < 5; ++k) {
    r.n[k + 1] = m.n[k];
    r.stride[k + 1] = m.stride[k];
  }
  r.vdim = m.vdim;
  r.offset = m.offset;
  r.n0 = m.n[0];
  return r;
}

MemAccess2 maCreate(MemAccess const& m) {
  MemAccess2 r;
  r.step = m.step;
  r.dim = m.dim;
  for (int k = 0; k < 5; ++k) {
    r.n[k] = m.n[k + 1];
    r.stride[k] = m.stride[k + 1];
  }
  r.n[0] = m.n0;
  r.vdim = m.vdim;
  r.offset = m.offset;
  return r;
}

MemAccess2 maMake(int dim, int step, int const* n) {
  MemAccess2 r;
  r.dim = dim;
  r.step = step;
  for (int k = 0; k < dim && k < 5; ++k) r.n[k] = n[k];
  r.recalc();
  return r;
}

MemAccess2 maRow(MemAccess2 const& m) {
  int const dim = m.dim - 1;
  if (!(1 <= dim && dim <= 4)) vx_assert_fail("1<=c.dim && c.dim<=4", "maRow", __FILE__, __LINE__);
  return maMake(dim, m.step, m.n + 1);
}

MemAccess2 maCol(MemAccess2 const& m) {
  int const dim = m.dim - 1;
  if (!(1 <= dim && dim <= 4)) vx_assert_fail("1<=c.dim && c.dim<=4", "maCol", __FILE__, __LINE__);
  // Only a matrix has a column whose elements are equally spaced; the array
  // layer refuses columns of higher ranks before it gets here.
  VX_ASSERT(dim==1, "maCol");
  return maMake(1, m.step * m.n[1], m.n);
}

long long maCount(int dim, int const* n) {
  long long c = 1;
  for (int k = 0; k < dim; ++k) {
    if (n[k] < 0) return -1;
    c *= n[k];
    if (c > kIntMax) c = kIntMax + 1;  // saturate: the caller only needs "too big"
  }
  return c;
}

bool maFits(int dim, int step, int const* n) {
  long long const limit = kIntMax - 1;
  if (dim < 1 || dim > 5 || step < 1) return false;
  long long stride = step, sum = 0, count = 1;
  for (int k = dim - 1; k >= 0; --k) {
    if (n[k] < 0) return false;
    sum += stride;
    if (stride > limit || sum > limit) return false;
    count *= n[k];
    if (count > limit) count = limit + 1;  // saturate; a later 0 still gives 0
    if (k > 0) stride *= n[k];
  }
  return count * step <= limit;
}
