// The binding module "vixmoor2" as scripts use it: the model pushed as main
// pushes `p`, its commands and attributes, and the argument checks that keep
// a wrong call from reaching the model: bad arguments, handles whose lists
// are gone, and records the model did not make.
#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "binding_rig.h"
#include "vxtest/tempdir.h"

namespace {

using binding_rig::Rig;
using binding_rig::ScriptCase;
using binding_rig::expect_result;

// The type is checked from both sides: first by the name a script reads, then by taking the same
// value through the C interface under the name PtrOfT builds. The last comparison is of addresses,
// so a pointer with the right name but on some other model would still fail.
TEST(Binding, PointerTypeIsTheOneTheViewerChecks) {
  Rig g;
  // The name is compared as text, so the blanks inside the angle brackets count.
  EXPECT_EQ(g.eval("return swig_type(p)"), "Ptr< vixmoor2 > *");
  lua_State* S = g.L.L();
  // Puts `p` on top of the stack, where the index -1 of the conversion below finds it; the pop at
  // the end takes it off again.
  lua_getglobal(S, "p");
  void* out = nullptr;
  // An ASSERT, because the next line reads through `out`, which may still be null when the
  // conversion is refused.
  ASSERT_TRUE(_swigext_touserdata(S, -1, &out, PtrOfT("vixmoor2").c_str()));
  // What comes out is the address of the Ptr, not of the model, hence the cast to a pointer to Ptr
  // and the get() before comparing.
  EXPECT_EQ(static_cast<Ptr<vixmoor2>*>(out)->get(), g.model.get());
  lua_pop(S, 1);
}

// One fixture serves all four tables below; each table is its own instantiation, so a failure
// shows the group it belongs to. gtest numbers the rows by position and PrintTo adds the row's
// name to the output, so a row put in the middle renumbers those after it. A case holds bare
// pointers, so its texts must outlive the tests, as string literals do.
class Script : public ::testing::TestWithParam<ScriptCase> {};

// Runs one row: the chunk is evaluated, its text held to the expected one, and the same
// interpreter then used once more. That last step matters most for rows that expect an error,
// since a refused call must leave the model usable.
TEST_P(Script, Result) {
  const ScriptCase& c = GetParam();
  // A new interpreter and model for each row, because rows clear lists, reload meshes and write
  // into the model. With one model for all, the 7 that dtest_edited stores could become the y of
  // the centre that centre_from_model_numbers takes from the same numbers.
  Rig g;
  // Results are compared as text, whatever their Lua type: a length comes back as "63", a boolean
  // as "true" or "false", and a raised error as text that begins with "error: ".
  std::string r = g.eval(c.chunk);
  // For an error only a part of the message has to match, so "error: immutable" accepts any
  // message with that word in it. The ASSERT inside the helper returns from the helper alone, so
  // the check of the model below runs even after a mismatch.
  expect_result(r, c.result);
  // Whatever the call did, the model still answers.
  EXPECT_EQ(g.eval("p:set('verbose', '2') return p.verbose"), "2");
}

// Ordinary use, with one refusal of several kinds. In switch_written the sum is 0 only if both
// switches are 0, as neither can be negative. In name_copy_bounded a name of 100 characters is cut
// to 63 and not refused. The rows with `p.set(nil, ...)` use a dot, not a colon, so that nil takes
// the place of the object itself.
const ScriptCase script_cases[] = {
    {"set_reaches_model", "p:set('verbose', '3') return p.verbose", "3"},
    {"switch_written", "p.switch_edge = 0 return p.switch_edge + p.switch_facetfill", "0"},
    {"kinds", "return vixmoor2.vx2_file_object('a.ele') == vixmoor2.MESH", "true"},
    {"failed_load_returns_false", "return p:load_plc('missing.poly')", "false"},
    {"missing_point_raises", "return p:distance(1, 2)", "error: distance: point 1 does not exist"},
    {"converter_returns_its_flag", "return p:conv_ghs3d('missing.faces')", "false"},
    {"find_with_too_few", "return p:find_tet(1, 2, 3)", "error: find_tet"},
    {"number_expected", "return p:find_pt('x')", "error: find_pt"},
    {"overload_by_count", "return p:create_sphere(1, 2, 3)", "error: create_sphere"},
    {"sphere_by_centre", "return p:create_sphere(0, 0, 0, 2).radius", "2"},
    {"name_copy_bounded",
     "local s = p:create_sphere(0, 0, 0, 1) s.name = string.rep('x', 100) return #s.name", "63"},
    {"nil_record", "p:draw_sphere(nil, 3, 'x')", "error: argument 2 is nil"},
    {"lists_read_only", "p.pointlistlen = 3", "error: This variable is immutable: pointlistlen"},
    {"empty_pointer", "vixmoor2.Ptrvixmoor2():set('verbose', '1')", "error: empty"},
    {"nil_object", "p.set(nil, 'verbose', '1')", "error: empty"},
    {"model_object_nil", "vixmoor2.vixmoor2.set(nil, 'verbose', '1')", "error: nil"},
};
// ValuesIn copies the rows when the tests are registered, one test for each; a row added to the
// array needs no other change.
INSTANTIATE_TEST_SUITE_P(Model, Script, ::testing::ValuesIn(script_cases));

// Arguments people get wrong: each is refused by name before the model
// sees it. The object counts as argument 1.
const ScriptCase misuse_cases[] = {
    {"set_nil_value", "p:set('color', nil)", "error: Ptrvixmoor2_set: argument 3 is nil"},
    {"set_nil_word", "p:set(nil, '1')", "error: Ptrvixmoor2_set: argument 2 is nil"},
    {"print_nil", "p:print(nil)", "error: Ptrvixmoor2_print: argument 2 is nil"},
    {"clear_nil", "p:clear(nil)", "error: Ptrvixmoor2_clear: argument 2 is nil"},
    {"load_mesh_nil", "p:load_mesh(nil)", "error: Ptrvixmoor2_load_mesh: argument 2 is nil"},
    {"load_addpoint_nil", "p:load_addpoint(nil)", "error: Ptrvixmoor2_load_addpoint: argument 2 is nil"},
    {"save_nil", "p:save_geom2lua(nil)", "error: Ptrvixmoor2_save_geom2lua: argument 2 is nil"},
    {"subset_mode_nil", "p:show_subset_cutsphere(0, 0, 0, 1, nil)",
     "error: Ptrvixmoor2_show_subset_cutsphere: argument 6 is nil"},
    {"shift_names_nil", "p:shiftfaceindices('a', nil, 0, 0)",
     "error: Ptrvixmoor2_shiftfaceindices: argument 3 is nil"},
    {"sphere_name_nil", "p:draw_sphere(p:create_sphere(0, 0, 0, 1), 3, nil)",
     "error: Ptrvixmoor2_draw_sphere: argument 4 is nil"},
    {"sphere_type_nil", "p:create_sphere(0, 0, 0, 1).type = nil",
     "error: vx2Sphere_type_set: argument 2 is nil"},
    // A name field keeps its text when nil is refused.
    {"sphere_name_field_nil",
     "local s = p:create_sphere(0, 0, 0, 1) s.name = 'ball' "
     "local ok, e = pcall(function() s.name = nil end) return s.name .. ' | ' .. e",
     "ball | vx2Sphere_name_set: argument 2 is nil"},
    {"string_field_nil", "vixmoor2.vx2String().s = nil", "error: vx2String_s_set: argument 2 is nil"},
    {"file_kind_nil", "return vixmoor2.vx2_file_object(nil)",
     "error: vx2_file_object: argument 1 is nil"},
    {"load_object_nil_script", "return vixmoor2.vx2_load_object(p, vixmoor2.SCRIPT, nil)",
     "error: vx2_load_object: argument 3 is nil"},
    {"load_object_bad_kind", "return vixmoor2.vx2_load_object(p, 12, 'a.lua')",
     "error: vx2_load_object: argument 2 is no file kind"},
    {"load_object_nan_kind", "return vixmoor2.vx2_load_object(p, 0/0, 'a.lua')",
     "error: vx2_load_object: argument 2 is no file kind"},
    {"load_object_fraction_kind", "return vixmoor2.vx2_load_object(p, 1.5, 'a.lua')",
     "error: vx2_load_object: argument 2 is no file kind"},
    {"point_fraction", "return p:find_pt(1.9)", "error: Ptrvixmoor2_find_pt: argument 2 is not a whole number"},
    {"point_nan", "return p:find_pt(0/0)", "error: Ptrvixmoor2_find_pt: argument 2 out of the int range"},
    {"point_inf", "return p:find_pt(1/0)", "error: Ptrvixmoor2_find_pt: argument 2 out of the int range"},
    {"point_minus_inf", "return p:find_pt(-1/0)", "error: Ptrvixmoor2_find_pt: argument 2 out of the int range"},
    {"point_huge", "return p:distance(1e20, 2)", "error: Ptrvixmoor2_distance: argument 2 out of the int range"},
    {"point_just_past_int", "return p:draw_pt(2^31)", "error: Ptrvixmoor2_draw_pt: argument 2 out of the int range"},
    {"point_last_argument", "return p:test_orient3d(1, 2, 3, 0/0)",
     "error: Ptrvixmoor2_test_orient3d: argument 5 out of the int range"},
    {"resolution_fraction", "p:draw_sphere(p:create_sphere(0, 0, 0, 1), 10.5, 'x')",
     "error: Ptrvixmoor2_draw_sphere: argument 3 is not a whole number"},
    {"quiet_huge", "p.quiet = 1e20", "error: Ptrvixmoor2_quiet_set: argument 2 out of the int range"},
    {"verbose_nan", "p.verbose = 0/0", "error: Ptrvixmoor2_verbose_set: argument 2 out of the int range"},
    {"switch_negative", "p.switch_edge = -1",
     "error: Ptrvixmoor2_switch_edge_set: argument 2 out of the unsigned int range"},
    {"switch_past_range", "p.switch_edge = 2^32",
     "error: Ptrvixmoor2_switch_edge_set: argument 2 out of the unsigned int range"},
    {"sleep_nan", "vixmoor2.tmrSleep(0/0)", "error: tmrSleep: argument 1 is no number of seconds"},
    {"sleep_negative", "vixmoor2.tmrSleep(-1)", "error: tmrSleep: argument 1 is no number of seconds"},
    {"edit_past_dtest", "return vixmoor2.da1Edit(100000, p.dtest)",
     "error: da1Edit: argument 1 (100000) is more than the 3 numbers argument 2 holds"},
    {"edit_count_huge", "return vixmoor2.da1Edit(2^40, p.dtest)", "error: da1Edit: argument 1 out of the int range"},
    {"edit_count_fraction", "return vixmoor2.da1Edit(2.5, p.dtest)", "error: da1Edit: argument 1 out of the int range"},
    // The runtime's disown once wrote into whatever its last argument was.
    {"disown_a_table", "p.__disown({})",
     "error: __disown: argument 1 is no object of the bindings (and the only one)"},
    {"disown_two", "p:__disown(1)", "error: __disown: argument 1 is no object of the bindings"},
    {"disown_nothing", "vixmoor2.vx2Sphere().__disown()", "error: __disown: argument 1 is no object"},
    {"disown_refused_keeps_the_object",
     "local s = vixmoor2.vx2Sphere() return tostring(pcall(s.__disown, s, 1)) .. s.radius", "false0"},
};
// The limits are tried just past the edge: 2^31 is one more than the largest int, 2^32 one more
// than the largest unsigned int. For find_pt, 1.9 is in range but not whole, while NaN and the
// infinities are reported as out of range, so the two messages are told apart. An assignment such
// as `p.quiet = 1e20` names argument 2, because the object is argument 1 there too. In the last
// row "false0" is the failed pcall followed by the radius, read from an object that the refusal
// left intact.
INSTANTIATE_TEST_SUITE_P(Misuse, Script, ::testing::ValuesIn(misuse_cases));

// Handles a script kept across what replaced their lists: refused as gone,
// never read through; what the model still holds keeps working.
const ScriptCase handle_cases[] = {
    {"point_after_clear",
     "p:load_mesh(FIX .. '/tet') local q = p:find_pt(5) p:clear('all') return q.x",
     "error: vx2Point_x_get: argument 1 is a record that is gone"},
    {"point_write_after_reload",
     "p:load_mesh(FIX .. '/tet') local q = p:find_pt(2) p:load_mesh(FIX .. '/tet') q.x = 42",
     "error: vx2Point_x_set: argument 1 is a record that is gone"},
    {"tet_after_reload",
     "p:load_mesh(FIX .. '/tet') local t = p:find_tet(1, 2, 3, 4) p:load_mesh(FIX .. '/tet') "
     "return t.region",
     "error: vx2Tetrahedron_region_get: argument 1 is a record that is gone"},
    {"face_after_clear",
     "p:load_mesh(FIX .. '/tet') local t = p:find_face(2, 3, 4) p:clear('all') return t.region",
     "error: vx2Tetrahedron_region_get: argument 1 is a record that is gone"},
    {"subface_after_clear",
     "p:load_mesh(FIX .. '/tet') local t = p:find_subface(1, 2, 3) p:clear('all') return t.marker",
     "error: vx2Triangle_marker_get: argument 1 is a record that is gone"},
    {"pointlist_after_reload",
     "p:load_mesh(FIX .. '/tet') local l = p.pointlist p:load_mesh(FIX .. '/tet') return l.marker",
     "error: vx2Point_marker_get: argument 1 is a record that is gone"},
    {"point_kept_while_its_list_lives",
     "p:load_mesh(FIX .. '/tet') local q = p:find_pt(5) p:draw_pt(5) p:create_pt(9, 0, 0, 0) "
     "p:show_region('all') p:load_addpoint(FIX .. '/points') return q.x + q.marker",
     "6"},
    {"created_point_after_clear_geom", "local s = p:create_pt(9, 1, 2, 3) p:clear('geom') return s.cp",
     "error: vx2Simplex_cp_get: argument 1 is a record that is gone"},
    {"inner_point_after_clear_geom",
     "local c = p:create_pt(9, 1, 2, 3).cp p:clear('geom') return c.x",
     "error: vx2Point_x_get: argument 1 is a record that is gone"},
    {"sphere_after_clear_geom",
     "local s = p:create_sphere(0, 0, 0, 1) p:clear('geom') p:draw_sphere(s, 10, 'x')",
     "error: Ptrvixmoor2_draw_sphere: argument 2 is a record that is gone"},
    {"centre_after_clear_geom",
     "local c = p:create_sphere(0, 0, 0, 1).cent p:clear('all') return vixmoor2.da1Edit(3, c)",
     "error: da1Edit: argument 2 is a record that is gone"},
    {"edit_over_a_clearable_list", "return vixmoor2.da1Edit(3, p:create_sphere(0, 0, 0, 1).cent)",
     "error: da1Edit: argument 2 is no numbers that last as long as the array"},
    {"edit_keeps_its_model",
     "local m = vixmoor2.vixmoor2() local a = vixmoor2.da1Edit(3, m.dtest) m = nil "
     "collectgarbage() collectgarbage() local f = {} for i = 1, 200 do f[i] = {} end return a[2]",
     "2"},
    {"addpoints_after_subset",
     "p:load_addpoint(FIX .. '/points') local a = p.addpointlist "
     "p:show_subset_cutsphere(0, 0, 0, 0.5, 'i') return a.x",
     "error: vx2Point_x_get: argument 1 is a record that is gone"},
    {"addpoints_after_second_load",
     "p:load_addpoint(FIX .. '/points') local a = p.addpointlist p:load_addpoint(FIX .. '/points') "
     "a.y = 1",
     "error: vx2Point_y_set: argument 1 is a record that is gone"},
    {"drawn_additional_segment_outlives_subset",
     "p:load_addpoint(FIX .. '/points') p:draw_add_subseg(1, 2) "
     "p:show_subset_cutsphere(0, 0, 0, 0.5, 'i') p:load_addpoint(FIX .. '/points') return BOX()",
     "0 1 0 1 0 0"},
    {"sphere_points_after_release",
     "local s = p:create_sphere(0, 0, 0, 1) p:draw_sphere(s, 4, 'x') p:calc_sphere_pts(s) "
     "local q = s.plist p:clear('geom') return q.y",
     "error: vx2Point_y_get: argument 1 is a record that is gone"},
    {"sphere_points_while_computed",
     "local s = p:create_sphere(0, 0, 0, 1) p:draw_sphere(s, 4, 'x') p:calc_sphere_pts(s) "
     "return s.plist.y",
     "1"},
    {"record_of_a_collected_model",
     "local m = vixmoor2.vixmoor2() m.quiet = 1 local s = m:create_sphere(0, 0, 0, 2) m = nil "
     "collectgarbage() collectgarbage() return s.radius",
     "error: vx2Sphere_radius_get: argument 1 is a record that is gone"},
    {"record_of_another_model",
     "local m = vixmoor2.vixmoor2() m.quiet = 1 p:draw_sphere(m:create_sphere(0, 0, 0, 1), 3, 'x')",
     "error: Ptrvixmoor2_draw_sphere: argument 2 is a record this model did not make"},
};
// Most rows take a handle, replace or drop what it points into, then use it. The exceptions guard
// against refusing too much: point_kept_while_its_list_lives changes other lists and must still
// read its point. Two rows drop their model and differ on purpose: an array from da1Edit keeps the
// model alive and still gives 2, while a plain record does not and is refused. They collect twice
// since Lua frees an object with a finalizer only in a cycle after the one that ran it; the 200
// new tables then make reuse of freed memory likely to show.
INSTANTIATE_TEST_SUITE_P(Handles, Script, ::testing::ValuesIn(handle_cases));

// Records made in Lua stay out of the model; what the model keeps track of
// is read-only; counts a script may set are checked where they are used.
const ScriptCase record_cases[] = {
    {"lua_simplex_drawn", "p:draw_simplex(vixmoor2.vx2Simplex())",
     "error: Ptrvixmoor2_draw_simplex: argument 2 is a record this model did not make"},
    {"lua_sphere_drawn", "p:draw_sphere(vixmoor2.vx2Sphere(), 10, 'lua sphere')",
     "error: Ptrvixmoor2_draw_sphere: argument 2 is a record this model did not make"},
    {"lua_circle_drawn", "p:draw_circle(vixmoor2.vx2Sphere(), 10, 'c')",
     "error: Ptrvixmoor2_draw_circle: argument 2 is a record this model did not make"},
    {"lua_sphere_computed", "return p:calc_sphere_pts(vixmoor2.vx2Sphere())",
     "error: Ptrvixmoor2_calc_sphere_pts: argument 2 is a record this model did not make"},
    {"lua_sphere_saved", "p:save_sphere(vixmoor2.vx2Sphere(), 1, 'x')",
     "error: Ptrvixmoor2_save_sphere: argument 2 is a record this model did not make"},
    {"lua_cylinder_drawn", "p:draw_cylinder(vixmoor2.vx2Cylinder(), 10, 'c')",
     "error: Ptrvixmoor2_draw_cylinder: argument 2 is a record this model did not make"},
    {"lua_cylinder_computed", "return p:calc_cylinder_pts(vixmoor2.vx2Cylinder())",
     "error: Ptrvixmoor2_calc_cylinder_pts: argument 2 is a record this model did not make"},
    {"lua_cylinder_saved", "p:save_cylinder(vixmoor2.vx2Cylinder(), 1, 'x')",
     "error: Ptrvixmoor2_save_cylinder: argument 2 is a record this model did not make"},
    {"corner_count", "p:create_pt(1, 0, 0, 0).k = 3", "error: immutable"},
    {"corners", "p:create_pt(1, 0, 0, 0).p = nil", "error: immutable"},
    {"cylinder_points", "p:create_cylinder(0, 0, 0, 0, 0, 1, 1).plist = nil", "error: immutable"},
    {"first_number", "p.firstnumber = 0", "error: immutable"},
    {"point_number", "p:create_pt(1, 0, 0, 0).cp.marker = 2", "error: immutable"},
    {"tet_region", "p:load_mesh(FIX .. '/tet') p:find_tet(1, 2, 3, 4).region = 7", "error: immutable"},
    {"coordinates_writable", "p:create_pt(1, 0, 0, 0).cp.x = 5 return p:find_pt(1).x", "5"},
    {"centre_from_model_numbers",
     "local s = p:create_sphere(0, 0, 0, 1) s.cent = p.dtest p:draw_sphere(s, 4, 's') return BOX()",
     "0 2 1 3 2 4"},
    {"centre_from_nothing", "p:create_sphere(0, 0, 0, 1).cent = nil",
     "error: vx2Sphere_cent_set: argument 2 does not hold 3 numbers"},
    {"dtest_edited", "vixmoor2.da1Edit(3, p.dtest)[2] = 7 return vixmoor2.da1Edit(3, p.dtest)[2]", "7"},
    {"lua_sphere_centre_outlives_collection",
     "local c = vixmoor2.vx2Sphere().cent collectgarbage() collectgarbage() "
     "local f = {} for i = 1, 200 do f[i] = string.rep('z', 64) end return vixmoor2.da1Edit(3, c)[2]",
     "0"},
    {"sphere_resolution_overflow",
     "local s = p:create_sphere(0, 0, 0, 1) p:draw_sphere(s, 65538, 'big') "
     "return p:calc_sphere_pts(s)",
     "false"},
    {"cylinder_circles_overflow",
     "local c = p:create_cylinder(0, 0, 0, 0, 0, 1, 1) p:draw_cylinder(c, 2^30, 'c') c.nc = 2 "
     "return p:calc_cylinder_pts(c)",
     "false"},
    {"cylinder_circle_count_huge",
     "local c = p:create_cylinder(0, 0, 0, 0, 0, 1, 1) p:draw_cylinder(c, 10, 'c') c.nc = 2^31 - 1 "
     "return p:calc_cylinder_pts(c)",
     "false"},
    {"sphere_of_sound_resolution",
     "local s = p:create_sphere(0, 0, 0, 1) p:draw_sphere(s, 30, 's') return p:calc_sphere_pts(s)",
     "true"},
};
// BOX() lists low and high for each axis, so in centre_from_model_numbers "0 2 1 3 2 4" means
// centre 1, 2, 3 with radius 1, the centre being the three numbers of dtest. In the overflow rows
// the draw call accepts the count and the later calc call answers false without raising: 2^30
// times an nc of 2 is 2^31, one past the largest int. The final row shows that a resolution of 30
// still passes.
INSTANTIATE_TEST_SUITE_P(Records, Script, ::testing::ValuesIn(record_cases));

}  // namespace

