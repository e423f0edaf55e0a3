// The one-dimensional generator and the interval builders.
#include "gridgen/gridgen1d/gridgen1d.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "stdcxx/error.h"
#include "stdsys/dprintf.h"

// Builds one-dimensional meshes, either from a list of step lengths or from a record of points in
// any order. The second path checks the record, sorts, refuses coincident points, joins neighbours
// into cells, spreads region numbers, counts subdivisions and writes the result. These steps share
// one Run and depend on that order: cells are positions in the sorted line, and the counts read
// each cell's region index. The sort moves only an index, so point numbers, and with them the
// input's facets, stay valid in the output. A failed step on this path is reported and yields an
// empty pointer.
int ggen1d_dbg = 0;

namespace {

const char* const kSource = "modules/gridio/gridgen/gridgen1d/gridgen1d";

void register_channel() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  dbgRegister("ggen1d", &ggen1d_dbg);
}

// The two lines of a failed input check, then a non-fatal report: the
// caller gets an empty record and the process goes on.
bool check(bool ok, int line, const char* text) {
  if (ok) return true;
  dbgDebug(1);  // unconditionally, without a channel prefix
  dbgPrintf0("%s(%d): assertion for ' %s ' failed\n", kSource, line, text);
  dbgDebug(1);
  dbgPrintf0("%s(%d): abort called\n", kSource, line);
  ErrorMsg("gridio", false, "gridgen1d: input check failed: %s", text);
  return false;
}

// Each pointer is tested before the check that dereferences it, so the order of lines matters.
// Region points are optional; with them, numbers and volumes must have one entry per region point,
// because a single index r later reads all three.
bool input_ok(GridGenIO const& in) {
  if (!check(bool(in.points), 47, "in->points")) return false;
  if (!check(in.points->ncol() == 1, 48, "da2NCol(in->points)==1")) return false;
  if (!check(bool(in.facets), 49, "in->facets")) return false;
  if (!check(bool(in.facetregions), 50, "in->facetregions")) return false;
  if (!check(in.facets->ncol() == 1, 51, "ia2NCol(in->facets)==1")) return false;
  if (!in.regionpoints) return true;
  if (!check(in.regionpoints->ncol() == 1, 56, "da2NCol(in->regionpoints)==1")) return false;
  if (!check(bool(in.regionvolumes), 57, "in->regionvolumes")) return false;
  if (!check(bool(in.regionnumbers), 58, "in->regionnumbers")) return false;
  if (!check(in.regionvolumes->nall() == in.regionnumbers->nall(), 59,
             "da1NAll(in->regionvolumes)==ia1NAll(in->regionnumbers)"))
    return false;
  return check(in.regionpoints->nrow() == in.regionnumbers->nall(), 60,
               "da2NRow(in->regionpoints)==ia1NAll(in->regionnumbers)");
}

// The working data of one run; vectors are 1-based (entry 0 unused).
struct Run {
  GridGenIO const& in;
  int n;
  // order maps a position on the line to a point number, and mark is indexed by point number. The
  // others are indexed by cell, where cell j lies between positions j and j+1; rindex holds the
  // region point that last claimed the cell.
  std::vector<int> order, left, right, region, rindex, mark, count;
  explicit Run(GridGenIO const& r) : in(r), n(r.points->nrow()) {}
  // x takes a point number, xo a position on the sorted line; xo is valid only after sort_points.
  double x(int p) const { return (*in.points)(p, 1); }
  double xo(int j) const { return x(order[j]); }
};

// Coordinates 2, 0, 1 give order 2, 3, 1. Entry 0 is kept out of the sort because positions count
// from 1.
void sort_points(Run& w) {
  w.order.resize(w.n + 1);
  for (int i = 0; i <= w.n; ++i) w.order[i] = i;
  std::stable_sort(w.order.begin() + 1, w.order.end(),
                   [&w](int a, int b) { return w.x(a) < w.x(b); });
  if (dbgDebug(ggen1d_dbg))
    for (int j = 1; j <= w.n; ++j) dbgPrintf0("%d %g\n", j, w.xo(j));
}

// Two points at one coordinate would make a cell of length 0 between them:
// refused, naming both (the lower number first).
bool distinct_points(Run const& w) {
  // Equal coordinates are adjacent after the sort, so comparing neighbours finds them. The
  // comparison is exact: points a tiny distance apart pass.
  for (int j = 1; j < w.n; ++j)
    if (w.xo(j) == w.xo(j + 1)) {
      int const a = std::min(w.order[j], w.order[j + 1]), b = std::max(w.order[j], w.order[j + 1]);
      ErrorMsg("gridio", false, "gridgen1d: points %d and %d coincide at %g", a, b, w.xo(j));
      return false;
    }
  return true;
}

