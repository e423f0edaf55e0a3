// Validator, snapshots and canonical forms of the flip and split tests.
#include "qembra/flips/tests/flips_fixture.h"

#include <algorithm>
#include <random>
#include <sstream>

#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// Checks and rebuilds small meshes for the flip tests, mostly by reading the raw words of each
// live record. Helpers first gather live records into lists, which the validator, the snapshot and
// the canonical form then walk. Tests turn corner positions into handles, run a flip, and compare
// the mesh before and after, either word for word or by corners alone. The incremental builder
// inserts one point at a time and empties the flip queue before the next. Pool walks keep their
// position in the pool itself, so each walk begins with traversalinit and must not be nested in
// another over the same pool.
typedef qembramesh::triface triface;
typedef qembramesh::face face;
typedef qembramesh::point point;

std::vector<qembramesh::tetrahedron> livetets(qembramesh& m) {
  std::vector<qembramesh::tetrahedron> out;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) out.push_back(t);
  return out;
}

namespace {

// Sorting by address removes the direction of the face: its two tetrahedra read the same three
// corners in opposite turns, yet give equal arrays.
std::array<point, 3> facecorners(const triface& f) {
  std::array<point, 3> c = {qembramesh::org(f), qembramesh::dest(f), qembramesh::apex(f)};
  std::sort(c.begin(), c.end());
  return c;
}

std::vector<qembramesh::shellface> livesubfaces(qembramesh& m) {
  std::vector<qembramesh::shellface> out;
  if (m.subfacepool == nullptr) return out;
  m.subfacepool->traversalinit();
  while (qembramesh::shellface s = m.shellfacetraverse(m.subfacepool)) out.push_back(s);
  return out;
}

std::string checksubface(qembramesh& m, const triface& f) {
  face s;
  qembramesh::tetsubface(f, s);
  // The dummy shell means that no subface is attached, which is valid. It has to be ruled out
  // before the corners are read.
  if (s.sh == m.dummysh) return "";
  if (qembramesh::isdeadshell(s.sh)) return "a face holds a dead subface";
  std::array<point, 3> c = {s.sh[3], s.sh[4], s.sh[5]};
  std::sort(c.begin(), c.end());
  if (c != facecorners(f)) return "a subface's corners differ from its face's";
  triface back;
  qembramesh::subfacetet(s, back);
  // The link must lead back to this very face, not just to some tetrahedron holding the same
  // corners, so a subface tied to the wrong side is caught too.
  if (back.tet != f.tet || back.loc != f.loc) return "a subface's back-link is wrong";
  return "";
}

std::string checkrings(qembramesh& m) {
  for (qembramesh::shellface sh : livesubfaces(m)) {
    // Versions 0, 2 and 4 visit the three edges once each; the odd versions are the same edges
    // reversed.
    for (int v = 0; v < 6; v += 2) {
      face s = {sh, v}, n, seg;
      qembramesh::sneighbor(s, n);
      qembramesh::ssubseg(s, seg);
      if (seg.sh == m.dummysh) {
        // Away from a segment a missing neighbour is allowed, but a present one must link straight
        // back.
        if (n.sh == m.dummysh) continue;
        face back;
        qembramesh::sneighbor(n, back);
        if (back.sh != sh) return "a subface neighbour does not link back";
        continue;
      }
      // A segment edge: the links form a cycle back to this subface.
      face cur = s;
      for (int k = 0;; k++) {
        // The bound catches a ring that circles among other subfaces without ever returning to
        // this one. A subface alone at its segment links to itself and stops at the first step.
        if (k > 1000) return "a segment ring does not close";
        qembramesh::sneighbor(cur, n);
        if (n.sh == m.dummysh || n.sh == sh) break;
        cur = n;
      }
    }
  }
  return "";
}

}  // namespace

