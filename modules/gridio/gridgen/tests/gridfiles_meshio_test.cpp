// The Medit files against an independent reader and writer (meshio, run as
// a separate program): the project's files read there with the same points,
// cells, references and measures; files written there read here with the
// same cells and regions, and written back read equal there.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <sstream>

#include "gridgen/gridfile_dispatch.h"
#include "gridgen/gridfile_mesh.h"
#include "gridgen/tests/gridfiles_fixtures.h"
#include "vxtest/child_process.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"

namespace {

using namespace gftest;

// What the peer printed: points, and per block its rows (nodes, reference)
// and the measure of each cell.
struct PeerMesh {
  std::vector<std::vector<double>> points;
  // Keyed by the peer's name for the cell type, such as "triangle". rows and measures are filled
  // in step, so entry i of both is the same cell.
  std::map<std::string, Rows> rows;
  std::map<std::string, std::vector<double>> measures;
};

// Reads words separated by white space: "points n k" with n*k numbers, or "block type n k" with n
// rows of k nodes, a reference and a measure. "block triangle 1 3 1 2 3 7 0.5" gives the row {1,
// 2, 3, 7} and the measure 0.5. Any other word is skipped.
PeerMesh parse(std::string const& text) {
  PeerMesh m;
  std::istringstream in(text);
  std::string word;
  while (in >> word) {
    // Zero to start with: output that ends right after a keyword then yields no points or rows
    // instead of a size made of garbage.
    int n = 0, k = 0;
    if (word == "points") {
      in >> n >> k;
      m.points.assign((size_t)n, std::vector<double>((size_t)k));
      for (auto& p : m.points)
        for (double& v : p) in >> v;
    } else if (word == "block") {
      std::string type;
      in >> type >> n >> k;
      for (int i = 0; i < n; ++i) {
        std::vector<int> row((size_t)k + 1);
        for (int& v : row) in >> v;
        double measure;
        in >> measure;
        m.rows[type].push_back(row);
        m.measures[type].push_back(measure);
      }
    }
  }
  return m;
}

// Runs the script with the command and the path and parses what it prints. A failed run is noted
// with EXPECT, since ASSERT cannot be used in a function that returns a value; the mesh is then
// whatever could be parsed.
PeerMesh peer(char const* what, std::string const& path) {
  std::string const python = vxtest::path("PYTHON3"), script = vxtest::path("MESHIO_PEER");
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string&) {
    // Returns only when the interpreter cannot be started; 127 then ends the child without running
    // the exit handlers it copied from the test process.
    execl(python.c_str(), python.c_str(), script.c_str(), what, path.c_str(), (char*)nullptr);
    _exit(127);
  });
  EXPECT_EQ(r.status, 0) << r.err;
  return parse(r.out);
}

// Rows of nodes with the region appended.
Rows with_regions(Ptr<IArray2> const& nodes, Ptr<IArray1> const& regions) {
  // A missing or empty node array gives no rows, so a grid without boundary compares equal to an
  // absent block.
  if (!nodes || nodes->nrow() == 0) return Rows();
  Rows r = rows_of(nodes);
  for (size_t i = 0; i < r.size(); ++i) r[i].push_back((*regions)((int)i + 1));
  return r;
}

// Length, area or volume of one cell, from the edge vectors that leave its first corner; c holds
// node numbers counted from 1. For the nodes (0,0), (1,0), (0,1) it gives |1*1 - 0*0| / 2 = 0.5.
double measure(Ptr<DArray2> const& x, std::vector<int> const& c, bool face) {
  int const d = x->ncol();
  auto e = [&](int v, int k) { return (*x)(c[(size_t)v], k + 1) - (*x)(c[0], k + 1); };
  if (d == 2 && c.size() == 3) return std::fabs(e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0)) / 2;
  // Tested before face: a plane grid's boundary edges also come with face set and have no third
  // corner for the cross product below.
  if (c.size() == 2) return std::hypot(e(1, 0), e(1, 1));
  if (face) {
    double const n[3] = {e(1, 1) * e(2, 2) - e(1, 2) * e(2, 1), e(1, 2) * e(2, 0) - e(1, 0) * e(2, 2),
                         e(1, 0) * e(2, 1) - e(1, 1) * e(2, 0)};
    return std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]) / 2;
  }
  // A sixth of the triple product; the absolute value makes the orientation of the tetrahedron
  // irrelevant.
  return std::fabs(e(1, 0) * (e(2, 1) * e(3, 2) - e(2, 2) * e(3, 1)) -
                   e(1, 1) * (e(2, 0) * e(3, 2) - e(2, 2) * e(3, 0)) +
                   e(1, 2) * (e(2, 0) * e(3, 1) - e(2, 1) * e(3, 0))) /
         6;
}

