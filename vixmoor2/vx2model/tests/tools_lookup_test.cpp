// Lookups by point number on the two-tetrahedron fixture, numbered from 1
// (tet) and from 0 (tet0): the exact lines, the hit, and a mark table that is
// all zeros again afterwards, for numbers in and out of its range; and every
// lookup against a walk of the lists on a mesh that shares its points among
// many elements, through loads, added, narrowed and created points.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "model_testutil.h"

using namespace vx2test;

namespace {

struct LookupCase {
  const char* name;
  // An empty name means that no mesh is opened and the lookup runs on a new model.
  const char* file;
  int quiet;
  std::function<bool(vixmoor2&)> call;  // true when it found something
  bool found;
  // The whole output, compared for equality, so an extra or missing line fails the row.
  const char* out;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class ToolsLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(ToolsLookup, LinesHitAndCleanMarks) {
  const LookupCase& c = GetParam();
  Ptr<vixmoor2> m = newmodel();
  if (c.file[0] != '\0') { ASSERT_EQ(open(m, fixture(c.file)).kind, qiotest::TRUE_); }
  // Set after the mesh is opened, so it governs just the lookup, whose output is captured below.
  m->quiet = c.quiet;
  Outcome o = run([&] { return c.call(*m); });
  // The callable's bool comes back as the outcome's kind, so any other kind fails the row as well
  // as a wrong answer.
  EXPECT_EQ(o.kind, c.found ? qiotest::TRUE_ : qiotest::FALSE_);
  EXPECT_EQ(o.out, c.out);
  // A model without a mesh may have no table, hence the null test. The bound is inclusive because
  // the table has a slot for number 0 besides one for each point.
  for (int i = 0; m->pointmarks != nullptr && i <= m->pointlistlen; i++)
    EXPECT_EQ(m->pointmarks[i], 0) << i;
}

bool tet(vixmoor2& m, int a, int b, int c, int d) { return m.find_tet(a, b, c, d) != nullptr; }

// Adapts commands that return nothing to the bool the table wants. It always gives false, so these
// rows expect found = false and their output alone tells whether something was found.
bool listing(const std::function<void()>& f) {
  f();
  return false;
}

// Corners stand in stored order whatever order was asked for. Neighbour n0 lies across the face
// opposite p0, which is why (2, 3, 4, 5) shares 2, 3 and 4 with this tetrahedron.
const char* kTetReport =
    "  tet: (1, 2, 3, 4)\n"
    "  [p0] (0, 0, 0) 1\n  [p1] (1, 0, 0) 2\n  [p2] (0, 1, 0) 3\n  [p3] (0, 0, 1) 4\n"
    "  neighbors:\n"
    "  [n0] (2, 3, 4, 5)\n  [n1] Outer space\n  [n2] Outer space\n  [n3] Outer space\n";

// A miss has its own wording per command: find_pt prints two lines, while find_tet and find_subseg
// print nothing. In "tet_repeated_number" the numbers 1, 1, 2, 3 name three different points, so
// no tetrahedron of the fixture can match on all four corners. In "face_interior_first_in_list"
// two tetrahedra hold the face and the earlier one in the list is returned.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsLookup,
    testing::Values(
        LookupCase{"pt_first", "tet.ele", 0, [](vixmoor2& m) { return m.find_pt(1) != nullptr; },
                   true, "  point 1 : 0 0 0\n"},
        LookupCase{"pt_zero_from_1", "tet.ele", 0,
                   [](vixmoor2& m) { return m.find_pt(0) != nullptr; }, false,
                   "  !! Not exist.\n  !! Not exist.\n"},
        LookupCase{"pt_zero_from_0", "tet0.ele", 0,
                   [](vixmoor2& m) { return m.find_pt(0) != nullptr; }, true, "  point 0 : 0 0 0\n"},
        LookupCase{"pt_before_load", "", 0, [](vixmoor2& m) { return m.find_pt(1) != nullptr; },
                   false, "  !! Not exist.\n  !! Not exist.\n"},
        LookupCase{"pt_created_shadowed", "tet.ele", 0,
                   [](vixmoor2& m) {
                     // create_pt refuses a number in use; the drawing
                     // commands still make such points (draw_pt, boxes).
                     m.quiet = 1;
                     // Number 2 belongs to a mesh point at x = 1, which must win over this one at
                     // x = 9.
                     m.new_point(2, 9, 9, 9);
                     // Of two created points with one number the first made wins, so x must be 1
                     // and not 4. Such a point is reported as "vertex" instead of "point".
                     m.new_point(-7, 1, 2, 3);
                     m.new_point(-7, 4, 5, 6);
                     // Speaking again before the lookups, since their two lines are part of the
                     // expectation.
                     m.quiet = 0;
                     return m.find_pt(2)->x == 1 && m.find_pt(-7)->x == 1;
                   },
                   true, "  point 2 : 1 0 0\n  vertex -7 : 1 2 3\n"},
        LookupCase{"tet_any_order", "tet.ele", 0, [](vixmoor2& m) { return tet(m, 4, 2, 3, 1); },
                   true, kTetReport},
        LookupCase{"tet_quiet", "tet.ele", 1, [](vixmoor2& m) { return tet(m, 1, 2, 3, 4); }, true,
                   ""},
        LookupCase{"tet_out_of_range", "tet.ele", 0, [](vixmoor2& m) { return tet(m, 99, -4, 1, 2); },
                   false, ""},
        LookupCase{"largest_numbers", "tet.ele", 0,
                   [](vixmoor2& m) {
                     // Numbers this large must be turned away before they index the mark table,
                     // and adding one to INT_MAX would overflow.
                     m.find_tets_have_pt(INT_MAX);
                     m.find_subs_have_edge(INT_MAX, INT_MIN);
                     // Each call returns null, so the || chain does not stop early and all three
                     // lookups run. The two closing lines of the output come from find_pt.
                     return m.find_subseg(INT_MAX, 1) != nullptr ||
                            m.find_tet(INT_MAX, INT_MIN, 1, 2) != nullptr ||
                            m.find_pt(INT_MAX) != nullptr;
                   },
                   false,
                   "  -- Found 0 tets.\n  -- Found 0 subfaces.\n  !! Not exist.\n  !! Not exist.\n"},
        LookupCase{"tet_repeated_number", "tet.ele", 0,
                   [](vixmoor2& m) { return tet(m, 1, 1, 2, 3); }, false, ""},
        LookupCase{"tet_before_load", "", 0, [](vixmoor2& m) { return tet(m, 1, 2, 3, 4); }, false,
                   ""},
        LookupCase{"subseg_reversed", "tet.ele", 0,
                   [](vixmoor2& m) { return m.find_subseg(3, 2) != nullptr; }, true,
                   "  subsegment: (2, 3)\n"},
        LookupCase{"subface", "tet0.ele", 0,
                   [](vixmoor2& m) { return m.find_subface(4, 1, 3) != nullptr; }, true,
                   "  subface: (1, 3, 4)\n"},
        LookupCase{"face_interior_first_in_list", "tet.ele", 0,
                   [](vixmoor2& m) { return m.find_face(2, 3, 4) != nullptr; }, true,
                   "  tet: (1, 2, 3, 4)\n"},
        LookupCase{"tets_have_face_interior", "tet.ele", 0,
                   [](vixmoor2& m) { return listing([&] { m.find_tets_have_face(4, 3, 2); }); },
                   false, "  p:draw_tet(1, 2, 3, 4)\n  p:draw_tet(2, 3, 4, 5)\n"},
        LookupCase{"tets_have_face_boundary", "tet.ele", 0,
                   [](vixmoor2& m) { return listing([&] { m.find_tets_have_face(1, 2, 3); }); },
                   false, "  p:draw_tet(1, 2, 3, 4)\n  -- Outside.\n"},
        LookupCase{"tets_have_face_none", "tet0.ele", 0,
                   [](vixmoor2& m) { return listing([&] { m.find_tets_have_face(0, 1, 4); }); },
                   false, "  -- !! Not exist.\n"},
        LookupCase{"tets_have_edge_same_twice", "tet.ele", 0,
                   [](vixmoor2& m) { return listing([&] { m.find_tets_have_edge(2, 2); }); }, false,
                   "  -- Found 0 tets.\n"},
        LookupCase{"tets_have_edge_shared", "tet.ele", 0,
                   [](vixmoor2& m) { return listing([&] { m.find_tets_have_edge(3, 2); }); }, false,
                   "  p:draw_tet(1, 2, 3, 4)\n  p:draw_tet(2, 3, 4, 5)\n"},
        LookupCase{"tets_have_pt", "tet0.ele", 0,
                   [](vixmoor2& m) { return listing([&] { m.find_tets_have_pt(4); }); }, false,
                   "  p:draw_tet(1, 2, 3, 4)\n"},
        LookupCase{"tets_have_pt_none", "tet0.ele", 0,
                   [](vixmoor2& m) { return listing([&] { m.find_tets_have_pt(-1); }); }, false,
                   "  -- Found 0 tets.\n"},
        LookupCase{"subs_have_pt", "tet.ele", 0,
                   [](vixmoor2& m) { return listing([&] { m.find_subs_have_pt(5); }); }, false,
                   "  p:draw_subface(2, 3, 5)\n  p:draw_subface(2, 4, 5)\n  p:draw_subface(3, 4, 5)\n"},
        LookupCase{"subs_have_pt_none", "tet.ele", 0,
                   [](vixmoor2& m) { return listing([&] { m.find_subs_have_pt(9); }); }, false,
                   "  -- Found 0 subface.\n"},
        LookupCase{"subs_have_edge", "tet.ele", 0,
                   [](vixmoor2& m) { return listing([&] { m.find_subs_have_edge(1, 2); }); }, false,
                   "  p:draw_subface(1, 2, 3)\n  p:draw_subface(1, 2, 4)\n"},
        LookupCase{"subs_have_edge_none", "tet.ele", 0,
                   [](vixmoor2& m) { return listing([&] { m.find_subs_have_edge(1, 5); }); }, false,
                   "  -- Found 0 subfaces.\n"},
        LookupCase{"simplex_any_corner_order", "tet.ele", 0,
                   [](vixmoor2& m) {
                     m.quiet = 1;
                     m.create_tri(1, 2, 3);
                     m.quiet = 0;
                     // The first 2 asks for a triangle and the next three numbers are its corners,
                     // here a rotation of 1, 2, 3. The second lookup misses and prints the single
                     // line expected.
                     return find_simplex(&m, 2, 3, 1, 2) != nullptr &&
                            m.find_2_simplex(1, 2, 4) == nullptr;
                   },
                   true, "  !! Not exist.\n"}),
    [](const testing::TestParamInfo<LookupCase>& i) { return std::string(i.param.name); });

// ------------------------------------------------ against a walk of the lists

namespace walk {

// The corners that count toward a lookup of the numbers v: those whose
// number is among them and within the mark table's range.
int hits(const vixmoor2& m, vx2Point* const* p, int corners, const std::vector<int>& v) {
  int c = 0;
  for (int k = 0; k < corners; k++) {
    int n = p[k]->marker;
    // Counts corners, not different numbers. An element with corners 3, 3, 5 and 8 scores 3 for
    // the numbers 3 and 5, and scores 2 for 3 and 4 although it lacks 4. The lookups are held to
    // the same rule.
    if (n >= 0 && n <= m.pointlistlen && std::find(v.begin(), v.end(), n) != v.end()) c++;
  }
  return c;
}

// Keeps the elements with exactly h hits, in list order. An element that scores more because a
// point is repeated is left out. The results point into the model's own list and go stale when
// another mesh is loaded.
template <class E>
std::vector<const E*> with(const vixmoor2& m, const E* list, int len, int corners,
                           const std::vector<int>& v, int h) {
  std::vector<const E*> r;
  for (int i = 0; i < len; i++)
    if (hits(m, list[i].p, corners, v) == h) r.push_back(&list[i]);
  return r;
}

// The element a single-result lookup must return: the earliest match in the list, or null.
template <class E>
const E* first(const vixmoor2& m, const E* list, int len, int corners, const std::vector<int>& v,
               int h) {
  std::vector<const E*> r = with(m, list, len, corners, v, h);
  return r.empty() ? nullptr : r[0];
}

// The rule for one number differs from hits(): it needs one corner with that number, and the mark
// table's range plays no part.
template <class E>
std::vector<const E*> at(const E* list, int len, int corners, int a) {
  std::vector<const E*> r;
  for (int i = 0; i < len; i++)
    for (int k = 0; k < corners; k++)
      if (list[i].p[k]->marker == a) {
        r.push_back(&list[i]);
        // Without this an element with the point at two corners would be listed twice.
        break;
      }
  return r;
}

// The order of the three searches is the precedence being tested: mesh points hide additional
// points with the same number, and these hide created ones. Within each group the first one met
// wins.
const vx2Point* point(vixmoor2& m, int n) {
  for (int i = 0; i < m.pointlistlen; i++)
    if (m.pointlist[i].marker == n) return &m.pointlist[i];
  for (int i = 0; i < m.addpointlistlen; i++)
    if (m.addpointlist[i].marker == n) return &m.addpointlist[i];
  // The pool keeps its own position, so the walk has to be rewound before each search.
  m.simpool->traversalinit();
  for (void* it = m.simpool->traverse(); it != nullptr; it = m.simpool->traverse()) {
    const vx2Simplex* s = static_cast<const vx2Simplex*>(it);
    // Segments, triangles and tetrahedra live in the same pool; k == 0 picks the single points.
    if (s->k == 0 && s->p[0]->marker == n) return s->p[0];
  }
  return nullptr;
}

std::string line(const vx2Tetrahedron* t) {
  // Four numbers of at most 11 characters and about 20 characters of text stay well below 96
  // bytes.
  char b[96];
  std::snprintf(b, sizeof b, "  p:draw_tet(%d, %d, %d, %d)\n", t->p[0]->marker, t->p[1]->marker,
                t->p[2]->marker, t->p[3]->marker);
  return b;
}

// An overload rather than another name, so that lines() below picks the format from the element
// type.
std::string line(const vx2Triangle* t) {
  char b[96];
  std::snprintf(b, sizeof b, "  p:draw_subface(%d, %d, %d)\n", t->p[0]->marker, t->p[1]->marker,
                t->p[2]->marker);
  return b;
}

template <class E>
std::string lines(const std::vector<const E*>& r, const char* none) {
  // The message stands in for the list, never beside it.
  std::string s = r.empty() ? none : "";
  for (const E* e : r) s += line(e);
  return s;
}

std::string faceat(const vixmoor2& m, const std::vector<int>& v) {
  // Exactly three hits leave exactly one corner without a hit, so the search below finds one free
  // corner and its starting value 0 does not decide the result.
  const vx2Tetrahedron* t = first(m, m.tetrahedronlist, m.tetrahedronlistlen, 4, v, 3);
  if (t == nullptr) return "  -- !! Not exist.\n";
  int free = 0;
  for (int k = 0; k < 4; k++)
    if (hits(m, &t->p[k], 1, v) == 0) free = k;
  // The neighbour behind the face has the index of the corner opposite it. In the two-tetrahedron
  // fixture the face 2, 3, 4 leaves corner p0 free, and n[0] is the tetrahedron 2, 3, 4, 5.
  return line(t) + (t->n[free] == nullptr ? "  -- Outside.\n" : line(t->n[free]));
}

}  // namespace walk

// Twelve points of a 3 x 2 x 2 grid; the elements pick them by strides, so
// that each point has many around it and some elements have one point at two
// corners. `k` varies the picks so that two meshes of one size differ.
FilledIO* sharedmesh(int first, int k) {
  // Index i becomes a grid place with x changing fastest: 7 gives (1, 0, 1). The caller owns the
  // object that is returned.
  std::vector<double> pts;
  for (int i = 0; i < 12; i++)
    pts.insert(pts.end(), {double(i % 3), double(i / 3 % 2), double(i / 6)});
  std::vector<int> tets, tris, segs;
  // With k = 0 the first pick is 0, 3, 0, 7, a tetrahedron with point 0 at two corners. The
  // remainder by 12 keeps picks inside the grid, and adding first turns an index into a point
  // number.
  for (int i = 0; i < 40; i++)
    for (int c : {i * 7 + k, i * 5 + 3, i * 11 + 2 * k, i * 3 + 7}) tets.push_back(first + c % 12);
  for (int i = 0; i < 30; i++)
    for (int c : {i * 5, i * 7 + 4 + k, i * 3 + 1}) tris.push_back(first + c % 12);
  // Segments can collapse too: with k = 0, i = 1 gives 7 and 7.
  for (int i = 0; i < 20; i++)
    for (int c : {i * 5 + 2, i * 7 + k}) segs.push_back(first + c % 12);
  FilledIO* io = new FilledIO(first, pts, tets);
  io->faces(tris);
  io->edges(segs);
  return io;
}

void loadshared(vixmoor2& m, int first, int k) {
  // The input is freed when this helper returns, so the lookups that follow run without it.
  std::unique_ptr<FilledIO> io(sharedmesh(first, k));
  // A failed ASSERT leaves this helper but not the test that called it, so the later comparisons
  // still run.
  ASSERT_TRUE(m.load_mesh_io(io.get()));
}

// Every lookup over every tuple of numbers from below the numbering to past
// the longest point list must find what the walk finds, in its order.
void expectwalk(vixmoor2& m) {
  // For twelve mesh points and 24 additional ones numbered from 1, the bounds are -1 and 27.
  int lo = m.firstnumber - 2;
  int hi = m.firstnumber + std::max(m.pointlistlen, m.addpointlistlen) + 2;
  m.quiet = 1;
  // Starts eight lower than the other loops to reach the created points -7 and -9: the start is -9
  // when numbering begins at 1 and -10 when it begins at 0. Addresses are compared, so a different
  // point with the same number fails.
  for (int a = lo - 8; a <= hi; a++) EXPECT_EQ(m.find_pt(a), walk::point(m, a)) << a;
  // Ends one past the last slot of the mark table. With twelve points numbered from 1 that is 15
  // values, -1 to 13. Rising order cuts the four-number lookups from 50625 tuples to 3060.
  for (int a = lo; a <= m.pointlistlen + 1; a++)
    for (int b = lo; b <= m.pointlistlen + 1; b++) {
      EXPECT_EQ(m.find_subseg(a, b), walk::first(m, m.segmentlist, m.segmentlistlen, 2, {a, b}, 2));
      for (int c = lo; c <= m.pointlistlen + 1; c++) {
        // One set of numbers serves both checks: all three corners of a triangle, or three of a
        // tetrahedron's four.
        std::vector<int> v = {a, b, c};
        EXPECT_EQ(m.find_subface(a, b, c),
                  walk::first(m, m.trianglelist, m.trianglelistlen, 3, v, 3));
        EXPECT_EQ(m.find_face(a, b, c),
                  walk::first(m, m.tetrahedronlist, m.tetrahedronlistlen, 4, v, 3));
        // The corners' order is shown by the three-number lookups; four
        // numbers are taken in rising order, repeats included.
        for (int d = c; d <= m.pointlistlen + 1 && a <= b && b <= c; d++)
          ASSERT_EQ(m.find_tet(a, b, c, d),
                    walk::first(m, m.tetrahedronlist, m.tetrahedronlistlen, 4, {a, b, c, d}, 4))
              << a << " " << b << " " << c << " " << d;
      }
    }
  // The listing commands show their result as text, so the second half needs the model to speak.
  m.quiet = 0;
  // Grows in step with the calls and is compared once at the end; a command added to the loops
  // needs its expected text added at the same place.
  std::string want;
  Outcome o = run([&] {
    for (int a = lo; a <= m.pointlistlen + 1; a++) {
      m.find_tets_have_pt(a);
      want += walk::lines(walk::at(m.tetrahedronlist, m.tetrahedronlistlen, 4, a),
                          "  -- Found 0 tets.\n");
      m.find_subs_have_pt(a);
      // The wording for no result is "subface" for a point but "subfaces" for an edge, and the
      // comparison is exact.
      want +=
          walk::lines(walk::at(m.trianglelist, m.trianglelistlen, 3, a), "  -- Found 0 subface.\n");
      for (int b = lo; b <= m.pointlistlen + 1; b++) {
        m.find_tets_have_edge(a, b);
        // When a equals b, two hits mean that the element has this point at two corners. The
        // shared mesh contains such elements, unlike the small fixture.
        want += walk::lines(walk::with(m, m.tetrahedronlist, m.tetrahedronlistlen, 4, {a, b}, 2),
                            "  -- Found 0 tets.\n");
        m.find_subs_have_edge(a, b);
        want += walk::lines(walk::with(m, m.trianglelist, m.trianglelistlen, 3, {a, b}, 2),
                            "  -- Found 0 subfaces.\n");
        for (int c = lo; c <= m.pointlistlen + 1; c++) {
          m.find_tets_have_face(a, b, c);
          want += walk::faceat(m, {a, b, c});
        }
      }
    }
    return true;
  });
  EXPECT_EQ(o.out, want);
  // One mark left behind by any of the lookups above would still be here, and could also have
  // spoiled a later answer.
  for (int i = 0; m.pointmarks != nullptr && i <= m.pointlistlen; i++)
    EXPECT_EQ(m.pointmarks[i], 0) << i;
}

// Additional points 0..23 along the x axis, numbered on from the mesh's
// first number, so that the last twelve are past the mesh's numbers.
void addpoints(vixmoor2& m) {
  std::vector<double> pts;
  // The first twelve reuse the numbers of the mesh, where the mesh point must win; the other
  // twelve can be found just among the additional points.
  for (int i = 0; i < 24; i++) pts.insert(pts.end(), {double(i), 0, 0});
  FilledIO io(m.firstnumber, pts);
  ASSERT_TRUE(m.load_addpoint_io(&io));
}

struct WalkCase {
  const char* name;
  // The steps share one model, so each starts from what the previous ones left.
  std::vector<std::function<void(vixmoor2&)>> steps;  // the walk is compared after each
};
void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.name; }

class ToolsLookupWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(ToolsLookupWalk, FindsWhatTheWalkFindsFirst) {
  Ptr<vixmoor2> m = newmodel();
  m->quiet = 1;
  for (size_t i = 0; i < GetParam().steps.size(); i++) {
    // Adds the step to failure messages, since expectwalk reports the same lines for all of them.
    SCOPED_TRACE("after step " + std::to_string(i + 1));
    // Needed each time round because expectwalk ends with quiet off.
    m->quiet = 1;
    GetParam().steps[i](*m);
    expectwalk(*m);
  }
}

// Makes points through new_point, which accepts numbers already in use, so one list can hold
// duplicates. The rising x from 100 keeps them apart from each other and from the grid.
void created(vixmoor2& m, std::initializer_list<int> numbers) {
  m.quiet = 1;
  double x = 100;
  for (int n : numbers) m.new_point(n, x++, 0, 0);
}

// The rows change the model in ways that could leave an earlier answer out of date. The sphere
// around x = 18 with radius 2.5 covers x = 16 to 20, and as numbering starts at 1 those points
// carry the numbers 17 to 21. The same-size row swaps the connections first and then the
// numbering, while the list lengths stay equal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ToolsLookupWalk,
    testing::Values(
        WalkCase{"numbered_from_1", {[](vixmoor2& m) { loadshared(m, 1, 0); }}},
        WalkCase{"numbered_from_0", {[](vixmoor2& m) { loadshared(m, 0, 1); }}},
        WalkCase{"added_points_then_a_gap",
                 {[](vixmoor2& m) { loadshared(m, 1, 0); }, addpoints,
                  // Drops the points 16..20 along the axis: their numbers
                  // become a gap.
                  [](vixmoor2& m) { m.show_subset_cutsphere(18, 0, 0, 2.5, "outside"); }}},
        WalkCase{"created_points_as_they_come",
                 {[](vixmoor2& m) { loadshared(m, 0, 2); },
                  [](vixmoor2& m) {
                    // Number 2 is taken by the mesh and must stay hidden; of the two points -7 the
                    // first must be found.
                    created(m, {2, -7, -7, 40});
                  },
                  [](vixmoor2& m) {
                    // A third -7 arrives after lookups have already run and must not displace the
                    // first.
                    created(m, {41, -7, 3});
                  },
                  [](vixmoor2& m) { m.clear("geom"); },
                  [](vixmoor2& m) {
                    // Created after the clearing, so -9 has to be found although earlier lookups
                    // of that number missed.
                    created(m, {41, -9});
                  }}},
        WalkCase{
            "another_mesh_of_the_same_size",
            {[](vixmoor2& m) { loadshared(m, 1, 0); }, addpoints,
             [](vixmoor2& m) { loadshared(m, 1, 3); }, [](vixmoor2& m) { loadshared(m, 0, 5); }}},
        WalkCase{"cleared",
                 {[](vixmoor2& m) { loadshared(m, 1, 0); }, [](vixmoor2& m) { created(m, {30}); },
                  [](vixmoor2& m) { m.clear("all"); }}},
        WalkCase{"created_before_any_load",
                 {[](vixmoor2& m) {
                    // With no mesh, number 1 resolves to the first created point. Once the next
                    // step loads a mesh numbered from 1, its own point 1 must be returned instead.
                    created(m, {1, 5, 1});
                  },
                  [](vixmoor2& m) { loadshared(m, 1, 4); }}}),
    [](const testing::TestParamInfo<WalkCase>& i) { return std::string(i.param.name); });

}  // namespace