// Returns at the first failure, so later checks may rely on earlier ones: for instance, a
// neighbour is known to be live before its back-link is followed.
std::string validate(qembramesh& m) {
  long hull = 0;
  const bool shells = m.dummysh != nullptr;
  for (qembramesh::tetrahedron t : livetets(m)) {
    if (qembramesh::lowbits(t[0], 4)) return "stray infected mark";
    if (orient3d(t[4], t[5], t[6], t[7]) >= 0.0) return "a tetrahedron is not negatively oriented";
    for (int loc = 0; loc < 4; loc++) {
      triface f = {t, loc, 0}, n;
      qembramesh::tetneighbor(f, n);
      if (n.tet == m.dummytet) {
        hull++;
      } else {
        if (qembramesh::isdead(n.tet)) return "a neighbour link leads to a dead record";
        triface back;
        qembramesh::tetneighbor(n, back);
        if (back.tet != t || back.loc != loc) return "a neighbour does not link back";
        if (facecorners(n) != facecorners(f)) return "neighbours disagree on their face";
      }
      if (shells && m.checksubfaces) {
        std::string e = checksubface(m, f);
        if (!e.empty()) return e;
      }
    }
  }
  // The stored count has to match the faces without a neighbour. Two tetrahedra sharing one face
  // have 8 faces in all, 2 of them the shared one seen from each side, which leaves 6.
  if (hull != m.hullfacecount) {
    std::ostringstream o;
    o << "hull count " << m.hullfacecount << " but " << hull << " hull faces";
    return o.str();
  }
  if (hull > 0) {
    qembramesh::tetrahedron h = qembramesh::decodeptr(m.dummytet[0]);
    // The low bits of the link hold the face number, so the word names both a tetrahedron and the
    // face of it that must lie on the hull.
    int loc = qembramesh::lowbits(m.dummytet[0], 3);
    if (h == nullptr || qembramesh::isdead(h)) return "dummytet refers to no live tetrahedron";
    triface f = {h, loc, 0}, n;
    qembramesh::tetneighbor(f, n);
    if (n.tet != m.dummytet) return "dummytet refers to no hull face";
  }
  if (shells) {
    for (qembramesh::shellface s : livesubfaces(m)) {
      if (qembramesh::lowbits(s[6], 4)) return "stray subface mark";
    }
    return checkrings(m);
  }
  return "";
}

snapshot takesnapshot(qembramesh& m) {
  snapshot out;
  // A tetrahedron has four neighbour words and four corners, and six shell words more when the
  // mesh has subfaces or subsegments. Reading 14 words without them would run past the link words.
  int words = m.dummysh != nullptr ? 14 : 8;
  for (qembramesh::tetrahedron t : livetets(m)) {
    out[t] = std::vector<const void*>(t, t + words);
  }
  for (qembramesh::shellface s : livesubfaces(m)) out[s] = std::vector<const void*>(s, s + 11);
  return out;
}

int pos(builtmesh& bm, point p) { return bm.position(p); }

// Unlike a snapshot, this ignores record addresses and corner order, so a mesh restored in
// different records still compares equal. A subface met from both sides enters the set once.
canonical canonicalform(builtmesh& bm) {
  canonical c;
  qembramesh& m = bm.m;
  for (qembramesh::tetrahedron t : livetets(m)) {
    std::array<int, 4> k = {pos(bm, t[4]), pos(bm, t[5]), pos(bm, t[6]), pos(bm, t[7])};
    std::sort(k.begin(), k.end());
    c.tets.insert(k);
    if (m.dummysh == nullptr) continue;
    for (int loc = 0; loc < 4; loc++) {
      triface f = {t, loc, 0};
      face s;
      qembramesh::tetsubface(f, s);
      if (s.sh == m.dummysh) continue;
      std::array<int, 3> fk = {pos(bm, s.sh[3]), pos(bm, s.sh[4]), pos(bm, s.sh[5])};
      std::sort(fk.begin(), fk.end());
      c.subfaces.insert(fk);
    }
  }
  return c;
}

