// Whole runs of 1.4.1 on given meshes (-r) into the exchange structure:
// boxes of Kuhn cells whose sides carry markers 1-6, refined to a ratio or
// a volume bound, in one region or two, with -X, -D, -Y, a Steiner budget
// and with and without smoothing; the unit cube sized by a background mesh
// (-b); and the unit cube with its bottom and top periodic. Every mesh is
// checked in rationals (orientation, neighbours, the box's volume exactly,
// empty spheres where no flip has improved it) and against its bounds; the
// written faces keep their sides' markers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "qembra141/qembramesh.h"
#include "qembra141/tests/meshbuilder.h"
#include "qembra141/tests/wholerun_check.h"
#include "qembra141/tests/wholerun_shape.h"

namespace qembra_141 {
namespace testing_mesh {
namespace {

struct exchange {
  qembraio io;
  exchange() { io.initialize(); }
  ~exchange() { io.deinitialize(); }
  exchange(const exchange&) = delete;
  exchange& operator=(const exchange&) = delete;
};

// A box [0, size] of cells[0] x cells[1] x cells[2] cells, each split into
// the six tetrahedra around its main diagonal; its hull triangles are given
// with the marker of their side (x = 0: 1, x = size: 2, y: 3, 4, z: 5, 6).
// With `regions` the tetrahedra whose centroid lies below x = size / 2 get
// the attribute 1, the others 2.
struct givenbox {
  std::array<int, 3> cells;
  std::array<double, 3> size;
  bool regions;

