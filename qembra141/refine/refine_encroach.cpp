// Encroachment of subsegments and subfaces: a point inside the diametral
// sphere of a subsegment or of a subface's circumcircle encroaches upon it;
// the passes that test the elements of lists of new tetrahedra, or all.
#include <cmath>

#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {
double distance(const double* a, const double* b) {
  const double x = a[0] - b[0], y = a[1] - b[1], z = a[2] - b[2];
  return std::sqrt(x * x + y * y + z * z);
}

// On the sphere, and outside by less than eps times its radius, counts as
// inside: a vertex that rounding puts just off the sphere still encroaches.
bool insidesphere(const double* p, const double* c, double r, double eps) {
  const double d = distance(p, c) - r;
  return d <= 0.0 || std::fabs(d) / r <= eps;
}
// Whether p lies in the diametral sphere of edge (o, d), as above.
bool indiametral(const double* p, const double* o, const double* d, double eps) {
  double c[3];
  for (int k = 0; k < 3; k++) c[k] = 0.5 * (o[k] + d[k]);
  return insidesphere(p, c, 0.5 * distance(o, d), eps);
}
// Whether a subsegment has a subface, and through it a tetrahedron, to
// start a spin from: a subsegment made apart from any mesh has no vertices
// around it.
bool hastetrahedron(const qembramesh& m, const qembramesh::face& seg) {
  const qembramesh::face sub = qembramesh::shellword(seg.sh, 0);
  if (sub.sh == nullptr || sub.sh == m.dummysh) return false;
  return qembramesh::decodeptr(sub.sh[6]) != m.dummytet || qembramesh::decodeptr(sub.sh[7]) != m.dummytet;
}
// A tetrahedron at the subsegment's edge: through its subface, or, for a
// loose subsegment (no subface), by a walk; false when there is none.
bool tetatseg(qembramesh& m, qembramesh::face* seg, qembramesh::triface* t) {
  if (hastetrahedron(m, *seg)) {
    m.sstpivot(seg, t);
    return true;
  }
  const qembramesh::face sub = qembramesh::shellword(seg->sh, 0);
  return sub.sh == m.dummysh && !m.loosesegs.empty() && m.tetatlooseseg(*seg, t);
}
}  // namespace

bool qembramesh::isedgeencroached(point p1, point p2, point testpt, bool degflag) const {
  double dot = 0.0;
  for (int k = 0; k < 3; k++) dot += (p1[k] - testpt[k]) * (p2[k] - testpt[k]);
  if (dot < 0.0) return true;
  return dot == 0.0 ? degflag : false;
}

bool qembramesh::checkseg4encroach(face* testseg, point testpt, point* prefpt, bool enqflag) {
  const point o = sorg(*testseg), d = sdest(*testseg);
  double c[3];
  for (int k = 0; k < 3; k++) c[k] = 0.5 * (o[k] + d[k]);
  const double r = 0.5 * distance(o, d);
  const double eps = behavior->coplanartol;

  bool encroached = false;
  if (testpt != nullptr) {
    encroached = indiametral(testpt, o, d, eps);
  } else if (triface start; tetatseg(*this, testseg, &start)) {
    findedge(&start, o, d);
    const point firstapex = apex(start);
    double bestradius = 0.0;
    if (prefpt != nullptr) *prefpt = nullptr;
    triface spin = start;
    bool reversed = false;
    // Each step turns to a new face; the bound only guards a broken ring.
    for (long steps = 0; steps <= tetpool->livecount + 1; steps++) {
      const point a = apex(spin);
      if (insidesphere(a, c, r, eps)) {
        encroached = true;
        if (prefpt == nullptr) break;
        double cc[3], rr = 0.0;
        circumsphere(o, d, a, nullptr, cc, &rr);
        if (*prefpt == nullptr || rr > bestradius) {
          *prefpt = a;
          bestradius = rr;
        }
      }
      if (!getnextface(&spin, nullptr)) {
        if (reversed) break;
        // The hull: the faces on the other side, from the start on.
        reversed = true;
        spin = start;
        reverseedge(spin);
        if (!getnextface(&spin, nullptr)) break;
      }
      if (apex(spin) == firstapex) break;
    }
  }
  if (encroached && enqflag) enqueuebadseg(testseg, false);
  return encroached;
}

