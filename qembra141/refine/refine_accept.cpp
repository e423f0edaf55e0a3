// Acceptance of Steiner points: a point too close to an existing vertex,
// against that vertex's size, is refused unless a length, area or volume
// bound, or a reference point, demands the split; -Y keeps the boundary
// from being split.
#include <cmath>
#include <unordered_set>
#include <vector>

#include "qembra141/qembramesh.h"
#include "qembra141/refine/refine_repair.h"

namespace qembra_141 {

namespace {
typedef qembramesh Q;

double distance(const double* a, const double* b) {
  const double x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
  return std::sqrt(x * x + y * y + z * z);
}

double longestedge(const Q::face& s) {
  const double a = distance(Q::sorg(s), Q::sdest(s)), b = distance(Q::sdest(s), Q::sapex(s)),
               c = distance(Q::sapex(s), Q::sorg(s));
  return a > b ? (a > c ? a : c) : (b > c ? b : c);
}

// Whether the spin around the edge of t reaches the hull before it comes
// round again.
bool spinreacheshull(Q& m, Q::triface t) {
  const Q::point first = Q::apex(t);
  for (long steps = 0; steps <= m.tetpool->livecount; steps++) {
    if (!m.getnextface(&t, nullptr)) return true;
    if (Q::apex(t) == first) return false;
  }
  return false;
}

void addonce(std::vector<Q::tetrahedron>& tets, Q::tetrahedron t) {
  for (Q::tetrahedron u : tets) {
    if (u == t) return;
  }
  tets.push_back(t);
}

// Every tetrahedron at the subsegment: the spins both ways from the
// tetrahedra at each subface around it, so that pieces of the mesh that
// meet only at the subsegment are all reached.
std::vector<Q::tetrahedron> tetsatsegment(Q& m, const Q::face& seg) {
  std::vector<Q::tetrahedron> tets;
  const Q::point o = Q::sorg(seg), d = Q::sdest(seg);
  Q::face first = Q::shellword(seg.sh, 0);
  if (first.sh == m.dummysh || first.sh == nullptr) return tets;
  m.findedge(&first, o, d);
  Q::face sub = first;
  for (long n = 0; n <= m.subfacepool->livecount; n++) {
    for (int side = 0; side < 2; side++) {
      Q::face h = sub;
      h.shver = (h.shver & ~1) | side;
      Q::triface t;
      Q::stpivot(h, t);
      if (t.tet == m.dummytet) continue;
      m.findedge(&t, o, d);
      for (int way = 0; way < 2; way++) {
        Q::triface spin = t;
        if (way == 1) Q::reverseedge(spin);
        const Q::point start = Q::apex(spin);
        addonce(tets, spin.tet);
        for (long steps = 0; steps <= m.tetpool->livecount; steps++) {
          if (!m.getnextface(&spin, nullptr) || Q::apex(spin) == start) break;
          addonce(tets, spin.tet);
        }
      }
    }
    Q::face next;
    m.getnextsface(&sub, &next);
    if (next.sh == first.sh || next.sh == m.dummysh) break;
    sub = next;
  }
  return tets;
}

// Appends p to the list unless its marker shows it there already.
void collect(Q& m, Q::list* verlist, Q::point p) {
  if (m.pointmark(p) < 0) return;
  m.setpointmark(p, ~m.pointmark(p));
  verlist->append(&p);
}
void restoremarks(Q& m, Q::list* verlist) {
  for (int i = 0; i < verlist->len(); i++) {
    const Q::point p = *static_cast<Q::point*>((*verlist)[i]);
    m.setpointmark(p, ~m.pointmark(p));
  }
}

// The size test of facet and volume points: a vertex whose share of its
// size reaches further than the point is refused; at exactly that distance
// it passes.
bool farfromvertices(const Q& m, const double* p, Q::list* verlist) {
  const double alpha = m.behavior->spacingratio;
  for (int i = 0; i < verlist->len(); i++) {
    const Q::point q = *static_cast<Q::point*>((*verlist)[i]);
    if (alpha * m.refinesize(q) > distance(p, q)) return false;
  }
  return true;
}

// The tetrahedra of a volume point's cavity: those of the boundary list
// and every marked one reached from them. The tetrahedron that asked for the
// point often lies inside the cavity with no face on its boundary, and its
// volume must still be able to demand the point.
std::vector<Q::tetrahedron> cavitytets(Q& m, Q::list* ceillist) {
  std::vector<Q::tetrahedron> tets;
  std::unordered_set<Q::tetrahedron> seen;
  auto add = [&](Q::tetrahedron t) {
    if (seen.insert(t).second) tets.push_back(t);
  };
  for (int i = 0; i < ceillist->len(); i++) add(static_cast<Q::triface*>((*ceillist)[i])->tet);
  for (size_t i = 0; i < tets.size(); i++) {
    for (int loc = 0; loc < 4; loc++) {
      Q::triface u;
      Q::sym(Q::triface{tets[i], loc, 0}, u);
      if (u.tet != m.dummytet && Q::infected(u)) add(u.tet);
    }
  }
  return tets;
}
}  // namespace

bool qembramesh::acceptsegpt(point segpt, point refpt, face* splitseg) {
  const qembrabehavior* b = behavior;
  if (b->noboundarysplit >= 2) return false;
  if (b->noboundarysplit == 1) {
    triface t;
    sstpivot(splitseg, &t);
    if (spinreacheshull(*this, t)) return false;
  }
  const point o = sorg(*splitseg), d = sdest(*splitseg);
  const double L = distance(o, d);
  if (areaboundsinuse()) {
    const double bound = areabound(splitseg->sh);
    if (bound > 0.0 && bound < L) return true;
    // A subface at the subsegment too large for its area bound needs the
    // split as well.
    if (input->facetconstraintlist != nullptr) {
      face first = shellword(splitseg->sh, 0);
      if (first.sh != dummysh && first.sh != nullptr) {
        findedge(&first, o, d);
        face sub = first;
        for (long n = 0; n <= subfacepool->livecount; n++) {
          const double area = areabound(sub.sh);
          if (area > 0.0 && area < 0.5 * L * L) return true;
          face next;
          getnextsface(&sub, &next);
          if (next.sh == first.sh || next.sh == dummysh) break;
          sub = next;
        }
      }
    }
  }
  const double V = L * L * L / 6.0;
  if (b->globalvolume && V > b->maxtetvolume) return true;
  if (b->regionvolume) {
    for (tetrahedron t : tetsatsegment(*this, *splitseg)) {
      const double bound = volumebound(t);
      if (bound > 0.0 && bound < V) return true;
    }
  }
  const double alpha = b->spacingratio;
  if (distance(segpt, o) > alpha * refinesize(o) && distance(segpt, d) > alpha * refinesize(d)) {
    return true;
  }
  if (refpt != nullptr) {
    cdtenforcesegpts++;
    return true;
  }
  rejsegpts++;
  return false;
}

bool qembramesh::acceptfacpt(point facpt, list* subceillist, list* verlist) {
  const qembrabehavior* b = behavior;
  if (b->noboundarysplit >= 2) return false;
  if (b->noboundarysplit == 1 && subceillist->len() > 0) {
    face* first = static_cast<face*>((*subceillist)[0]);
    triface t;
    stpivot(*first, t);
    if (t.tet == dummytet) return false;
    sesym(*first);
    stpivot(*first, t);
    if (t.tet == dummytet) return false;
  }
  for (int i = 0; i < subceillist->len(); i++) {
    const face s = *static_cast<face*>((*subceillist)[i]);
    collect(*this, verlist, sorg(s));
    collect(*this, verlist, sdest(s));
  }
  restoremarks(*this, verlist);

  if (areaboundsinuse() && input->facetconstraintlist != nullptr) {
    for (int i = 0; i < subceillist->len(); i++) {
      const face s = *static_cast<face*>((*subceillist)[i]);
      const double bound = areabound(s.sh), l = longestedge(s);
      if (bound > 0.0 && 0.5 * l * l > bound) return true;
    }
  }
  if (b->globalvolume || b->regionvolume) {
    for (int i = 0; i < subceillist->len(); i++) {
      face s = *static_cast<face*>((*subceillist)[i]);
      const double l = longestedge(s), V = l * l * l / 6.0;
      if (b->globalvolume && V > b->maxtetvolume) return true;
      if (!b->regionvolume) continue;
      for (int side = 0; side < 2; side++) {
        triface t;
        stpivot(s, t);
        sesym(s);
        if (t.tet == dummytet) continue;
        const double bound = volumebound(t.tet);
        if (bound > 0.0 && bound < V) return true;
      }
    }
  }
  if (farfromvertices(*this, facpt, verlist)) return true;
  rejsubpts++;
  return false;
}

bool repair::spacedfrom(Q& m, const double* p, Q::list** ceillists, int n) {
  Q::list verlist((int)sizeof(Q::point), nullptr, 256, 128);
  for (int i = 0; i < n; i++) {
    for (int k = 0; ceillists[i] != nullptr && k < ceillists[i]->len(); k++) {
      const Q::triface t = *static_cast<Q::triface*>((*ceillists[i])[k]);
      collect(m, &verlist, Q::org(t));
      collect(m, &verlist, Q::dest(t));
      collect(m, &verlist, Q::apex(t));
    }
  }
  restoremarks(m, &verlist);
  return farfromvertices(m, p, &verlist);
}

bool qembramesh::acceptvolpt(point volpt, list* ceillist, list* verlist) {
  const qembrabehavior* b = behavior;
  for (int i = 0; i < ceillist->len(); i++) {
    const triface t = *static_cast<triface*>((*ceillist)[i]);
    collect(*this, verlist, org(t));
    collect(*this, verlist, dest(t));
    collect(*this, verlist, apex(t));
  }
  restoremarks(*this, verlist);

  if (b->globalvolume || b->regionvolume) {
    for (tetrahedron t : cavitytets(*this, ceillist)) {
      const double V =
          std::fabs(orient3d(tetcorner(t, 0), tetcorner(t, 1), tetcorner(t, 2), tetcorner(t, 3))) / 6.0;
      if (b->globalvolume && V > b->maxtetvolume) return true;
      if (b->regionvolume) {
        const double bound = volumebound(t);
        if (bound > 0.0 && bound < V) return true;
      }
    }
  }
  if (farfromvertices(*this, volpt, verlist)) return true;
  rejtetpts++;
  return false;
}

}  // namespace qembra_141
