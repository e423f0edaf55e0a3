// gRefine and gref1d.
#include "gridgen/gridrefine.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "gridgen/gggenerate.h"
#include "gridgen/gridgridgen.h"
#include "grid/gspace.h"
#include "stdcxx/error.h"
#include "stdcxx/vxassert.h"

namespace {

// The point t of s equal pieces of [xa, xb].
double piece_end(double xa, double xb, int t, int s) { return t == s ? xb : xa + (xb - xa) * t / s; }

// The fewest equal pieces of [xa, xb] that each keep within h, their ends
// as computed; 1 for a bound that is not positive or a length or bound that
// is no number.
int pieces(double xa, double xb, double h) {
  double const len = std::fabs(xb - xa);
  if (!(h > 0) || !(len > h) || !std::isfinite(len / h) || len / h > 1e7) return 1;
  for (int m = (int)std::ceil(len / h);; ++m) {
    bool within = true;
    for (int t = 1; t <= m && within; ++t)
      within = std::fabs(piece_end(xa, xb, t, m) - piece_end(xa, xb, t - 1, m)) <= h;
    if (within) return m;
  }
}

// The generator relaxes given bounds while it refines a given mesh: a new
// tetrahedron takes 1.2 times the bound of the one it replaced, or the
// bound of a neighbour. So a refined mesh may hold cells above the bound of
// the given cell they lie in; it is refined again, each cell under the
// bound of the given cell holding its centroid, until every cell keeps it.
int const bound_passes = 8;

// A tetrahedron's volume and centroid.
double tet_volume(TArray2<double>& x, TArray2<int>& c, int t, double* centroid) {
  double const* p[4];
  for (int v = 0; v < 4; ++v) p[v] = &x(c(t, v + 1), 1);
  double e[3][3];
  for (int k = 0; k < 3; ++k) {
    centroid[k] = (p[0][k] + p[1][k] + p[2][k] + p[3][k]) * 0.25;
    for (int v = 0; v < 3; ++v) e[v][k] = p[v][k] - p[3][k];
  }
  return std::fabs(e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) -
                   e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
                   e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0])) /
         6.0;
}

// The given cell holding each cell's centroid (0 for none), with each
// cell's volume, of the record it was found for: refinement and regions
// both ask it of the same record when no further pass was needed.
struct Homes {
  Ptr<GridGenIO> of;  // held, so no later record can take its address
  Ptr<IArray1> home;
  std::vector<double> volume;  // from 1
};

Homes locate_homes(Ptr<Grid> const& given, Ptr<GridGenIO> const& out) {
  TArray2<int>& c = *out->cells;
  int const n = c.nrow();
  Homes h;
  h.of = out;
  Ptr<DArray2> centroids = da2Create(n, 3);
  h.volume.resize((size_t)n + 1);
  for (int t = 1; t <= n; ++t) h.volume[(size_t)t] = tet_volume(*out->points, c, t, &(*centroids)(t, 1));
  h.home = ia1Create(n);
  gFindPointsInCells(h.home, given, centroids);
  return h;
}

// The bound of the given cell holding each cell's centroid; `over` tells whether a cell exceeds it. A
// cell with no home found keeps no bound.
Ptr<TArray1<double>> home_bounds(Homes const& homes, TArray1<double>& bounds, bool& over) {
  int const n = homes.home->nall();
  IArray1 const& home = *homes.home;
  std::vector<double> const& volume = homes.volume;
  Ptr<TArray1<double>> b = da1Create(n);
  over = false;
  for (int t = 1; t <= n; ++t) {
    int const h = home(t);
    (*b)(t) = h ? bounds(h) : -1;
    over = over || (h && bounds(h) > 0 && volume[(size_t)t] > bounds(h));
  }
  return b;
}

