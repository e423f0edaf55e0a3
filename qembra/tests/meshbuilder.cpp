// Test-only construction of meshes from tetrahedron lists.
#include "qembra/tests/meshbuilder.h"

#include "qembra/predicates/predicates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace QEMBRA_NS {
namespace testing_mesh {

// Turns plain test data, or mesh files on disk, into a live mesh. A constructor fills the exchange
// structure, then build() parses the switches, lays out the pools, transfers the points and adds
// tetrahedra, subfaces and subsegments in that order, because each step looks up what the earlier
// ones recorded. The mesh keeps pointers to the structure and the switches stored beside it, so
// the three live and die together in one object. The bonds called by the shared builder are
// defined here too, as are captured whole runs and meshes with bare pools.
typedef qembramesh::point point;
typedef qembramesh::triface triface;
typedef qembramesh::face face;

// Adds absolute determinants over six, so a tetrahedron of either orientation counts positively.
// Corners at the origin and at one along each axis give 1 / 6.
double meshvolume(qembramesh& m) {
  double v = 0.0;
  m.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m.tetrahedrontraverse()) {
    v += std::fabs(orientation(t[4], t[5], t[6], t[7])) / 6.0;
  }
  return v;
}

// The arrays are allocated with new[] and handed to the structure; the owning mesh deinitializes
// it in its destructor.
void fillinput(qembraio& in, const meshinput& data) {
  in.initialize();
  in.firstnumber = data.firstnumber;
  in.numberofpoints = (int)data.points.size();
  in.pointlist = new double[3 * data.points.size()];
  for (size_t i = 0; i < data.points.size(); i++) {
    for (int j = 0; j < 3; j++) in.pointlist[3 * i + j] = data.points[i][j];
  }
  in.numberoftetrahedra = (int)data.tets.size();
  in.tetrahedronlist = new int[4 * data.tets.size()];
  for (size_t i = 0; i < data.tets.size(); i++) {
    // Data positions start at 0 and the structure's numbers at firstnumber: position 3 is written
    // as 4 when firstnumber is 1.
    for (int j = 0; j < 4; j++) in.tetrahedronlist[4 * i + j] = data.tets[i][j] + data.firstnumber;
  }
  if (!data.segmentconstraints.empty()) {
    // Three numbers make one constraint, so six values give a count of 2.
    in.numberofsegmentconstraints = (int)data.segmentconstraints.size() / 3;
    in.segmentconstraintlist = new double[data.segmentconstraints.size()];
    std::copy(data.segmentconstraints.begin(), data.segmentconstraints.end(),
              in.segmentconstraintlist);
  }
  if (!data.pointattributes.empty()) {
    // The first row sets the width for all points, so every row must be at least that long and
    // there must be one row per point.
    const size_t n = data.pointattributes[0].size();
    in.numberofpointattributes = (int)n;
    in.pointattributelist = new double[n * data.points.size()];
    for (size_t i = 0; i < data.points.size(); i++)
      for (size_t j = 0; j < n; j++) in.pointattributelist[i * n + j] = data.pointattributes[i][j];
  }
  if (!data.tetattributes.empty()) {
    const size_t n = data.tetattributes[0].size();
    in.numberoftetrahedronattributes = (int)n;
    in.tetrahedronattributelist = new double[n * data.tets.size()];
    for (size_t i = 0; i < data.tets.size(); i++)
      for (size_t j = 0; j < n; j++) in.tetrahedronattributelist[i * n + j] = data.tetattributes[i][j];
  }
  if (!data.pointmarkers.empty()) {
    in.pointmarkerlist = new int[data.pointmarkers.size()];
    for (size_t i = 0; i < data.pointmarkers.size(); i++) in.pointmarkerlist[i] = data.pointmarkers[i];
  }
  if (!data.facetmarkers.empty()) {
    // No facet polygons come with these markers, so the facet count stays 0 and does not tell the
    // length of the list.
    in.numberoffacets = 0;
    in.facetmarkerlist = new int[data.facetmarkers.size()];
    for (size_t i = 0; i < data.facetmarkers.size(); i++) in.facetmarkerlist[i] = data.facetmarkers[i];
  }
  in.numberoftrifaces = (int)data.triangles.size();
  in.trifacelist = new int[3 * data.triangles.size() + 1];
  for (size_t i = 0; i < data.triangles.size(); i++) {
    for (int j = 0; j < 3; j++) in.trifacelist[3 * i + j] = data.triangles[i][j] + data.firstnumber;
  }
}