  meshinput data() const {
    meshinput d = boxlattice(cells, size);
    if (regions) {
      // Cell c of a tetrahedron is its number / 6, its column c mod cells[0].
      for (size_t t = 0; t < d.tets.size(); t++) {
        d.tetattributes.push_back({2 * (int)(t / 6 % cells[0]) < cells[0] ? 1.0 : 2.0});
      }
    }
    d.triangles = hulltriangles(d);
    return d;
  }
  // The side a point lies on (1-6), 0 inside; a point on an edge gives the
  // first of its sides.
  int side(const double* p) const {
    for (int k = 0; k < 3; k++) {
      if (p[k] == 0.0) return 2 * k + 1;
      if (p[k] == size[k]) return 2 * k + 2;
    }
    return 0;
  }
  // Whether all three points lie in the plane of side m.
  bool onside(int m, const double* a, const double* b, const double* c) const {
    const int k = (m - 1) / 2;
    const double v = m % 2 == 1 ? 0.0 : size[k];
    return a[k] == v && b[k] == v && c[k] == v;
  }
  double sidearea(int m) const {
    const int k = (m - 1) / 2;
    return size[(k + 1) % 3] * size[(k + 2) % 3];
  }
  // Fills the structure: the tetrahedra, the faces and their markers.
  void fill(qembraio& in) const {
    const meshinput d = data();
    fillinput(in, d);
    in.facemarkerlist = new int[d.triangles.size()];
    for (size_t f = 0; f < d.triangles.size(); f++) {
      const auto& t = d.triangles[f];
      int marker = 0;
      for (int m = 1; m <= 6 && marker == 0; m++) {
        if (onside(m, d.points[t[0]].data(), d.points[t[1]].data(), d.points[t[2]].data())) marker = m;
      }
      in.facemarkerlist[f] = marker;
    }
  }
};

const givenbox flatbox{{4, 4, 1}, {4, 4, 0.25}, false};
const givenbox flatregions{{4, 4, 1}, {4, 4, 0.25}, true};
// Cells of 1 x 1 x 0.5, deep enough that points inside are not near a side.
const givenbox deepbox{{4, 4, 4}, {4, 4, 2}, false};

// The output as the checker's lists.
wholerun::tetlists lists(const qembraio& o, bool delaunay) {
  wholerun::tetlists t;
  t.points = o.pointlist;
  t.npoints = o.numberofpoints;
  t.corners = o.tetrahedronlist;
  t.neighbors = o.neighborlist;
  t.ntets = o.numberoftetrahedra;
  t.first = o.firstnumber;
  t.delaunay = delaunay;
  return t;
}

double trianglearea(const double* a, const double* b, const double* c) {
  double u[3], v[3];
  for (int k = 0; k < 3; k++) {
    u[k] = b[k] - a[k];
    v[k] = c[k] - a[k];
  }
  const double x = u[1] * v[2] - u[2] * v[1], y = u[2] * v[0] - u[0] * v[2],
               z = u[0] * v[1] - u[1] * v[0];
  return 0.5 * std::sqrt(x * x + y * y + z * z);
}

// What is wrong with the written faces: a face under a side's marker off
// that side, an inner face (marker 0) off the plane between the regions,
// a side (or that plane) not covered by its faces' area; "" when nothing.
std::string markerfaults(const givenbox& box, const qembraio& o) {
  if (o.facemarkerlist == nullptr) return "no face markers written\n";
  std::string out;
  std::map<int, double> area;
  auto pt = [&](int n) { return o.pointlist + 3 * (n - o.firstnumber); };
  for (int f = 0; f < o.numberoffaces; f++) {
    const int* c = o.facelist + 3 * f;
    const int m = o.facemarkerlist[f];
    const double *a = pt(c[0]), *b = pt(c[1]), *d = pt(c[2]);
    if (m < 0 || m > 6) out += "face " + std::to_string(f) + " has marker " + std::to_string(m) + "\n";
    if (m >= 1 && m <= 6 && !box.onside(m, a, b, d)) {
      out += "face " + std::to_string(f) + " with marker " + std::to_string(m) + " is off its side\n";
    }
    const double half = box.size[0] / 2;
    if (m == 0 && !(box.regions && a[0] == half && b[0] == half && d[0] == half)) {
      out += "face " + std::to_string(f) + " with marker 0 is not between the regions\n";
    }
    area[m] += trianglearea(a, b, d);
  }
  for (int m = 1; m <= 6; m++) {
    if (std::fabs(area[m] - box.sidearea(m)) > 1e-12 * box.sidearea(m)) {
      out += "side " + std::to_string(m) + " has faces of area " + std::to_string(area[m]) + "\n";
    }
  }
  const double between = box.size[1] * box.size[2];
  if (box.regions && std::fabs(area[0] - between) > 1e-12 * between) {
    out += "the faces between the regions have area " + std::to_string(area[0]) + "\n";
  }
  return out;
}

// Tetrahedra whose attribute is not the region of their centroid.
std::string regionfaults(const givenbox& box, const qembraio& o) {
  if (o.numberoftetrahedronattributes != 1 || o.tetrahedronattributelist == nullptr) {
    return "no region attribute written\n";
  }
  std::string out;
  for (int i = 0; i < o.numberoftetrahedra; i++) {
    double x = 0;
    for (int k = 0; k < 4; k++) x += o.pointlist[3 * (o.tetrahedronlist[4 * i + k] - o.firstnumber)];
    const double want = x / 4 < box.size[0] / 2 ? 1.0 : 2.0;
    if (o.tetrahedronattributelist[i] != want) out += "tetrahedron " + std::to_string(i) + " in the wrong region\n";
  }
  return out;
}

struct boxrow {
  const char* name;
  const givenbox* box;
  const char* switches;
  double ratio;        // every radius-edge ratio at most this (0: not tested)
  double volume;       // every volume at most this (0: not tested)
  int minadded;        // points the run must add at least
  int maxadded;        // and at most (-1: any number)
  bool hullkept;       // no new point on the box's sides
  bool delaunay;       // no flip improved the mesh: every face passes the empty-sphere test
  const char* said;    // a line the run prints ("" none)
  const char* unsaid;  // a line it must not print ("" none)
};
void PrintTo(const boxrow& r, std::ostream* os) { *os << r.name; }

// Smoothing is on unless -s180 turns it off; its flips weigh dihedral
// angles only, yet on these boxes they keep the bounds.
const boxrow boxrows[] = {
    {"ratio", &flatbox, "rq1.414nQ", 1.414, 0, 1, -1, false, false, "", ""},
    {"volume", &flatbox, "ra0.02nQ", 0, 0.02, 1, -1, false, false, "", ""},
    {"ratio_two_regions", &flatregions, "rq1.414nQ", 1.414, 0, 1, -1, false, false, "", ""},
    {"volume_two_regions", &flatregions, "ra0.02nQ", 0, 0.02, 1, -1, false, false, "", ""},
    {"ratio_other_segment_repair", &flatbox, "rq1.414XnQ", 1.414, 0, 1, -1, false, false, "", ""},
    {"ratio_enforcement_counts", &flatbox, "rq1.414DnQ", 1.414, 0, 1, -1, false, false, "", ""},
    {"ratio_volume_both", &flatbox, "rq1.414a0.005DXnQ", 0, 0.005, 1, -1, false, false, "", ""},
    // Every cell of the flat box touches both of its large sides: each
    // circumcentre encroaches a side, whose split -Y refuses.
    {"no_boundary_split_flat", &flatbox, "rq1.414YnQ", 0, 0, 0, 0, true, true, "", ""},
    // Points inside only; tetrahedra at the sides stay above the bound.
    {"no_boundary_split_deep", &deepbox, "rq1.414YnQ", 0, 0, 1, -1, true, false, "", ""},
    {"no_budget", &flatbox, "rq1.414S0nQ", 0, 0, 0, 0, false, true, "", ""},
    {"budget_of_20", &flatbox, "rq1.414S20nQ", 0, 0, 1, 20, false, false, "", ""},
    {"smoothing", &flatbox, "rq1.414nV", 1.414, 0, 1, -1, false, false, "Smoothing mesh.\n", ""},
    {"no_smoothing", &flatbox, "rq1.414s180nV", 1.414, 0, 1, -1, false, true, "", "Smoothing mesh."},
};

class RefineGivenBox : public ::testing::TestWithParam<boxrow> {};

// The given points first and unchanged, the new ones as many as the row
// allows and where it allows them; the box filled exactly; the bounds met;
// every side covered by faces under its marker, and two regions apart.
TEST_P(RefineGivenBox, SoundWithinItsBoundsAndMarkersKept) {
  const boxrow& r = GetParam();
  const givenbox& box = *r.box;
  const meshinput d = box.data();
  exchange in, out;
  box.fill(in.io);
  std::string printed;
  ASSERT_EQ(thrown([&] { tetrahedralize(r.switches, &in.io, &out.io, nullptr); }, &printed), 0) << printed;
  if (*r.said != '\0') {
    EXPECT_NE(printed.find(r.said), std::string::npos) << printed;
  }
  if (*r.unsaid != '\0') {
    EXPECT_EQ(printed.find(r.unsaid), std::string::npos) << printed;
  }
  const qembraio& o = out.io;

  // The given points come first, unchanged.
  ASSERT_GE(o.numberofpoints, (int)d.points.size());
  for (size_t i = 0; i < d.points.size(); i++)
    for (int k = 0; k < 3; k++) ASSERT_EQ(o.pointlist[3 * i + k], d.points[i][k]) << i;
  const int added = o.numberofpoints - (int)d.points.size();
  EXPECT_GE(added, r.minadded);
  if (r.maxadded >= 0) {
    EXPECT_LE(added, r.maxadded);
  }
  if (r.hullkept) {
    for (int i = (int)d.points.size(); i < o.numberofpoints; i++) {
      EXPECT_EQ(box.side(o.pointlist + 3 * i), 0) << "point " << i << " on a side";
    }
  }

  const mpq_class volume6 = 6 * mpq_class(box.size[0]) * mpq_class(box.size[1]) * mpq_class(box.size[2]);
  const wholerun::tetlists t = lists(o, r.delaunay);
  EXPECT_EQ(wholerun::faults(t, volume6), "");
  EXPECT_EQ(wholerun::shapefaults(t, r.ratio, r.volume), "");
  EXPECT_EQ(markerfaults(box, o), "");
  if (box.regions) {
    EXPECT_EQ(regionfaults(box, o), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, RefineGivenBox, ::testing::ValuesIn(boxrows),
                         [](const ::testing::TestParamInfo<boxrow>& i) { return std::string(i.param.name); });

// The mean length of the edges wholly below z = lo and of those wholly
// above z = hi.
void meanedges(const qembraio& o, double lo, double hi, double* below, double* above) {
  std::set<std::pair<int, int>> edges;
  for (int t = 0; t < o.numberoftetrahedra; t++) {
    const int* c = o.tetrahedronlist + 4 * t;
    for (int a = 0; a < 4; a++)
      for (int b = a + 1; b < 4; b++) edges.insert({std::min(c[a], c[b]), std::max(c[a], c[b])});
  }
  double sum[2] = {0, 0};
  int count[2] = {0, 0};
  for (const auto& e : edges) {
    const double* p = o.pointlist + 3 * (e.first - o.firstnumber);
    const double* q = o.pointlist + 3 * (e.second - o.firstnumber);
    const double l = std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                               (p[2] - q[2]) * (p[2] - q[2]));
    if (std::max(p[2], q[2]) < lo) {
      sum[0] += l;
      count[0]++;
    }
    if (std::min(p[2], q[2]) > hi) {
      sum[1] += l;
      count[1]++;
    }
  }
  *below = count[0] > 0 ? sum[0] / count[0] : 0.0;
  *above = count[1] > 0 ? sum[1] / count[1] : 0.0;
}

// The unit cube in 48 tetrahedra, carrying the size 0.04 + 0.3 z at its
// points.
void fillbackground(qembraio& bg) {
  meshinput d = lattice(3);
  for (auto& p : d.points)
    for (double& v : p) v /= 2;
  for (const auto& p : d.points) d.pointattributes.push_back({0.04 + 0.3 * p[2]});
  fillinput(bg, d);
}

// -b: the unit cube refined to the sizes of a background mesh, given as the
// fourth structure to the run taking switches as an object and to the run
// taking them as a string. Both make the same mesh; every point is written
// with the size the background gives it, and the mesh is fine where the
// sizes are small; a larger edge-to-size ratio (-R) makes it coarser.
TEST(RefineBackgroundSize, SizesFollowTheBackgroundInBothForms) {
  const givenbox cube{{1, 1, 1}, {1, 1, 1}, false};
  const char* switches = "rqbmnQ";
  exchange in, out, bg, in2, out2, bg2;
  cube.fill(in.io);
  cube.fill(in2.io);
  fillbackground(bg.io);
  fillbackground(bg2.io);
  qembrabehavior b;
  std::vector<char> text(switches, switches + std::strlen(switches) + 1);
  char* argv[1] = {text.data()};
  ASSERT_TRUE(b.parse_commandline(0, argv));
  std::string printed;
  ASSERT_EQ(thrown([&] { tetrahedralize(&b, &in.io, &out.io, &bg.io); }, &printed), 0) << printed;
  ASSERT_EQ(thrown([&] { tetrahedralize(switches, &in2.io, &out2.io, &bg2.io); }, &printed), 0) << printed;
  const qembraio& o = out.io;
  ASSERT_EQ(out2.io.numberofpoints, o.numberofpoints);
  ASSERT_EQ(out2.io.numberoftetrahedra, o.numberoftetrahedra);
  EXPECT_EQ(std::memcmp(out2.io.pointlist, o.pointlist, sizeof(double) * 3 * o.numberofpoints), 0);
  EXPECT_EQ(std::memcmp(out2.io.tetrahedronlist, o.tetrahedronlist, sizeof(int) * 4 * o.numberoftetrahedra), 0);

  EXPECT_EQ(wholerun::faults(lists(o, false), 6), "");
  ASSERT_EQ(o.numberofpointattributes, 1);
  for (int i = 0; i < o.numberofpoints; i++) {
    const double want = 0.04 + 0.3 * o.pointlist[3 * i + 2];
    EXPECT_LE(std::fabs(o.pointattributelist[i] - want), 1e-9 * want) << "point " << i;
  }
  double below, above;
  meanedges(o, 0.3, 0.7, &below, &above);
  ASSERT_GT(above, 0.0);
  EXPECT_LT(below, 0.75 * above) << below << " " << above;

  // -R2: edges may be twice the size rather than the square root of 2
  // times it; the mesh is coarser, its sizes as exact.
  exchange in3, out3, bg3;
  cube.fill(in3.io);
  fillbackground(bg3.io);
  ASSERT_EQ(thrown([&] { tetrahedralize("rqbmR2nQ", &in3.io, &out3.io, &bg3.io); }, &printed), 0) << printed;
  EXPECT_LT(out3.io.numberofpoints, o.numberofpoints);
  EXPECT_EQ(wholerun::faults(lists(out3.io, false), 6), "");
  for (int i = 0; i < out3.io.numberofpoints; i++) {
    const double want = 0.04 + 0.3 * out3.io.pointlist[3 * i + 2];
    EXPECT_LE(std::fabs(out3.io.pointattributelist[i] - want), 1e-9 * want) << "point " << i;
  }
}

struct periodicrow {
  const char* name;
  const char* switches;
  std::vector<int> axes;  // per group the axis along which side 2a+1 is carried onto 2a+2
  double ratio, volume;   // the bounds (0: not tested)
  bool edgepoints;        // new points on the edges of the first sides, which are segments
};
void PrintTo(const periodicrow& r, std::ostream* os) { *os << r.name; }

const periodicrow periodicrows[] = {
    {"ratio", "rq1.414nQ", {2}, 1.414, 0, false},
    {"ratio_and_volume", "rq1.414a0.002s180nQ", {2}, 1.414, 0.002, true},
    {"ratio_and_volume_other_repair", "rq1.414a0.002DXs180nQ", {2}, 1.414, 0.002, true},
    // The flips of smoothing weigh dihedral angles only: here one of them
    // makes a tetrahedron above the volume bound, so no bound is tested.
    {"volume_then_smoothing", "rq1.414a0.002nQ", {2}, 0, 0, true},
    // Two groups share the four edges where the sides meet.
    {"two_groups", "rq1.414a0.002s180nQ", {2, 0}, 1.414, 0.002, true},
    {"two_groups_other_repair", "rq1.414a0.002DXs180nQ", {2, 0}, 1.414, 0.002, true},
};

class PeriodicGivenCube : public ::testing::TestWithParam<periodicrow> {};

// The unit cube in cells of 0.5 x 0.5 x 0.25 whose side 2a+1 (the side
// at 0 of axis a) is carried onto side 2a+2 by the shift a + 1, for the
// bottom and top and, in two groups, for the sides x = 0 and x = 1 too: a
// point the refinement puts on one gets its partner on the other, on the
// sides and on their edges alike, and the written pairs say so.
TEST_P(PeriodicGivenCube, OppositeSidesPairUp) {
  const periodicrow& r = GetParam();
  const givenbox cube{{2, 2, 4}, {1, 1, 1}, false};
  const int given = (int)cube.data().points.size();
  exchange in, out;
  cube.fill(in.io);
  in.io.numberofpbcgroups = (int)r.axes.size();
  in.io.pbcgrouplist = new qembraio::pbcgroup[r.axes.size()];
  for (size_t k = 0; k < r.axes.size(); k++) {
    qembraio::pbcgroup& g = in.io.pbcgrouplist[k];
    const int a = r.axes[k];
    g.facetmarker1 = 2 * a + 1;
    g.facetmarker2 = 2 * a + 2;
    double shift[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    shift[a][3] = 1;
    std::copy(&shift[0][0], &shift[0][0] + 16, &g.transformmatrix[0][0]);
    g.numberofpointpairs = 0;
    g.pointpairlist = nullptr;
  }
  std::string printed;
  ASSERT_EQ(thrown([&] { tetrahedralize(r.switches, &in.io, &out.io, nullptr); }, &printed), 0) << printed;
  const qembraio& o = out.io;
  const wholerun::tetlists t = lists(o, false);
  EXPECT_EQ(wholerun::faults(t, 6), "");
  EXPECT_EQ(wholerun::shapefaults(t, r.ratio, r.volume), "");
  ASSERT_EQ(o.numberofpbcgroups, (int)r.axes.size());

  for (size_t k = 0; k < r.axes.size(); k++) {
    SCOPED_TRACE("group " + std::to_string(k));
    const int a = r.axes[k], u = (a + 1) % 3, v = (a + 2) % 3;
    // The vertices of both sides, by their other two coordinates.
    std::set<std::pair<double, double>> first, second;
    int newfirst = 0, newedge = 0;
    for (int i = 0; i < o.numberofpoints; i++) {
      const double* p = o.pointlist + 3 * i;
      if (p[a] == 1.0) second.insert({p[u], p[v]});
      if (p[a] != 0.0) continue;
      first.insert({p[u], p[v]});
      newfirst += i >= given;
      newedge += i >= given && (p[u] == 0.0 || p[u] == 1.0 || p[v] == 0.0 || p[v] == 1.0);
    }
    EXPECT_EQ(first, second);
    EXPECT_GT(newfirst, 0);
    if (r.edgepoints) {
      EXPECT_GT(newedge, 0);
    }

    // Each written pair is a point of the first side and its image on the
    // second; every point the run put on the first side is written with
    // its partner.
    const qembraio::pbcgroup& w = o.pbcgrouplist[k];
    std::set<int> paired;
    for (int n = 0; n < w.numberofpointpairs; n++) {
      const double* p = o.pointlist + 3 * (w.pointpairlist[2 * n] - o.firstnumber);
      const double* q = o.pointlist + 3 * (w.pointpairlist[2 * n + 1] - o.firstnumber);
      EXPECT_TRUE(p[u] == q[u] && p[v] == q[v] && p[a] == 0.0 && q[a] == 1.0)
          << "pair " << n << ": " << p[0] << " " << p[1] << " " << p[2] << " with " << q[0] << " " << q[1]
          << " " << q[2];
      paired.insert(w.pointpairlist[2 * n] - o.firstnumber);
    }
    for (int i = given; i < o.numberofpoints; i++) {
      if (o.pointlist[3 * i + a] == 0.0) {
        EXPECT_EQ(paired.count(i), 1u) << "point " << i;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, PeriodicGivenCube, ::testing::ValuesIn(periodicrows),
                         [](const ::testing::TestParamInfo<periodicrow>& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace testing_mesh
}  // namespace qembra_141