// `homes` is left holding the homes of the record returned when the last
// pass found every cell within its bound.
Ptr<GridGenIO> keep_bounds(Ptr<Grid> const& g, Ptr<TArray1<double>> const& bounds,
                           const char* flags, Ptr<GridGenIO> out, Homes& homes) {
  if (!out || !out->cells || !out->points || out->points->ncol() != 3 || !bounds ||
      bounds->nall() != gCellNodes(g)->nrow())
    return out;
  for (int pass = 0; pass < bound_passes && out; ++pass) {
    bool over = false;
    homes = locate_homes(g, out);
    Ptr<TArray1<double>> b = home_bounds(homes, *bounds, over);
    if (!over) break;
    out->cellvolumes = b;
    out = ggGenerate(out, flags);
  }
  return out;
}

// The generator hands back no cell regions of a refined mesh (every cell
// would be region 1, region 0 included): each cell takes the region of the
// given cell holding its centroid.
void keep_regions(Ptr<Grid> const& given, Ptr<GridGenIO> const& out, Homes homes) {
  if (!out || !out->cells || !out->points || out->points->ncol() != 3 || out->cells->ncol() != 4) return;
  if (homes.of.get() != out.get()) homes = locate_homes(given, out);
  int const n = out->cells->nrow();
  IArray1 const& home = *homes.home;
  Ptr<IArray1> regions = gCellRegions(given), kept = ia1Create(n);
  for (int t = 1; t <= n; ++t) (*kept)(t) = home(t) ? (*regions)(home(t)) : (*out->cellregions)(t);
  out->cellregions = kept;
}

// The given boundary triangles, bucketed on a uniform lattice over their
// bounding box, to find the one a point of its plane lies in.
class FaceLocator {
 public:
  explicit FaceLocator(Ptr<Grid> const& g) : g_(g) {
    IArray2 const& f = *gBFaceNodes(g);
    DArray2 const& x = *g->coord;
    int const n = f.nrow();
    for (int k = 0; k < 3; ++k) lo_[k] = 1e300, hi_[k] = -1e300;
    for (int i = 1; i <= n; ++i)
      for (int v = 1; v <= 3; ++v)
        for (int k = 0; k < 3; ++k) {
          lo_[k] = std::min(lo_[k], x(f(i, v), k + 1));
          hi_[k] = std::max(hi_[k], x(f(i, v), k + 1));
        }
    m_ = std::max(1, (int)std::cbrt((double)n));
    for (int k = 0; k < 3; ++k) {
      double const w = hi_[k] - lo_[k];
      tol_ = std::max(tol_, w);
      lo_[k] -= 1e-9 * w + 1e-300, hi_[k] += 1e-9 * w + 1e-300;
    }
    tol_ *= 1e-9;
    cells_.assign((size_t)m_ * m_ * m_, {});
    for (int i = 1; i <= n; ++i) {
      int a[3], b[3];
      for (int k = 0; k < 3; ++k) {
        double l = 1e300, h = -1e300;
        for (int v = 1; v <= 3; ++v) l = std::min(l, x(f(i, v), k + 1)), h = std::max(h, x(f(i, v), k + 1));
        a[k] = slot(l - tol_, k), b[k] = slot(h + tol_, k);
      }
      for (int p = a[0]; p <= b[0]; ++p)
        for (int q = a[1]; q <= b[1]; ++q)
          for (int r = a[2]; r <= b[2]; ++r) cells_[((size_t)p * m_ + q) * m_ + r].push_back(i);
    }
  }
  // The given face holding point c, or 0.
  int find(double const* c) const {
    for (int k = 0; k < 3; ++k)
      if (!(c[k] >= lo_[k] && c[k] <= hi_[k])) return 0;
    for (int i : cells_[((size_t)slot(c[0], 0) * m_ + slot(c[1], 1)) * m_ + slot(c[2], 2)])
      if (holds(i, c)) return i;
    return 0;
  }

