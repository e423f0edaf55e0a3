// The size map of a background mesh (-b): every vertex takes the point
// attributes interpolated in the background tetrahedron that holds it;
// the first attribute is its size.
#include <cmath>
#include <cstdio>
#include <vector>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {
// Whether p lies in t or on its hull faces within eps: each face (version
// 0) must see p on its inner side, or, on the background hull, in its plane
// within the tolerance.
bool containsontolerance(const qembramesh& bg, qembramesh::tetrahedron tet, const double* p,
                         double eps) {
  qembramesh::triface t{tet, 0, 0};
  for (t.loc = 0; t.loc < 4; t.loc++) {
    const qembramesh::point o = qembramesh::org(t), d = qembramesh::dest(t), a = qembramesh::apex(t);
    const double s = orient3d(o, d, a, p);
    if (s <= 0.0) continue;
    qembramesh::triface n;
    qembramesh::sym(t, n);
    if (eps > 0.0 && n.tet == bg.dummytet && bg.iscoplanar(o, d, a, p, s, eps)) continue;
    return false;
  }
  return true;
}

bool haslinks(const qembrabehavior* b) { return b->plcinput || b->reconstruct; }
}  // namespace

bool qembramesh::interpolatepointsize(point pt, triface* bgmtet, long* scount) {
  qembramesh* bg = bgm;
  const bool links = haslinks(behavior);
  locateresult loc = bg->preciselocate(pt, bgmtet, bg->tetpool->livecount);
  if (loc == OUTSIDE) {
    if (scount != nullptr) (*scount)++;
    // The walk may stop at the hull of a background mesh that is not
    // convex, or just outside it: every background tetrahedron is asked.
    const double eps = behavior->coplanartol;
    tetrahedron found = nullptr;
    bg->tetpool->traversalinit();
    while (tetrahedron t = bg->tetrahedrontraverse()) {
      if (containsontolerance(*bg, t, pt, eps)) {
        found = t;
        break;
      }
    }
    if (found == nullptr) {
      bgmtet->tet = nullptr;
      if (links) setpoint2bgmtet(pt, nullptr);
      return false;
    }
    *bgmtet = triface{found, 0, 0};
    if (bg->adjustlocate(pt, bgmtet, OUTSIDE, eps) == OUTSIDE) {
      internalerror(
          "Internal error in interpolatepointsize():  Point %d is not in the tetrahedron that "
          "holds it.\n",
          pointmark(pt));
    }
  }
  if (links) setpoint2bgmtet(pt, encode(bgmtet->tet, bgmtet->loc));

  point c[4];
  for (int i = 0; i < 4; i++) c[i] = tetcorner(bgmtet->tet, i);
  const double volume = orient3d(c[0], c[1], c[2], c[3]);
  const double w[4] = {std::fabs(orient3d(pt, c[1], c[2], c[3]) / volume),
                       std::fabs(orient3d(c[0], pt, c[2], c[3]) / volume),
                       std::fabs(orient3d(c[0], c[1], pt, c[3]) / volume),
                       std::fabs(orient3d(c[0], c[1], c[2], pt) / volume)};
  const int attribs = bg->input->numberofpointattributes;
  for (int j = 0; j < attribs; j++) {
    pt[3 + j] = w[0] * c[0][3 + j] + w[1] * c[1][3 + j] + w[2] * c[2][3 + j] + w[3] * c[3][3 + j];
  }
  return true;
}

namespace {
// A vertex not yet interpolated (its index marker still non-negative) is
// interpolated from the background mesh's most recent tetrahedron, and its
// marker complemented so that no other tetrahedron does it again.
void interpolateonce(qembramesh& m, qembramesh::point p, long* scount) {
  if (m.pointmark(p) < 0) return;
  qembramesh::triface start = m.bgm->recenttet;
  if (m.interpolatepointsize(p, &start, scount)) m.bgm->recenttet = start;
  m.setpointmark(p, ~m.pointmark(p));
}
}  // namespace

// Each frame is a visited tetrahedron with the edge of its face whose
// neighbour is looked at next: the order is that of a recursive visit, but
// the depth can reach the number of tetrahedra, so no call stack holds it.
void qembramesh::searchpointrecursive(triface* searchtet, long* scount) {
  struct frame {
    triface t;
    int edge;
  };
  std::vector<frame> stack;
  auto visit = [&](triface t) {
    infect(t);
    interpolateonce(*this, oppo(t), scount);
    t.ver &= ~1;
    stack.push_back(frame{t, 0});
  };
  visit(*searchtet);
  while (!stack.empty()) {
    frame& f = stack.back();
    if (f.edge == 3) {
      stack.pop_back();
      continue;
    }
    f.edge++;
    triface side, neighbour;
    getnextface(&f.t, &side);
    nextedge(f.t);
    sym(side, neighbour);
    if (neighbour.tet == dummytet || infected(neighbour)) continue;
    visit(neighbour);  // may move `f`: it is not used again
  }
}

void qembramesh::interpolatesizemap() {
  if (behavior->verbose > 0) std::printf("  Interpolating size map.\n");
  long outside = 0;
  tetpool->traversalinit();
  triface t;
  while ((t.tet = tetrahedrontraverse()) != nullptr) {
    t.loc = 0;
    t.ver = 0;
    if (infected(t)) continue;
    for (int i = 0; i < 3; i++) {
      interpolateonce(*this, org(t), &outside);
      nextedge(t);
    }
    searchpointrecursive(&t, &outside);
  }

  tetpool->traversalinit();
  while ((t.tet = tetrahedrontraverse()) != nullptr) {
    if (!infected(t)) {
      internalerror(
          "Internal error in interpolatesizemap():  A tetrahedron was not visited.\n");
    }
    uninfect(t);
  }
  pointpool->traversalinit();
  while (point p = pointtraverse()) {
    if (pointmark(p) < 0) setpointmark(p, ~pointmark(p));
  }
}

}  // namespace qembra_141
