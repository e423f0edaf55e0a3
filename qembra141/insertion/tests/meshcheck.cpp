// Test-only checks of a 1.4.1 mesh in memory.
#include "qembra141/insertion/tests/meshcheck.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "vxtest/exactsigns.h"
#include "vxtest/volumesum.h"

namespace qembra_141 {
namespace testing_mesh {

// Walks the mesh's element pools and reports broken bonds as text. checkmesh runs the tetrahedra
// first and then, if the mesh has shells, the subfaces and subsegments, all appending to one
// stream; describemesh takes the same walks to write out what is bonded to what. Elements are
// named by their sorted point numbers, so comparing two names compares two corner sets. The
// traversal position is kept in the mesh, so a walk over a pool must end before another starts on
// it.
typedef qembramesh Q;

namespace {

// Sorting makes the text independent of corner order: marks 7, 2, 5 give "(2,5,7)". A null corner
// is written as -1 instead of being looked up.
std::string corners(const Q& m, std::vector<Q::point> p) {
  std::vector<int> n;
  for (Q::point x : p) n.push_back(x == nullptr ? -1 : m.pointmark(x));
  std::sort(n.begin(), n.end());
  std::ostringstream o;
  for (size_t i = 0; i < n.size(); i++) o << (i ? "," : "") << n[i];
  return "(" + o.str() + ")";
}

std::string facecorners(const Q& m, const Q::triface& f) {
  return corners(m, {Q::org(f), Q::dest(f), Q::apex(f)});
}

std::string tetcorners(const Q& m, Q::tetrahedron t) {
  return corners(m, {t[4], t[5], t[6], t[7]});
}

// Corners start at slot 3; n is 3 for a subface and 2 for a subsegment.
std::string shcorners(const Q& m, Q::shellface s, int n) {
  std::vector<Q::point> p(s + 3, s + 3 + n);
  return corners(m, p);
}

using vxtest::volume6;

// A null first corner is what marks a record as freed here.
bool live(Q::shellface s) { return s != nullptr && s[3] != nullptr; }

void checktets(Q& m, std::ostringstream& bad, long& hull) {
  m.tetpool->traversalinit();
  while (Q::tetrahedron t = m.tetrahedrontraverse()) {
    const std::string name = tetcorners(m, t);
    Q::triface f0{t, 0, 0};
    // The set drops repeats, so corners 3, 3, 5, 8 leave a size of 3 and are reported.
    std::set<Q::point> distinct(t + 4, t + 8);
    if (distinct.size() != 4 || distinct.count(nullptr)) bad << name << ": corners\n";
    // Negating the comparison reports flat tetrahedra (exactly 0) as well as positive ones.
    if (!(orient3d(Q::org(f0), Q::dest(f0), Q::apex(f0), Q::oppo(f0)) < 0.0)) {
      bad << name << ": not negatively oriented\n";
    }
    for (int loc = 0; loc < 4; loc++) {
      Q::triface f{t, loc, 0}, n;
      Q::sym(f, n);
      if (n.tet == m.dummytet) {
        hull++;
      } else if (n.tet[4] == nullptr) {
        bad << name << ": neighbour " << loc << " freed\n";
      } else {
        Q::triface back;
        Q::sym(n, back);
        // Crossing the face and crossing back must end at the same face of the same tetrahedron.
        if (back.tet != t || back.loc != loc)
          bad << name << ": neighbour " << loc << " not bonded back\n";
        // A bond can be symmetric and still join two different faces, so the corners are compared
        // too.
        if (facecorners(m, n) != facecorners(m, f))
          bad << name << ": neighbour " << loc << " other face\n";
      }
      if (!m.behavior->withshells) continue;
      Q::face s;
      Q::tspivot(f, s);
      if (s.sh == m.dummysh) continue;
      if (!live(s.sh)) {
        bad << name << ": subface " << loc << " freed\n";
        continue;
      }
      if (shcorners(m, s.sh, 3) != facecorners(m, f))
        bad << name << ": subface " << loc << " other face\n";
      Q::triface st;
      Q::stpivot(s, st);
      if (st.tet != t || st.loc != loc) bad << name << ": subface " << loc << " not bonded back\n";
      // The low bit of shver is the side. A copy is turned to the face's own edge, in the face's
      // direction; if that needs the other side, the subface is attached the wrong way round.
      // Turning from 2 to 4 passes, from 2 to 3 is reported.
      Q::face turned = s;
      m.findedge(&turned, Q::org(f), Q::dest(f));
      if ((turned.shver & 1) != (s.shver & 1))
        bad << name << ": subface " << loc << " on the wrong side\n";
    }
  }
}

// Follows the bonds from the subface end, which finds a subface pointing at a tetrahedron that
// does not hold it; checktets starts from the tetrahedra and cannot see that.
void checksubfaces(Q& m, std::ostringstream& bad) {
  m.subfacepool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subfacepool)) {
    const std::string name = "subface " + shcorners(m, s, 3);
    for (int side = 0; side < 2; side++) {
      Q::triface t;
      Q::stpivot(Q::face{s, side}, t);
      if (t.tet == m.dummytet) continue;
      if (t.tet[4] == nullptr) {
        bad << name << ": tetrahedron freed\n";
        continue;
      }
      Q::face back;
      Q::tspivot(t, back);
      if (back.sh != s || (back.shver & 1) != side)
        bad << name << ": tetrahedron not bonded back\n";
    }
    // Versions 0, 2 and 4 are the three edges seen from one side; the odd ones are the other side.
    for (int v = 0; v < 6; v += 2) {
      Q::face e{s, v};
      const std::string edge = corners(m, {Q::sorg(e), Q::sdest(e)});
      Q::face cur = e, next;
      // The ring may end at dummysh or come back to s; each subface on the way must be live and
      // have the same edge.
      for (long steps = 0;; steps++) {
        Q::spivot(cur, next);
        if (next.sh == m.dummysh || next.sh == s) break;
        if (!live(next.sh) || corners(m, {Q::sorg(next), Q::sdest(next)}) != edge) {
          bad << name << ": ring at " << edge << " broken\n";
          break;
        }
        // A damaged ring can loop without passing s again. No sound ring has more members than
        // there are live subfaces, so this bound ends the walk.
        if (steps > m.subfacepool->livecount) {
          bad << name << ": ring at " << edge << " does not close\n";
          break;
        }
        cur = next;
      }
      Q::face seg;
      Q::sspivot(e, seg);
      if (seg.sh == m.dummysh) continue;
      if (!live(seg.sh) || shcorners(m, seg.sh, 2) != edge)
        bad << name << ": subsegment at " << edge << " other edge\n";
    }
  }
}

void checksubsegs(Q& m, std::ostringstream& bad) {
  m.subsegpool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subsegpool)) {
    const std::string name = "subsegment " + shcorners(m, s, 2);
    // Slot 0 holds just one subface of the ring, and that one must name this subsegment at its
    // edge.
    Q::face sub = Q::shellword(s, 0);
    if (sub.sh != m.dummysh) {
      bool has = live(sub.sh);
      if (has) {
        Q::face seg;
        Q::sspivot(sub, seg);
        has = seg.sh == s;
      }
      if (!has) bad << name << ": its subface does not hold it\n";
    }
    for (int w = 1; w <= 2; w++) {
      // Link 1 belongs to the end in slot 4, link 2 to the end in slot 3.
      Q::point end = s[w == 1 ? 4 : 3];
      Q::shellface n = Q::decodeptr(s[w]);
      if (n == m.dummysh) continue;
      if (!live(n) || (n[3] != end && n[4] != end)) {
        bad << name << ": link " << w << " does not share the end\n";
        continue;
      }
      // The neighbour's slot depends on which of its ends is shared. If s runs 4 to 9 and n runs 9
      // to 12, s[1] is n and n[2] must be s; if n runs 12 to 9, it is n[1].
      if (Q::decodeptr(n[n[4] == end ? 1 : 2]) != s)
        bad << name << ": link " << w << " not bonded back\n";
    }
  }
}

}  // namespace

