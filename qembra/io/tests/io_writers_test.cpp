// Writers on structures they cannot write whole, and the exactness of the
// reals they write.
#include "qembra/qembraio.h"
#include "qembra/tests/io_testutil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace qiotest;
using QEMBRA_NS::qembraio;

namespace {

// A structure with a count whose list is missing, the writer given it and
// what it must report.
struct MissingCase {
  const char *name;
  // Runs on a freshly built IO and leaves a count above zero while the matching list is null, so
  // the count alone would promise data.
  std::function<void(qembraio &)> fill;
  // A pointer to member, so one test body can call any of the writers. They must keep this shared
  // signature: a base name in, nothing returned.
  void (qembraio::*writer)(const char *);
  const char *suffix;
  const char *missing;  // the list the message names
};

// Sits in the namespace of MissingCase so that GoogleTest finds it by argument-dependent lookup
// and prints the case name in failures instead of raw bytes.
void PrintTo(const MissingCase &c, std::ostream *os) { *os << c.name; }

class IoWriterMissingList : public testing::TestWithParam<MissingCase> {};

// Four points and one tetrahedron, which every writer can write.
void tetrahedron(qembraio &io) {
  io.numberofpoints = 4;
  // Allocated with new[] because the cases below that take a list away release it with delete[];
  // the two must stay paired.
  io.pointlist = new double[12]{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  io.numberoftetrahedra = 1;
  io.tetrahedronlist = new int[4]{0, 1, 2, 3};
  // The corner indices 0 to 3 above count from zero, so the numbering base has to agree.
  io.firstnumber = 0;
}

// One facet of one triangle.
void facet(qembraio &io) {
  tetrahedron(io);
  io.numberoffacets = 1;
  // The empty parentheses value-initialise the element, which for a plain struct zeroes the
  // members not set here, such as a hole count. The polygon below relies on the same.
  io.facetlist = new qembraio::facet[1]();
  io.facetlist[0].numberofpolygons = 1;
  io.facetlist[0].polygonlist = new qembraio::polygon[1]();
  io.facetlist[0].polygonlist[0].numberofvertices = 3;
  io.facetlist[0].polygonlist[0].vertexlist = new int[3]{0, 1, 2};
}

TEST_P(IoWriterMissingList, RefusedWithoutAFile) {
  const MissingCase &c = GetParam();
  ScratchDir dir;
  IO io;
  c.fill(io);
  std::string base = dir.file("w");
  // The writers return nothing, so the lambda returns true just to give capture a result. The
  // verdict comes from the printed text and the directory.
  Outcome o = capture([&] {
    (io.*(c.writer))(base.c_str());
    return true;
  });
  std::string name = base + c.suffix;
  // Searched for rather than compared whole, so other output around the message is allowed. For
  // the first case the text sought is "The point list is missing", followed by the path ending in
  // w.node.
  EXPECT_NE(o.out.find(std::string("Error:  The ") + c.missing + " is missing; " + name +
                       " is not written.\n"),
            std::string::npos)
      << o.out;
  EXPECT_FALSE(std::filesystem::exists(name));
}

INSTANTIATE_TEST_SUITE_P(
    Io, IoWriterMissingList,
    testing::Values(
        MissingCase{"nodes", [](qembraio &io) { io.numberofpoints = 4; },
                    &qembraio::save_nodes, ".node", "point list"},
        MissingCase{"elements",
                    [](qembraio &io) {
                      tetrahedron(io);
                      // Freed before the pointer is cleared, while numberoftetrahedra stays 1:
                      // that mismatch is what the writer has to notice.
                      delete[] io.tetrahedronlist;
                      io.tetrahedronlist = nullptr;
                    },
                    &qembraio::save_elements, ".ele", "tetrahedron list"},
        MissingCase{"faces", [](qembraio &io) { io.numberoftrifaces = 2; },
                    &qembraio::save_faces, ".face", "face list"},
        MissingCase{"edges", [](qembraio &io) { io.numberofedges = 1; },
                    &qembraio::save_edges, ".edge", "edge list"},
        MissingCase{"neighbors", tetrahedron, &qembraio::save_neighbors, ".neigh",
                    "neighbor list"},
        MissingCase{"poly_facets", [](qembraio &io) { io.numberoffacets = 3; },
                    &qembraio::save_poly, ".poly", "facet list"},
        MissingCase{"poly_polygons",
                    [](qembraio &io) {
                      facet(io);
                      // Inner list first, since it can be reached only through polygonlist.
                      // numberofpolygons stays 1.
                      delete[] io.facetlist[0].polygonlist[0].vertexlist;
                      delete[] io.facetlist[0].polygonlist;
                      io.facetlist[0].polygonlist = nullptr;
                    },
                    &qembraio::save_poly, ".poly", "polygon or hole list of a facet"},
        MissingCase{"poly_vertices",
                    [](qembraio &io) {
                      facet(io);
                      // One level deeper than the case before: the polygon itself remains and
                      // still claims three vertices.
                      delete[] io.facetlist[0].polygonlist[0].vertexlist;
                      io.facetlist[0].polygonlist[0].vertexlist = nullptr;
                    },
                    &qembraio::save_poly, ".poly", "vertex list of a polygon"},
        MissingCase{"poly_regions",
                    [](qembraio &io) {
                      facet(io);
                      // The facet is complete, so the missing region list is the only thing left
                      // to refuse.
                      io.numberofregions = 2;
                    },
                    &qembraio::save_poly, ".poly", "region list"},
        MissingCase{"poly_2d_edges",
                    [](qembraio &io) {
                      // With mesh_dim at 2 the message expected from save_poly is about edges, not
                      // facets.
                      io.mesh_dim = 2;
                      io.numberofedges = 2;
                    },
                    &qembraio::save_poly, ".poly", "edge list"}),
    [](const testing::TestParamInfo<MissingCase> &i) { return i.param.name; });

// The neighbour list is not read with a mesh: writing it is refused, not a
// crash.
TEST(IoWriters, NeighborsAfterLoadingAMesh) {
  ScratchDir dir;
  dir.write("m.node", "4 3 0 0\n1 0 0 0\n2 1 0 0\n3 0 1 0\n4 0 0 1\n");
  dir.write("m.ele", "1 4 0\n1 1 2 3 4\n");
  IO io;
  std::string base = dir.file("m");
  // An assertion, because the checks below mean nothing unless the mesh was loaded.
  ASSERT_EQ(capture([&] { return io.load_tetmesh(base.c_str()); }).kind, TRUE_);
  std::string out = dir.file("out");
  Outcome o = capture([&] {
    // Both writers run on the same structure in one capture: the refusal of the first must not
    // stop the second from writing its file.
    io.save_neighbors(out.c_str());
    io.save_elements(out.c_str());
    return true;
  });
  EXPECT_NE(o.out.find("Error:  The neighbor list is missing; " + out +
                       ".neigh is not written.\n"),
            std::string::npos)
      << o.out;
  // Numbering starts at 1, as in the files loaded above.
  EXPECT_EQ(readfile(out + ".ele"), "1  4  0\n1      1      2      3      4\n");
}

double fromgen(std::mt19937_64 &gen) {
  while (true) {
    // Taking raw bits spreads the values over all exponents, subnormals included, where a uniform
    // distribution would hardly ever give tiny ones. NaN and infinity, about one draw in 2048, are
    // drawn again.
    uint64_t bits = gen();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) return v;
  }
}

std::string printed(const char *format, double v) {
  // Ample for the formats used here: "%.17g" needs at most 24 characters, as in
  // -2.2250738585072014e-308.
  char buf[64];
  snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Random doubles, of every magnitude and of the unit interval, written and
// read back: the same bits, in "%.16g" wherever that reads back.
TEST(IoWriters, RealsReadBackExactly) {
  // A fixed seed, so a failure can be repeated.
  std::mt19937_64 gen(20261213);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const int n = 600;
  std::vector<double> values;
  // Four values per point: three coordinates, then the attribute. Even positions come from raw
  // bits and odd ones from the unit interval, so x and z vary in magnitude while y and the
  // attribute lie between 0 and 1.
  for (int i = 0; i < n * 4; i++) values.push_back(i % 2 == 0 ? fromgen(gen) : unit(gen));
  // Equal to 0.0 under ==, so only a bitwise comparison shows whether the sign survived.
  values[0] = -0.0;
  values[1] = 0.1 + 0.2;  // 0.30000000000000004: needs 17 digits

  ScratchDir dir;
  IO io;
  io.numberofpoints = n;
  io.numberofpointattributes = 1;
  io.pointlist = new double[3 * n];
  io.pointattributelist = new double[n];
  for (int i = 0; i < n; i++) {
    for (int d = 0; d < 3; d++) io.pointlist[3 * i + d] = values[4 * i + d];
    io.pointattributelist[i] = values[4 * i + 3];
  }
  std::string base = dir.file("r");
  capture([&] {
    io.save_nodes(base.c_str());
    return true;
  });

  std::istringstream lines(readfile(base + ".node"));
  std::string line;
  // Skips the header line with the counts.
  std::getline(lines, line);
  int lossy16 = 0;
  for (int i = 0; i < n; i++) {
    std::getline(lines, line);
    std::istringstream fields(line);
    std::string index, text;
    fields >> index;
    for (int k = 0; k < 4; k++) {
      fields >> text;
      double v = values[4 * i + k];
      std::string sixteen = printed("%.16g", v);
      double back16 = std::strtod(sixteen.c_str(), nullptr);
      // Picks the expected form by the bits. For 0.1 + 0.2, "%.16g" gives 0.3, which reads back as
      // a different double, so the 17-digit text is expected; 17 digits are enough for any finite
      // double.
      if (std::memcmp(&back16, &v, sizeof v) == 0) {
        EXPECT_EQ(text, sixteen) << "point " << i;
      } else {
        lossy16++;
        EXPECT_EQ(text, printed("%.17g", v)) << "point " << i;
      }
    }
  }
  // Guards against a sample that never reaches the 17-digit branch; values[1] alone ensures one
  // such value.
  EXPECT_GT(lossy16, 0);  // the sample holds values "%.16g" loses

  IO back;
  ASSERT_EQ(capture([&] { return back.load_node(base.c_str()); }).kind, TRUE_);
  // Must hold before the memcmp calls, whose lengths are computed from n.
  ASSERT_EQ(back.numberofpoints, n);
  EXPECT_EQ(std::memcmp(back.pointlist, io.pointlist, sizeof(double) * 3 * n), 0);
  EXPECT_EQ(std::memcmp(back.pointattributelist, io.pointattributelist, sizeof(double) * n),
            0);
}

// Holes and regions keep their twelve digits where those are exact, and
// gain the digits they need where not.
TEST(IoWriters, PolyHolesAndRegionsReadBackExactly) {
  ScratchDir dir;
  IO io;
  io.numberofpoints = 4;
  io.pointlist = new double[12]{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  io.numberofholes = 1;
  // One value per outcome: 0.25 stays short, 0.1 + 0.2 needs 17 digits and 1.0 / 3.0 needs 16.
  io.holelist = new double[3]{0.25, 0.1 + 0.2, 1.0 / 3.0};
  io.numberofregions = 1;
  io.regionlist = new double[5]{0.5, 0.1, 2.0 / 3.0, 7, 0.01};
  std::string base = dir.file("p");
  capture([&] {
    io.save_poly(base.c_str());
    return true;
  });
  // Compares the whole file, so layout and spacing count too. The point section has a count of 0
  // although the structure holds four points, and the facet section is empty; then come one hole
  // and one region, both numbered 0.
  EXPECT_EQ(readfile(base + ".poly"),
            "0  3  0  0\n0  0\n1\n0  0.25  0.30000000000000004  0.3333333333333333\n"
            "1\n0  0.5  0.1  0.6666666666666666  7  0.01\n");
}

}  // namespace