bool qembramesh::checksub4encroach(face* testsub, point testpt, bool enqflag) {
  double c[3], r = 0.0;
  if (!circumsphere(sorg(*testsub), sdest(*testsub), sapex(*testsub), nullptr, c, &r)) return false;
  const double eps = behavior->coplanartol;
  point encpt = nullptr;
  bool encroached = false;
  if (testpt != nullptr) {
    encroached = insidesphere(testpt, c, r, eps);
  } else {
    triface t;
    stpivot(*testsub, t);
    if (t.tet != dummytet && insidesphere(oppo(t), c, r, eps)) {
      encpt = oppo(t);
    } else {
      sesym(*testsub);
      stpivot(*testsub, t);
      if (t.tet != dummytet && insidesphere(oppo(t), c, r, eps)) encpt = oppo(t);
    }
    encroached = encpt != nullptr;
  }
  if (encroached && enqflag && shellqueue(testsub->sh) == nullptr) {
    enqueueencsub(testsub, encpt, 0, c);
  }
  return encroached;
}

namespace {
double seglength(const qembramesh::face& s) {
  return distance(qembramesh::sorg(s), qembramesh::sdest(s));
}
}  // namespace

bool qembramesh::tallencsegs(point testpt, int n, list** ceillists) {
  const long before = badsegpool->livecount;
  auto test = [&](face* seg) {
    if (seg->sh == dummysh || shellqueue(seg->sh) != nullptr) return;
    checkseg4encroach(seg, testpt, nullptr, true);
    if (shellqueue(seg->sh) == nullptr && areaboundsinuse()) {
      const double bound = areabound(seg->sh);
      if (bound > 0.0 && seglength(*seg) > bound) enqueuebadseg(seg, true);
    }
  };
  // Finding the subsegment at an edge spins round the edge, hundreds of
  // tetrahedra where segments a hair apart split each other; without
  // area bounds only an edge whose sphere holds the point can be queued,
  // so the others are not looked up.
  const bool lengthtoo = areaboundsinuse();
  if (ceillists != nullptr) {
    for (int i = 0; i < n; i++) {
      for (int j = 0; j < ceillists[i]->len(); j++) {
        triface t = *static_cast<triface*>((*ceillists[i])[j]);
        for (int e = 0; e < 3; e++) {
          if (lengthtoo || testpt == nullptr || indiametral(testpt, org(t), dest(t), behavior->coplanartol)) {
            face seg;
            tsspivot(&t, &seg);
            test(&seg);
          }
          nextedge(t);
        }
      }
    }
  } else {
    subsegpool->traversalinit();
    face seg;
    while ((seg.sh = shellfacetraverse(subsegpool)) != nullptr) {
      seg.shver = 0;
      test(&seg);
    }
  }
  return badsegpool->livecount > before;
}

bool qembramesh::tallencsubs(point testpt, int n, list** ceillists) {
  const long before = badsubpool->livecount;
  auto test = [&](face* sub) {
    if (sub->sh == dummysh || shellqueue(sub->sh) != nullptr) return;
    checksub4encroach(sub, testpt, true);
    if (shellqueue(sub->sh) == nullptr && areaboundsinuse() && areabound(sub->sh) > 0.0) {
      checksub4badqual(sub, true);
    }
  };
  if (ceillists != nullptr) {
    for (int i = 0; i < n; i++) {
      for (int j = 0; j < ceillists[i]->len(); j++) {
        const triface t = *static_cast<triface*>((*ceillists[i])[j]);
        face sub;
        tspivot(t, sub);
        test(&sub);
      }
    }
  } else {
    subfacepool->traversalinit();
    face sub;
    while ((sub.sh = shellfacetraverse(subfacepool)) != nullptr) {
      sub.shver = 0;
      test(&sub);
    }
  }
  return badsubpool->livecount > before;
}

bool qembramesh::tallencsegsfsubs(point testpt, list* cavsublist) {
  const long before = badsegpool->livecount;
  for (int i = 0; i < cavsublist->len(); i++) {
    face sub = *static_cast<face*>((*cavsublist)[i]);
    for (int e = 0; e < 3; e++) {
      face seg;
      sspivot(sub, seg);
      if (seg.sh != dummysh && shellqueue(seg.sh) == nullptr) {
        checkseg4encroach(&seg, testpt, nullptr, true);
      }
      senext(sub);
    }
  }
  return badsegpool->livecount > before;
}

}  // namespace qembra_141