 private:
  int slot(double v, int k) const {
    int const s = (int)((v - lo_[k]) / (hi_[k] - lo_[k]) * m_);
    return std::min(std::max(s, 0), m_ - 1);
  }
  // c lies in the plane of face i (within the tolerance) and inside it.
  bool holds(int i, double const* c) const {
    IArray2 const& f = *gBFaceNodes(g_);
    DArray2 const& x = *g_->coord;
    double const* p[3] = {&x(f(i, 1), 1), &x(f(i, 2), 1), &x(f(i, 3), 1)};
    double u[3], v[3], w[3], n[3];
    for (int k = 0; k < 3; ++k) u[k] = p[1][k] - p[0][k], v[k] = p[2][k] - p[0][k], w[k] = c[k] - p[0][k];
    n[0] = u[1] * v[2] - u[2] * v[1], n[1] = u[2] * v[0] - u[0] * v[2], n[2] = u[0] * v[1] - u[1] * v[0];
    double const nn = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (!(nn > 0) || std::fabs(n[0] * w[0] + n[1] * w[1] + n[2] * w[2]) > tol_ * nn) return false;
    // Barycentric coordinates by the areas of the sub-triangles.
    auto along = [&](double const* a, double const* b) {
      double e[3], z[3];
      for (int k = 0; k < 3; ++k) e[k] = b[k] - a[k], z[k] = c[k] - a[k];
      double const cx = e[1] * z[2] - e[2] * z[1], cy = e[2] * z[0] - e[0] * z[2], cz = e[0] * z[1] - e[1] * z[0];
      return (cx * n[0] + cy * n[1] + cz * n[2]) / (nn * nn);
    };
    double const eps = 1e-9;
    return along(p[0], p[1]) >= -eps && along(p[1], p[2]) >= -eps && along(p[2], p[0]) >= -eps;
  }
  Ptr<Grid> g_;
  double lo_[3], hi_[3], tol_ = 0;
  int m_ = 1;
  std::vector<std::vector<int>> cells_;
};

// The generator marks the faces of a refined mesh by its own rules (the
// hull's faces 1, faces of marker 0 dropped): each face lying on a given
// boundary face takes that face's region, and only those are kept, so the
// boundary faces and their regions are those of the given grid, split.
void keep_face_regions(Ptr<Grid> const& given, Ptr<GridGenIO> const& out) {
  if (!out || !out->cells || !out->points || out->points->ncol() != 3 || out->cells->ncol() != 4) return;
  if (!gBFaceNodes(given) || gBFaceNodes(given)->ncol() != 3 || gBFaceNodes(given)->nrow() < 1) return;
  FaceLocator const where(given);
  Ptr<IArray1> const given_regions = gBFaceRegions(given);
  // Every side of a refined cell that lies on a given face, once.
  std::map<std::array<int, 3>, int> found;
  TArray2<int> const& c = *out->cells;
  TArray2<double> const& x = *out->points;
  static int const sides[4][3] = {{2, 3, 4}, {1, 3, 4}, {1, 2, 4}, {1, 2, 3}};
  for (int t = 1; t <= c.nrow(); ++t)
    for (auto const& s : sides) {
      std::array<int, 3> key{c(t, s[0]), c(t, s[1]), c(t, s[2])};
      double mid[3];
      for (int k = 0; k < 3; ++k) mid[k] = (x(key[0], k + 1) + x(key[1], k + 1) + x(key[2], k + 1)) / 3;
      int const home = where.find(mid);
      if (home == 0) continue;
      std::sort(key.begin(), key.end());
      found.emplace(key, (*given_regions)(home));
    }
  Ptr<IArray2> faces = ia2Create((int)found.size(), 3);
  Ptr<IArray1> regions = ia1Create((int)found.size());
  int row = 0;
  for (auto const& f : found) {
    ++row;
    for (int k = 0; k < 3; ++k) (*faces)(row, k + 1) = f.first[(size_t)k];
    (*regions)(row) = f.second;
  }
  out->facets = faces;
  out->facetregions = regions;
}

// The grid of a refined record. Its regions are those of the given cells,
// so region 0 (outside every region) stays 0, where a generated grid would
// put such cells into region 1.
Ptr<Grid> refined_grid(Ptr<GridGenIO> const& out) {
  if (!out || !out->points || !out->cells || !out->cellregions || !out->facets || !out->facetregions ||
      out->cells->nrow() == 0)
    return Ptr<Grid>();
  Ptr<Grid> g = gCreate(out->points, out->cells, out->cellregions, out->facets, out->facetregions);
  if (g) {
    g->regionpoints = out->regionpoints;
    g->regionnumbers = out->regionnumbers;
    g->regionvolumes = out->regionvolumes;
  }
  return g;
}

