// Test-only runs and audit of the reconstruction.
#include "qembra141/reconstruct/tests/reconrun.h"

#include <algorithm>
#include <array>
#include <set>
#include <sstream>

namespace qembra_141 {
namespace testing_mesh {

// Builds one mesh from prepared input and then checks it purely from the links it stores. The
// constructor ties input and switches to the mesh and runs the reconstruction, keeping the thrown
// code, the text and the hull count for the tests. The audit first walks the tetrahedra, comparing
// neighbours and subfaces across each face, then walks the subfaces, following the ring around
// each edge. It returns at the first fault, so a reported text says nothing about the checks after
// it.
typedef qembramesh::point point;
typedef qembramesh::triface triface;
typedef qembramesh::face face;

reconrun::reconrun(const meshinput& data, const char* switches,
                   const std::function<void(qembraio&)>& edit) {
  fillinput(in, data);
  if (edit) edit(in);
  std::string sw = switches;
  std::vector<char> buf(sw.begin(), sw.end());
  buf.push_back('\0');
  char* argv[1] = {buf.data()};
  b.parse_commandline(0, argv);
  // The mesh holds the addresses of in and b. Both are declared before m, so they are destroyed
  // after it.
  m.input = &in;
  m.behavior = &b;
  m.macheps = exactinit();
  code = thrown(
      [&] {
        m.initializepools();
        m.transfernodes();
        // If any of the three steps throws, this assignment is not reached and hull keeps its -1.
        hull = m.reconstructmesh();
      },
      &printed);
}

reconrun::~reconrun() { in.deinitialize(); }

namespace {
// The traversal position lives in the pool, so the walk is finished here and callers loop over a
// copy of the list.
std::vector<qembramesh::shellface> live(qembramesh::memorypool* pool) {
  std::vector<qembramesh::shellface> out;
  pool->traversalinit();
  while (void* r = pool->traverse()) {
    auto s = static_cast<qembramesh::shellface>(r);
    // Slot 3 holds the first corner of subfaces and subsegments alike; a record without one is
    // left out.
    if (s[3] != nullptr) out.push_back(s);
  }
  return out;
}

// Sorting by address makes faces comparable as corner sets: a, b, c and b, a, c give the same
// array.
std::array<point, 3> facecorners(const triface& t) {
  std::array<point, 3> c = {qembramesh::org(t), qembramesh::dest(t), qembramesh::apex(t)};
  std::sort(c.begin(), c.end());
  return c;
}

std::array<point, 3> shellcorners(qembramesh::shellface s) {
  std::array<point, 3> c = {s[3], s[4], s[5]};
  std::sort(c.begin(), c.end());
  return c;
}
}  // namespace

std::vector<qembramesh::shellface> reconrun::subfaces() const { return live(m.subfacepool); }
std::vector<qembramesh::shellface> reconrun::subsegs() const { return live(m.subsegpool); }

int reconrun::facetmarker(qembramesh::shellface s) const {
  // Facet marks count from 1, so mark 1 reads entry 0.
  return in.facetmarkerlist[m.shellmark(s) - 1];
}

std::string audit(const reconrun& r) {
  const qembramesh& m = r.m;
  std::ostringstream err;
  long hullfaces = 0;
  bool dummyok = false;
  m.tetpool->traversalinit();
  while (void* rec = m.tetpool->traverse()) {
    triface t;
    t.tet = static_cast<qembramesh::tetrahedron>(rec);
    if (t.tet[7] == nullptr) continue;
    if (qembramesh::infected(t)) return "a tetrahedron is left marked";
    // Only a positive value fails; a flat tetrahedron, with value 0, passes.
    if (orientation(t.tet[4], t.tet[5], t.tet[6], t.tet[7]) > 0.0) return "positive tetrahedron";
    for (t.loc = 0; t.loc < 4; t.loc++) {
      t.ver = 0;
      triface n;
      qembramesh::sym(t, n);
      face s;
      qembramesh::tspivot(t, s);
      if (n.tet == m.dummytet) {
        hullfaces++;
        if (qembramesh::decodeptr(m.dummytet[0]) == t.tet) dummyok = true;
        if (s.sh == m.dummysh) return "a hull face has no subface";
      } else {
        triface back;
        qembramesh::sym(n, back);
        if (back.tet != t.tet || back.loc != t.loc) return "a neighbour bond is not symmetric";
        n.ver = 0;
        if (facecorners(n) != facecorners(t)) return "bonded faces differ";
        face ns;
        qembramesh::tspivot(n, ns);
        // On a face without a subface both sides must give dummysh.
        if (ns.sh != s.sh) return "the two sides of a face name different subfaces";
      }
      if (s.sh != m.dummysh) {
        if (shellcorners(s.sh) != facecorners(t)) return "a subface is not its face";
        triface st;
        qembramesh::stpivot(s, st);
        if (st.tet != t.tet || st.loc != t.loc) return "a subface does not name its tetrahedron";
      }
    }
  }
  if (hullfaces != m.hullfacecount) return "hull count " + std::to_string(m.hullfacecount);
  if (hullfaces > 0 && !dummyok) return "the dummy names no hull tetrahedron";

  const long nsub = m.subfacepool != nullptr ? m.subfacepool->livecount : 0;
  for (qembramesh::shellface sh : r.subfaces()) {
    face s;
    s.sh = sh;
    if (qembramesh::sinfected(s)) return "a subface is left marked";
    // Steps of two visit each of the three edges once, all from the same side.
    for (s.shver = 0; s.shver < 6; s.shver += 2) {
      const point a = qembramesh::sorg(s), b = qembramesh::sdest(s);
      face seg;
      qembramesh::sspivot(s, seg);
      face cur = s;
      long steps = 0;
      // Around the edge in one turning sense: the angles from s grow, or
      // shrink when the ring was made about the reversed edge.
      std::vector<double> angles;
      do {
        face next;
        qembramesh::spivot(cur, next);
        cur = next;
        // Without the step limit, a chain that enters a loop not containing s would never end.
        if (cur.sh == m.dummysh || ++steps > nsub) return "a ring does not close";
        const std::set<point> c = {cur.sh[3], cur.sh[4], cur.sh[5]};
        if (!c.count(a) || !c.count(b)) return "a ring member lacks the edge";
        // A link may run along the edge either way, so its origin may be either end.
        if (qembramesh::sorg(cur) != a && qembramesh::sorg(cur) != b) return "a ring link's version";
        face other;
        qembramesh::sspivot(cur, other);
        if (other.sh != seg.sh) return "a ring disagrees on its subsegment";
        if (cur.sh != s.sh) {
          angles.push_back(m.facedihedral(a, b, qembramesh::sapex(s), qembramesh::sapex(cur)));
        }
      } while (cur.sh != s.sh);
      // A ring of three gives two angles, which are sorted one way or the other, so this can fail
      // only from four members on: 1, 3, 2 fails, 3, 2, 1 passes.
      if (!std::is_sorted(angles.begin(), angles.end()) &&
          !std::is_sorted(angles.rbegin(), angles.rend())) {
        return "a ring is out of its angular order";
      }
      // An edge without a subsegment is accepted here, as inside a flat facet.
      if (seg.sh != m.dummysh) {
        const std::set<point> e = {seg.sh[3], seg.sh[4]};
        if (!e.count(a) || !e.count(b)) return "a subsegment is not its edge";
      }
    }
  }
  return err.str();
}

}  // namespace testing_mesh
}  // namespace qembra_141
