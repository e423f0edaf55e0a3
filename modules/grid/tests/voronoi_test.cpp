// Voronoi snippets: counts of both assemblies, box measures from the
// snippets against the node shares of the finite-volume factors, the dump
// read back, the closing checks on broken grids, refusals, and the small
// vector helpers.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <csignal>
#include <cstdlib>

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "grid/tests/gspacetest.h"
#include "grid/vcelltype.h"
#include "grid/voronoisnippets.h"
#include "stdcxx/tests/report_catcher.h"
#include "stdsys/dprintf.h"
#include "stdsys/tests/dbgcapture.h"
#include "vxtest/child_process.h"
#include "vxtest/tempdir.h"

namespace {

// The 8 triangles stand on 3 by 3 nodes, 8 of them on the boundary and one inside. The counts
// below rely on these numbers.
Ptr<Grid> square8() {
  Rectangle r = rectangle(2, 2, 1);
  return gCreate(r.coord, r.cells, r.regions, r.bfaces, r.bregions);
}

// The right angle sits at node 1, so the circumcentre (0.5, 0.5) is also the midpoint of the long
// edge {2, 3}. The snippet of that edge has zero length, yet it still counts as a row.
Ptr<Grid> one_triangle() {
  return gCreate(da2({{0, 0}, {1, 0}, {0, 1}}, 2), ia2({{1, 2, 3}}, 3), ia1({1}), ia2({{1, 2}, {2, 3}, {3, 1}}, 2),
                 ia1({1, 1, 1}));
}

// Boundary face i lies opposite node i. The circumcentre (0.5, 0.5, 0.5) is outside the cell,
// since its coordinates add up to 1.5 and the slanted face has sum 1. The grid therefore serves
// the counts and the dump, not the box measures, which carry no sign.
Ptr<Grid> one_tetrahedron() {
  return gCreate(da2({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 3), ia2({{1, 2, 3, 4}}, 4), ia1({1}),
                 ia2({{2, 3, 4}, {1, 3, 4}, {1, 2, 4}, {1, 2, 3}}, 3), ia1({1, 1, 1, 1}));
}

// Node shares summed over the cells, through the direct Voronoi factors.
std::vector<double> node_shares(Ptr<Grid> const& g) {
  vCellInit();
  IArray2 const& cn = *gCellNodes(g);
  int const d = g->coord->ncol(), N = d + 1;
  // The factor routines get one coordinate block per cell, N nodes of d numbers each, so shared
  // nodes are copied once per cell. Six edge values per cell suit the tetrahedron and are more
  // than a triangle's three edges need.
  std::vector<double> coord, m((size_t)cn.nrow()), s((size_t)(cn.nrow() * N)), e((size_t)(cn.nrow() * 6));
  for (int k = 1; k <= cn.nrow(); ++k)
    for (int i = 1; i <= N; ++i)
      for (int j = 1; j <= d; ++j) coord.push_back((*g->coord)(cn(k, i), j));
  // The coordinates are already laid out in each cell's own node order, so the local numbering
  // passed along is the identity. A triangle is handled with the same four entries.
  int nodes[4] = {1, 2, 3, 4};
  if (d == 2) vFVM2Triangle(cn.nrow(), coord.data(), nodes, m.data(), s.data(), e.data());
  else vFVM3Tetrahedron(cn.nrow(), coord.data(), nodes, m.data(), s.data(), e.data());
  std::vector<double> share((size_t)g->coord->nrow() + 1, 0);
  // The shares lie cell after cell: with N = 4, node 1 of cell 2 is entry (2 - 1) * 4 + 1 - 1 = 4.
  // Adding over the cells turns them into one value per grid node. Slot 0 of the result stays
  // unused so that node numbers index it directly.
  for (int k = 1; k <= cn.nrow(); ++k)
    for (int i = 1; i <= N; ++i) share[(size_t)cn(k, i)] += s[(size_t)((k - 1) * N + i - 1)];
  return share;
}

// The measure of the pyramid (2-D: triangle) from node x over snippet row r.
double pyramid(VoronoiSnippets const& vs, double const* x, int r) {
  // The corners are taken relative to x, so the measure is a determinant divided by 2 in the plane
  // and by 6 in space. The absolute value drops the orientation. The sums in boxes() are thus
  // right only while no piece lies outside its cell and would have to be subtracted.
  double p[3][3] = {{0}};
  for (int c = 0; c < vs.dim; ++c)
    for (int j = 0; j < vs.dim; ++j) p[c][j] = (*vs.VCoord)((*vs.VFaces)(r, c + 1), j + 1) - x[j];
  if (vs.dim == 2) return std::fabs(p[0][0] * p[1][1] - p[0][1] * p[1][0]) / 2;
  return std::fabs(p[0][0] * (p[1][1] * p[2][2] - p[1][2] * p[2][1]) - p[0][1] * (p[1][0] * p[2][2] - p[1][2] * p[2][0]) +
                   p[0][2] * (p[1][0] * p[2][1] - p[1][1] * p[2][0])) / 6;
}

// Box measures: each interior snippet adds its pyramids from both nodes of
// its edge; boundary snippets contain their node and add nothing.
std::vector<double> boxes(VoronoiSnippets const& vs, Ptr<Grid> const& g) {
  std::vector<double> box((size_t)g->coord->nrow() + 1, 0);
  // First every interior row is assigned the two end nodes of its edge, in a way that depends on
  // the assembly. The measuring loop at the end is then the same for both.
  std::vector<std::pair<int, int>> edge_of((size_t)vs.NCellFaces + 1);
  IArray2 const& en = *gEdgeNodes(g);
  if (vs.asmtype == Cellwise) {
    IArray2 const& cn = *gCellNodes(g);
    // A plane cell owns 3 rows, one per edge, and a tetrahedron 12, two for each of its 6 edges.
    // The tables give the local end nodes of an edge, with an unused row 0 because edges count
    // from 1.
    int const pc = vs.dim == 2 ? 3 : 12;
    static int const tri[4][2] = {{0, 0}, {2, 3}, {3, 1}, {1, 2}};
    static int const tet[7][2] = {{0, 0}, {3, 4}, {2, 4}, {2, 3}, {1, 4}, {1, 3}, {1, 2}};
    for (int r = 1; r <= vs.NCellFaces; ++r) {
      // In space, row 15 gives k = 14 / 12 + 1 = 2, q = 2 and e = 2 / 2 + 1 = 2. It belongs to the
      // edge between local nodes 2 and 4 of cell 2.
      int const k = (r - 1) / pc + 1, q = (r - 1) % pc;
      int const e = vs.dim == 2 ? q + 1 : q / 2 + 1;
      int const* ab = vs.dim == 2 ? tri[e] : tet[e];
      edge_of[(size_t)r] = {cn(k, ab[0]), cn(k, ab[1])};
    }
  } else {
    // Transposing the cell-to-edge table lists the cells around each edge. The length of a row is
    // the number of triangles those cells contribute to the fan of that edge.
    Ptr<Adjacency> ec = adTranspose(adCreateFA2(gCellEdges(g), en.nrow()));
    // The test grids have outer boundary faces only: their edges get one
    // more triangle each.
    std::vector<int> bedge((size_t)en.nrow() + 1, 0);
    IArray2 const& be = *g->adj[gBFace][gEdge];
    // The flag is set, not counted up: a boundary edge lies in two boundary faces but gets only
    // one extra triangle.
    if (vs.dim == 3)
      for (int f = 1; f <= be.nrow(); ++f)
        for (int c = 1; c <= 3; ++c) bedge[(size_t)be(f, c)] = 1;
    // Rows are numbered straight through in edge order, so r must run on across edges. One wrong
    // fan size would shift every later row to the wrong edge, which the check after the loop
    // detects through the total.
    int r = 1;
    for (int e = 1; e <= en.nrow(); ++e) {
      int const n = vs.dim == 2 ? 1 : adRow(*ec, e).len + bedge[(size_t)e];
      for (int q = 0; q < n; ++q) edge_of[(size_t)r++] = {en(e, 1), en(e, 2)};
    }
    EXPECT_EQ(r, vs.NCellFaces + 1);
  }
  for (int r = 1; r <= vs.NCellFaces; ++r)
    for (int v : {edge_of[(size_t)r].first, edge_of[(size_t)r].second}) {
      double x[3];
      for (int j = 0; j < vs.dim; ++j) x[j] = (*g->coord)(v, j + 1);
      box[(size_t)v] += pyramid(vs, x, r);
    }
  return box;
}

// Checks the shape of both tables and that each corner number is a valid 1-based row of VCoord. It
// returns void because ASSERT_TRUE can only be used in such a function.
void expect_valid(VoronoiSnippets const& vs) {
  ASSERT_TRUE(vs.VFaces && vs.VCoord);
  EXPECT_EQ(vs.VFaces->nrow(), vs.NCellFaces + vs.NBoundaryFaces);
  EXPECT_EQ(vs.VFaces->ncol(), vs.dim);
  EXPECT_EQ(vs.VCoord->ncol(), vs.dim);
  for (int r = 1; r <= vs.VFaces->nrow(); ++r)
    for (int c = 1; c <= vs.dim; ++c) {
      EXPECT_GE((*vs.VFaces)(r, c), 1) << r;
      EXPECT_LE((*vs.VFaces)(r, c), vs.VCoord->nrow()) << r;
    }
}

// The grid is given as a function, so it is built when the test runs and not while the static case
// table is set up. The last field is the area or volume that the boxes must add up to.
struct BoxCase {
  char const* name;
  std::function<Ptr<Grid>()> grid;
  VoronoiAssemblyType type;
  double domain;
};
void PrintTo(BoxCase const& c, std::ostream* os) { *os << c.name; }
class VoronoiBoxes : public ::testing::TestWithParam<BoxCase> {};

// Every box measure equals the node's summed Voronoi share, and the boxes
// fill the domain.
TEST_P(VoronoiBoxes, EqualTheNodeSharesAndFillTheDomain) {
  BoxCase const& c = GetParam();
  Ptr<Grid> g = c.grid();
  etRegisterElemTypeBuildIn();
  Ptr<VoronoiSnippets> vs = vsCreate(g, c.type);
  expect_valid(*vs);
  std::vector<double> want = node_shares(g), got = boxes(*vs, g);
  double sum = 0;
  // Node numbers start at 1, and slot 0 of both vectors is padding. The comparison per node finds
  // measure given to the wrong node, which the sum alone would miss.
  for (size_t v = 1; v < want.size(); ++v) {
    EXPECT_NEAR(got[v], want[v], 1e-12) << "node " << v;
    sum += got[v];
  }
  EXPECT_NEAR(sum, c.domain, 1e-11);
}

BoxCase const box_cases[] = {
    {"SquareCellwise", square8, Cellwise, 4},
    {"SquareEdgewise", square8, Edgewise, 4},
    {"CubeCellwise", [] { return box(4, 4, 4, 2, 0.5).g; }, Cellwise, 8},
    {"CubeEdgewise", [] { return box(4, 4, 4, 2, 0.5).g; }, Edgewise, 8},
};
// The square has side 2 and area 4. The cube has 4 steps of 0.5 along each axis, hence side 2 and
// volume 8.
INSTANTIATE_TEST_SUITE_P(VoronoiBoxes, VoronoiBoxes, ::testing::ValuesIn(box_cases));

TEST(VoronoiBoxes, InteriorNodeOfTheCubeHasTheCube) {
  Ptr<Grid> g = box(4, 4, 4, 2, 0.5).g;
  std::vector<double> s = node_shares(g);
  // With 5 nodes along each axis, the node at steps (i, j, k) has number (k * 5 + j) * 5 + i + 1,
  // so the centre is 63 and the middle of one side is 61. The centre owns a full cube of 0.5 * 0.5
  // * 0.5 = 0.125, the side node half of it and the corner an eighth.
  int const centre = (2 * 5 + 2) * 5 + 2 + 1, corner = 1, face = (2 * 5 + 2) * 5 + 0 + 1;
  EXPECT_NEAR(s[(size_t)centre], 0.125, 1e-14);
  EXPECT_NEAR(s[(size_t)face], 0.0625, 1e-14);
  EXPECT_NEAR(s[(size_t)corner], 0.015625, 1e-14);
}

struct CountCase {
  char const* name;
  std::function<Ptr<Grid>()> grid;
  VoronoiAssemblyType type;
  int coord, cellfaces, boundaryfaces;
};
void PrintTo(CountCase const& c, std::ostream* os) { *os << c.name; }
class VoronoiCounts : public ::testing::TestWithParam<CountCase> {};

TEST_P(VoronoiCounts, RowsOfBothTables) {
  CountCase const& c = GetParam();
  Ptr<VoronoiSnippets> vs = vsCreate(c.grid(), c.type);
  expect_valid(*vs);
  EXPECT_EQ(vs->VCoord->nrow(), c.coord);
  EXPECT_EQ(vs->NCellFaces, c.cellfaces);
  EXPECT_EQ(vs->NBoundaryFaces, c.boundaryfaces);
  EXPECT_EQ(vs->eps, 1e-16);
  EXPECT_EQ(vs->test, 0);
  EXPECT_EQ(vs->debugface(), 0);
}

// The assembly says its steps on the grid module's channel "grid_debug" only.
TEST(VoronoiSteps, SaidOnlyOnTheGridChannel) {
  for (VoronoiAssemblyType t : {Cellwise, Edgewise}) {
    for (auto grid : {square8, one_tetrahedron}) {
      // With the channel off, both standard output and the debug capture must stay empty, in the
      // plane and in space. This capture ends with each pass, before the next one starts.
      DbgCapture cap;
      testing::internal::CaptureStdout();
      vsCreate(grid(), t);
      EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
      EXPECT_EQ(cap.take(), "") << t;
    }
    DbgCapture cap;
    dbgSet("grid_debug", 1);
    vsCreate(square8(), t);
    // The switch is global, so it is turned off again before the check and later tests start with
    // a silent channel.
    dbgSet("grid_debug", 0);
    EXPECT_NE(cap.take().find("Orientation...\n"), std::string::npos) << t;
  }
}

// 8 triangles, 16 edges, 9 nodes, 8 boundary faces on 8 boundary nodes;
// the 6x64 tetrahedra of the cube: 3 * 64 boundary faces.
CountCase const count_cases[] = {
    {"TriangleCellwise", one_triangle, Cellwise, 7, 3, 6},
    {"TriangleEdgewise", one_triangle, Edgewise, 7, 3, 6},
    {"TetrahedronCellwise", one_tetrahedron, Cellwise, 15, 12, 24},
    {"TetrahedronEdgewise", one_tetrahedron, Edgewise, 15, 12, 24},
    {"SquareCellwise", square8, Cellwise, 16 + 8 + 8, 3 * 8, 2 * 8},
    {"SquareEdgewise", square8, Edgewise, 8 + 8 + 8, 16, 2 * 8},
};
// One triangle has 1 centre, 3 edge midpoints and 3 nodes, 7 points in all; one tetrahedron has 1
// + 4 faces + 6 edges + 4 nodes = 15. The square's two assemblies differ: cellwise keeps a point
// for each of the 16 edges, edgewise only for the 8 boundary faces. Edgewise also needs one
// interior row per edge, 16, where cellwise has 3 per cell, 24.
INSTANTIATE_TEST_SUITE_P(VoronoiCounts, VoronoiCounts, ::testing::ValuesIn(count_cases));

TEST(VoronoiCounts, CubeCellwiseAndEdgewise) {
  SpaceBoxGrid b = box(2, 2, 2, 1);
  Ptr<VoronoiSnippets> c = vsCreateCellwise(b.g);
  int const nc = (int)b.cells.size(), nbf = b.g->nelem[gBFace];
  EXPECT_EQ(c->NCellFaces, 12 * nc);
  EXPECT_EQ(c->NBoundaryFaces, 6 * nbf);
  Ptr<VoronoiSnippets> e = vsCreateEdgewise(b.g);
  // Boundary edges: the edges of the boundary faces, each in two of them.
  int const nbe = 3 * nbf / 2;
  // Each pair of a cell and one of its edges gives one triangle, so the entries of the transposed
  // table are counted, and each boundary edge adds one to close its fan.
  Ptr<Adjacency> ec = adTranspose(adCreateFA2(gCellEdges(b.g), b.g->nelem[gEdge]));
  EXPECT_EQ(e->NCellFaces, ec->nja + nbe);
  EXPECT_EQ(e->NBoundaryFaces, 4 * nbe);
  // The points are the cell centres, the boundary face centres, the edge midpoints and the
  // boundary nodes. Of the 3 * 3 * 3 = 27 nodes only the middle one is inside, which leaves 26.
  EXPECT_EQ(e->VCoord->nrow(), nc + nbf + b.g->nelem[gEdge] + 26);
}

// The one-triangle dumps, written from the formulas: circumcentre (0.5, 0.5).
TEST(VoronoiDump, OneTriangleEdgewiseGolden) {
  vxtest::TempDir dir("voronoi");
  Ptr<VoronoiSnippets> vs = vsCreateEdgewise(one_triangle());
  ASSERT_TRUE(vsDump(vs, dir.file("t.dump").c_str()));
  std::string const z = "0.00000000000000000e+00 ", h = "5.00000000000000000e-01 ", o = "1.00000000000000000e+00 ";
  std::string want = "DIM 2\nNCELLFACES 3\nNBOUNDARYFACES 6\nCOORD 7\n";
  want += h + h + "\n" + h + z + "\n" + h + h + "\n" + z + h + "\n";  // centre, boundary-face midpoints
  want += z + z + "\n" + o + z + "\n" + z + o + "\n";               // boundary nodes
  want += "FACES 9\n";
  // edges {1,2}, {1,3}, {2,3}: each from the centre to its face midpoint
  std::ostringstream f;
  IArray2 const& E = *gEdgeNodes(vs->grid);
  // The values are COORD rows: row 1 is the centre, and rows 2 to 4 are the midpoints in the order
  // of the boundary faces. Keys hold the smaller node first, so the lookup relies on edge nodes
  // being stored in that order. The edge order itself is read from the grid, not assumed.
  std::map<std::pair<int, int>, int> face = {{{1, 2}, 2}, {{2, 3}, 3}, {{1, 3}, 4}};
  for (int e = 1; e <= 3; ++e) f << "1 " << face[{E(e, 1), E(e, 2)}] << " \n";
  // Each boundary face is split at its midpoint into two halves, one per end node. Nodes 1 to 3
  // are rows 5 to 7, so face {3, 1} gives "7 4" and "5 4".
  f << "5 2 \n6 2 \n6 3 \n7 3 \n7 4 \n5 4 \nEND\n";
  want += f.str();
  EXPECT_EQ(vxtest::read_file(dir.file("t.dump")), want);
}

TEST(VoronoiDump, OneTetrahedronCellwiseReadsBack) {
  etRegisterElemTypeBuildIn();
  vxtest::TempDir dir("voronoi");
  Ptr<VoronoiSnippets> vs = vsCreateCellwise(one_tetrahedron());
  ASSERT_TRUE(vs->dump(dir.file("t.dump").c_str()));
  std::istringstream in(vxtest::read_file(dir.file("t.dump")));
  std::string key;
  int n;
  in >> key >> n;
  EXPECT_EQ(key + std::to_string(n), "DIM3");
  in >> key >> n >> key >> n >> key >> n;
  ASSERT_EQ(n, 15);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= 3; ++j) {
      double x;
      in >> x;
      // Exact comparison is justified: 17 digits after the point are enough to read a double back
      // unchanged.
      EXPECT_EQ(x, (*vs->VCoord)(i, j)) << "row " << i;
    }
  // The cell centre (0.5, 0.5, 0.5) is the cell's own DOF, the last one.
  EXPECT_EQ((*vs->VCoord)(11, 1), 0.5);
  EXPECT_EQ((*vs->VCoord)(11, 3), 0.5);
  in >> key >> n;
  EXPECT_EQ(key, "FACES");
  ASSERT_EQ(n, 36);
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= 3; ++j) {
      int f;
      in >> f;
      EXPECT_EQ(f, (*vs->VFaces)(i, j));
    }
  in >> key;
  EXPECT_EQ(key, "END");
}

