// When quality refinement gives up: the budget of subface splits under a
// uniform volume bound, which stops a cascade between facets a hair apart,
// and the watch over the splitting of bad tetrahedra, which stops splits
// that make more offenders than they mend.
#include <algorithm>
#include <cmath>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {

typedef qembramesh Q;

// Subface splits a volume bound may ask for: each subface there is may be
// split far down by the features around it, while the bound itself asks
// for a few boundary faces per tetrahedron at the bound that touches the
// boundary.
const double cascadepersubface = 64.0;
const double cascadeperface = 4.0;

double crosslength(const double* o, const double* a, const double* b) {
  double u[3], v[3];
  for (int k = 0; k < 3; k++) {
    u[k] = a[k] - o[k];
    v[k] = b[k] - o[k];
  }
  const double c[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                       u[0] * v[1] - u[1] * v[0]};
  return std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]);
}

double boundaryarea(Q& m) {
  double area = 0.0;
  m.subfacepool->traversalinit();
  while (Q::shellface sh = m.shellfacetraverse(m.subfacepool)) {
    const Q::face s{sh, 0};
    area += 0.5 * crosslength(Q::sorg(s), Q::sdest(s), Q::sapex(s));
  }
  return area;
}

double enclosedvolume(Q& m) {
  double volume = 0.0;
  m.tetpool->traversalinit();
  while (Q::tetrahedron t = m.tetrahedrontraverse()) {
    volume += std::fabs(orient3d(Q::tetcorner(t, 0), Q::tetcorner(t, 1), Q::tetcorner(t, 2),
                                   Q::tetcorner(t, 3))) /
              6.0;
  }
  return volume;
}

}  // namespace

// What the bound asks for is the lesser of two counts: the boundary
// covered by faces of tetrahedra at the bound, and the tetrahedra at the
// bound the enclosed volume holds (each with at most four faces on the
// boundary). In a thin solid the second is far the smaller: a bound above
// its whole volume asks for no split at all, while its area over the
// square of the edge of a tetrahedron at the bound asks for many
// thousands.
void qembramesh::startcascadewatch() {
  subsplits = 0;
  subsplitbudget = 0;
  cascadestalled = false;
  const qembrabehavior* b = behavior;
  if (!b->globalvolume || !(b->maxtetvolume > 0.0)) return;
  const double edge = std::cbrt(6.0 * b->maxtetvolume);
  const double byarea = boundaryarea(*this) / (edge * edge);
  const double byvolume = enclosedvolume(*this) / b->maxtetvolume;
  subsplitbudget = (long)(cascadepersubface * (double)subfacepool->livecount +
                          cascadeperface * std::min(byarea, byvolume)) +
                   1;
}

// Tetrahedra above the radius-edge bound, a flat one (no ratio in
// doubles) among them.
long qembramesh::countratiooffenders() {
  const double bound2 = behavior->radiusedgebound * behavior->radiusedgebound;
  long over = 0;
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    tetmeasures measures;
    if (!tetratio(t, &measures) || measures.key > bound2) over++;
  }
  return over;
}

// Where small input angles lie everywhere on the boundary (long thin
// facets around a thin solid), a point at a bad tetrahedron's centre
// encroaches the boundary, the boundary splits make new bad tetrahedra
// beside it, and theirs again: refinement goes on for millions of points
// while the offenders grow with the mesh. The offenders of a converging
// refinement rise and fall as it goes, but over a window of new points
// as large as the mesh it began with (and no smaller than the floor) they
// fall; a window that leaves more than it found, with more than two
// thirds of the mesh above the bound, stops the splitting. (A refinement
// that still ends, slowly, can have three fifths of its mesh above the
// bound at such a count, before the offenders fall.)
void qembramesh::starttetwatch() {
  tetsstalled = false;
  tetwatching = behavior->radiusedgebound > 0.0;
  if (!tetwatching) return;
  tetwindow = std::max(pointpool->livecount, tetwindowfloor);
  tetwindowend = pointpool->livecount + tetwindow;
  tetwindowbad = countratiooffenders();
}

bool qembramesh::stalled() {
  if (subsplitbudget > 0 && subsplits > subsplitbudget) cascadestalled = true;
  if (tetwatching && !tetsstalled && pointpool->livecount >= tetwindowend) {
    const long bad = countratiooffenders();
    tetsstalled = bad > tetwindowbad && 3 * bad > 2 * tetpool->livecount;
    tetwindowbad = bad;
    tetwindowend = pointpool->livecount + tetwindow;
  }
  return cascadestalled || tetsstalled;
}

}  // namespace qembra_141