void first_cells(Run& w) {
  int nc = std::max(w.n - 1, 0);
  w.left.assign(nc + 1, 0);
  w.right.assign(nc + 1, 0);
  // Cells that no region point reaches keep region 1 and index 1, so the first entry of
  // regionvolumes, if there is one, bounds them.
  w.region.assign(nc + 1, 1);
  w.rindex.assign(nc + 1, 1);
  for (int j = 1; j <= nc; ++j) {
    w.left[j] = w.order[j];
    w.right[j] = w.order[j + 1];
    if (dbgDebug(ggen1d_dbg))
      dbgPrintf0("%d [%d %d] [%g %g]\n", j, w.left[j], w.right[j], w.x(w.left[j]),
                 w.x(w.right[j]));
  }
}

// Gives region r to the cell holding its region point and to the run of
// cells around it that no marked point separates.
bool assign_regions(Run& w) {
  GridGenIO const& in = w.in;
  w.mark.assign(w.n + 1, 0);
  for (int k = 1; k <= in.facets->nrow(); ++k) {
    int p = (*in.facets)(k, 1);
    if (p >= 1 && p <= w.n) w.mark[p] = 1;
  }
  if (dbgDebug(ggen1d_dbg))
    for (int j = 1; j <= w.n; ++j) dbgPrintf0("%d\n", w.mark[w.order[j]]);
  int nc = w.n - 1;
  for (int r = 1; r <= in.regionpoints->nrow(); ++r) {
    int iregion = (*in.regionnumbers)(r);
    double xr = (*in.regionpoints)(r, 1);
    if (!check(iregion > 0, 143, "iregion>0")) return false;
    // The count is tested first because xo(1) does not exist without points.
    if (!check(w.n >= 1 && xr >= w.xo(1), 144, "xr>=DA2S(in->points,pointindex[1],1)"))
      return false;
    if (!check(xr <= w.xo(w.n), 145, "xr<=DA2S(in->points,pointindex[npoints],1)"))
      return false;
    if (nc < 1) continue;  // a single point holds no cell to mark
    int lo = 1, hi = w.n;
    // Bisection keeps xo(lo) <= xr <= xo(hi) until the two are neighbours. A region point lying on
    // an inner point takes the cell to its left: with points 0, 1, 2, 3 and xr = 1, hi drops from
    // 4 to 2 and lo stays 1.
    while (hi > lo + 1) {
      int mid = (lo + hi) / 2;
      if (xr > w.xo(mid)) lo = mid; else hi = mid;
    }
    if (dbgDebug(ggen1d_dbg)) dbgPrintf0("rp %d %g in [%g %g]\n", r, xr, w.xo(lo), w.xo(hi));
    w.region[lo] = iregion, w.rindex[lo] = r;
    // Going right, the point to cross is the left end of cell j; going left, it is the right end.
    // With points 0, 1, 2, 3, a mark at 2 and a region point at 0.5, cells 1 and 2 are claimed and
    // cell 3 is not. A later region point overwrites an earlier one in the same stretch.
    for (int j = lo + 1; j <= nc && !w.mark[w.order[j]]; ++j) w.region[j] = iregion, w.rindex[j] = r;
    for (int j = lo - 1; j >= 1 && !w.mark[w.order[j + 1]]; --j) w.region[j] = iregion, w.rindex[j] = r;
  }
  return true;
}

// -1 when the counts would not fit the arrays (then reported). A bound that
// is not positive, or a length that is no number, divides nothing.
int subdivision_counts(Run& w, double h) {
  int nc = std::max(w.n - 1, 0);
  w.count.assign(nc + 1, 0);
  Ptr<TArray1<double>> const& volumes = w.in.regionvolumes;
  double total = 0;
  if (volumes || h > 0) {
    for (int j = 1; j <= nc; ++j) {
      double limit = 1e300;
      if (volumes && w.rindex[j] <= volumes->nall()) limit = (*volumes)(w.rindex[j]);
      double step = (h > 0 && h < limit) ? h : limit;
      // q is the number of new points, giving q+1 cells. Length 1 with step 0.3 gives q = 3 and
      // cells of 0.25; with step 0.5 it gives q = 2 and three cells, as an exact multiple is also
      // split once more.
      double q = std::floor((w.x(w.right[j]) - w.x(w.left[j])) / step);
      // The negated comparisons also catch NaN, which fails every ordering test.
      if (!(step > 0) || !(q >= 0)) q = 0;
      total += q;
      // Summing in double and testing before the cast keeps the conversion to int in range. The
      // limit also keeps twice the number of cells, the entries of the two-column cell array,
      // below INT_MAX.
      if (total > (double)(INT_MAX / 2 - w.n)) {
        ErrorMsg("gridio", false, "gridgen1d: the cell length bound gives too many cells");
        return -1;
      }
      w.count[j] = (int)q;
    }
  }
  if (dbgDebug(ggen1d_dbg)) dbgPrintf0("nref_all=%d\n", (int)total);
  return (int)total;
}