TEST(VoronoiDump, UnwritablePathIsReportedAndNothingWritten) {
  vxtest::TempDir dir("voronoi");
  Ptr<VoronoiSnippets> vs = vsCreateEdgewise(one_triangle());
  std::string const path = dir.file("missing/t.dump");
  ReportCatcher rc({"grid"});
  EXPECT_FALSE(vsDump(vs, path.c_str()));
  EXPECT_NE(rc.messages.find(path), std::string::npos) << rc.messages;
  EXPECT_EQ(vxtest::read_file(path), "");
}

// A dump that cannot be written is refused naming the file and the
// system's reason; an older file stays whole and no temporary is left.
struct DumpFailure {
  char const* name;
  char const* file;  // in the test's folder unless absolute
  char const* reason;
  rlim_t size_limit;
};
void PrintTo(DumpFailure const& c, std::ostream* os) { *os << c.name; }
class VoronoiDumpFails : public ::testing::TestWithParam<DumpFailure> {};

DumpFailure const dump_failures[] = {
    {"file_size_limit", "t.dump", "File too large", 64},
    {"full_device", "/dev/full", "No space left on device", RLIM_INFINITY},
    {"missing_folder", "missing/t.dump", "No such file or directory", RLIM_INFINITY},
};

TEST_P(VoronoiDumpFails, KeepsTheOlderFile) {
  vxtest::TempDir dir("voronoi");
  DumpFailure const& c = GetParam();
  std::string const path = c.file[0] == '/' ? std::string(c.file) : dir.file(c.file);
  // A case with a real size limit also starts with an older file of 6 bytes, written here before
  // the limit applies.
  bool const older = c.size_limit != RLIM_INFINITY;
  if (older) dir.write(c.file, "older\n");
  Ptr<VoronoiSnippets> vs = vsCreateEdgewise(one_triangle());
  // The limit and the ignored signal are confined to a child process, because a lowered hard limit
  // cannot be raised again without privilege. The outcome comes back as text and is judged in the
  // parent.
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string& report) {
    std::signal(SIGXFSZ, SIG_IGN);  // the write then fails with EFBIG
    // 64 bytes are too few: the four header lines take 44 and the first coordinate row another 49.
    struct rlimit lim = {c.size_limit, c.size_limit};
    setrlimit(RLIMIT_FSIZE, &lim);
    ReportCatcher rc({"grid"});
    bool const written = vsDump(vs, path.c_str());
    bool const said = rc.messages.find("'" + path + "'") != std::string::npos &&
                      rc.messages.find(c.reason) != std::string::npos;
    report = std::string(written ? "written" : "refused") + (said ? " said" : " silent");
  });
  EXPECT_EQ(r.report, "refused said") << r.out << r.err;
  if (older) {
    EXPECT_EQ(vxtest::read_file(path), "older\n");
  }
  // grep returns nonzero when nothing matches, so nonzero is the wanted result. The listing
  // includes hidden names.
  EXPECT_NE(std::system(("ls -a '" + dir.path() + "' | grep -q vixmoor-out").c_str()), 0)
      << "a temporary was left";
}

