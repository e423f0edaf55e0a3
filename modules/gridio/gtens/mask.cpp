// Box masks and the search of a mask list.
#include "gtens/mask.h"

#include "stdcxx/error.h"

namespace {

// Spreads the flat list, lower and upper limit per direction, over a 2 x d array. For {0, 2, 5, 7}
// the third value, 5, has k = 2 and lands in row 1, column 2: the minimum of direction 2.
Ptr<TArray2<double>> limits(std::initializer_list<double> minmax) {
  int const d = (int)minmax.size() / 2;
  Ptr<TArray2<double>> b = da2Create(2, d);
  int k = 0;
  for (double v : minmax) {
    (*b)(k % 2 + 1, k / 2 + 1) = v;
    ++k;
  }
  return b;
}

// Entry (i, k) of a point or tolerance array; an array of rank one is one column.
double at(Ptr<TArray2<double>> const& a, int i, int k) { return a->acs.dim == 1 ? (*a)(i) : (*a)(i, k); }

}  // namespace

// The limits are stored as given. With a minimum above its maximum no point passes unless the
// tolerance bridges the gap.
RecMask::RecMask(int regionId, double xmin, double xmax)
    : Mask(regionId, RECTENGULAR, limits({xmin, xmax})), _dim(1) {}
RecMask::RecMask(int regionId, double xmin, double xmax, double ymin, double ymax)
    : Mask(regionId, RECTENGULAR, limits({xmin, xmax, ymin, ymax})), _dim(2) {}
RecMask::RecMask(int regionId, double xmin, double xmax, double ymin, double ymax, double zmin, double zmax)
    : Mask(regionId, RECTENGULAR, limits({xmin, xmax, ymin, ymax, zmin, zmax})), _dim(3) {}

// The caller makes sure that d does not exceed _dim, the number of columns in box. The negated
// condition also turns away a coordinate that is not a number, since its comparisons are false.
bool RecMask::inside(double const* p, int d, double eps) const {
  for (int k = 1; k <= d; ++k)
    if (!((*box)(1, k) - eps <= p[k - 1] && p[k - 1] <= (*box)(2, k) + eps)) return false;
  return true;
}

// Needs no check of _dim: a mask of two or three dimensions is then tested on its x limits alone.
bool RecMask::containPoint(double x, double eps) {
  double const p[] = {x};
  return inside(p, 1, eps);
}

bool RecMask::containPoint(double x, double y, double eps) {
  double const p[] = {x, y};
  if (_dim < 2) return ErrorMsg("gtens", false, "point of 2 coordinates, mask of %d", _dim), false;
  return inside(p, 2, eps);
}

bool RecMask::containPoint(double x, double y, double z, double eps) {
  double const p[] = {x, y, z};
  if (_dim < 3) return ErrorMsg("gtens", false, "point of 3 coordinates, mask of %d", _dim), false;
  return inside(p, 3, eps);
}

// The order matters: the pointers are checked before their sizes are read. Points with fewer
// coordinates than the box pass and leave its remaining directions untested.
bool RecMask::usable(Ptr<TArray2<double>> const& points, Ptr<TArray2<double>> const& eps) const {
  if (!points || !eps) return ErrorMsg("gtens", false, "mask test without points or tolerances"), false;
  if (points->ncol() > _dim)
    return ErrorMsg("gtens", false, "points of %d coordinates, mask of %d", points->ncol(), _dim), false;
  // The tests read the tolerance at the row and column of the point, so both arrays need the same
  // shape.
  if (eps->nrow() != points->nrow() || eps->ncol() != points->ncol())
    return ErrorMsg("gtens", false, "tolerances of %d x %d for points of %d x %d", eps->nrow(), eps->ncol(),
                    points->nrow(), points->ncol()),
           false;
  return true;
}

