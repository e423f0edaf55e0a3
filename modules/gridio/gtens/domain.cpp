// The lists, limits and constructors of the tensor-product domains.
#include "gtens/domain.h"

#include <algorithm>
#include <cmath>

#include "array/arrayview.h"
#include "stdcxx/error.h"

namespace {

bool strictly_monotonic(DArray1 const& c) {
  int const n = c.nall();
  bool const down = c(2) < c(1);
  for (int i = 1; i <= n; ++i) {
    if (!std::isfinite(c(i))) return false;
    if (i > 1 && (down ? !(c(i) < c(i - 1)) : !(c(i) > c(i - 1)))) return false;
  }
  return true;
}

}  // namespace

BDomain::BDomain(std::vector<Ptr<DArray1>> const& lists) : masks(new MaskList) {
  for (size_t k = 0; k < lists.size(); ++k)
    if (!lists[k] || lists[k]->nall() < 2) {
      ErrorMsg("gtens", false, "coordinate list %d has fewer than two values: no domain", (int)k + 1);
      return;
    }
  // Cells lie between neighbouring values: a value that is not finite, a
  // repeated one or one that turns back would fold or flatten cells.
  for (size_t k = 0; k < lists.size(); ++k)
    if (!strictly_monotonic(*lists[k])) {
      ErrorMsg("gtens", false,
               "coordinate list %d is not strictly monotonic or not finite: no domain", (int)k + 1);
      return;
    }
  _order = (*lists[0])(2) < (*lists[0])(1);
  for (size_t k = 1; k < lists.size(); ++k)
    if (((*lists[k])(2) < (*lists[k])(1)) != _order) {
      ErrorMsg("gtens", false, "coordinate list %d runs against the first: no domain", (int)k + 1);
      return;
    }
  coords = lists;
  bbox = da2Create((int)lists.size(), 2);
  std::vector<std::vector<double>> const up = ascending();
  for (size_t k = 0; k < up.size(); ++k) {
    (*bbox)((int)k + 1, 1) = up[k].front();
    (*bbox)((int)k + 1, 2) = up[k].back();
  }
}

std::vector<std::vector<double>> BDomain::ascending() const {
  std::vector<std::vector<double>> up;
  for (Ptr<DArray1> const& c : coords) {
    std::vector<double> v;
    for (int i = 1; i <= c->nall(); ++i) v.push_back((*c)(i));
    if (_order) std::reverse(v.begin(), v.end());
    up.push_back(v);
  }
  return up;
}

Ptr<DArray1> BDomain::getMinPoint() { return bbox ? da2Col(bbox, 1) : Ptr<DArray1>(); }
Ptr<DArray1> BDomain::getMaxPoint() { return bbox ? da2Col(bbox, 2) : Ptr<DArray1>(); }

Domain1d::Domain1d(Ptr<DArray1> x) : BDomain({x}) {}
Domain2d::Domain2d(Ptr<DArray1> x, Ptr<DArray1> y) : BDomain({x, y}) {}
Domain3d::Domain3d(Ptr<DArray1> x, Ptr<DArray1> y, Ptr<DArray1> z) : BDomain({x, y, z}) {}

Ptr<DArray1> createCoordList(int n, double a, double b) {
  Ptr<DArray1> c = da1Create(n < 0 ? 0 : n);
  double const h = n > 1 ? (b - a) / (n - 1) : 0;
  double v = a;
  for (int i = 1; i <= n; ++i, v += h) (*c)(i) = v;
  return c;
}

namespace {
template <class D>
Ptr<D> usable_or_empty(D* d) {
  Ptr<D> p(d);
  return p->usable() ? p : Ptr<D>();
}
}  // namespace

Ptr<Domain1d> createDomain1d(Ptr<DArray1> x) { return usable_or_empty(new Domain1d(x)); }
Ptr<Domain2d> createDomain2d(Ptr<DArray1> x, Ptr<DArray1> y) { return usable_or_empty(new Domain2d(x, y)); }
Ptr<Domain3d> createDomain3d(Ptr<DArray1> x, Ptr<DArray1> y, Ptr<DArray1> z) {
  return usable_or_empty(new Domain3d(x, y, z));
}