long livetets(const qembramesh& m) { return m.tetpool->livecount; }

std::string checkmesh(qembramesh& m) {
  std::ostringstream bad;
  long hull = 0;
  checktets(m, bad, hull);
  // Each hull face belongs to one tetrahedron, so the walk meets it once and the totals must
  // match.
  if (hull != m.hullfacecount)
    bad << "hull faces " << hull << ", counted " << m.hullfacecount << "\n";
  if (m.behavior->withshells) {
    checksubfaces(m, bad);
    checksubsegs(m, bad);
  }
  return bad.str();
}

// The sum has no rounding, so results can be compared with ==: a unit cube gives 6 whether cut
// into five tetrahedra or six.
mpq_class exactvolume6(qembramesh& m) {
  vxtest::volumesum sum;
  m.tetpool->traversalinit();
  while (Q::tetrahedron t = m.tetrahedrontraverse()) sum.addsize(t[4], t[5], t[6], t[7]);
  return sum.value();
}

// Parts are listed in corner order, not slot order, so that the description
// is the same however the records are laid out.
std::set<std::string> describemesh(qembramesh& m) {
  // Being a set, it ignores pool order, and elements with identical descriptions merge into one
  // entry.
  std::set<std::string> out;
  auto joined = [](std::string head, std::vector<std::string> parts) {
    std::sort(parts.begin(), parts.end());
    for (const std::string& p : parts) head += " " + p;
    return head;
  };
  m.tetpool->traversalinit();
  while (Q::tetrahedron t = m.tetrahedrontraverse()) {
    std::vector<std::string> faces;
    for (int loc = 0; loc < 4; loc++) {
      Q::triface f{t, loc, 0}, n;
      Q::sym(f, n);
      std::string d =
          facecorners(m, f) + ":" + (n.tet == m.dummytet ? "hull" : tetcorners(m, n.tet));
      if (m.behavior->withshells) {
        Q::face s;
        Q::tspivot(f, s);
        if (s.sh != m.dummysh) d += "+sub";
      }
      faces.push_back(d);
    }
    out.insert(joined("tet " + tetcorners(m, t), faces));
  }
  if (!m.behavior->withshells) return out;
  m.subfacepool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subfacepool)) {
    std::vector<std::string> parts;
    // Only the next subface in the ring is named, so three or more subfaces linked in another
    // order round an edge give a different description.
    for (int v = 0; v < 6; v += 2) {
      Q::face e{s, v}, n, seg;
      Q::spivot(e, n);
      Q::sspivot(e, seg);
      parts.push_back(corners(m, {Q::sorg(e), Q::sdest(e)}) + ":" +
                      (n.sh == m.dummysh ? "none" : shcorners(m, n.sh, 3)) +
                      (seg.sh == m.dummysh ? "" : "+seg"));
    }
    // Both sides get the same label, so a subface stored the other way up reads the same.
    for (int side = 0; side < 2; side++) {
      Q::triface t;
      Q::stpivot(Q::face{s, side}, t);
      parts.push_back(t.tet == m.dummytet ? "-" : "side" + tetcorners(m, t.tet));
    }
    out.insert(
        joined("subface " + shcorners(m, s, 3) + " mark " + std::to_string(m.shellmark(s)), parts));
  }
  m.subsegpool->traversalinit();
  while (Q::shellface s = m.shellfacetraverse(m.subsegpool)) {
    std::vector<std::string> parts;
    for (int w = 1; w <= 2; w++) {
      Q::shellface n = Q::decodeptr(s[w]);
      parts.push_back(n == m.dummysh ? std::string("none") : shcorners(m, n, 2));
    }
    out.insert(
        joined("subseg " + shcorners(m, s, 2) + " mark " + std::to_string(m.shellmark(s)), parts));
  }
  return out;
}

}  // namespace testing_mesh
}  // namespace qembra_141
