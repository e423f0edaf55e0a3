// Shared helpers of the model's tests. The model runs headless: DISPLAY is
// removed before any test, so that nothing can open a window.
#include "model_testutil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "vxtest/paths.h"

namespace {

// The comma drops the result of unsetenv and yields true. The call runs while the program's
// globals are initialised, before main starts the tests.
const bool kHeadless = (unsetenv("DISPLAY"), true);

// %g keeps six significant digits, so 1 and 1.0000001 give the same text. Comparisons built on
// this text cannot see smaller differences.
std::string point(const vx2Point* p) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "(%g %g %g)", p->x, p->y, p->z);
  return buf;
}

}  // namespace

namespace vx2test {

std::string fixture(const std::string& name) {
  (void)kHeadless;
  return vxtest::path("VX2MODEL_FIXTURES") + "/" + name;
}

Ptr<vixmoor2> newmodel() { return Ptr<vixmoor2>(new vixmoor2()); }

Ptr<vixmoor2> loaded(const char* file) {
  Ptr<vixmoor2> m = newmodel();
  // EXPECT is used because ASSERT cannot return from a function with a result; the test goes on
  // with the model after the failure is noted.
  Outcome o = open(m, fixture(file));
  EXPECT_EQ(o.kind, qiotest::TRUE_) << o.out;
  return m;
}

Outcome open(const Ptr<vixmoor2>& m, const std::string& path) {
  std::vector<char> name(path.begin(), path.end());
  // The iterators leave out the string's terminator, so it is added by hand.
  name.push_back('\0');
  return run([&] { return vx2_load_object(m, vx2_file_object(name.data()), name.data()); });
}

// Comparing by coordinates makes point numbers irrelevant, and the two sorts remove corner order
// and triangle order. Orientation is lost with them, but duplicates stay. The order is that of
// text: "(10 0 0)" comes before "(2 0 0)".
std::vector<std::string> triangles(const vixmoor2& m) {
  std::vector<std::string> out;
  for (int i = 0; i < m.trianglelistlen; i++) {
    std::vector<std::string> c;
    for (int k = 0; k < 3; k++) c.push_back(point(m.trianglelist[i].p[k]));
    std::sort(c.begin(), c.end());
    out.push_back(c[0] + c[1] + c[2]);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<int> markervalues(const vixmoor2& m) {
  std::vector<int> out;
  // The stored marker is translated by boundvalue, so models that number their marks differently
  // can still compare equal.
  for (int i = 0; i < m.trianglelistlen; i++) out.push_back(m.boundvalue(m.trianglelist[i].marker));
  std::sort(out.begin(), out.end());
  return out;
}

std::string snapshot(const vixmoor2& m) {
  std::ostringstream s;
  s << "kind " << m.objectkind << " first " << m.firstnumber << " points " << m.pointlistlen
    << " segs " << m.segmentlistlen << " tris " << m.trianglelistlen << " tets "
    << m.tetrahedronlistlen << " regions " << m.regiontable->len() << " bounds "
    << m.boundtable->len() << " box " << m.xmin << " " << m.xmax << " " << m.ymin << " " << m.ymax
    << " " << m.zmin << " " << m.zmax << " switches " << m.switch_edge << m.switch_segment
    << m.switch_facetfill << m.switch_material << "\n";
  for (const std::string& t : triangles(m)) s << t << "\n";
  for (int v : markervalues(m)) s << v << " ";
  // Unlike triangles, segments keep their stored order and direction, so a reordered list gives
  // another snapshot.
  for (int i = 0; i < m.segmentlistlen; i++)
    s << point(m.segmentlist[i].p[0]) << point(m.segmentlist[i].p[1]) << "\n";
  return s.str();
}

namespace {

template <class T>
T* array(const std::vector<T>& v) {
  // An empty vector becomes a null pointer, so a list that was not given is absent. Otherwise the
  // caller takes over an array made with new[].
  if (v.empty()) return nullptr;
  T* a = new T[v.size()];
  std::copy(v.begin(), v.end(), a);
  return a;
}

}  // namespace

FilledIO::FilledIO(int first, const std::vector<double>& points, const std::vector<int>& tets,
                   int corners) {
  firstnumber = first;
  // The counts come from the lengths: 12 coordinates make 4 points, and 8 corner numbers at 4 each
  // make 2 tetrahedra. The corner count must not be 0, even without tetrahedra.
  numberofpoints = (int)points.size() / 3;
  pointlist = array(points);
  numberofcorners = corners;
  numberoftetrahedra = (int)tets.size() / corners;
  tetrahedronlist = array(tets);
}

// Markers need one entry per face, as they have no count of their own; left out, their list is
// null.
void FilledIO::faces(const std::vector<int>& corners, const std::vector<int>& markers) {
  numberoftrifaces = (int)corners.size() / 3;
  trifacelist = array(corners);
  trifacemarkerlist = array(markers);
}

void FilledIO::edges(const std::vector<int>& corners) {
  numberofedges = (int)corners.size() / 2;
  edgelist = array(corners);
}

void copyfixtures(const vxtest::TempDir& dir, const std::vector<std::string>& names) {
  // Names are kept, so files that belong together, such as tet.node and tet.ele, still share a
  // base name.
  for (const std::string& n : names) dir.write(n, vxtest::read_file(fixture(n)));
}

}  // namespace vx2test