// rows may exceed the n-1 cells written here; subdivide fills the remainder.
void store_first_cells(Run const& w, GridGenIO& out, int rows) {
  out.cells = ia2Create(rows, 2);
  out.cellregions = ia1Create(rows);
  for (int j = 1; j <= w.n - 1; ++j) {
    (*out.cells)(j, 1) = w.left[j];
    (*out.cells)(j, 2) = w.right[j];
    (*out.cellregions)(j) = w.region[j];
  }
}

// Splits every counted cell into count+1 equal cells: the first keeps the
// cell's number, new points and cells are numbered after the existing ones.
void subdivide(Run const& w, GridGenIO& out, int total) {
  int n = w.n, nc = n - 1;
  out.points = da2Create(n + total, 1);
  for (int i = 1; i <= n; ++i) (*out.points)(i, 1) = w.x(i);
  store_first_cells(w, out, nc + total);
  TArray2<double>& pts = *out.points;
  TArray2<int>& cells = *out.cells;
  // P and K are the last point and cell numbers used. Points 1 and 2 with s = 3 become cells 1 =
  // (1,3), 2 = (3,4), 3 = (4,5), 4 = (5,2).
  int P = n, K = nc;
  for (int j = 1; j <= nc; ++j) {
    int s = w.count[j];
    if (s <= 0) continue;
    int a = w.left[j], b = w.right[j];
    double d = (w.x(b) - w.x(a)) / (s + 1), x = w.x(a) + d;
    pts(++P, 1) = x;
    cells(j, 2) = P;
    for (int t = 2; t <= s; ++t) {
      ++K;
      cells(K, 1) = P;
      x += d;
      pts(++P, 1) = x;
      cells(K, 2) = P;
      (*out.cellregions)(K) = w.region[j];
    }
    // The last piece ends on the original point b, so rounding gathered in x cannot move the
    // cell's end.
    ++K;
    cells(K, 1) = P;
    cells(K, 2) = b;
    (*out.cellregions)(K) = w.region[j];
  }
}

}  // namespace

Ptr<GridGenIO> gridgen1d(Ptr<GridGenIO> in, double h) {
  register_channel();
  if (!in || !input_ok(*in)) return Ptr<GridGenIO>();
  // Before the sort: a coordinate that is no number has no place in it.
  std::string const refusal = ggRecordRefusal(*in, ggReader::line);
  if (!refusal.empty()) {
    ErrorMsg("gridio", false, "gridgen1d: %s", refusal.c_str());
    return Ptr<GridGenIO>();
  }
  Ptr<GridGenIO> out = ggCreate();
  out->facets = in->facets;
  out->facetregions = in->facetregions;
  Run w(*in);
  sort_points(w);
  if (!distinct_points(w)) return Ptr<GridGenIO>();
  first_cells(w);
  if (in->regionpoints && !assign_regions(w)) return Ptr<GridGenIO>();
  int total = subdivision_counts(w, h);
  if (total < 0) return Ptr<GridGenIO>();
  if (total < 1) {
    // Without new points the output shares the input's point array instead of building another.
    out->points = in->points;
    store_first_cells(w, *out, std::max(w.n - 1, 0));
  } else {
    subdivide(w, *out, total);
  }
  return out;
}

Ptr<GridGenIO> gridgen1d(Ptr<GridGenIO> in, const char* flags) {
  // The first character is skipped whatever it is, so "a0.1" gives 0.1; text that is no number
  // gives 0, meaning no bound.
  double h = (flags && flags[0]) ? std::atof(flags + 1) : 0;
  return gridgen1d(in, h);
}

Ptr<GridGenIO> ggCreate1D(double x0, Ptr<TArray1<double>> const& steps) {
  register_channel();
  // Absent steps count as none: the result is one point, no cells, and two facets that both name
  // point 1. Steps 0.5 and 0.25 from 1 give points 1, 1.5 and 1.75.
  int n = steps ? steps->nall() : 0;
  Ptr<GridGenIO> gg = ggCreate();
  gg->points = da2Create(n + 1, 1);
  gg->cells = ia2Create(n, 2);
  gg->cellregions = ia1Create(n);
  (*gg->points)(1, 1) = x0;
  for (int i = 1; i <= n; ++i) {
    (*gg->points)(i + 1, 1) = (*gg->points)(i, 1) + (*steps)(i);
    (*gg->cells)(i, 1) = i;
    (*gg->cells)(i, 2) = i + 1;
    (*gg->cellregions)(i) = 1;
  }
  gg->facets = ia2Create(2, 1);
  (*gg->facets)(1, 1) = 1;
  (*gg->facets)(2, 1) = n + 1;
  gg->facetregions = ia1Create(2);
  (*gg->facetregions)(1) = 1;
  (*gg->facetregions)(2) = 1;
  return gg;
}

Ptr<GridGenIO> ggCreate1D(double x0, int n, double h) {
  Ptr<TArray1<double>> steps = da1Create(std::max(n, 0));
  for (int i = 1; i <= std::max(n, 0); ++i) (*steps)(i) = h;
  // Point i+1 is therefore h added i times to x0, which can differ from x0 + i*h in the last
  // digits.
  return ggCreate1D(x0, steps);
}
