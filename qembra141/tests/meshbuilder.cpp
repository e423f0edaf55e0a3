// Test-only construction of 1.4.1 meshes from tetrahedron lists.
#include "qembra141/tests/meshbuilder.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>

namespace qembra_141 {
namespace testing_mesh {

// Builds a mesh directly from lists instead of running the generator's own construction.
// fillinput() copies the data into the exchange structure, an optional prepare callback adds to
// it, and build() parses the switches, sets up the pools, transfers the points and bonds the
// elements. The records made are kept in input order, so later steps find them by position. The
// four bond functions hand this version's link operations to the shared builder, and
// addsegmentpbc() works on the chains after construction.
typedef qembramesh::point point;
typedef qembramesh::triface triface;
typedef qembramesh::face face;

namespace {
// The spare last element is left unset; an empty vector still gives a non-null array, which the
// caller owns.
template <class T>
T* copied(const std::vector<T>& v) {
  T* out = new T[v.size() + 1];
  std::copy(v.begin(), v.end(), out);
  return out;
}
}  // namespace

// Corners in the data count from 0 and are shifted here: with firstnumber 1, corner 0 becomes 1.
// Optional lists are assigned only when the data has them.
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
    // Three values make one constraint, so six values count as 2.
    in.numberofsegmentconstraints = (int)data.segmentconstraints.size() / 3;
    in.segmentconstraintlist = copied(data.segmentconstraints);
  }
  if (!data.pointattributes.empty()) {
    // The first row sets the count for all points, so every row needs the same length.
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

builtmesh::builtmesh(const meshinput& input, qembramesh* background) : builtparts(input) {
  m.bgm = background;
  fillinput(in, data);
  // Runs between filling and building, so what it adds is in place when the pools are set up and
  // the points transferred.
  if (data.prepare) data.prepare(in);
  build();
}

builtmesh::~builtmesh() { in.deinitialize(); }

void builtmesh::build() {
  // The parser takes a writable, terminated string, so the switches are copied; they go in as
  // argv[0] with a count of 0.
  std::vector<char> sw(data.switches.begin(), data.switches.end());
  sw.push_back('\0');
  char* argv[1] = {sw.data()};
  if (!b.parse_commandline(0, argv)) throw std::runtime_error("bad switches");
  if (in.numberoffaces > 0 && !b.withshells) throw std::runtime_error("subfaces need -p or -r");
  // Input and behavior must be attached before the pools are laid out and the points read.
  m.input = &in;
  m.behavior = &b;
  m.macheps = exactinit();
  m.initializepools();
  m.transfernodes();
  // pts[i] must be input point i, since corners are looked up by position: with base 1, corner 3
  // is pts[2].
  m.pointpool->traversalinit();
  while (point p = m.pointtraverse()) pts.push_back(p);

  // Tetrahedra, subfaces and subsegments as the shared builder makes them
  // (qembra/tests/meshbuilder_bonds.h), with this version's markers.
  builderfaces faces = buildtetrahedra(m, in, pts, tets);
  if (!tets.empty()) m.recenttet.tet = tets[0];

  builderedges edges;
  const int base = in.firstnumber;
  for (int i = 0; i < in.numberoffaces; i++) {
    const int* tri = in.facelist + 3 * i;
    face s;
    m.makeshellface(m.subfacepool, &s);
    for (int j = 0; j < 3; j++) s.sh[3 + j] = pts[tri[j] - base];
    // Without face markers the subfaces are numbered from 1 in input order.
    m.setshellmark(s.sh, in.facemarkerlist != nullptr ? in.facemarkerlist[i] : i + 1);
    subfaces.push_back(s.sh);
    bondsubface(m, s, faces, in.numberoftetrahedra > 0, edges);
  }
  // Waits until all subfaces are made, because a ring needs every subface at its edge.
  ringedges(edges);
  if (in.numberoffaces > 0) m.respectsubfaces = 1;

  // Subsegments numbered by chain; the chain's ends get type 2, its inner
  // points type 4.
  for (const auto& chain : data.segments) {
    std::vector<qembramesh::shellface> made =
        buildchain(m, chain, pts, edges, qembramesh::SEGMENT_CORNER, qembramesh::SEGMENT_STEINER);
    m.surfacesegcount += (long)made.size();
    // The whole chain shares one number, taken before it is stored: the first chain gets 1.
    // addsegmentpbc() relies on this when it uses c0 + 1.
    for (qembramesh::shellface sh : made) m.setshellmark(sh, (int)subsegs.size() + 1);
    subsegs.push_back(made);
  }
}

void buildertetbond(const triface& a, const triface& b) { qembramesh::bond(a, b); }
void buildersubbond(const triface& t, const face& s) { qembramesh::tsbond(t, s); }
void builderringbond(const face& s, const face& next) { qembramesh::setspivot(s, next); }
void buildersegbond(const face& s, const face& seg) { qembramesh::ssbond(s, seg); }

// c0 and c1 count from 0 and must name chains already built with at least one subsegment, as the
// first one stands for the chain.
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
  // The index is rebuilt from all records on each call, so the old arrays are dropped first.
  delete[] m.segpbcindex;
  delete[] m.segpbclist;
  m.segpbcindex = new int[m.subsegpool->livecount + 1]();
  // A record names two segments, so it is listed at most twice.
  m.segpbclist = new int[2 * records];
  int at = 0;
  // With records (1, 2) and (1, 3), segment 1 lists 0 and 1, segment 2 lists 0, segment 3 lists 1:
  // the list is 0, 1, 0, 1 and the index 0, 2, 3, 4.
  for (int s = 1; s <= segments; s++) {
    for (int r = 0; r < records; r++) {
      const auto* pr = static_cast<const qembramesh::pbcdata*>((*m.segpbctable)[r]);
      if (pr->segid[0] == s || pr->segid[1] == s) m.segpbclist[at++] = r;
    }
    m.segpbcindex[s] = at;
  }
  // Entries past the last chain repeat the end position and so name an empty range.
  for (long s = segments + 1; s <= m.subsegpool->livecount; s++) m.segpbcindex[s] = at;
}

}  // namespace testing_mesh
}  // namespace qembra_141