// The planar mesher refines a given triangulation under r alone without its
// segments: the boundary faces, their markers and the interfaces between
// regions would be lost. With p it keeps them as constraints and gives
// them back split, so a planar grid with boundary faces is refined with p.
std::string planar_flags(GridGenIO const& gg, const char* flags) {
  std::string f = flags ? flags : "";
  bool const planar = gg.points && gg.points->ncol() == 2;
  if (planar && gg.facets && gg.facets->nrow() > 0 && f.find('r') != std::string::npos &&
      f.find('p') == std::string::npos)
    f.insert(0, "p");
  return f;
}

}  // namespace

Ptr<Grid> gRefine(Ptr<Grid> g, Ptr<TArray1<double>> cellarea, const char* flags) {
  threadview_grp grp("gRefine(g,cellarea,flags)", nullptr);
  if (!g) return Ptr<Grid>();
  if (gSpaceDim(g) == 1) return gref1d(g, cellarea);
  Ptr<GridGenIO> gg = ggCreateG(g);
  gg->cellvolumes = cellarea;
  Ptr<GridGenIO> out = ggGenerate(gg, planar_flags(*gg, flags).c_str());
  if (gSpaceDim(g) == 3) {
    Homes homes;
    out = keep_bounds(g, cellarea, flags, out, homes);
    keep_regions(g, out, homes);
    keep_face_regions(g, out);
  }
  return refined_grid(out);
}

Ptr<Grid> gref1d(Ptr<Grid> g, Ptr<TArray1<double>> h) {
  if (!g) return Ptr<Grid>();
  Ptr<IArray2> const& cells = gCellNodes(g);
  int const nc = cells ? cells->nrow() : 0;
  int const nh = h ? h->nall() : 0;
  if (nh != nc) {
    ErrorMsg("gridio", false, "gref1d: %d cell bounds for %d cells", nh, nc);
    return Ptr<Grid>();
  }
  DArray2& x = *g->coord;
  Ptr<IArray1> regions = gCellRegions(g);
  int const nn = x.nrow();
  std::vector<int> m((size_t)nc + 1);
  int nr = 0;
  for (int k = 1; k <= nc; ++k) {
    m[(size_t)k] = pieces(x((*cells)(k, 1), 1), x((*cells)(k, 2), 1), (*h)(k));
    nr += m[(size_t)k] - 1;
  }
  // The old nodes keep their numbers and the first piece of a cell its
  // cell's number; new nodes and pieces follow in cell order. Each piece
  // keeps its cell's region and the boundary faces stay as they are.
  Ptr<DArray2> points = da2Create(nn + nr, 1);
  Ptr<IArray2> cn = ia2Create(nc + nr, 2);
  Ptr<IArray1> cr = ia1Create(nc + nr);
  for (int i = 1; i <= nn; ++i) (*points)(i, 1) = x(i, 1);
  int P = nn, K = nc;
  for (int k = 1; k <= nc; ++k) {
    int const a = (*cells)(k, 1), b = (*cells)(k, 2), s = m[(size_t)k];
    double const xa = x(a, 1), xb = x(b, 1);
    int left = a;
    for (int t = 1; t <= s; ++t) {
      int right = b;
      if (t < s) (*points)(right = ++P, 1) = piece_end(xa, xb, t, s);
      int const row = t == 1 ? k : ++K;
      (*cn)(row, 1) = left, (*cn)(row, 2) = right, (*cr)(row) = (*regions)(k);
      left = right;
    }
  }
  VX_ASSERT((nn + nr) == P, "gref1d");
  Ptr<Grid> out = gCreate(points, cn, cr, gBFaceNodes(g), gBFaceRegions(g));
  if (out) {
    out->regionpoints = g->regionpoints;
    out->regionnumbers = g->regionnumbers;
    out->regionvolumes = g->regionvolumes;
  }
  return out;
}