INSTANTIATE_TEST_SUITE_P(VoronoiDumpFails, VoronoiDumpFails, ::testing::ValuesIn(dump_failures),
                         [](::testing::TestParamInfo<DumpFailure> const& i) {
                           return std::string(i.param.name);
                         });

struct BrokenCase {
  char const* name;
  std::function<Ptr<Grid>()> grid;
  char const* message;
};
void PrintTo(BrokenCase const& c, std::ostream* os) { *os << c.name; }
class VoronoiBroken : public ::testing::TestWithParam<BrokenCase> {};

// The grid is refused with the check's expression; the object is not made.
TEST_P(VoronoiBroken, EdgewiseNamesTheFailedCheck) {
  BrokenCase const& c = GetParam();
  try {
    vsCreateEdgewise(c.grid());
    ADD_FAILURE() << "no refusal";
  } catch (std::exception const& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

BrokenCase const broken_cases[] = {
    {"MissingBoundaryFace",
     [] {
       // Face {1, 2, 3} is left out, so its three edges have only one boundary face each.
       return gCreate(da2({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, 3), ia2({{1, 2, 3, 4}}, 4), ia1({1}),
                      ia2({{2, 3, 4}, {1, 3, 4}, {1, 2, 4}}, 3), ia1({1, 1, 1}));
     },
     "lne>=2"},
    {"TetrahedraSharingOnlyAnEdge",
     [] {
       // The cells meet in edge {1, 4} alone, and all eight faces are on the boundary. Four
       // boundary faces therefore meet at that edge instead of two.
       return gCreate(da2({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, -1, 0}}, 3),
                      ia2({{1, 2, 3, 4}, {1, 5, 6, 4}}, 4), ia1({1, 1}),
                      ia2({{2, 3, 4}, {1, 3, 4}, {1, 2, 4}, {1, 2, 3}, {5, 6, 4}, {1, 6, 4}, {1, 5, 4}, {1, 5, 6}}, 3),
                      ia1({1, 1, 1, 1, 1, 1, 1, 1}));
     },
     "ibf==2"},
    {"PlaneEdgeWithoutBoundaryFace",
     [] {
       // Edge {1, 3} belongs to a single cell and has no boundary face to end at.
       return gCreate(da2({{0, 0}, {1, 0}, {0, 1}}, 2), ia2({{1, 2, 3}}, 3), ia1({1}), ia2({{1, 2}, {2, 3}}, 2),
                      ia1({1, 1}));
     },
     "ebf(ie)!=0"},
};
INSTANTIATE_TEST_SUITE_P(VoronoiBroken, VoronoiBroken, ::testing::ValuesIn(broken_cases));

TEST(VoronoiRefusals, AssemblyTypeAndDimension) {
  Ptr<Grid> g = one_triangle();
  EXPECT_THROW(vsCreate(g, (VoronoiAssemblyType)2), std::invalid_argument);
  // The grid is created outside the try block: a one-dimensional grid is valid in itself, and only
  // the snippet construction has to refuse it.
  Ptr<Grid> line = gCreate(da2({{0}, {1}}, 1), ia2({{1, 2}}, 2), ia1({1}), ia2({{1}, {2}}, 1), ia1({1, 1}));
  try {
    vsCreateCellwise(line);
    ADD_FAILURE();
  } catch (std::invalid_argument const& e) {
    EXPECT_NE(std::string(e.what()).find("neither 2 nor 3"), std::string::npos);
  }
}

std::vector<double> values_of(Ptr<DArray1> const& a) {
  std::vector<double> r;
  for (int i = 1; i <= a->nall(); ++i) r.push_back((*a)(i));
  return r;
}

Ptr<DArray1> v(std::vector<double> const& x) {
  Ptr<DArray1> a(new DArray1((int)x.size()));
  for (size_t i = 0; i < x.size(); ++i) (*a)((int)i + 1) = x[i];
  return a;
}

TEST(VoronoiVectors, CircumcentresAndHelpers) {
  Ptr<DArray1> c = tetcircumcenter3d(v({0, 0, 0}), v({2, 0, 0}), v({0, 2, 0}), v({0, 0, 2}));
  EXPECT_EQ(values_of(c), (std::vector<double>{1, 1, 1}));
  // Swapping the second and third corner reverses the orientation of the tetrahedron, which must
  // not move the centre.
  c = tetcircumcenter3d(v({0, 0, 0}), v({0, 2, 0}), v({2, 0, 0}), v({0, 0, 2}));
  EXPECT_EQ(values_of(c), (std::vector<double>{1, 1, 1}));
  EXPECT_EQ(values_of(tricircumcenter3d(v({0, 0, 0}), v({2, 0, 0}), v({0, 2, 0}))), (std::vector<double>{1, 1, 0}));
  EXPECT_EQ(values_of(tricircumcenter2d(v({0, 0}), v({2, 0}), v({0, 2}))), (std::vector<double>{1, 1}));
  EXPECT_EQ(values_of(edgecenter2d(v({1, 2}), v({3, 6}))), (std::vector<double>{2, 4}));
  EXPECT_EQ(dist3d(v({0, 0, 0}), v({1, 2, 2})), 3);
  EXPECT_EQ(dist2d(v({0, 0}), v({3, 4})), 5);
  Ptr<DArray1> b = v({10, 20, 30});
  // The second argument receives the result, and its third entry must stay 30: the 2-D helpers
  // touch two components even in a longer vector.
  add2d(v({1, 2}), b);
  EXPECT_EQ(values_of(b), (std::vector<double>{11, 22, 30}));
  copy2d(v({1, 2}), b);
  EXPECT_EQ(values_of(b), (std::vector<double>{1, 2, 30}));
  try {
    dist3d(v({0, 0, 0}), v({1, 2}));
    ADD_FAILURE();
  } catch (std::invalid_argument const& e) {
    EXPECT_STREQ(e.what(), "argument 2 incorrect/missing");
  }
  // Two coincident points count as colinear with any third. The other two cases bracket the
  // tolerance: an offset of 1e-13 still passes as a line, 1e-11 does not.
  EXPECT_EQ(test_colinear(v({1, 1, 1}), v({1, 1, 1}), v({5, 0, 2})), 1);
  EXPECT_EQ(test_colinear(v({0, 0, 0}), v({1, 0, 0}), v({2, 1e-13, 0})), 1);
  EXPECT_EQ(test_colinear(v({0, 0, 0}), v({1, 0, 0}), v({2, 1e-11, 0})), 0);
}

}  // namespace
