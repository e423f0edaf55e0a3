// The consistency checks of 1.4.1's boundary records: the bonds between
// subfaces and tetrahedra, between subfaces at their edges, and the rings
// of subfaces around subsegments (the walk over them, checkshells, is the
// shared source's).
#include <cstdio>

#include "qembra/mesh/mesh_edgering.h"
#include "qembra141/qembramesh.h"

namespace qembra_141 {

namespace {
typedef qembramesh::point point;
typedef qembramesh::face face;
typedef qembramesh::triface triface;

// A ring that does not close within this many steps is broken.
const int kRingSteps = 1000;

// Whether the edge of s's version joins a and b, in either order.
bool joins(const face& s, const qembramesh& m, point a, point b) {
  if (s.sh == m.dummysh) return false;
  const point o = qembramesh::sorg(s), d = qembramesh::sdest(s);
  return (o == a && d == b) || (o == b && d == a);
}

void showpair(qembramesh& m, const char* line, const char* first, face a, const char* second,
              face b) {
  std::printf("%s\n", line);
  std::printf("%s", first);
  m.printsh(&a);
  std::printf("%s", second);
  m.printsh(&b);
}

// The tetrahedron t at one side of s must name s back.
int linkfault(qembramesh& m, face s, triface t) {
  face back;
  qembramesh::tspivot(t, back);
  if (back.sh == s.sh) return 0;
  std::printf("  !! !! Wrong tetra-subface connection.\n");
  std::printf("    Tetra: ");
  m.printtet(&t);
  std::printf("    Subface: ");
  m.printsh(&s);
  return 1;
}

// The corner of t off the subface (when it has one) lies below s, whose
// version names the side t is on.
int orientfault(qembramesh& m, face s, const triface& t) {
  const point p = qembramesh::oppo(t);
  if (p == nullptr ||
      orient3d(qembramesh::sorg(s), qembramesh::sdest(s), qembramesh::sapex(s), p) < 0.0) {
    return 0;
  }
  std::printf("  !! !! Wrong subface orientation.\n");
  std::printf("    Subface: ");
  m.printsh(&s);
  return 1;
}

// Both sides of a subface: the tetrahedra there, that they are neighbours
// across it, and their orientation against it.
int subfacesides(qembramesh& m, face s) {
  int horrors = 0;
  s.shver = 0;
  triface t1, t2;
  qembramesh::stpivot(s, t1);
  if (t1.tet != m.dummytet) horrors += linkfault(m, s, t1) + orientfault(m, s, t1);
  s.shver = 1;
  qembramesh::stpivot(s, t2);
  if (t2.tet == m.dummytet) return horrors;
  horrors += linkfault(m, s, t2);
  if (t1.tet != m.dummytet) {
    triface across;
    qembramesh::sym(t1, across);
    if (across.tet != t2.tet) {
      std::printf("  !! !! Wrong tetra-subface-tetra connection.\n");
      std::printf("    Tetra 1: ");
      m.printtet(&t1);
      std::printf("    Subface: ");
      m.printsh(&s);
      std::printf("    Tetra 2: ");
      m.printtet(&t2);
      horrors++;
    }
  }
  return horrors + orientfault(m, s, t2);
}

// The subsegment and the subfaces linked at each edge of s.
int subfaceedges(qembramesh& m, face s) {
  int horrors = 0;
  for (s.shver = 0; s.shver < 6; s.shver += 2) {
    const point o = qembramesh::sorg(s), d = qembramesh::sdest(s);
    face seg;
    qembramesh::sspivot(s, seg);
    const bool hasseg = seg.sh != m.dummysh;
    if (hasseg) {
      const point e1 = seg.sh[3], e2 = seg.sh[4];
      if (!((e1 == o && e2 == d) || (e1 == d && e2 == o))) {
        showpair(m, "  !! !! Wrong subface-subsegment connection.", "    Subface: ", s,
                 "    Subsegment: ", seg);
        horrors++;
      }
    }
    face n;
    qembramesh::spivot(s, n);
    if (n.sh == m.dummysh) continue;
    const char* line = "  !! !! Wrong subface-subface connection.";
    if (!joins(n, m, o, d)) {
      showpair(m, line, "    Subface 1: ", s, "    Subface 2: ", n);
      horrors++;
    }
    face next;
    qembramesh::spivot(n, next);
    if (!joins(next, m, qembramesh::sorg(n), qembramesh::sdest(n))) {
      showpair(m, line, "    Subface 1: ", n, "    Subface 2: ", next);
      horrors++;
    }
    if (!hasseg && next.sh != s.sh) {
      showpair(m, line, "    Subface 1: ", s, "    Subface 2: ", n);
      horrors++;
    }
  }
  return horrors;
}

int segmentfault(qembramesh& m, face g, face* f) {
  std::printf("  !! !! Wrong subsegment-subface connection.\n");
  std::printf(f == nullptr ? "    Subsegment: " : "    Subsegment : ");
  m.printsh(&g);
  if (f != nullptr) {
    std::printf("    Subface : ");
    m.printsh(f);
  }
  return 1;
}

// A subsegment on no subface (one bounding no facet) is sound when its
// edge is in the mesh and no subface lies at that edge.
bool soundloose(qembramesh& m, const face& g) {
  if (m.tetpool == nullptr || m.tetpool->livecount == 0) return false;
  triface t;
  if (!m.tetatlooseseg(g, &t)) return false;
  return aroundedge(m, t, [&](const triface& at) {
           face s;
           qembramesh::tspivot(at, s);
           return s.sh == m.dummysh;
         }) == edgering::every;
}

// The ring of subfaces around a subsegment: each with the subsegment's
// ends, closing on the first within kRingSteps steps.
int subsegmentring(qembramesh& m, face g) {
  g.shver = 0;
  const point o = qembramesh::sorg(g), d = qembramesh::sdest(g);
  face f;
  qembramesh::spivot(g, f);
  if (f.sh == m.dummysh && soundloose(m, g)) return 0;
  if (f.sh == m.dummysh) return segmentfault(m, g, nullptr);
  if (!joins(f, m, o, d)) return segmentfault(m, g, &f);
  face cur = f;
  for (int steps = 1; steps < kRingSteps; steps++) {
    face next;
    qembramesh::spivot(cur, next);
    if (next.sh == f.sh) return 0;
    if (!joins(next, m, o, d)) return segmentfault(m, g, &f);
    cur = next;
  }
  std::printf("  !! !! Wrong subsegment-subface connection.\n");
  std::printf("    Subsegment : ");
  m.printsh(&g);
  return 1;
}

}  // namespace

int qembramesh::checksubfacesides(face s) { return subfacesides(*this, s); }
int qembramesh::checksubfaceedges(face s) { return subfaceedges(*this, s); }
int qembramesh::checksubsegment(face g) { return subsegmentring(*this, g); }

}  // namespace qembra_141
