// Lookups by point number on the two-tetrahedron fixture, numbered from 1
// (tet) and from 0 (tet0): the exact lines, the hit, and a mark table that is
// all zeros again afterwards, for numbers in and out of its range.
#include <gtest/gtest.h>

#include <string>

#include "model_testutil.h"

using namespace vx2test;

namespace {

struct LookupCase {
  const char* name;
  const char* file;
  int quiet;
  std::function<bool(vixmoor2&)> call;  // true when it found something
  bool found;
  const char* out;
};
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.name; }

class ToolsLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(ToolsLookup, LinesHitAndCleanMarks) {
  const LookupCase& c = GetParam();
  Ptr<vixmoor2> m = newmodel();
  if (c.file[0] != '\0') { ASSERT_EQ(open(m, fixture(c.file)).kind, qiotest::TRUE_); }
  m->quiet = c.quiet;
  Outcome o = run([&] { return c.call(*m); });
  EXPECT_EQ(o.kind, c.found ? qiotest::TRUE_ : qiotest::FALSE_);
  EXPECT_EQ(o.out, c.out);
  for (int i = 0; m->pointmarks != nullptr && i <= m->pointlistlen; i++)
    EXPECT_EQ(m->pointmarks[i], 0) << i;
}

bool tet(vixmoor2& m, int a, int b, int c, int d) { return m.find_tet(a, b, c, d) != nullptr; }

bool listing(const std::function<void()>& f) {
  f();
  return false;
}

const char* kTetReport =
    "  tet: (1, 2, 3, 4)\n"
    "  [p0] (0, 0, 0) 1\n  [p1] (1, 0, 0) 2\n  [p2] (0, 1, 0) 3\n  [p3] (0, 0, 1) 4\n"
    "  neighbors:\n"
    "  [n0] (2, 3, 4, 5)\n  [n1] Outer space\n  [n2] Outer space\n  [n3] Outer space\n";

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
                     m.new_point(2, 9, 9, 9);
                     m.new_point(-7, 1, 2, 3);
                     m.new_point(-7, 4, 5, 6);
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
                     return find_simplex(&m, 2, 3, 1, 2) != nullptr &&
                            m.find_2_simplex(1, 2, 4) == nullptr;
                   },
                   true, "  !! Not exist.\n"}),
    [](const testing::TestParamInfo<LookupCase>& i) { return std::string(i.param.name); });

}  // namespace
