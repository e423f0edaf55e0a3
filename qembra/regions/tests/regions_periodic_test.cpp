// The periodic group tables: inverse transformations, a singular matrix,
// the side of a periodic subface, the mapping of points between paired
// segments, and the .pbc output of a facet pair with segment groups.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "qembra/tests/meshbuilder.h"
#include "vxtest/tempdir.h"

namespace QEMBRA_NS {
namespace testing_mesh {
namespace {

typedef qembramesh::face face;
typedef qembramesh::pbcdata pbcdata;
typedef std::array<std::array<double, 4>, 4> matrix;

const matrix kIdentity = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

matrix translation(double x, double y, double z) {
  matrix m = kIdentity;
  m[0][3] = x, m[1][3] = y, m[2][3] = z;
  return m;
}

// A rotation by 90 degrees about z, scaled by 2, then moved.
const matrix kTurned = {{{0, -2, 0, 1}, {2, 0, 0, -3}, {0, 0, 2, 0.5}, {0, 0, 0, 1}}};

void addgroups(qembraio& in, const std::vector<std::pair<std::array<int, 2>, matrix>>& groups) {
  in.numberofpbcgroups = (int)groups.size();
  in.pbcgrouplist = new qembraio::pbcgroup[groups.size()]();
  for (size_t g = 0; g < groups.size(); g++) {
    in.pbcgrouplist[g].facetmarker1 = groups[g].first[0];
    in.pbcgrouplist[g].facetmarker2 = groups[g].first[1];
    for (int r = 0; r < 4; r++)
      for (int c = 0; c < 4; c++) in.pbcgrouplist[g].transmat[r][c] = groups[g].second[r][c];
  }
}

struct inversecase {
  const char* name;
  matrix m;
  bool exact;  // the inverse is representable and found exactly
  matrix inverse;
};
void PrintTo(const inversecase& c, std::ostream* os) { *os << c.name; }

class Inverse : public ::testing::TestWithParam<inversecase> {};

TEST_P(Inverse, SecondMatrixUndoesTheFirst) {
  const inversecase& c = GetParam();
  poolmesh pm("pQ", [&](qembraio& in) { addgroups(in, {{{3, 5}, c.m}}); });
  std::string out;
  ASSERT_EQ(thrown([&] { pm.m.createsubpbcgrouptable(); }, &out), 0) << out;
  const pbcdata& pd = pm.m.subfacepbcgroups[0];
  EXPECT_EQ(pd.sidemark[0], 3);
  EXPECT_EQ(pd.sidemark[1], 5);
  for (int k = 0; k < 2; k++) {
    EXPECT_EQ(pd.sidehandle[k].sh, pm.m.dummysh);
    EXPECT_EQ(pd.sidehandle[k].shver, 0);
  }
  for (int r = 0; r < 4; r++) {
    for (int col = 0; col < 4; col++) {
      EXPECT_EQ(pd.sidematrix[0][r][col], c.m[r][col]);
      double product = 0;
      for (int k = 0; k < 4; k++) product += pd.sidematrix[0][r][k] * pd.sidematrix[1][k][col];
      EXPECT_NEAR(product, kIdentity[r][col], 1e-14) << r << "," << col;
      if (c.exact) {
        EXPECT_EQ(pd.sidematrix[1][r][col], c.inverse[r][col]) << r << "," << col;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Periodic, Inverse,
    ::testing::Values(inversecase{"Translation", translation(3, -2, 0.5), true,
                                  translation(-3, 2, -0.5)},
                      inversecase{"Identity", kIdentity, true, kIdentity},
                      inversecase{"TurnedScaledMoved", kTurned, false, kIdentity}),
    [](const ::testing::TestParamInfo<inversecase>& i) { return std::string(i.param.name); });

// Without an inverse nothing can be mapped back: the run stops with the
// group named.
TEST(Periodic, SingularMatrixIsAnInputError) {
  matrix flat = kIdentity;
  flat[2] = {0, 0, 0, 1};  // z is dropped
  poolmesh pm("pQ", [&](qembraio& in) {
    in.firstnumber = 1;
    addgroups(in, {{{1, 2}, translation(1, 0, 0)}, {{4, 6}, flat}});
  });
  std::string out;
  EXPECT_EQ(thrown([&] { pm.m.createsubpbcgrouptable(); }, &out), 1);
  EXPECT_EQ(out,
            "Error:  The transformation matrix of periodic group 2 (facets 4 and 6) is "
            "singular.\n");
}

// The bottom (z = 0, facet marker 10) and the top (z = 2, marker 20) of a
// 3 x 3 x 3 lattice form a periodic pair; the front edges of both, y = 0,
// are segments 1 and 2, each a chain of two subsegments.
struct pbcmesh {
  std::unique_ptr<builtmesh> bm;
  std::vector<int> bottom, top;  // their points, by position
};

int lid(int i, int j, int k) { return i + 3 * (j + 3 * k); }

pbcmesh periodicpair(const matrix& m) {
  meshinput d = lattice(3);
  d.triangles = hulltriangles(d);
  d.switches = "pQ";
  d.segments = {{lid(0, 0, 0), lid(1, 0, 0), lid(2, 0, 0)}, {lid(0, 0, 2), lid(1, 0, 2), lid(2, 0, 2)}};
  for (const auto& t : d.triangles) {
    int z = 0;
    for (int c : t) z += (int)d.points[c][2];
    d.facetmarkers.push_back(z == 0 ? 10 : z == 6 ? 20 : 0);
  }
  d.prepare = [m](qembraio& in) { addgroups(in, {{{10, 20}, m}}); };
  pbcmesh pm;
  pm.bm.reset(new builtmesh(d));
  qembramesh& mesh = pm.bm->m;
  for (size_t i = 0; i < d.triangles.size(); i++) {
    face s = {pm.bm->subfaces[i], 0};
    int mark = d.facetmarkers[i];
    if (mark != 0) mesh.setshellpbcgroup(s, 0);
  }
  for (int i = 0; i < 3; i++) {
    for (int j = 0; j < 3; j++) {
      pm.bottom.push_back(lid(i, j, 0));
      pm.top.push_back(lid(i, j, 2));
    }
  }
  for (size_t k = 0; k < 2; k++) {
    for (auto seg : pm.bm->subsegs[k]) mesh.setshellmark(face{seg, 0}, (int)k + 1);
  }
  return pm;
}

// One segment group joining segments 1 and 2, as the periodic setup would
// make it from the facet group, indexed by segment marker.
void addsegmentgroup(pbcmesh& pm) {
  qembramesh& m = pm.bm->m;
  std::string out;
  ASSERT_EQ(thrown([&] { m.createsubpbcgrouptable(); }, &out), 0) << out;
  pbcdata pd = m.subfacepbcgroups[0];
  pd.sidesegmark[0] = 1;
  pd.sidesegmark[1] = 2;
  pd.sidehandle[0] = face{pm.bm->subsegs[0][0], 0};
  pd.sidehandle[1] = face{pm.bm->subsegs[1][0], 0};
  m.segmentpbcgroups = new qembramesh::list((int)sizeof(pbcdata), nullptr, 256, 128);
  m.segmentpbcgroups->append(&pd);
  m.segpbcgroupstart = new int[4]{0, 0, 1, 2};
  m.segpbcgroupitems = new int[2]{0, 0};
}

TEST(Periodic, SideOfASubfaceByItsFacetMarker) {
  pbcmesh pm = periodicpair(translation(0, 0, 2));
  qembramesh& m = pm.bm->m;
  std::string out;
  ASSERT_EQ(thrown([&] { m.createsubpbcgrouptable(); }, &out), 0) << out;
  int seen[2] = {0, 0};
  for (size_t i = 0; i < pm.bm->subfaces.size(); i++) {
    face s = {pm.bm->subfaces[i], 0};
    if (m.shellpbcgroup(s) < 0) continue;
    pbcdata* pd = nullptr;
    int f1 = -1, f2 = -1;
    m.getsubpbcgroup(&s, &pd, &f1, &f2);
    EXPECT_EQ(pd, &m.subfacepbcgroups[0]);
    const int want = pm.bm->data.facetmarkers[i] == 10 ? 0 : 1;
    EXPECT_EQ(f1, want);
    EXPECT_EQ(f2, 1 - want);
    seen[want]++;
  }
  EXPECT_EQ(seen[0], 8);
  EXPECT_EQ(seen[1], 8);
}

struct mapcase {
  const char* name;
  std::array<double, 3> p;  // on segment 1
  int subseg;               // the subsegment of segment 1 holding it
  std::array<double, 3> image;
  qembramesh::locateresult loc;
  int imagesubseg;          // the subsegment of segment 2 found
};
void PrintTo(const mapcase& c, std::ostream* os) { *os << c.name; }

class SegmentImage : public ::testing::TestWithParam<mapcase> {};

TEST_P(SegmentImage, MapsAcrossAndBack) {
  const mapcase& c = GetParam();
  pbcmesh pm = periodicpair(translation(0, 0, 2));
  addsegmentgroup(pm);
  qembramesh& m = pm.bm->m;
  double p[3] = {c.p[0], c.p[1], c.p[2]}, q[3], back[3];
  face seg = {pm.bm->subsegs[0][c.subseg], 0}, image, again;
  qembramesh::locateresult loc = m.getsegpbcsympoint(p, &seg, q, &image, 0);
  EXPECT_EQ(loc, c.loc);
  for (int r = 0; r < 3; r++) EXPECT_EQ(q[r], c.image[r]);
  EXPECT_EQ(image.sh, pm.bm->subsegs[1][c.imagesubseg]);
  // From side 1 the inverse leads back.
  m.getsegpbcsympoint(q, &image, back, &again, 0);
  for (int r = 0; r < 3; r++) EXPECT_EQ(back[r], p[r]);
  EXPECT_EQ(again.sh, pm.bm->subsegs[0][c.subseg]);
}

INSTANTIATE_TEST_SUITE_P(
    Periodic, SegmentImage,
    ::testing::Values(
        mapcase{"InsideTheFirstSubsegment", {0.25, 0, 0}, 0, {0.25, 0, 2}, qembramesh::ONEDGE, 0},
        mapcase{"WalksToTheSecondSubsegment", {1.5, 0, 0}, 1, {1.5, 0, 2}, qembramesh::ONEDGE, 1},
        mapcase{"OnTheSharedVertex", {1, 0, 0}, 0, {1, 0, 2}, qembramesh::ONVERTEX, 0}),
    [](const ::testing::TestParamInfo<mapcase>& i) { return std::string(i.param.name); });

// Every bottom point is paired with the top point above it: the inner ones
// through their partner links, those of segment 1 through the segment
// group, and those on the other sides (no partner link, no segment) not.
TEST(Periodic, PbcOutputListsThePairs) {
  vxtest::TempDir dir("regions");
  pbcmesh pm = periodicpair(translation(0, 0, 2));
  addsegmentgroup(pm);
  qembramesh& m = pm.bm->m;
  std::set<std::pair<int, int>> want;
  const std::set<int> segment1 = {lid(0, 0, 0), lid(1, 0, 0), lid(2, 0, 0)};
  for (size_t i = 0; i < pm.bottom.size(); i++) {
    qembramesh::point p = pm.bm->pts[pm.bottom[i]];
    if (segment1.count(pm.bottom[i])) {
      want.insert({pm.bottom[i], pm.top[i]});
    } else if (m.pointtype(p) == qembramesh::FACETPOINT) {
      m.setpoint2pbcpt(p, pm.bm->pts[pm.top[i]]);
      want.insert({pm.bottom[i], pm.top[i]});
    }
  }
  ASSERT_GE(want.size(), 4u);
  std::strcpy(pm.bm->b.outfilename, dir.file("out").c_str());
  std::strcpy(pm.bm->b.commandline, "qembra -test");
  std::string out;
  ASSERT_EQ(thrown([&] { m.outpbcnodes(nullptr); }, &out), 0) << out;
  std::string text = vxtest::read_file(dir.file("out.pbc"));
  const std::string head =
      "# number of PBCs.\n1\n\n# PBC 0\n10  20\n[\n  1 0 0 0\n  0 1 0 0\n  0 0 1 2\n"
      "  0 0 0 1\n]\n" + std::to_string(want.size()) + "\n";
  ASSERT_EQ(text.compare(0, head.size(), head), 0) << text;
  std::set<std::pair<int, int>> got;
  size_t at = head.size();
  for (size_t k = 0; k < want.size(); k++) {
    int a = 0, b = 0, used = 0;
    ASSERT_EQ(std::sscanf(text.c_str() + at, " %d %d%n", &a, &b, &used), 2) << text;
    got.insert({a, b});
    at += (size_t)used;
  }
  EXPECT_EQ(got, want);
  EXPECT_EQ(text.substr(at), "\n\n# Generated by qembra -test\n");

  // The same pairs into an exchange structure.
  qembraio s;
  s.initialize();
  ASSERT_EQ(thrown([&] { m.outpbcnodes(&s); }, &out), 0) << out;
  ASSERT_EQ(s.numberofpbcgroups, 1);
  std::set<std::pair<int, int>> fromstruct;
  for (int k = 0; k < s.pbcgrouplist[0].numberofpointpairs; k++) {
    fromstruct.insert({s.pbcgrouplist[0].pointpairlist[2 * k], s.pbcgrouplist[0].pointpairlist[2 * k + 1]});
  }
  EXPECT_EQ(fromstruct, want);
  s.deinitialize();
}

}  // namespace
}  // namespace testing_mesh
}  // namespace QEMBRA_NS
