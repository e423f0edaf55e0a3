// Test-only construction of 1.4.1 meshes from tetrahedron lists.
#include "qembra141/tests/meshbuilder.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>

namespace qembra_141 {
namespace testing_mesh {

typedef qembramesh::point point;
typedef qembramesh::triface triface;
typedef qembramesh::face face;

double orientation(const double* a, const double* b, const double* c, const double* d) {
  return orient3d(a, b, c, d);
}

namespace {
template <size_t N>
std::array<point, N> sorted(std::array<point, N> a) {
  std::sort(a.begin(), a.end());
  return a;
}

template <class T>
T* copied(const std::vector<T>& v) {
  T* out = new T[v.size() + 1];
  std::copy(v.begin(), v.end(), out);
  return out;
}
}  // namespace

void fillinput(qembraio& in, const meshinput& data) {
  in.initialize();
  in.firstnumber = data.firstnumber;
  in.numberofpoints = (int)data.points.size();
  std::vector<double> xyz;
  for (const auto& p : data.points) xyz.insert(xyz.end(), p.begin(), p.end());
  in.pointlist = copied(xyz);
  in.numberoftetrahedra = (int)data.tets.size();
  std::vector<int> tets;
  for (const auto& t : data.tets)
    for (int c : t) tets.push_back(c + data.firstnumber);
  in.tetrahedronlist = copied(tets);
  if (!data.segmentconstraints.empty()) {
    in.numberofsegmentconstraints = (int)data.segmentconstraints.size() / 3;
    in.segmentconstraintlist = copied(data.segmentconstraints);
  }
  if (!data.pointattributes.empty()) {
    in.numberofpointattributes = (int)data.pointattributes[0].size();
    std::vector<double> a;
    for (const auto& p : data.pointattributes) a.insert(a.end(), p.begin(), p.end());
    in.pointattributelist = copied(a);
  }
  if (!data.tetattributes.empty()) {
    in.numberoftetrahedronattributes = (int)data.tetattributes[0].size();
    std::vector<double> a;
    for (const auto& t : data.tetattributes) a.insert(a.end(), t.begin(), t.end());
    in.tetrahedronattributelist = copied(a);
  }
  if (!data.pointmarkers.empty()) in.pointmarkerlist = copied(data.pointmarkers);
  if (!data.facetmarkers.empty()) in.facetmarkerlist = copied(data.facetmarkers);
  in.numberoffaces = (int)data.triangles.size();
  std::vector<int> tris;
  for (const auto& t : data.triangles)
    for (int c : t) tris.push_back(c + data.firstnumber);
  in.facelist = copied(tris);
}

builtmesh::builtmesh(const meshinput& input, qembramesh* background) : data(input) {
  m.bgm = background;
  fillinput(in, data);
  if (data.prepare) data.prepare(in);
  build();
}

builtmesh::~builtmesh() { in.deinitialize(); }

int builtmesh::position(point p) const {
  auto it = std::find(pts.begin(), pts.end(), p);
  return it == pts.end() ? -1 : (int)(it - pts.begin());
}

void builtmesh::build() {
  std::vector<char> sw(data.switches.begin(), data.switches.end());
  sw.push_back('\0');
  char* argv[1] = {sw.data()};
  if (!b.parse_commandline(0, argv)) throw std::runtime_error("bad switches");
  if (in.numberoffaces > 0 && !b.useshellfaces) throw std::runtime_error("subfaces need -p or -r");
  m.input = &in;
  m.behavior = &b;
  m.macheps = exactinit();
  m.initializepools();
  m.transfernodes();
  m.pointpool->traversalinit();
  while (point p = m.pointtraverse()) pts.push_back(p);

  // Tetrahedra, oriented so that face 0 in version 0 sees the fourth corner
  // on its negative side.
  std::map<std::array<point, 3>, std::vector<triface>> faces;
  const int base = in.firstnumber;
  for (int i = 0; i < in.numberoftetrahedra; i++) {
    const int* t = in.tetrahedronlist + in.numberofcorners * i;
    triface h;
    m.maketetrahedron(&h);
    point c[4] = {pts[t[0] - base], pts[t[1] - base], pts[t[2] - base], pts[t[3] - base]};
    const double o = orientation(c[0], c[1], c[2], c[3]);
    if (o == 0.0) throw std::runtime_error("flat tetrahedron");
    if (o > 0.0) std::swap(c[0], c[1]);
    for (int k = 0; k < 4; k++) qembramesh::settetcorner(h.tet, k, c[k]);
    for (int j = 0; j < in.numberoftetrahedronattributes; j++) {
      m.setelemattribute(h.tet, j, in.tetrahedronattributelist[in.numberoftetrahedronattributes * i + j]);
    }
    tets.push_back(h.tet);
    for (h.loc = 0; h.loc < 4; h.loc++) {
      faces[sorted(std::array<point, 3>{qembramesh::org(h), qembramesh::dest(h), qembramesh::apex(h)})]
          .push_back(h);
    }
  }
  for (auto& f : faces) {
    if (f.second.size() > 2) throw std::runtime_error("face of three tetrahedra");
    if (f.second.size() == 2) {
      qembramesh::bond(f.second[0], f.second[1]);
    } else {
      m.hullfacecount++;
      m.dummytet[0] = qembramesh::encode(f.second[0].tet, f.second[0].loc);
    }
  }
  if (!tets.empty()) m.recenttet.tet = tets[0];

  // Subfaces: bonded to the tetrahedra at their face and to each other at
  // shared edges (a ring where more than two meet).
  std::map<std::array<point, 2>, std::vector<face>> edges;
  for (int i = 0; i < in.numberoffaces; i++) {
    const int* tri = in.facelist + 3 * i;
    face s;
    m.makeshellface(m.subfacepool, &s);
    for (int j = 0; j < 3; j++) s.sh[3 + j] = pts[tri[j] - base];
    m.setshellmark(s.sh, in.facemarkerlist != nullptr ? in.facemarkerlist[i] : i + 1);
    subfaces.push_back(s.sh);
    auto it = faces.find(sorted(std::array<point, 3>{s.sh[3], s.sh[4], s.sh[5]}));
    if (it == faces.end() && in.numberoftetrahedra > 0) throw std::runtime_error("triangle is no face");
    for (triface t : it == faces.end() ? std::vector<triface>() : it->second) {
      t.ver = 0;
      face sv = s;
      m.findedge(&sv, qembramesh::org(t), qembramesh::dest(t));
      qembramesh::tsbond(t, sv);
    }
    for (int v = 0; v < 6; v += 2) {
      s.shver = v;
      edges[sorted(std::array<point, 2>{qembramesh::sorg(s), qembramesh::sdest(s)})].push_back(s);
    }
  }
  for (auto& e : edges) {
    auto& ring = e.second;
    if (ring.size() < 2) continue;
    for (size_t i = 0; i < ring.size(); i++) qembramesh::setspivot(ring[i], ring[(i + 1) % ring.size()]);
  }
  if (in.numberoffaces > 0) m.respectsubfaces = 1;

  // Subsegments along each chain: word 1 links on at the destination, word
  // 2 back at the origin; bonded to every subface at their edge. The chain's
  // ends get type 2, its inner points type 4.
  for (const auto& chain : data.segments) {
    std::vector<qembramesh::shellface> made;
    for (size_t i = 0; i + 1 < chain.size(); i++) {
      face seg;
      m.makeshellface(m.subsegpool, &seg);
      seg.sh[3] = pts[chain[i]];
      seg.sh[4] = pts[chain[i + 1]];
      made.push_back(seg.sh);
      auto it = edges.find(sorted(std::array<point, 2>{seg.sh[3], seg.sh[4]}));
      if (it == edges.end()) throw std::runtime_error("segment is no subface edge");
      for (const face& s : it->second) qembramesh::ssbond(s, seg);
      m.surfacesegcount++;
    }
    for (size_t i = 0; i + 1 < made.size(); i++) {
      made[i][1] = qembramesh::encode(made[i + 1], 0);
      made[i + 1][2] = qembramesh::encode(made[i], 0);
    }
    for (qembramesh::shellface sh : made) m.setshellmark(sh, (int)subsegs.size() + 1);
    for (size_t i = 0; i < chain.size(); i++) {
      const bool end = i == 0 || i + 1 == chain.size();
      m.setpointtype(pts[chain[i]], end ? qembramesh::SEGMENTENDPOINT : qembramesh::SEGMENTPOINT);
    }
    subsegs.push_back(made);
  }
}

void builtmesh::addsegmentpbc(int c0, int c1, int f0, int f1, const double map[4][4],
                              const double back[4][4]) {
  if (m.segpbctable == nullptr) {
    m.segpbctable = new qembramesh::list(sizeof(qembramesh::pbcdata), nullptr, 256, 128);
  }
  qembramesh::pbcdata rec;
  rec.fmark[0] = f0;
  rec.fmark[1] = f1;
  rec.segid[0] = c0 + 1;
  rec.segid[1] = c1 + 1;
  rec.ss[0] = face{subsegs[c0][0], 0};
  rec.ss[1] = face{subsegs[c1][0], 0};
  for (int i = 0; i < 4; i++) {
    for (int j = 0; j < 4; j++) {
      rec.transmat[0][i][j] = map[i][j];
      rec.transmat[1][i][j] = back[i][j];
    }
  }
  m.segpbctable->append(&rec);

  // Segment s names the records from segpbcindex[s - 1] up to segpbcindex[s].
  const int segments = (int)subsegs.size();
  const int records = m.segpbctable->len();
  delete[] m.segpbcindex;
  delete[] m.segpbclist;
  m.segpbcindex = new int[m.subsegpool->livecount + 1]();
  m.segpbclist = new int[2 * records];
  int at = 0;
  for (int s = 1; s <= segments; s++) {
    for (int r = 0; r < records; r++) {
      const auto* pr = static_cast<const qembramesh::pbcdata*>((*m.segpbctable)[r]);
      if (pr->segid[0] == s || pr->segid[1] == s) m.segpbclist[at++] = r;
    }
    m.segpbcindex[s] = at;
  }
  for (long s = segments + 1; s <= m.subsegpool->livecount; s++) m.segpbcindex[s] = at;
}

}  // namespace testing_mesh
}  // namespace qembra_141