builtmesh::builtmesh(const meshinput& input) : builtparts(input) {
  fillinput(in, data);
  if (data.prepare) data.prepare(in);
  build();
}

builtmesh::builtmesh(const std::string& basename, const std::string& switches,
                     const std::vector<std::vector<int>>& segments) {
  in.initialize();
  if (!in.load_tetmesh(basename.c_str())) throw std::runtime_error("cannot read " + basename);
  // This replaces the whole of data, so the switches and segments have to be set after it.
  data = readtetmesh(in);
  data.switches = switches;
  data.segments = segments;
  build();
}

// The brute-force view of the structure: positions from 0.
meshinput readtetmesh(const qembraio& in) {
  meshinput data;
  data.firstnumber = in.firstnumber;
  for (int i = 0; i < in.numberofpoints; i++) {
    data.points.push_back({in.pointlist[3 * i], in.pointlist[3 * i + 1], in.pointlist[3 * i + 2]});
  }
  for (int i = 0; i < in.numberoftetrahedra; i++) {
    // The stride is the structure's own corner count, and only the first four corners are kept:
    // with ten corners each, tetrahedron 2 starts at entry 20.
    const int* t = in.tetrahedronlist + in.numberofcorners * i;
    data.tets.push_back({t[0] - in.firstnumber, t[1] - in.firstnumber, t[2] - in.firstnumber,
                         t[3] - in.firstnumber});
  }
  for (int i = 0; i < in.numberoftrifaces; i++) {
    const int* t = in.trifacelist + 3 * i;
    data.triangles.push_back({t[0] - in.firstnumber, t[1] - in.firstnumber, t[2] - in.firstnumber});
  }
  return data;
}

void builtmesh::build() {
  // The parser takes writable characters, hence a copy with its own terminator.
  std::vector<char> sw(data.switches.begin(), data.switches.end());
  sw.push_back('\0');
  char* argv[1] = {sw.data()};
  if (!b.parse_commandline(0, argv)) throw std::runtime_error("bad switches");
  // Triangles turn the shells on even if the switches do not ask for them. This must come before
  // initializepools(), which lays out the records by these settings.
  if (in.numberoftrifaces > 0) b.withshells = 1;
  m.input = &in;
  m.behavior = &b;
  m.initializepools();
  m.transfernodes();
  // A mesh given with its shell words stands for a reconstructed one: its
  // tetrahedra link their subfaces.
  if (b.withshells) m.checksubfaces = 1;

  // Points are collected in pool order, which is taken to be input order: pts[i] must be input
  // point i, since every corner and chain lookup below indexes it that way.
  m.pointpool->traversalinit();
  while (point p = m.pointtraverse()) {
    pts.push_back(p);
    // Only a starting type: corners of subfaces become FACETPOINT below, and points on chains are
    // overwritten once more after that.
    m.setpointtype(p, qembramesh::VOLUMEPOINT);
  }

  // Tetrahedra, subfaces and subsegments as the shared builder makes them
  // (meshbuilder_bonds.h), with this version's point types and markers.
  builderfaces faces = buildtetrahedra(m, in, pts, tets);
  m.recenttet.tet = tets.empty() ? nullptr : tets[0];

  builderedges edges;
  const int base = in.firstnumber;
  for (int i = 0; i < in.numberoftrifaces; i++) {
    const int* tri = in.trifacelist + 3 * i;
    point c[3] = {pts[tri[0] - base], pts[tri[1] - base], pts[tri[2] - base]};
    face s;
    m.makeshellface(m.subfacepool, &s);
    for (int j = 0; j < 3; j++) {
      // Words 3 to 5 of a subface hold its corners; bondsubface() reads them there, so they are
      // set before the call.
      s.sh[3 + j] = c[j];
      m.setpointtype(c[j], qembramesh::FACETPOINT);
    }
    // Without a marker list the subfaces are marked from 1, so triangle 0 gets 1 and triangle 4
    // gets 5.
    m.setshellmark(s, in.trifacemarkerlist != nullptr ? in.trifacemarkerlist[i] : i + 1);
    subfaces.push_back(s.sh);
    bondsubface(m, s, faces, in.numberoftetrahedra > 0, edges);
  }
  // Rings can be closed only when every subface has registered its edges, hence after the loop.
  ringedges(edges);

  for (const auto& chain : data.segments) {
    subsegs.push_back(buildchain(m, chain, pts, edges, qembramesh::SEGMENTPOINT,
                                 qembramesh::SEGSTEINERPOINT));
  }
}

