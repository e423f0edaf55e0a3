// The test builders' shared part: tetrahedra, subfaces and subsegment
// chains made and bonded with the version's own bonds.
#include "qembra/tests/meshbuilder_bonds.h"

#include <algorithm>
#include <stdexcept>

#include "qembra/predicates/predicates.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// Makes mesh records and finds their neighbours by looking up shared corners in ordered maps.
// buildtetrahedra() returns the face map, bondsubface() searches it and registers edges,
// ringedges() links the subfaces at each edge, and buildchain() bonds subsegments to the
// registered subfaces, so they are called in that order. Keys are sorted point addresses, which
// makes a match independent of corner order but leaves the order of iteration unrelated to the
// input. Input that does not fit throws std::runtime_error with the mesh partly built.
typedef qembramesh::point point;
typedef qembramesh::triface triface;
typedef qembramesh::face face;

// Exact, so that tests on random, nearly flat points start from tetrahedra
// that are really oriented as the mesh expects.
double orientation(const double* a, const double* b, const double* c, const double* d) {
  return orient3d(a, b, c, d);
}

namespace {
template <size_t N>
std::array<point, N> sorted(std::array<point, N> a) {
  std::sort(a.begin(), a.end());
  return a;
}
}  // namespace

// Compares addresses, not coordinates, so two points at one place stay distinct. The search is
// linear.
int builtparts::position(point p) const {
  auto it = std::find(pts.begin(), pts.end(), p);
  return it == pts.end() ? -1 : (int)(it - pts.begin());
}

builderfaces buildtetrahedra(qembramesh& m, const qembraio& in, const std::vector<point>& pts,
                        std::vector<qembramesh::tetrahedron>& tets) {
  builderfaces faces;
  const int base = in.firstnumber;
  const int nattr = in.numberoftetrahedronattributes;
  for (int i = 0; i < in.numberoftetrahedra; i++) {
    const int* t = in.tetrahedronlist + in.numberofcorners * i;
    triface h;
    m.maketetrahedron(&h);
    point c[4] = {pts[t[0] - base], pts[t[1] - base], pts[t[2] - base], pts[t[3] - base]};
    // Exact, so that nearly flat tetrahedra are really oriented as the mesh
    // expects.
    const double o = orient3d(c[0], c[1], c[2], c[3]);
    if (o == 0.0) throw std::runtime_error("flat tetrahedron");
    // Exchanging two corners flips the sign. (0,0,0), (1,0,0), (0,1,0) with (0,0,1) above gives -1
    // and is kept; with the fourth corner below, the first two are swapped and no longer follow
    // the input order.
    if (o > 0.0) std::swap(c[0], c[1]);
    for (int k = 0; k < 4; k++) qembramesh::settetcorner(h.tet, k, c[k]);
    for (int j = 0; j < nattr; j++) m.setelemattribute(h.tet, j, in.tetrahedronattributelist[nattr * i + j]);
    tets.push_back(h.tet);
    for (h.loc = 0; h.loc < 4; h.loc++) {
      faces[sorted(std::array<point, 3>{qembramesh::org(h), qembramesh::dest(h), qembramesh::apex(h)})]
          .push_back(h);
    }
  }
  // Two tetrahedra sharing a face file eight handles under seven keys: one bond and six hull
  // faces.
  for (auto& f : faces) {
    if (f.second.size() > 2) throw std::runtime_error("face of three tetrahedra");
    if (f.second.size() == 2) {
      buildertetbond(f.second[0], f.second[1]);
    } else {
      m.hullfacecount++;
      m.dummytet[0] = qembramesh::encode(f.second[0].tet, f.second[0].loc);
    }
  }
  return faces;
}

void bondsubface(qembramesh& m, face s, const builderfaces& faces, bool hastets, builderedges& edges) {
  auto it = faces.find(sorted(std::array<point, 3>{s.sh[3], s.sh[4], s.sh[5]}));
  if (it == faces.end() && hastets) throw std::runtime_error("triangle is no face");
  for (triface t : it == faces.end() ? std::vector<triface>() : it->second) {
    t.ver = 0;
    face sv = s;
    // A copy is turned so that its edge runs between the same two points as the tetrahedron's,
    // since the bond pairs the handles edge to edge. Each side starts again from s.
    m.findedge(&sv, qembramesh::org(t), qembramesh::dest(t));
    buildersubbond(t, sv);
  }
  // Versions come in pairs for the two directions of an edge, so steps of two register each of the
  // three edges once.
  for (int v = 0; v < 6; v += 2) {
    s.shver = v;
    edges[sorted(std::array<point, 2>{qembramesh::sorg(s), qembramesh::sdest(s)})].push_back(s);
  }
}

void ringedges(builderedges& edges) {
  for (auto& e : edges) {
    auto& ring = e.second;
    if (ring.size() < 2) continue;
    // Three subfaces link 0 to 1, 1 to 2 and 2 to 0. The order is that of registration, not of the
    // angle around the edge.
    for (size_t i = 0; i < ring.size(); i++) builderringbond(ring[i], ring[(i + 1) % ring.size()]);
  }
}

std::vector<qembramesh::shellface> buildchain(qembramesh& m, const std::vector<int>& chain,
                                              const std::vector<point>& pts,
                                              const builderedges& edges,
                                              builderpointtype endtype,
                                              builderpointtype innertype) {
  std::vector<qembramesh::shellface> made;
  // Written as i + 1 < size so that an empty chain does not wrap around; chains of no or one point
  // make no subsegment.
  for (size_t i = 0; i + 1 < chain.size(); i++) {
    face seg;
    m.makeshellface(m.subsegpool, &seg);
    seg.sh[3] = pts[chain[i]];
    seg.sh[4] = pts[chain[i + 1]];
    made.push_back(seg.sh);
    auto it = edges.find(sorted(std::array<point, 2>{seg.sh[3], seg.sh[4]}));
    if (it == edges.end()) throw std::runtime_error("segment is no subface edge");
    for (const face& s : it->second) buildersegbond(s, seg);
  }
  // For points 0-1-2 the first record's word 1 leads to the second and the second's word 2 leads
  // back; the outer words are not written.
  for (size_t i = 0; i + 1 < made.size(); i++) {
    made[i][1] = qembramesh::encode(made[i + 1], 0);
    made[i + 1][2] = qembramesh::encode(made[i], 0);
  }
  for (size_t i = 0; i < chain.size(); i++) {
    const bool end = i == 0 || i + 1 == chain.size();
    m.setpointtype(pts[chain[i]], end ? endtype : innertype);
  }
  return made;
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