void expect_measures(Ptr<DArray2> const& x, Rows const& rows, std::vector<double> const& peer, bool face) {
  ASSERT_EQ(rows.size(), peer.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    // The last entry is the region, not a node.
    std::vector<int> const nodes(rows[i].begin(), rows[i].end() - 1);
    EXPECT_NEAR(measure(x, nodes, face), peer[i], 1e-5 * peer[i]) << "cell " << i + 1;
  }
}

struct Written {
  char const* name;
  Ptr<Grid> (*grid)();
};

// googletest prints a parameter through this; without it a failure would show the raw bytes of the
// struct.
void PrintTo(Written const& c, std::ostream* os) { *os << c.name; }

class ProjectFile : public ::testing::TestWithParam<Written> {};

TEST_P(ProjectFile, ReadsTheSameInThePeer) {
  vxtest::TempDir dir("gridfiles");
  Ptr<Grid> g = GetParam().grid();
  std::string const path = dir.file("g.mesh");
  gWriteMesh(g, path.c_str());
  std::string const before = vxtest::read_file(path);
  PeerMesh const m = peer("dump", path);
  EXPECT_EQ(vxtest::read_file(path), before) << "the file stays as written";
  // The file declares double precision and holds 17 digits: the peer reads
  // the very doubles.
  ASSERT_EQ(m.points.size(), (size_t)g->coord->nrow());
  for (size_t i = 0; i < m.points.size(); ++i)
    for (size_t k = 0; k < m.points[i].size(); ++k)
      EXPECT_EQ(m.points[i][k], (*g->coord)((int)i + 1, (int)k + 1));
  // The same peer block changes its part with the dimension: "triangle" holds the cells in the
  // plane and the boundary in space.
  bool const plane = g->coord->ncol() == 2;
  char const* cells = plane ? "triangle" : "tetra";
  char const* faces = plane ? "line" : "triangle";
  EXPECT_EQ(m.rows.at(cells), with_regions(gCellNodes(g), gCellRegions(g)));
  EXPECT_EQ(m.rows.at(faces), with_regions(gBFaceNodes(g), gBFaceRegions(g)));
  expect_measures(g->coord, m.rows.at(cells), m.measures.at(cells), false);
  expect_measures(g->coord, m.rows.at(faces), m.measures.at(faces), true);
}

INSTANTIATE_TEST_SUITE_P(Grids, ProjectFile,
                         ::testing::Values(Written{"plane", plane_grid}, Written{"box", box_grid}),
                         [](::testing::TestParamInfo<Written> const& i) { return std::string(i.param.name); });

struct PeerWritten {
  char const* name;
  char const* command;
  char const* cells;
  char const* faces;
};

void PrintTo(PeerWritten const& c, std::ostream* os) { *os << c.name; }

class PeerFile : public ::testing::TestWithParam<PeerWritten> {};

TEST_P(PeerFile, ReadsHereAndBackThere) {
  PeerWritten const& c = GetParam();
  vxtest::TempDir dir("gridfiles");
  std::string const path = dir.file("peer.mesh");
  // The peer writes the file and prints the mesh it holds, so m is what the reader here is
  // measured against.
  PeerMesh const m = peer(c.command, path);
  EXPECT_EQ(vxtest::read_file(path).rfind("MeshVersionFormatted 2", 0), 0u);
  Ptr<Grid> g = gRead(path.c_str());
  ASSERT_TRUE(g);
  EXPECT_EQ(with_regions(gCellNodes(g), gCellRegions(g)), m.rows.at(c.cells));
  // A file without boundary elements reads with none.
  Rows const faces = m.rows.count(c.faces) ? m.rows.at(c.faces) : Rows();
  EXPECT_EQ(with_regions(gBFaceNodes(g), gBFaceRegions(g)), faces);
  ASSERT_EQ(m.points.size(), (size_t)g->coord->nrow());
  for (size_t i = 0; i < m.points.size(); ++i)
    for (size_t k = 0; k < m.points[i].size(); ++k)
      EXPECT_EQ((*g->coord)((int)i + 1, (int)k + 1), m.points[i][k]) << "bit-equal coordinates";
  std::string const back = dir.file("back.mesh");
  gWrite(g, back.c_str());
  PeerMesh const n = peer("dump", back);
  EXPECT_EQ(n.points, m.points);
  EXPECT_EQ(n.rows.at(c.cells), m.rows.at(c.cells));
  // Without boundary elements the dump may hold no such block, and at() would throw.
  if (!faces.empty()) {
    EXPECT_EQ(n.rows.at(c.faces), faces);
  }
}

INSTANTIATE_TEST_SUITE_P(Files, PeerFile,
                         ::testing::Values(PeerWritten{"plane", "write2d", "triangle", "line"},
                                           PeerWritten{"space", "write3d", "tetra", "triangle"},
                                           PeerWritten{"space_cells_only", "write3dcells", "tetra", "triangle"}),
                         [](::testing::TestParamInfo<PeerWritten> const& i) { return std::string(i.param.name); });

}  // namespace