void buildertetbond(const triface& a, const triface& b) { qembramesh::tetbond(a, b); }
void buildersubbond(const triface& t, const face& s) { qembramesh::tetsubbond(t, s); }
// ringedges() calls this once for each member with its successor, so two subfaces at an edge are
// passed both ways round.
void builderringbond(const face& s, const face& next) { qembramesh::setsneighbor(s, next); }
void buildersegbond(const face& s, const face& seg) { qembramesh::ssegbond(s, seg); }

int wholerun(const std::string& switches, qembraio* in, const std::string& outbase, qembraio* out,
             std::string* printed, qembraio* addin, qembraio* bgmin) {
  qembrabehavior b;
  std::string sw = switches;
  char* argv[1] = {&sw[0]};
  // On this early return `printed` is left untouched, as nothing has been captured yet.
  if (!b.parse_commandline(0, argv)) return -1;
  // Set after parsing, so that this name stands whatever the switches gave. A name too long for
  // the buffer is cut.
  std::snprintf(b.outfilename, sizeof b.outfilename, "%s", outbase.c_str());
  return thrown([&] { tetrahedralize(&b, in, out, addin, bgmin); }, printed);
}

// Stops after laying out the pools: no points are transferred and no tetrahedra made, which is
// left to the test.
poolmesh::poolmesh(const char* switches, const std::function<void(qembraio&)>& prepare) {
  in.initialize();
  if (prepare) prepare(in);
  std::string s = switches;
  char* argv[1] = {&s[0]};
  if (!b.parse_commandline(0, argv)) throw std::runtime_error("bad switches");
  m.input = &in;
  m.behavior = &b;
  m.initializepools();
  // Tests build on these pools as on a mesh whose subfaces are in place.
  if (b.withshells) m.checksubfaces = 1;
}

poolmesh::~poolmesh() { in.deinitialize(); }

// Fills the input structure only, three numbers to a point (12 values make 4 points); the mesh
// itself gets no points from this call.
void poolmesh::setpoints(const std::vector<double>& xyz) {
  in.numberofpoints = (int)xyz.size() / 3;
  in.pointlist = new double[xyz.size()];
  for (size_t i = 0; i < xyz.size(); i++) in.pointlist[i] = xyz[i];
}

builtmesh::~builtmesh() { in.deinitialize(); }

// A point shared by two subsegments keeps the later one's link.
void linksegmentpoints(builtmesh& bm) {
  qembramesh& m = bm.m;
  for (const auto& chain : bm.subsegs) {
    for (size_t i = 1; i < chain.size(); i++) {
      // Words 3 and 4 are the two ends of a subsegment, as buildchain() stored them.
      m.setpoint2sh(chain[i][3], qembramesh::encode(chain[i], 0));
      m.setpoint2sh(chain[i][4], qembramesh::encode(chain[i], 0));
    }
  }
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