bool RecMask::containPoints(Ptr<TArray2<double>> points, Ptr<TArray2<double>> eps) {
  if (!usable(points, eps)) return false;
  int const d = points->ncol();
  for (int i = 1; i <= points->nrow(); ++i)
    for (int k = 1; k <= d; ++k) {
      double const x = at(points, i, k), e = at(eps, i, k);
      if (!((*box)(1, k) - e <= x && x <= (*box)(2, k) + e)) return false;
    }
  return true;
}

// Strict: a point on the widened limit is outside here.
bool RecMask::containPoints(Ptr<TArray2<double>> points, Ptr<TArray2<double>> eps, unsigned long i,
                            unsigned long j) {
  // The shape check comes first because the row check below already reads points. Rows count from
  // 1, so 0 is refused too.
  if (!usable(points, eps)) return false;
  unsigned long const n = (unsigned long)points->nrow();
  if (i < 1 || i > n || j < 1 || j > n)
    return ErrorMsg("gtens", false, "rows %lu and %lu outside the %lu points", i, j, n), false;
  int const d = points->ncol();
  for (int r : {(int)i, (int)j})
    for (int k = 1; k <= d; ++k) {
      double const x = at(points, r, k), e = at(eps, r, k);
      // With nodes 0, 1, 2 and tolerances 0.5, a mask from 0.5 to 2 widens to 0. Node 0 lies on
      // that limit and fails, so the segment 0-1 stays out while 1-2 passes.
      if (!((*box)(1, k) - e < x && x < (*box)(2, k) + e)) return false;
    }
  return true;
}

// Stops at the first mask that passes, so where masks overlap, the order of appending and the
// direction of the search decide together.
template <class Test>
Ptr<Mask> MaskList::search(Test const& test, eSearchOrder order) {
  if (order == SELECT_FIRST) {
    for (auto m = masks.begin(); m != masks.end(); ++m)
      if (test(**m)) return *m;
  } else if (order == SELECT_LAST) {
    for (auto m = masks.rbegin(); m != masks.rend(); ++m)
      if (test(**m)) return *m;
  } else {
    // An unknown order ends in the empty pointer below, which the region queries turn into region
    // 1.
    ErrorMsg("gtens", false, "search order %d is neither SELECT_FIRST (0) nor SELECT_LAST (1)", (int)order);
  }
  return Ptr<Mask>();
}

namespace {
// A result of 1 can therefore mean a mask of region 1 as well as no mask at all.
int region_of(Ptr<Mask> const& m) { return m ? m->getRegionId() : 1; }
}  // namespace

int MaskList::getRegionID(double x, double eps, eSearchOrder order) {
  return region_of(search([&](Mask& m) { return m.containPoint(x, eps); }, order));
}

int MaskList::getRegionID(double x, double y, double eps, eSearchOrder order) {
  return region_of(search([&](Mask& m) { return m.containPoint(x, y, eps); }, order));
}

int MaskList::getRegionID(double x, double y, double z, double eps, eSearchOrder order) {
  return region_of(search([&](Mask& m) { return m.containPoint(x, y, z, eps); }, order));
}

// One mask must hold all the points: points spread over two masks give region 1.
int MaskList::getRegionID(Ptr<TArray2<double>> points, Ptr<TArray2<double>> eps, eSearchOrder order) {
  return region_of(search([&](Mask& m) { return m.containPoints(points, eps); }, order));
}

int MaskList::getRegionID(Ptr<TArray2<double>> points, Ptr<TArray2<double>> eps, unsigned long i,
                          unsigned long j, eSearchOrder order) {
  return region_of(search([&](Mask& m) { return m.containPoints(points, eps, i, j); }, order));
}

// Returns the mask itself, so a caller can tell a mask of region 1 from no mask.
Ptr<Mask> MaskList::getMaskforPoint(double x, double y, double z, double eps, eSearchOrder order) {
  auto const test = [&](Mask& m) { return m.containPoint(x, y, z, eps); };
  Ptr<Mask> m = search(test, order);
  if (!m && order == SELECT_FIRST) m = search(test, SELECT_LAST);
  return m;
}
