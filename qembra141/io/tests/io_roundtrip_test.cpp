// Files of 1.4.1 read, written with its writers and read again: every
// field survives; the fixtures are in ../testdata.
#include "qembra141/qembraio.h"
#include "qembra/tests/io_testutil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qiotest;
using qembra_141::qembraio;

namespace {

// Copies a raw list into a vector, so that two structures are compared by values and not by
// addresses. A null list and a count of zero or less both give an empty vector; a list that is
// missing while its count is positive therefore differs from a filled one.
template <class T>
std::vector<T> items(const T* list, long long n) {
  if (list == nullptr || n <= 0) return {};
  return std::vector<T>(list, list + n);
}

// The mesh fields of a structure, for comparing two of them whole.
struct MeshFields {
  // The counts are compared beside the lists because an empty vector alone does not tell a null
  // list from a zero count.
  int firstnumber, numberofpoints, numberofpointattributes, numberoftetrahedra,
      numberofcorners, numberoftetrahedronattributes, numberoffaces, numberofedges;
  std::vector<double> points, pointattributes, tetattributes, volumes;
  std::vector<int> markers, tets, faces, facemarkers, edges;
  // Both tie lists must name the fields in the same order, and a field added to the struct is
  // compared only once it stands in both. The doubles are compared exactly, with no tolerance, so
  // the files must carry enough digits.
  bool operator==(const MeshFields& o) const {
    return std::tie(firstnumber, numberofpoints, numberofpointattributes, numberoftetrahedra,
                    numberofcorners, numberoftetrahedronattributes, numberoffaces,
                    numberofedges, points, pointattributes, tetattributes, volumes, markers,
                    tets, faces, facemarkers, edges) ==
           std::tie(o.firstnumber, o.numberofpoints, o.numberofpointattributes,
                    o.numberoftetrahedra, o.numberofcorners, o.numberoftetrahedronattributes,
                    o.numberoffaces, o.numberofedges, o.points, o.pointattributes,
                    o.tetattributes, o.volumes, o.markers, o.tets, o.faces, o.facemarkers,
                    o.edges);
  }
};

MeshFields meshfields(const qembraio& io) {
  // Held as long long so that products such as np * 3 are formed in 64 bits and cannot overflow an
  // int.
  long long np = io.numberofpoints, nt = io.numberoftetrahedra;
  // The values are matched to the members by position, so this order must follow the declaration
  // of MeshFields. Swapping two ints would still compile.
  return MeshFields{io.firstnumber, io.numberofpoints, io.numberofpointattributes,
                    io.numberoftetrahedra, io.numberofcorners,
                    io.numberoftetrahedronattributes, io.numberoffaces, io.numberofedges,
                    items(io.pointlist, np * 3),
                    items(io.pointattributelist, np * io.numberofpointattributes),
                    items(io.tetrahedronattributelist, nt * io.numberoftetrahedronattributes),
                    items(io.tetrahedronvolumelist, nt), items(io.pointmarkerlist, np),
                    items(io.tetrahedronlist, nt * io.numberofcorners),
                    items(io.facelist, 3LL * io.numberoffaces),
                    items(io.facemarkerlist, io.numberoffaces),
                    items(io.edgelist, 2LL * io.numberofedges)};
}

// A mesh written by the writers and read back; .vol has no writer, so the
// volumes are written here in the reader's form.
void writemesh(qembraio& io, const std::string& base) {
  io.save_nodes(base.c_str());
  io.save_elements(base.c_str());
  io.save_faces(base.c_str());
  io.save_edges(base.c_str());
  // Without a volume list no .vol file is written at all, rather than one with a count and no
  // values.
  if (io.tetrahedronvolumelist == nullptr) return;
  FILE* f = fopen((base + ".vol").c_str(), "w");
  fprintf(f, "%d\n", io.numberoftetrahedra);
  for (int i = 0; i < io.numberoftetrahedra; i++) {
    // Seventeen significant digits are enough to get the same double back, which the exact
    // comparison needs. The running number starts at firstnumber: five tetrahedra are numbered 1
    // to 5 in a mesh from one and 0 to 4 in a mesh from zero.
    fprintf(f, "%d %.17g\n", i + io.firstnumber, io.tetrahedronvolumelist[i]);
  }
  fclose(f);
}

// The parameter is the number of the first point, 1 or 0, and it selects the fixture.
class IoRoundTrip : public testing::TestWithParam<int> {};

TEST_P(IoRoundTrip, CubeMeshKeepsEveryField) {
  int first = GetParam();
  IO in;
  std::string base = testdata(first == 1 ? "cube" : "cube0");
  Outcome o = capture([&] { return in.load_tetmesh(base.c_str()); });
  // Has to stop the test on failure, since the lines below index lists that a failed read need not
  // have filled.
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  EXPECT_EQ(in.firstnumber, first);
  EXPECT_EQ(in.numberofpoints, 8);
  EXPECT_EQ(in.numberoftetrahedra, 5);
  EXPECT_EQ(in.numberoffaces, 12);
  EXPECT_EQ(in.numberofedges, 4);
  // Corner numbers stay as the file counts them and are not shifted to start at zero: with first =
  // 1 this expects 2 - 0 = 2, with first = 0 it expects 2 - 1 = 1.
  EXPECT_EQ(in.tetrahedronlist[0], 2 - (1 - first));
  EXPECT_EQ(in.tetrahedronattributelist[4], 5.5);
  EXPECT_EQ(in.pointattributelist[7], 1.0);
  EXPECT_EQ(in.pointmarkerlist[4], 20);
  EXPECT_EQ(in.facemarkerlist[10], -1);
  EXPECT_EQ(in.edgemarkerlist, nullptr);  // edge markers are not read
  // A negative volume is kept as an ordinary entry; it does not shorten or drop the list.
  EXPECT_EQ(in.tetrahedronvolumelist[2], -1.0);
  EXPECT_EQ(in.tetrahedronvolumelist[4], 0.0625);

  ScratchDir dir;
  std::string copy = dir.file("copy");
  // The outcome of the writing is not looked at, so a writer that failed shows only when the copy
  // is read back below.
  capture([&] {
    writemesh(in, copy);
    return true;
  });
  // A fresh structure, so that nothing left over from the first read can pass for data read from
  // the copy.
  IO back;
  o = capture([&] { return back.load_tetmesh(copy.c_str()); });
  ASSERT_EQ(o.kind, TRUE_) << o.out;
  // Compares everything in one step; a failure tells that some field differs, but not which one.
  EXPECT_TRUE(meshfields(back) == meshfields(in));
}

INSTANTIATE_TEST_SUITE_P(IoRoundTrip, IoRoundTrip, testing::Values(1, 0),
                         [](const testing::TestParamInfo<int>& p) {
                           // One branch is a std::string so that the whole conditional, and with
                           // it the lambda's result, is a std::string.
                           return p.param == 1 ? std::string("FromOne") : "FromZero";
                         });

TEST(IoMeshFiles, CornerZeroInAMeshFromOneIsRefused) {
  IO io;
  Outcome o = capture([&] { return io.load_tetmesh(testdata("cubebad").c_str()); });
  // The bad corner ends the read by a throw, not by a false return as an ordinary refusal might.
  EXPECT_EQ(o.kind, THROW1);
  EXPECT_NE(o.out.find("Error:  Tetrahedron 2 has an invalid vertex index."),
            std::string::npos)
      << o.out;
}

TEST(IoMeshFiles, ShortVolumeFileWarnsAndLeavesNoVolumes) {
  IO io;
  Outcome o = capture([&] { return io.load_tetmesh(testdata("cubeshortvol").c_str()); });
  EXPECT_EQ(o.kind, TRUE_);
  std::string ele = testdata("cubeshortvol.ele"), vol = testdata("cubeshortvol.vol");
  EXPECT_NE(o.out.find("Warning:  " + ele + " and " + vol +
                       " disagree on number of tetrahedra."),
            std::string::npos)
      << o.out;
  // A volume list of the wrong length is dropped whole, so a null pointer is the sign that no
  // volumes are there. The tetrahedra already read stay.
  EXPECT_EQ(io.tetrahedronvolumelist, nullptr);
  EXPECT_EQ(io.numberoftetrahedra, 5);
}

}  // namespace