triface facehandle(builtmesh& bm, int i, int j, int k, int l) {
  point p[4] = {bm.pts[i], bm.pts[j], bm.pts[k], bm.pts[l]};
  for (qembramesh::tetrahedron t : livetets(bm.m)) {
    bool all = true;
    // The four positions must be distinct, since a repeated one would let a tetrahedron match on
    // fewer corners.
    for (point q : p) all = all && std::find(t + 4, t + 8, reinterpret_cast<double*>(q)) != t + 8;
    if (!all) continue;
    triface f = {t, 0, 0};
    for (f.loc = 0; f.loc < 4; f.loc++) {
      if (qembramesh::oppo(f) == p[3]) break;
    }
    bm.m.findedge(&f, p[0], p[1]);
    return f;
  }
  return triface();
}

std::array<int, 4> corners(builtmesh& bm, const triface& t) {
  return {pos(bm, qembramesh::org(t)), pos(bm, qembramesh::dest(t)), pos(bm, qembramesh::apex(t)),
          pos(bm, qembramesh::oppo(t))};
}

std::vector<std::array<int, 4>> drainfaces(builtmesh& bm, qembramesh::queue& q) {
  std::vector<std::array<int, 4>> out;
  while (!q.empty()) {
    auto* b = static_cast<qembramesh::badface*>(q.pop());
    out.push_back({pos(bm, b->forg), pos(bm, b->fdest), pos(bm, b->fapex), pos(bm, b->foppo)});
  }
  return out;
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS

namespace QEMBRA_NS {
namespace testing_mesh {

void flippass(qembramesh& m, qembramesh::queue& q) {
  while (!q.empty()) {
    // The entry is copied because the flips below push onto this same queue, and the popped item's
    // storage need not outlast that.
    qembramesh::badface b = *static_cast<qembramesh::badface*>(q.pop());
    triface t = b.tt;
    if (qembramesh::isdead(t.tet)) continue;
    // A live record may have been reused by an earlier flip for other corners, so the recorded
    // ones are compared; the corner across is compared below for the same reason.
    if (qembramesh::org(t) != b.forg || qembramesh::dest(t) != b.fdest ||
        qembramesh::apex(t) != b.fapex) {
      continue;
    }
    triface n;
    qembramesh::tetneighbor(t, n);
    if (n.tet == m.dummytet || qembramesh::oppo(n) != b.foppo) continue;
    point a = qembramesh::org(t), c = qembramesh::apex(t), d = qembramesh::oppo(t);
    point bb = qembramesh::dest(t);
    // insphere is positive for a point inside only when the first four points are positively
    // oriented. The marks are read after the swap so that each still belongs to its point.
    if (orient3d(a, bb, c, d) < 0.0) std::swap(a, bb);
    double s = m.insphere_sos(a, bb, c, d, b.foppo, m.pointmark(a), m.pointmark(bb), m.pointmark(c),
                            m.pointmark(d), m.pointmark(b.foppo));
    if (s <= 0.0) continue;
    // The classification may turn t to another edge, and the flip reads that turned handle. A face
    // of any other class stays as it is, although it failed the test.
    switch (m.categorizeface(t)) {
      case qembramesh::T23: m.flip23(&t, &q); break;
      case qembramesh::T32: m.flip32(&t, &q); break;
      case qembramesh::T22:
      case qembramesh::T44: m.flip22(&t, &q); break;
      default: break;
    }
  }
}

std::unique_ptr<builtmesh> delaunay(const std::vector<std::array<double, 3>>& points,
                                    const std::string& switches) {
  meshinput in;
  // The enclosing tetrahedron covers coordinates from -3 up with x + y + z at most 4. The unit
  // cube reaches a sum of 3, so random points lie strictly inside.
  in.points = {{-3, -3, -3}, {10, -3, -3}, {-3, 10, -3}, {-3, -3, 10}};
  in.points.insert(in.points.end(), points.begin(), points.end());
  in.tets = {{0, 1, 2, 3}};
  in.switches = switches;
  std::unique_ptr<builtmesh> bm(new builtmesh(in));
  qembramesh& m = bm->m;
  m.checksubfaces = 0;
  flipqueue q;
  for (size_t i = 4; i < bm->pts.size(); i++) {
    point p = bm->pts[i];
    triface t;
    t.tet = m.dummytet;
    qembramesh::locateresult loc = m.locate(p, &t);
    if (loc != qembramesh::ONVERTEX &&
        m.unifypoint(p, &t, loc, bm->b.coplanartolerance)) {
      continue;
    }
    m.insertsite(p, &t, false, &q);
    flippass(m, q);
  }
  return bm;
}

void writeedgewords(builtmesh& bm, edgemap& words, std::array<int, 2> skip) {
  static const int ends[6][2] = {{0, 1}, {1, 2}, {2, 0}, {0, 3}, {1, 3}, {2, 3}};
  qembramesh& m = bm.m;
  m.checksubfaces = 0;
  m.checksubsegs = 1;
  auto key = [](point p, point q) { return std::make_pair(std::min(p, q), std::max(p, q)); };
  // Decided once before the loop, because the map stops being empty after its first entry and the
  // remaining edges would get no subsegment.
  const bool fill = words.empty();
  for (qembramesh::tetrahedron r : livetets(m)) {
    for (int e = 0; e < 6; e++) {
      point p = r[4 + ends[e][0]], q = r[4 + ends[e][1]];
      auto k = key(p, q);
      // The key orders the two ends by address, so an edge matches whichever way a tetrahedron
      // runs it. A negative first position skips nothing.
      bool skipped = skip[0] >= 0 && k == key(bm.pts[skip[0]], bm.pts[skip[1]]);
      if (fill && !skipped && words.count(k) == 0) {
        face seg;
        m.makeshellface(m.subsegpool, &seg);
        words[k] = qembramesh::encode(seg.sh, 0);
      }
      auto it = words.find(k);
      // An edge absent from the map, such as the skipped one or one made by a later flip, is
      // written as having no subsegment.
      r[8 + e] = it == words.end() ? qembramesh::encode(m.dummysh, 0) : it->second;
    }
  }
}

// The map must already be filled, as an empty one would be filled here instead of compared. The
// words are overwritten with the expected ones even when the answer is false.
bool edgewordsfollowcorners(builtmesh& bm, edgemap& words) {
  snapshot now = takesnapshot(bm.m);
  writeedgewords(bm, words);
  return takesnapshot(bm.m) == now;
}

std::vector<std::array<double, 3>> randompoints(int n, unsigned seed) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::vector<std::array<double, 3>> pts;
  // A braced list is evaluated left to right, so the draws go to x, y and z in that order.
  for (int i = 0; i < n; i++) pts.push_back({u(rng), u(rng), u(rng)});
  return pts;
}

int beyond(builtmesh& bm, int x, int y, int z, int inner) {
  qembramesh& m = bm.m;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron r = m.tetrahedrontraverse()) {
    int hits = 0, other = -1;
    for (int i = 4; i < 8; i++) {
      int k = pos(bm, r[i]);
      if (k == x || k == y || k == z) {
        hits++;
      } else {
        other = k;
      }
    }
    // With faces {0, 1, 2, 3} and {0, 1, 2, 4} sharing 0, 1, 2 and inner 3, the first record gives
    // other = 3 and is passed over, and the second returns 4.
    if (hits == 3 && other != inner) return other;
  }
  return -1;
}

// An interior face is visited from both of its tetrahedra, so one failing face can add two. Five
// points on a common sphere give zero and do not count.
int nonlocallydelaunay(qembramesh& m) {
  int bad = 0;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) {
    for (int loc = 0; loc < 4; loc++) {
      triface f = {t, loc, 0}, n;
      qembramesh::tetneighbor(f, n);
      if (n.tet == m.dummytet) continue;
      // Face 0 version 0 reads negatively: swap two corners for insphere.
      if (insphere(t[5], t[4], t[6], t[7], qembramesh::oppo(n)) > 0.0) bad++;
    }
  }
  return bad;
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
