// Shared helpers of the model's tests: fixture paths, a model whose
// messages are captured, and snapshots that show whether a failed operation
// left the model as it was.
#ifndef VX2MODEL_TESTS_MODEL_TESTUTIL_H
#define VX2MODEL_TESTS_MODEL_TESTUTIL_H

#include <functional>
#include <string>
#include <vector>

#include "qembra/tests/io_testutil.h"
#include "vx2model/vx2model.h"
#include "vxtest/tempdir.h"

namespace vx2test {

using qiotest::Kind;
using qiotest::Outcome;

// A hand-written fixture file of tests/fixtures.
std::string fixture(const std::string& name);

// Runs a model operation with standard output captured: its result and every
// line it (and the generator) printed. An integer thrown out of it shows as
// THROW1 (or a failure for other codes).
inline Outcome run(const std::function<bool()>& f) { return qiotest::capture(f); }

// Loads a file the way the program does: kind by suffix, then the dispatch.
Outcome open(const Ptr<vixmoor2>& m, const std::string& path);

// A fresh model; Ptr so that it can be handed to vx2_load_object.
Ptr<vixmoor2> newmodel();

// A fresh model with a fixture loaded; a failed load fails the test.
Ptr<vixmoor2> loaded(const char* file);

// What a load leaves: counts, kind, switches, tables and the coordinates of
// every triangle (as text), enough to tell two models apart.
std::string snapshot(const vixmoor2& m);

// The triangles as sorted coordinate triples, corner order normalised.
std::vector<std::string> triangles(const vixmoor2& m);

// The boundary marker values of the triangles, sorted.
std::vector<int> markervalues(const vixmoor2& m);

// A structure filled by hand, as a caller of the _io loaders fills one:
// points, tetrahedra (`corners` numbers each) and faces with markers.
struct FilledIO : qiotest::IO {
  FilledIO(int first, const std::vector<double>& points, const std::vector<int>& tets = {},
           int corners = 4);
  void faces(const std::vector<int>& corners, const std::vector<int>& markers = {});
  void edges(const std::vector<int>& corners);
};

// Copies fixtures into a scratch directory; returns the directory's path.
void copyfixtures(const vxtest::TempDir& dir, const std::vector<std::string>& names);

}  // namespace vx2test

#endif