namespace {

// The names of the value's class table part (".fn" methods, ".set"
// attributes) as a Lua list in the global `name`; scripts cannot see the
// metatable, the test reads it through the C interface.
void publish_names(Rig& g, const char* value, const char* part, const char* name) {
  // Evaluates the expression `value`, fetches the table `part` from the metatable of the result
  // and copies its names into a new list. All work is done above the saved stack top, so the end
  // can restore the stack whichever branches ran. A value without a metatable, or without that
  // part, gives an empty list and not an error, so the caller has to check the length.
  lua_State* S = g.L.L();
  int top = lua_gettop(S);
  luaL_dostring(S, (std::string("return ") + value).c_str());
  lua_newtable(S);
  // An absolute index, since the pushes below would shift a relative one. The evaluated value lies
  // directly under the list, at `list - 1`.
  int list = lua_gettop(S);
  if (lua_getmetatable(S, list - 1)) {
    lua_pushstring(S, part);
    // A raw read, so that no metamethod can answer in place of the table's own entry.
    lua_rawget(S, -2);
    int n = 0;
    // lua_next needs the previous key on the stack, so each round pops the value alone. The key's
    // type is tested before lua_tostring, which would turn a number key into a string in place and
    // upset the traversal. Names that start with an underscore, such as `__disown`, are left out.
    if (lua_istable(S, -1))
      for (lua_pushnil(S); lua_next(S, -2); lua_pop(S, 1))
        if (lua_type(S, -2) == LUA_TSTRING && lua_tostring(S, -2)[0] != '_') {
          // lua_rawseti pops what it stores, so it gets a copy and the key stays for lua_next.
          // Counting up only for names kept leaves no gaps, which ipairs and # in the scripts rely
          // on.
          lua_pushvalue(S, -2);
          lua_rawseti(S, list, ++n);
        }
  }
  // lua_setglobal takes the top of the stack, and what lies there now depends on the branches
  // above, so the list is pushed again by its index.
  lua_pushvalue(S, list);
  lua_setglobal(S, name);
  lua_settop(S, top);
}

// Works in a scratch directory: the walk's calls write files named "1".
struct InDir {
  // A member, so it is made before the constructor's body enters it and removed only after the
  // destructor's body has left it.
  vxtest::TempDir dir{"vx2walk"};
  std::string old;
  InDir() {
    char buf[4096];
    old = getcwd(buf, sizeof buf) ? buf : ".";
    // EXPECT and not ASSERT, as gtest's fatal checks return from the function and cannot be used
    // in a constructor or destructor. A failed chdir therefore marks the test as failed without
    // stopping it.
    EXPECT_EQ(chdir(dir.path().c_str()), 0);
  }
  // The working directory belongs to the whole process: without the way back, later tests in this
  // program would run in a directory that has been removed.
  ~InDir() { EXPECT_EQ(chdir(old.c_str()), 0); }
};

// Every bad kind of argument, in every position of every arity, the other
// arguments 1; with a mesh and user geometry in the model so that the calls
// that pass reach real lists.
const char* const kWalk = R"(
  for _, v in ipairs({p, vixmoor2.vx2Simplex(), vixmoor2.vx2Sphere(), p.dtest}) do WALK.add(v) end
  local bad, nbad, try = WALK.bad, WALK.nbad, WALK.try
  p:load_mesh(FIX .. '/tet') p:load_addpoint(FIX .. '/points')
  p:draw_sphere(p:create_sphere(0, 0, 0, 1), 4, 's')
  for _, name in ipairs(METHODS) do
    for n = 1, 11 do try(p[name], p, n) end
  end
  for _, name in ipairs(SETTERS) do
    for b = 1, nbad do pcall(function() p[name] = bad[b] end) end
  end
  for _, r in ipairs({p:find_pt(1), p:find_tet(1, 2, 3, 4), p:create_pt(9, 0, 0, 0),
                      p:create_sphere(0, 0, 0, 1), p:create_cylinder(1, 5, 1),
                      vixmoor2.vx2String(), vixmoor2.vx2Segment(), vixmoor2.vx2Triangle()}) do
    for _, name in ipairs({'x', 'y', 'marker', 'region', 'k', 'type', 'name', 'comment', 'cent',
                           'radius', 'normal', 'ppuc', 'nc', 'drawmode', 'plist', 'show',
                           'end1', 'end2', 'cp', 'vp', 'startp', 's', 'p', 'n'}) do
      for b = 1, nbad do pcall(function() r[name] = bad[b] end) end
    end
  end
  for _, name in ipairs({'vx2_file_object', 'vx2_know_fileformat', 'vx2_load_object',
                         'da1Edit'}) do
    for n = 1, 3 do try(vixmoor2[name], nil, n) end
  end
  p:clear('all')
  return WALK.calls > 10000
)";

