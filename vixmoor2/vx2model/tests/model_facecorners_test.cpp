// Renaming the faces of a self-intersection check by the input's own
// corners: faces numbered as a run's merged points, renamed by coordinates.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "vx2model/vx2facecorners.h"
#include "vx2model/vx2loaded.h"

namespace {

typedef std::array<double, 3> P3;
typedef std::array<int, 3> F3;

// Input points 1..: A B C, A C D, B C D repeated as an STL file gives
// them, and one polygon facet A B C D; A B C D E are at 0, 1, 2, 3, 4.
const P3 A{0, 0, 0}, B{1, 0, 0}, C{0, 1, 0}, D{0, 0, 1}, E{5, 5, 5};
const std::vector<P3> kInput = {A, B, C, A, C, D, B, C, D, A, B, C};

struct Case {
  const char* name;
  std::vector<P3> merged;  // the run's points, numbered from 1
  std::vector<F3> faces;   // in the run's numbers
  std::vector<F3> named;   // in the input's numbers
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FaceCorners : public testing::TestWithParam<Case> {};

TEST_P(FaceCorners, RenamedByTheInputsCorners) {
  const Case& c = GetParam();
  vx2io in;
  in.firstnumber = 1;
  in.numberofpoints = (int)kInput.size();
  in.pointlist = new double[kInput.size() * 3];
  for (size_t i = 0; i < kInput.size(); i++)
    for (int k = 0; k < 3; k++) in.pointlist[3 * i + k] = kInput[i][k];
  in.numberoffacets = (int)kInput.size() / 3;
  in.facetlist = new qembra_142::qembraio::facet[in.numberoffacets]();
  for (int f = 0; f < in.numberoffacets; f++) {
    qembra_142::qembraio::facet& fc = in.facetlist[f];
    fc.numberofpolygons = 1;
    fc.polygonlist = new qembra_142::qembraio::polygon[1]();
    // The last facet is a quadrilateral: A B C and the next point D.
    const int n = f + 1 == in.numberoffacets ? 4 : 3;
    fc.polygonlist[0].numberofvertices = n;
    fc.polygonlist[0].vertexlist = new int[n];
    for (int j = 0; j < 3; j++) fc.polygonlist[0].vertexlist[j] = 3 * f + j + 1;
    if (n == 4) fc.polygonlist[0].vertexlist[3] = 6;
  }
  const vx2facecorners::input given = vx2facecorners::take(in);

  vx2io out;
  out.firstnumber = 1;
  out.numberofpoints = (int)c.merged.size();
  out.pointlist = new double[c.merged.size() * 3];
  for (size_t i = 0; i < c.merged.size(); i++)
    for (int k = 0; k < 3; k++) out.pointlist[3 * i + k] = c.merged[i][k];
  out.numberoftrifaces = (int)c.faces.size();
  out.trifacelist = new int[c.faces.size() * 3];
  for (size_t i = 0; i < c.faces.size(); i++)
    for (int k = 0; k < 3; k++) out.trifacelist[3 * i + k] = c.faces[i][k];

  vx2facecorners::renumber(in.pointlist, given, out);
  std::vector<F3> named;
  for (size_t i = 0; i < c.faces.size(); i++)
    named.push_back({out.trifacelist[3 * i], out.trifacelist[3 * i + 1], out.trifacelist[3 * i + 2]});
  EXPECT_EQ(named, c.named);
}

INSTANTIATE_TEST_SUITE_P(
    Faces, FaceCorners,
    testing::Values(
        // The run kept A B C D as 1 2 3 4 (in another order than the file's).
        Case{"own_triangle_in_face_order", {D, B, C, A}, {{4, 3, 1}, {2, 1, 3}},
             {{4, 5, 6}, {7, 9, 8}}},
        // Two faces at the place of one input triangle (the quadrilateral
        // there is none) both take it.
        Case{"one_triangle_for_two_faces", {A, B, C}, {{1, 2, 3}, {3, 2, 1}},
             {{1, 2, 3}, {3, 2, 1}}},
        // A B D is no input triangle: each corner by the first input point there.
        Case{"no_triangle_first_points", {A, B, D}, {{1, 2, 3}}, {{1, 2, 6}}},
        // A corner the input does not have keeps its number.
        Case{"unknown_corner_kept", {A, B, E}, {{1, 2, 3}}, {{1, 2, 3}}}),
    [](const testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

}  // namespace
