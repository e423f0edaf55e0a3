// The model's answers as a script gets them: loader results, errors for
// missing points, verdicts returned, and the drawing script that rebuilds
// the drawing it was written from when the program runs it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "binding_rig.h"
#include "vxtest/tempdir.h"

namespace {

using binding_rig::Rig;
using binding_rig::ScriptCase;
using AnswerCase = ScriptCase;

class ScriptAnswer : public ::testing::TestWithParam<AnswerCase> {};

const char* kCorner =
    "p:set('quiet', '1') p:create_pt(1, 0, 0, 0) p:create_pt(2, 1, 0, 0) p:create_pt(3, 0, 1, 0) "
    "p:create_pt(4, 0, 0, 1) p:create_pt(5, 0.25, 0.25, 0.25) p:create_pt(6, 3, 3, 3) ";

// A tetrahedron's surface loaded into the model, from a file made for it.
#define TETRAHEDRON \
    "local n = os.tmpname() local f = io.open(n .. '.off', 'w') " \
    "f:write('OFF\\n4 4 0\\n0 0 0\\n1 0 0\\n0 1 0\\n0 0 1\\n3 0 2 1\\n3 0 1 3\\n3 0 3 2\\n3 1 2 3\\n') " \
    "f:close() assert(p:load_off(n .. '.off')) os.remove(n .. '.off') os.remove(n) "

TEST_P(ScriptAnswer, Result) {
  const AnswerCase& c = GetParam();
  Rig g;
  std::string r = g.eval(std::string(kCorner) + c.chunk);
  binding_rig::expect_result(r, c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Model, ScriptAnswer,
    ::testing::Values(
        // Squared lengths as weights: the lifted test is the in-sphere test.
        AnswerCase{"orient4d_inside",
                   "return p:test_orient4d(1, 2, 3, 4, 5, 0, 1, 1, 1, 0.1875)", "1"},
        AnswerCase{"orient4d_outside", "return p:test_orient4d(1, 2, 3, 4, 6, 0, 1, 1, 1, 27)", "-1"},
        AnswerCase{"orient4d_agrees_with_insphere",
                   "return p:test_orient4d(2, 1, 3, 4, 6, 1, 0, 1, 1, 27) == p:test_insphere(1, 2, 3, 4, 6)",
                   "true"},
        AnswerCase{"orient3d_missing", "return p:test_orient3d(1, 2, 3, 9)",
                   "error: test_orient3d: point 9 does not exist"},
        AnswerCase{"interiorangle_missing", "return p:interiorangle(9, 2, 3)",
                   "error: interiorangle: point 9 does not exist"},
        AnswerCase{"shortdistance_missing", "return p:shortdistance(1, 2, 9, 3)",
                   "error: shortdistance: point 9 does not exist"},
        AnswerCase{"distance_caught", "return pcall(p.distance, p, 1, 9)", "false"},
        AnswerCase{"create_pt_in_use", "return p:create_pt(2, 5, 5, 5) == nil and p:distance(1, 2)", "1"},
        AnswerCase{"negative_radius", "return p:create_sphere(0, 0, 0, -1) == nil", "true"},
        AnswerCase{"load_missing_returns_false", "return p:load_mesh('no such mesh')", "false"},
        AnswerCase{"voronoi_missing_returns_false", "return p:load_voronoi3d('no such mesh', 0)",
                   "false"},
        // A save whose file cannot be written stops the script with the writer's reason.
        AnswerCase{"save_off_unwritable", TETRAHEDRON "p:save_plc2off('/nonexistent/dir/b') return 'went on'",
                   "error: save_plc2off: Unable to write file /nonexistent/dir/b.off: No such file or directory"},
        AnswerCase{"save_plc_unwritable", TETRAHEDRON "return pcall(p.save_plc, p, '/nonexistent/dir/a', 1)",
                   "false"},
        AnswerCase{"save_off_empty_name", TETRAHEDRON "p:save_plc2off('') return 'went on'",
                   "error: save_plc2off: No output file name"},
        AnswerCase{"save_sg_empty_name", TETRAHEDRON "return pcall(p.save_mesh2sg, p, '')", "false"},
        AnswerCase{"save_nothing_returns", "return select('#', p:save_plc2stl('/nonexistent/dir/c'))", "0"}),
    [](const ::testing::TestParamInfo<AnswerCase>& i) { return std::string(i.param.name); });

// The drawing script, run on the model, gives the same drawing: written
// again it is the same script but for its time line.
TEST(ScriptAnswerGeom, WrittenScriptRebuildsTheDrawing) {
  Rig g;
  vxtest::TempDir dir("vx2geom");
  std::string first = dir.file("first"), second = dir.file("second");
  std::string chunk = std::string(kCorner) +
                      "p:draw_tet(1, 2, 3, 4) p:draw_subface(4, 5, 6) p:draw_pt(6) p:draw_subseg(5, 1) "
                      "p:save_geom2lua('" + first + "') "
                      "p:clear('all') p:create_pt(1, 7, 7, 7) "
                      "dofile('" + first + ".lua') "
                      "p:set('quiet', '1') p:save_geom2lua('" + second + "') "
                      "local function body(n) local f = io.open(n .. '.lua') local t = f:read('*a') "
                      "f:close() return t:sub(t:find('\\n') + 1) end "
                      "return tostring(body('" + first + "') == body('" + second + "')) .. '|' .. body('" + first + "')";
  std::string r = g.eval(chunk);
  EXPECT_EQ(r.substr(0, 4), "true") << r;
  EXPECT_NE(r.find("p:create_pt(1, 0, 0, 0)"), std::string::npos) << r;
  EXPECT_NE(r.find("p:draw_pt(6)\np:draw_subseg(5, 1)\n"), std::string::npos) << r;
}

}  // namespace