// The order is fixed: the walk's helpers and the two name lists have to be globals before kWalk
// runs, and the model is examined after it. Single calls are not judged here, since most are meant
// to be refused; the test asks that the process survives, that the script gets to its end and that
// the model still works.
TEST(BindingWalk, EveryCommandTakesEveryBadArgument) {
  // Declared before the rig, so it is destroyed after it: the interpreter and the model go while
  // the scratch directory is still current. The fixture and script paths are also used from there,
  // so they must not depend on the starting directory.
  InDir here;
  Rig g;
  // A chunk that returns nothing evaluates to "nil", while a script that fails to load gives an
  // error text; without its WALK table the first line of kWalk could not run.
  ASSERT_EQ(g.eval("dofile('" + vxtest::path("WALK_LUA") + "')"), "nil");
  publish_names(g, "p", ".fn", "METHODS");
  publish_names(g, "p", ".set", "SETTERS");
  // Lower bounds, not exact counts, so new commands need no change here. Without them an empty
  // list would make the loops over methods and setters do nothing, and the walk would cover far
  // less than it claims.
  ASSERT_EQ(g.eval("return #METHODS > 100 and #SETTERS > 30"), "true");
  // "true" says two things: no error escaped the script, and more than 10000 calls were counted on
  // the way.
  EXPECT_EQ(g.eval(kWalk), "true");
  // The walk has just tried bad values on the setters, so an ordinary set has to be stored and
  // read back correctly.
  EXPECT_EQ(g.eval("p:set('verbose', '2') return p.verbose"), "2");
  // kWalk ended by clearing everything, so this loads the mesh anew into the used model. The sum
  // covers the x of point 5 and the length of the list together; a point that was not found would
  // raise and give an error text instead of 6.
  EXPECT_EQ(g.eval("p:load_mesh(FIX .. '/tet') return p:find_pt(5).x + p.pointlistlen"), "6");
}

}  // namespace
