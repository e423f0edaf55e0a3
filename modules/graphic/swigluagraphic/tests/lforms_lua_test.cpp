// The lforms module as scripts see it: its commands and constants, the
// argument conventions and errors, the forms bytes as strings, and the
// owning handles of new_Fl_Window and new_Fl_Group, which delete their
// widget at collection only while the toolkit has not deleted it.
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <lua.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <set>
#include <string>

#include "luacxx/swigext_lua.h"
#include "vxtest/paths.h"

// The binding module's opener, with C linkage; the fixture calls it directly on each new
// interpreter.
extern "C" int luaopen_lforms(lua_State* L);

namespace {

// The widgets handed to watch(): a slot the toolkit clears when it deletes
// the widget.
Fl_Widget* watched[4];

// watch(widget, slot), called from a script, ties a widget to a slot that alive(slot) reads later.
// The slot must lie in 0 to 3, the bounds of the array; the scripts use 0, 1 and 2. It returns
// nothing to Lua.
int watch(lua_State* L) {
  int slot = int(lua_tonumber(L, 2));
  // The pointer is taken out of the handle without a look at its type, so the first argument has
  // to be the handle of a widget.
  watched[slot] = static_cast<Fl_Widget*>(swigext_tousertype(L, 1, nullptr));
  // The toolkit keeps the address of the variable it is given and sets that variable to null when
  // the widget dies. It must therefore be the array element itself: a local copy would be gone by
  // the time the toolkit writes to it.
  Fl::watch_widget_pointer(watched[slot]);
  return 0;
}

// cell(type): a handle of the binding type `type` ("int *", "float *" ...)
// on storage that lasts the test, as a number cell the commands fill.
alignas(8) unsigned char cells[32][8];
// Counts on through the whole process and is never set back; cell() takes it modulo 32. A command
// in the scripts takes at most four cells, so the cells of one call are always different ones,
// although storage comes round again after 32.
int next_cell = 0;

// Eight bytes, aligned to eight, are enough for one long, int, float or unsigned char, the types
// the scripts ask for. The storage is static, so a handle may be collected at any time without
// anything to free.
int cell(lua_State* L) {
  unsigned char* c = cells[next_cell++ % 32];
  // Cleared on every use, so a reused cell carries no number left by an earlier command.
  std::fill(c, c + 8, 0);
  // The type name comes from the script and is what the commands check the handle against; a first
  // argument that is no string raises a Lua error here. The push function's result goes back to
  // Lua as the count of values returned.
  return _swigext_pushuserdata(L, c, luaL_checkstring(L, 1), 0);
}

// bare(): the address of a cell as a light userdata, which no binding made.
int bare(lua_State* L) {
  // The address is as good as that of any cell and only the type is lacking. A command that
  // refuses it must therefore have looked at the type and not merely at whether the pointer is
  // null.
  lua_pushlightuserdata(L, cells[0]);
  return 1;
}

// alive(slot) tells whether the widget watched in that slot still exists. A slot that was never
// watched is null too and reads as false, so a script has to call watch() before the answer means
// anything.
int alive(lua_State* L) {
  lua_pushboolean(L, watched[int(lua_tonumber(L, 1))] != nullptr);
  return 1;
}

// Gives each test an interpreter of its own with the lforms module and the four helpers in it. The
// toolkit is not renewed: its current group, fonts and widgets are shared by all the tests of the
// process. For that reason the scripts end and free the forms they make; a form left open would
// take in the objects of the next script.
class Lforms : public testing::Test {
protected:
  // Made with the fixture object, of which the framework builds a new one for each test; TearDown
  // closes it.
  lua_State* L = luaL_newstate();
  void SetUp() override {
    luaL_openlibs(L);
    // Called as a plain C function and not through lua_pcall, so it leaves its values on this
    // stack, and an error inside it would be caught by nobody.
    luaopen_lforms(L);
    // The helpers become plain globals, apart from the lforms table whose entries are counted in
    // CommandsAndConstantsAreThere.
    lua_register(L, "watch", watch);
    lua_register(L, "alive", alive);
    lua_register(L, "cell", cell);
    lua_register(L, "bare", bare);
    // Drops whatever the openers left, so each test starts with an empty stack.
    lua_settop(L, 0);
  }
  void TearDown() override {
    // The interpreter goes first. Closing it collects the remaining handles, and those that own a
    // widget delete it, at which the toolkit clears the slot. Were the slots released before, the
    // toolkit would no longer clear them, and they would go on pointing at deleted widgets.
    lua_close(L);
    // By reference, since the toolkit finds a watched pointer by the address of the variable, not
    // by its value. What is still set here is a widget that outlived the interpreter.
    for (Fl_Widget*& w : watched)
      if (w)
        Fl::release_widget_pointer(w);
  }
  // Runs a chunk and returns the text of its error, or an empty string when it ran to its end.
  // Comparing the result with an empty string thus makes every assert in the script a check of the
  // test, and a failure prints the Lua message. A chunk that does not compile is reported in the
  // same way.
  std::string run(const char* chunk) {
    if (luaL_dostring(L, chunk) == 0)
      return "";
    // Copied before the pop: the characters belong to the Lua string, which may be collected once
    // it is off the stack. The error value has to be a string.
    std::string e = lua_tostring(L, -1);
    lua_pop(L, 1);
    return e;
  }
};

// Compares the table with a list of command names, one to a line, in both directions: a command
// that was lost and one that nobody listed both fail. Constants are only counted, with a few
// values checked by hand.
TEST_F(Lforms, CommandsAndConstantsAreThere) {
  std::ifstream in(vxtest::path("LFORMS_COMMANDS"));
  // A set, so a name listed twice counts once, and both loops below report names in sorted order.
  std::set<std::string> expected;
  for (std::string name; std::getline(in, name);) expected.insert(name);
  // Stops the test when the list itself is wrong. A file that cannot be opened gives an empty set,
  // which would otherwise show up as a long list of extra commands.
  ASSERT_EQ(expected.size(), 251u);
  lua_getglobal(L, "lforms");
  std::set<std::string> functions;
  int numbers = 0;
  // lua_next takes the key from the top of the stack and pushes the next key and its value, with
  // the table just below the key. Popping one value per round leaves the key in place for the next
  // step; when no entry is left nothing is pushed, and the table is on top again.
  for (lua_pushnil(L); lua_next(L, -2); lua_pop(L, 1)) {
    // lua_type looks at the type itself, whereas lua_isnumber would also accept a string that
    // reads as a number. The key is converted only for functions, whose keys are names:
    // lua_tostring changes a number key in place, and that would confuse lua_next.
    if (lua_type(L, -1) == LUA_TFUNCTION)
      functions.insert(lua_tostring(L, -2));
    else if (lua_type(L, -1) == LUA_TNUMBER)
      ++numbers;
  }
  // The differences are gathered into two strings, so one failure names every command concerned
  // instead of stopping at the first.
  std::string missing, extra;
  for (std::string const& n : expected)
    if (!functions.count(n)) missing += n + " ";
  for (std::string const& n : functions)
    if (!expected.count(n)) extra += n + " ";
  EXPECT_EQ(missing, "");
  EXPECT_EQ(extra, "");
  // Entries that are neither functions nor numbers fall into neither count. A constant added to or
  // taken from the module changes this number.
  EXPECT_EQ(numbers, 176);
  // Values from different parts of the list, a negative one among them, and a name that begins
  // with an underscore.
  EXPECT_EQ(run("assert(lforms.FL_MULTILINE_OUTPUT_WRAP == 28 and lforms.FL_CLOSE == -2 "
                "and lforms._FL_PLASTIC_THIN_DOWN_BOX == 35 and lforms.FL_FIX_SIZE == 32768)"),
            "");
}

// A byte variable of the forms library reaches a script as a string holding that one character,
// not as a number. Each can be read as a table entry or through its _get function, and written by
// assignment or through its _set function; the script mixes these ways to show that they reach the
// same variable.
TEST_F(Lforms, FormsBytesAreStrings) {
  // The commands change the variables as well: fl_flip_yorigin takes fl_flip from 2 to 1, and
  // fl_deactivate_all_forms sets fl_modal_next to 1. The variables outlive the interpreter, so the
  // script ends by writing back the values it found; the first two asserts would fail after a test
  // that had left them changed.
  EXPECT_EQ(run(R"lua(
    assert(lforms.fl_flip == "\2" and lforms.fl_flip_get() == "\2")
    assert(lforms.fl_modal_next == "" and lforms.fl_modal_next_get() == "")
    lforms.fl_flip_yorigin()
    assert(lforms.fl_flip == "\1")
    lforms.fl_deactivate_all_forms()
    assert(lforms.fl_modal_next_get() == "\1")
    lforms.fl_modal_next_set("")
    lforms.fl_flip = "\2"
    assert(lforms.fl_flip_get() == "\2" and lforms.fl_modal_next == "")
  )lua"),
            "");
}

// Covers the conversions of arguments: a number given as a label (5), a string given as a number
// ("1" for the timer), a fraction given as an item number, and fl_add_new both with and without a
// type before the object.
TEST_F(Lforms, WidgetsThroughTheCommands) {
  // Items count from 1, and 0 with a nil text means that nothing is chosen, as in the choice that
  // is still empty. The item number 2.9 is cut to 2 and not rounded: 3 would lie beyond the two
  // items of "a|b" and be refused. Freeing the form at the end also frees the objects made inside
  // it.
  EXPECT_EQ(run(R"lua(
    local f = lforms.fl_bgn_form(lforms.FL_FLAT_BOX, 200, 100)
    local c = lforms.fl_add_choice(0, 10, 10, 80, 20, "")
    local t = lforms.fl_add_timer(0, 10, 40, 80, 20, "")
    local b = lforms.fl_add_box(lforms.FL_UP_BOX, 10, 70, 20, 20, 5)
    lforms.fl_end_form()
    assert(lforms.fl_get_choice_text(c) == nil and lforms.fl_get_choice(c) == 0)
    lforms.fl_addto_choice(c, "a|b")
    lforms.fl_set_choice(c, 2.9)
    assert(lforms.fl_get_choice(c) == 2 and lforms.fl_get_choice_text(c) == "b")
    lforms.fl_set_timer_countup(t, "1")
    assert(lforms.fl_add_new(2, b) ~= nil and lforms.fl_add_new(b) ~= nil)
    assert(lforms.FL_ObjWin(b) ~= nil)
    lforms.fl_free_form(f)
  )lua"),
            "");
}

// Every command that answers through number cells (or reads a bitmap's
// bytes), at each of its cell positions: nil, a number, a table and a bare
// address there are a Lua error naming that position, while the other
// positions hold good cells; with good cells everywhere the command runs
// (the bitmap commands are not run: the toolkit keeps the bitmaps they
// make for ever).
TEST_F(Lforms, NumberCellsAreChecked) {
  // call(at, value) puts the value at cell number `at` and fresh cells elsewhere, so call(0) has
  // only good ones. Errors count every argument: for fl_get_object_geometry, with one argument
  // before its cells, a bad cell 2 must be reported as "argument 3". The rows hold 25 cells, which
  // with four bad values makes 100 refused calls. unpack gets its end explicitly, because a nil
  // among the arguments would leave the table's length open. A new command with number cells needs
  // only a row here.
  EXPECT_EQ(run(R"lua(
    local f = lforms.fl_bgn_form(0, 300, 300)
    local w = {
      button = lforms.fl_add_button(0, 1, 1, 20, 20, "b"),
      clock = lforms.fl_add_clock(0, 30, 1, 20, 20, "c"),
      counter = lforms.fl_add_counter(0, 60, 1, 60, 20, "n"),
      dial = lforms.fl_add_dial(0, 130, 1, 20, 20, "d"),
      slider = lforms.fl_add_slider(0, 160, 1, 60, 20, "s"),
      positioner = lforms.fl_add_positioner(0, 1, 30, 40, 40, "p"),
      input = lforms.fl_add_input(0, 50, 30, 60, 20, "i"),
      bitmap = lforms.fl_add_bitmap(0, 120, 30, 20, 20, "m"),
      bitmapbutton = lforms.fl_add_bitmapbutton(0, 150, 30, 20, 20, "mb"),
    }
    lforms.fl_end_form()
    -- command, the arguments before the cells, the cells' type, their count
    local rows = {
      {"fl_gettime", {}, "long *", 2},
      {"fl_get_object_geometry", {w.button}, "int *", 4},
      {"fl_get_object_position", {w.button}, "int *", 2},
      {"fl_get_clock", {w.clock}, "int *", 3},
      {"fl_get_counter_bounds", {w.counter}, "float *", 2},
      {"fl_get_dial_bounds", {w.dial}, "float *", 2},
      {"fl_get_slider_bounds", {w.slider}, "float *", 2},
      {"fl_get_positioner_xbounds", {w.positioner}, "float *", 2},
      {"fl_get_positioner_ybounds", {w.positioner}, "float *", 2},
      {"fl_get_input_cursorpos", {w.input}, "int *", 2},
      {"fl_set_bitmap_data", {w.bitmap, 8, 8}, "unsigned char *", 1, "not run"},
      {"fl_set_bitmapbutton_data", {w.bitmapbutton, 8, 8}, "unsigned char *", 1, "not run"},
    }
    local bad = {{"nil", nil}, {"a number", 5}, {"a table", {}}, {"a bare address", bare()}}
    for _, r in ipairs(rows) do
      local name, before, kind, n = r[1], r[2], r[3], r[4]
      local function call(at, value)
        local args = {unpack(before)}
        for k = 1, n do
          if k == at then args[#before + k] = value else args[#before + k] = cell(kind) end
        end
        return pcall(lforms[name], unpack(args, 1, #before + n))
      end
      if not r[5] then
        local ok, e = call(0)
        assert(ok, name .. " with good cells: " .. tostring(e))
      end
      for k = 1, n do
        for _, b in ipairs(bad) do
          local ok2, e2 = call(k, b[2])
          assert(not ok2, name .. " took " .. b[1] .. " at cell " .. k)
          local pos = "argument " .. (#before + k)
          assert(tostring(e2):find(pos, 1, true), name .. ", " .. b[1] .. " at cell " .. k .. ": " .. tostring(e2))
        end
      end
    end
    lforms.fl_free_form(f)
  )lua"),
            "");
}

// One script that has to end in an error, with the error it must end in. Whatever the script
// asserts on the way fails with another message, so a wrong state before the last step is noticed
// as well.
struct BadCall {
  // Becomes the last part of the test's name, so it may hold only letters, digits and underscores
  // and must differ from all the others.
  const char* name;
  // A whole chunk, run in a new interpreter. Where a form would be left behind, the failing call
  // goes through pcall, the form is freed, and error(e) raises the caught message again; without
  // this the form would stay in the toolkit for the tests that follow.
  const char* chunk;
  // A part of the expected text, found anywhere in the error, because Lua may put the chunk's name
  // and line in front of it. It should be long enough to tell the case from a neighbouring one: it
  // names the command or the argument's position wherever several refusals are possible.
  const char* message;
};

// The framework finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadCall. Without it a failure would show the parameter as the raw bytes of three pointers.
void PrintTo(BadCall const& c, std::ostream* os) { *os << c.name; }

// Lforms already derives from testing::Test, so only the parameter interface is added;
// testing::TestWithParam would bring in a second Test base and make the fixture ambiguous.
class LformsErrors : public Lforms, public testing::WithParamInterface<BadCall> {};

// Many cases about open forms end with one fl_end_form more than there are forms. That last call
// is the one that must fail, and "no form is open" then proves that the calls before it left
// nothing open. If a freed window had stayed the current one, the extra call would find something
// to end and the chunk would run through.
TEST_P(LformsErrors, RaiseTheirMessage) {
  // An empty string here means that the chunk met no error at all.
  std::string e = run(GetParam().chunk);
  // No expected message is empty, so a chunk that ran through fails too: an empty string contains
  // none of them. The text that did come is printed beside the failure.
  EXPECT_NE(e.find(GetParam().message), std::string::npos) << e;
}

// Many numbers sit just past a limit. 2^31 is one more than the largest int, 0/0 is not a number
// and 1/0 is infinite. A widget type must stay below 240; 496 is 256 + 240, so cutting it to a
// byte would give 240, the mark of a window. A label style is a font plus 256 times a label type:
// 4096 is type 16 with font 0, 7 * 256 is type 7 with font 0, and 200 is font 200 with type 0.
// Bold adds 1 to an even font number, so "@F20@b" needs font 21, which nobody named.
INSTANTIATE_TEST_SUITE_P(
    Cases, LformsErrors,
    testing::Values(
        BadCall{"window_one_number", "lforms.new_Fl_Window(1)",
                "No matching function for overloaded 'new_Fl_Window'"},
        BadCall{"group_no_label_string", "lforms.new_Fl_Group(1, 2, 3, 4, {})",
                "No matching function for overloaded 'new_Fl_Group'"},
        BadCall{"add_new_number", "lforms.fl_add_new(1)",
                "No matching function for overloaded 'fl_add_new'"},
        BadCall{"show_input_nothing", "lforms.fl_show_input()",
                "No matching function for overloaded 'fl_show_input'"},
        BadCall{"number_for_widget", "lforms.fl_show_object(5)", "argument 1 incorrect/missing"},
        BadCall{"nil_label", "lforms.fl_add_box(0, 1, 2, 3, 4, nil)",
                "argument 6 incorrect/missing"},
        BadCall{"missing_argument", "lforms.fl_add_box(0, 1, 2, 3, 4)",
                "argument 6 incorrect/missing"},
        BadCall{"nil_widget", "lforms.fl_show_object(nil)", "argument 1 incorrect/missing"},
        // A form or group freed while it is being built is ended first: the
        // next object joins no freed group, and no form is open afterwards.
        BadCall{"form_freed_while_open",
                "local f = lforms.fl_bgn_form(0, 50, 50) lforms.fl_free_form(f) "
                "local b = lforms.fl_add_box(0, 1, 1, 5, 5, 'x') lforms.fl_free_object(b) "
                "lforms.fl_end_form()",
                "no form is open"},
        BadCall{"group_freed_while_open",
                "local f = lforms.fl_bgn_form(0, 50, 50) local g = lforms.fl_bgn_group() "
                "local inner = lforms.fl_bgn_group() lforms.fl_free_object(g) "
                "local b = lforms.fl_add_box(0, 1, 1, 5, 5, 'x') "
                "assert(lforms.FL_ObjWin(b) == f, 'joins the form') lforms.fl_end_form() "
                "lforms.fl_free_form(f) lforms.fl_end_group()",
                "no form or group is open"},
        BadCall{"form_deleted_while_open",
                "local f = lforms.fl_bgn_form(0, 50, 50) lforms.fl_add_box(0, 1, 1, 5, 5, 'x') "
                "lforms.delete_Fl_Window(f) lforms.fl_free_object(lforms.fl_add_box(0, 1, 1, 5, 5, 'x')) "
                "lforms.fl_end_form()",
                "no form is open"},
        BadCall{"window_collected_while_open",
                "local w = lforms.new_Fl_Window(10, 10) w = nil "
                "for i = 1, 4 do collectgarbage() end lforms.fl_end_form()",
                "no form is open"},
        // A group in no window (begun with no form open, or taken out of
        // its form) ends as any other; then nothing is open.
        BadCall{"group_in_no_form_ends",
                "local g = lforms.fl_bgn_group() lforms.fl_add_box(0, 1, 1, 5, 5, 'x') "
                "lforms.fl_end_group() lforms.fl_free_object(g) lforms.fl_end_group()",
                "no form or group is open"},
        BadCall{"group_taken_out_of_its_form_ends",
                "local f = lforms.fl_bgn_form(0, 50, 50) local g = lforms.fl_bgn_group() "
                "lforms.fl_add_box(0, 1, 1, 5, 5, 'x') lforms.fl_delete_object(g) lforms.fl_end_form() "
                "lforms.fl_free_form(f) lforms.fl_free_object(g) lforms.fl_end_form()",
                "no form is open"},
        // A window made while a form or group is open is a top-level
        // window: no child of the form (whose deletion would free it under
        // its own handle), and one that shows even when the group lies in
        // no window. The new window is the form being built.
        BadCall{"window_made_in_a_form_is_top_level",
                "local f = lforms.fl_bgn_form(0, 50, 50) local w = lforms.new_Fl_Window(10, 10, 20, 20, 'w') "
                "local g = lforms.fl_bgn_form(0, 20, 20) local b = lforms.fl_add_box(0, 1, 1, 5, 5, 'x') "
                "assert(lforms.FL_ObjWin(b) == g and lforms.FL_ObjWin(w) == nil and lforms.FL_ObjWin(g) == nil) "
                "lforms.fl_end_form() lforms.fl_free_form(f) lforms.fl_free_form(g) "
                "w = nil collectgarbage() collectgarbage() lforms.fl_end_form()",
                "no form is open"},
        // A sub-window made while a form is being built hands the building
        // back to the form once it is ended or freed: the next object goes
        // into the form, and one fl_end_form ends all. A form freed under
        // its sub-window is not taken up again.
        BadCall{"form_resumes_after_its_sub_window",
                "local f = lforms.fl_bgn_form(0, 90, 90) local top = lforms.fl_add_box(0, 1, 1, 5, 5, 't') "
                "local sub = lforms.new_Fl_Window(10, 10, 40, 40, 's') local inner = lforms.fl_add_box(0, 1, 1, 5, 5, 'i') "
                "lforms.fl_end_group() local b = lforms.fl_add_box(0, 1, 60, 5, 5, 'b') "
                "assert(lforms.FL_ObjWin(b) == f and lforms.FL_ObjWin(inner) == sub, 'joins the form') "
                "lforms.fl_end_form() lforms.fl_free_form(f) lforms.fl_end_form()",
                "no form is open"},
        BadCall{"form_resumes_after_its_sub_window_is_freed",
                "local f = lforms.fl_bgn_form(0, 90, 90) local sub = lforms.new_Fl_Window(10, 10, 40, 40, 's') "
                "lforms.fl_add_box(0, 1, 1, 5, 5, 'i') lforms.delete_Fl_Window(sub) "
                "local b = lforms.fl_add_box(0, 1, 60, 5, 5, 'b') assert(lforms.FL_ObjWin(b) == f, 'joins the form') "
                "lforms.fl_end_form() lforms.fl_free_form(f) lforms.fl_end_form()",
                "no form is open"},
        BadCall{"form_resumes_after_a_sub_window_freed_under_the_one_made_inside_it",
                "local f = lforms.fl_bgn_form(0, 90, 90) local sub = lforms.new_Fl_Window(10, 10, 40, 40, 's') "
                "local inner = lforms.new_Fl_Window(5, 5, 20, 20, 'i') lforms.delete_Fl_Window(sub) "
                "lforms.fl_end_group() local b = lforms.fl_add_box(0, 1, 60, 5, 5, 'b') "
                "assert(lforms.FL_ObjWin(b) == f, 'joins the form') "
                "lforms.fl_end_form() lforms.fl_free_form(f) lforms.delete_Fl_Window(inner) lforms.fl_end_form()",
                "no form is open"},
        BadCall{"form_freed_under_its_sub_window_is_not_resumed",
                "local f = lforms.fl_bgn_form(0, 90, 90) local sub = lforms.new_Fl_Window(10, 10, 40, 40, 's') "
                "lforms.fl_free_form(f) lforms.fl_end_group() "
                "local b = lforms.fl_add_box(0, 1, 60, 5, 5, 'b') assert(lforms.FL_ObjWin(b) == nil, 'joins no form') "
                "lforms.fl_free_object(b) lforms.fl_end_form()",
                "no form is open"},
        BadCall{"window_made_in_a_group_of_no_window_shows",
                "local grp = lforms.new_Fl_Group(0, 0, 50, 50) local w = lforms.new_Fl_Window(10, 10, 20, 20, 'w') "
                "lforms.fl_end_form() lforms.fl_show_form(w, 0, 1, 'w') lforms.fl_check_forms() "
                "lforms.fl_hide_form(w) w, grp = nil, nil collectgarbage() collectgarbage() lforms.fl_end_form()",
                "no form is open"},
        // A form deleted after it was drawn is no longer the window being
        // drawn in: drawing commands refuse, they never reach the freed one.
        BadCall{"drawing_after_the_drawn_form_is_deleted",
                "local w = lforms.new_Fl_Window(40, 40, 'w') lforms.fl_end_form() "
                "lforms.fl_show_form(w, 0, 1, 'w') for i = 1, 20 do lforms.fl_check_forms() end "
                "lforms.delete_Fl_Window(w) lforms.fl_drw_box(1, 0, 0, 10, 10, 1)",
                "fl_drw_box: no form is being drawn"},
        // The GL canvas is an object of its form: never made in a group
        // that lies in no window, never shown once its group is taken out.
        BadCall{"canvas_in_a_group_of_no_window",
                "local g = lforms.fl_bgn_group() local ok, e = pcall(lforms.fl_add_glcanvas, 0, 0, 10, 10, 'c') "
                "lforms.fl_end_group() lforms.fl_free_object(g) error(e)",
                "fl_add_glcanvas: the open group lies in no window"},
        BadCall{"canvas_shown_out_of_its_form",
                "local f = lforms.fl_bgn_form(0, 50, 50) local g = lforms.fl_bgn_group() "
                "local c = lforms.fl_add_glcanvas(0, 0, 10, 10, 'c') lforms.fl_end_form() lforms.fl_delete_object(g) "
                "local ok, e = pcall(lforms.fl_show_object, c) lforms.fl_free_form(f) lforms.fl_free_object(g) error(e)",
                "fl_show_object: the window lies in a group that belongs to no window"},
        // No object goes into itself or into a group inside it.
        BadCall{"form_added_to_itself",
                "local f = lforms.fl_bgn_form(0, 50, 50) lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_add_object, f, f) lforms.fl_free_form(f) error(e)",
                "fl_add_object: an object cannot go into itself or into an object inside it"},
        BadCall{"form_inserted_inside_itself",
                "local f = lforms.fl_bgn_form(0, 50, 50) lforms.fl_bgn_group() "
                "local b = lforms.fl_add_box(0, 1, 1, 5, 5, 'x') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_insert_object, f, b) lforms.fl_free_form(f) error(e)",
                "fl_insert_object: an object cannot go into itself or into an object inside it"},
        BadCall{"delete_of_a_lua_file", "lforms.delete_Fl_Window(io.stdout)",
                "Error in delete_Fl_Window"},
        // Ordinary script mistakes on objects and items: each an error the
        // script can catch (the form is freed after it).
        BadCall{"slider_command_on_browser",
                "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_browser(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_set_slider_value, b, 3) lforms.fl_free_form(f) error(e)",
                "argument 1 incorrect/missing"},
        BadCall{"browser_command_on_box",
                "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_box(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_add_browser_line, b, 'x') lforms.fl_free_form(f) error(e)",
                "argument 1 incorrect/missing"},
        BadCall{"freed_object",
                "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local o = lforms.fl_add_box(0, 0, 0, 40, 40, 'x') lforms.fl_end_form() "
                "lforms.fl_free_object(o) "
                "local ok, e = pcall(lforms.fl_set_object_label, o, 'again') lforms.fl_free_form(f) error(e)",
                "Error in fl_set_object_label"},
        BadCall{"freed_twice",
                "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local o = lforms.fl_add_box(0, 0, 0, 40, 40, 'x') lforms.fl_end_form() "
                "lforms.fl_free_object(o) "
                "local ok, e = pcall(lforms.fl_free_object, o) lforms.fl_free_form(f) error(e)",
                "Error in fl_free_object"},
        BadCall{"freed_with_its_form",
                "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local o = lforms.fl_add_box(0, 0, 0, 40, 40, 'x') lforms.fl_end_form() "
                "lforms.fl_free_form(f) lforms.fl_show_object(o)",
                "Error in fl_show_object"},
        BadCall{"form_ended_twice",
                "local f = lforms.fl_bgn_form(0, 50, 50) lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_end_form) lforms.fl_free_form(f) error(e)",
                "no form is open"},
        BadCall{"group_ended_twice", "lforms.fl_end_group()", "no form or group is open"},
        BadCall{"item_text_outside_choice",
                "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local c = lforms.fl_add_choice(0, 0, 0, 40, 20, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_get_menu_item_text, c, 99) lforms.fl_free_form(f) error(e)",
                "argument 2 incorrect/missing"},
        BadCall{"item_mode_outside_choice",
                "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local c = lforms.fl_add_choice(0, 0, 0, 40, 20, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_set_menu_item_mode, c, 99, 4) lforms.fl_free_form(f) error(e)",
                "argument 2 incorrect/missing"},
        BadCall{"choice_outside_items",
                "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local c = lforms.fl_add_choice(0, 0, 0, 40, 20, '') lforms.fl_end_form() "
                "lforms.fl_addto_choice(c, 'a|b') "
                "local ok, e = pcall(lforms.fl_set_choice, c, 3) lforms.fl_free_form(f) error(e)",
                "argument 2 incorrect/missing"},
        BadCall{"widget_for_window",
                "local f = lforms.fl_bgn_form(0, 50, 50) local g = lforms.fl_bgn_group() "
                "lforms.fl_end_group() lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_hide_form, g) lforms.fl_free_form(f) error(e)",
                "Error in fl_hide_form, expected a Fl_Window * at argument number 1"},
        // Numbers outside their type never reach a cast.
        BadCall{"number_above_int", "lforms.fl_add_box(0, 2^31, 2, 3, 4, '')",
                "fl_add_box: argument 2 out of the int range"},
        BadCall{"number_nan", "lforms.fl_set_border_width(0/0)",
                "fl_set_border_width: argument 1 out of the int range"},
        BadCall{"number_infinite", "lforms.fl_bgn_form(0, 1/0, 10)",
                "fl_bgn_form: argument 2 out of the int range"},
        BadCall{"byte_above_255", "lforms.fl_add_browser(256, 0, 0, 1, 1, '')",
                "fl_add_browser: argument 1 out of the range 0 to 255"},
        BadCall{"colour_negative", "lforms.fl_drw_box(0, 0, 0, 1, 1, -1)",
                "fl_drw_box: argument 6 out of the unsigned int range"},
        BadCall{"window_size_above_int", "lforms.new_Fl_Window(2^31, 10)",
                "new_Fl_Window: argument 1 out of the int range"},
        BadCall{"group_size_nan", "lforms.new_Fl_Group(0, 0, 0/0, 10)",
                "new_Fl_Group: argument 3 out of the int range"},
        BadCall{"type_above_255", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_box(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_add_new, 300, b) lforms.fl_free_form(f) error(e)",
                "fl_add_new: argument 1 out of the range 0 to 255"},
        // Numbers that index a table of the toolkit are held to the table.
        BadCall{"label_style_type_beyond", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_box(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_set_object_lstyle, b, 4096) lforms.fl_free_form(f) error(e)",
                "fl_set_object_lstyle: argument 2 is no label style the toolkit has"},
        BadCall{"label_style_negative", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_box(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_set_object_lstyle, b, -1) lforms.fl_free_form(f) error(e)",
                "fl_set_object_lstyle: argument 2 is no label style"},
        BadCall{"label_style_image_type", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_box(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_set_object_lstyle, b, 7 * 256) lforms.fl_free_form(f) error(e)",
                "fl_set_object_lstyle: argument 2 is no label style"},
        BadCall{"label_style_unnamed_font", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_box(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_set_object_lstyle, b, 200) lforms.fl_free_form(f) error(e)",
                "fl_set_object_lstyle: argument 2 is no label style"},
        BadCall{"browser_font_beyond", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_browser(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_set_browser_fontstyle, b, 99) lforms.fl_free_form(f) error(e)",
                "fl_set_browser_fontstyle: argument 2 is no font the toolkit has"},
        BadCall{"choice_font_negative", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local c = lforms.fl_add_choice(0, 0, 0, 40, 20, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_set_choice_fontstyle, c, -3) lforms.fl_free_form(f) error(e)",
                "fl_set_choice_fontstyle: argument 2 is no font"},
        BadCall{"font_name_negative", "lforms.fl_set_font_name(-5, 'x')",
                "fl_set_font_name: argument 1 is no font number (0 to 255)"},
        BadCall{"font_name_huge", "lforms.fl_set_font_name(2^30, 'x')",
                "fl_set_font_name: argument 1 is no font number (0 to 255)"},
        BadCall{"goodies_font_unnamed", "lforms.fl_set_goodies_font(250, 10)",
                "fl_set_goodies_font: argument 1 is no font"},
        BadCall{"text_font_unnamed", "lforms.fl_drw_text(0, 0, 0, 1, 1, 0, 10, 77, 'x')",
                "fl_drw_text: argument 8 is no font"},
        BadCall{"boxtype_beyond", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_box(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_set_object_boxtype, b, 300) lforms.fl_free_form(f) error(e)",
                "fl_set_object_boxtype: argument 2 is no box type the toolkit has"},
        BadCall{"boxtype_empty_slot", "lforms.fl_bgn_form(200, 50, 50)",
                "fl_bgn_form: argument 1 is no box type"},
        BadCall{"box_of_new_box_negative", "lforms.fl_add_box(-1, 0, 0, 1, 1, '')",
                "fl_add_box: argument 1 is no box type"},
        BadCall{"frame_box_beyond", "lforms.fl_drw_frame(99, 0, 0, 1, 1, 0)",
                "fl_drw_frame: argument 1 is no box type"},
        BadCall{"colour_map_beyond", "lforms.fl_mapcolor(256, 1, 2, 3)",
                "fl_mapcolor: argument 1 is no colour map index (0 to 255)"},
        // The toolkit takes a type from 240 up for the mark of a window.
        BadCall{"chart_type_of_a_window", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local ok, e = pcall(lforms.fl_add_chart, 255, 0, 0, 40, 40, '') "
                "lforms.fl_end_form() lforms.fl_free_form(f) error(e)",
                "fl_add_chart: argument 1 is no widget type (0 to 239"},
        BadCall{"button_type_of_a_window", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local ok, e = pcall(lforms.fl_add_button, 240, 0, 0, 40, 40, '') "
                "lforms.fl_end_form() lforms.fl_free_form(f) error(e)",
                "fl_add_button: argument 1 is no widget type"},
        BadCall{"bitmapbutton_type_beyond_its_byte", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local ok, e = pcall(lforms.fl_add_bitmapbutton, 496, 0, 0, 40, 40, '') "
                "lforms.fl_end_form() lforms.fl_free_form(f) error(e)",
                "fl_add_bitmapbutton: argument 1 is no widget type"},
        BadCall{"new_type_of_a_window_for_a_box", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_box(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_add_new, 241, b) lforms.fl_free_form(f) error(e)",
                "fl_add_new: argument 1 is no widget type"},
        BadCall{"new_type_of_a_widget_for_a_form", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_add_new, 0, f) lforms.fl_free_form(f) error(e)",
                "fl_add_new: argument 1 is no window type (240 to 255)"},
        BadCall{"pack_type_of_a_window", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local p = lforms.fl_bgn_pack(0, 0, 40, 40, '') lforms.fl_end_pack() lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_set_pack_type, p, 250) lforms.fl_free_form(f) error(e)",
                "fl_set_pack_type: argument 2 is no widget type"},
        // A browser line's format codes pick a font and a size the toolkit
        // opens as it measures the line.
        BadCall{"browser_line_font_beyond", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_browser(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_add_browser_line, b, '@b@F999 x') lforms.fl_free_form(f) error(e)",
                "fl_add_browser_line: argument 2 is no browser line whose format codes name a font"},
        BadCall{"browser_line_bold_of_a_named_font", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_browser(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "lforms.fl_set_font_name(20, 'sans') "
                "local ok, e = pcall(lforms.fl_addto_browser, b, '@F20@b x') lforms.fl_free_form(f) error(e)",
                "fl_addto_browser: argument 2 is no browser line"},
        BadCall{"browser_line_size_beyond", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_browser(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_insert_browser_line, b, 1, '@S99999 x') lforms.fl_free_form(f) error(e)",
                "fl_insert_browser_line: argument 3 is no browser line"},
        BadCall{"browser_line_replaced_negative_font", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_browser(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "lforms.fl_add_browser_line(b, 'a') "
                "local ok, e = pcall(lforms.fl_replace_browser_line, b, 1, '@C1@F-3x') lforms.fl_free_form(f) error(e)",
                "fl_replace_browser_line: argument 3 is no browser line"},
        BadCall{"browser_font_whose_bold_lines_are_unnamed", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_browser(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "lforms.fl_add_browser_line(b, '@b@i x') lforms.fl_set_font_name(20, 'sans') "
                "local ok, e = pcall(lforms.fl_set_browser_fontstyle, b, 20) lforms.fl_free_form(f) error(e)",
                "fl_set_browser_fontstyle: argument 2 is no font whose bold and italic forms"},
        BadCall{"browser_format_character_rereads_lines", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_browser(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "lforms.fl_add_browser_line(b, '#F999 x') "
                "local ok, e = pcall(lforms.fl_set_browser_specialkey, b, '#') lforms.fl_free_form(f) error(e)",
                "fl_set_browser_specialkey: argument 2 is no format character"},
        BadCall{"browser_font_size_beyond", "local f = lforms.fl_bgn_form(0, 50, 50) "
                "local b = lforms.fl_add_browser(0, 0, 0, 40, 40, '') lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_set_browser_fontsize, b, 65536) lforms.fl_free_form(f) error(e)",
                "fl_set_browser_fontsize: argument 2 is no font size (0 to 4095)"},
        // Geometry the forms functions compute from must stay inside int.
        BadCall{"frame_left_of_int", "lforms.fl_add_frame(0, -2^31, 0, 1, 1, '')",
                "fl_add_frame: argument 2 is no geometry that leaves room for the frame"},
        BadCall{"labelframe_wider_than_int", "lforms.fl_add_labelframe(0, 0, 0, 2^31 - 1, 1, '')",
                "fl_add_frame: argument 2 is no geometry that leaves room"},
        BadCall{"scale_past_int", "local f = lforms.fl_bgn_form(0, 50, 50) lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_scale_form, f, 1e300, 1) lforms.fl_free_form(f) error(e)",
                "fl_scale_form: argument 2 is no scale that keeps the size a number of pixels"},
        BadCall{"scale_nan", "local f = lforms.fl_bgn_form(0, 50, 50) lforms.fl_end_form() "
                "local ok, e = pcall(lforms.fl_scale_form, f, 1, 0/0) lforms.fl_free_form(f) error(e)",
                "fl_scale_form: argument 3 is no scale"}),
    [](testing::TestParamInfo<BadCall> const& i) { return std::string(i.param.name); });

// A number the tables have reaches the toolkit, a named free font among
// them; the forms loop with no form shown returns nil, and a browser loads
// only a regular file (a folder, a device or a FIFO is refused at once),
// and a file with a line the toolkit could not measure is refused whole.
TEST_F(Lforms, TableNumbersLoopAndBrowserFiles) {
  std::string fifo = std::string(testing::TempDir()) + "lforms_fifo";
  // A FIFO left by a run that was broken off would make mkfifo fail, as it does not replace an
  // existing file.
  std::remove(fifo.c_str());
  // Opening a FIFO for reading waits until somebody opens it for writing, and nobody does here. A
  // loader that opened the file before looking at its kind would hang the test instead of failing
  // it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Two lines with a line end each, which the browser counts as three: "one", "two" and the empty
  // rest after the last line end.
  std::string text = std::string(testing::TempDir()) + "lforms_lines";
  { std::ofstream(text) << "one\ntwo\n"; }
  // The first line is good and only the second names a font that does not exist. This tells a
  // loader that checks the whole file first from one that adds lines until it meets the bad one.
  std::string fonts = std::string(testing::TempDir()) + "lforms_fonts";
  { std::ofstream(fonts) << "fine\n@F999 beyond\n"; }
  // A UTF-8 byte-order mark, then a line ended by CR LF, one ended by CR alone and one without an
  // end. That makes three lines again, this time because no line end follows "three".
  std::string ends = std::string(testing::TempDir()) + "lforms_ends";
  { std::ofstream(ends) << "\xEF\xBB\xBFone\r\ntwo\rthree"; }
  // The length is given because a string built from the literal alone would stop at the zero byte:
  // 4 bytes for the first line and 5 for "tw", the zero, "o" and the line end make 9.
  std::string zero = std::string(testing::TempDir()) + "lforms_zero";
  { std::ofstream(zero) << std::string("one\ntw\0o\n", 9); }
  // The paths go in as globals, so the script below can stay a fixed text and no path needs
  // quoting; the script also builds the expected error messages from them.
  lua_pushstring(L, fonts.c_str());
  lua_setglobal(L, "FONTS");
  lua_pushstring(L, ends.c_str());
  lua_setglobal(L, "ENDS");
  lua_pushstring(L, zero.c_str());
  lua_setglobal(L, "ZERO");
  lua_pushstring(L, fifo.c_str());
  lua_setglobal(L, "FIFO");
  lua_pushstring(L, text.c_str());
  lua_setglobal(L, "TEXT");
  // Font 20 is named before the label and the browser use it, as a font without a name is refused;
  // 20 + 3 * 256 is that font with label type 3. A file that cannot be loaded makes the command
  // return 0, whereas a bad line in a readable file raises an error naming file and line. After
  // each such error the browser must still show the file loaded before: the three lines of TEXT
  // after FONTS, those of ENDS after ZERO.
  EXPECT_EQ(run(R"lua(
    local L = lforms
    local f = L.fl_bgn_form(L._FL_PLASTIC_THIN_DOWN_BOX, 100, 100)
    local b = L.fl_add_box(L.FL_BORDER_BOX, 0, 0, 40, 40, 'b')
    local br = L.fl_add_browser(L.FL_HOLD_BROWSER, 0, 50, 90, 40, '')
    L.fl_end_form()
    L.fl_set_font_name(20, 'sans')
    L.fl_set_object_lstyle(b, 20 + 3 * 256)
    L.fl_set_browser_fontstyle(br, 20)
    L.fl_set_object_lstyle(b, L.FL_TIMES_BOLD + 2 * 256)
    L.fl_set_object_boxtype(b, L.FL_FREE_BOXTYPE)
    L.fl_mapcolor(255, 1, 2, 3)
    assert(L.fl_do_forms() == nil)
    for _, name in ipairs({'.', '/dev/null', FIFO, '/no/such/file'}) do
      assert(L.fl_load_browser(br, name) == 0, name)
      assert(L.fl_get_browser_maxline(br) == 0, name)
    end
    assert(L.fl_load_browser(br, TEXT) == 1 and L.fl_get_browser_line(br, 2) == 'two')
    -- the toolkit's own count: what follows the last line end is a line
    assert(L.fl_get_browser_maxline(br) == 3)
    local ok, e = pcall(L.fl_load_browser, br, FONTS)
    assert(not ok and e == 'fl_load_browser: ' .. FONTS .. ':2: the line is no browser line ' ..
           'whose format codes name a font the toolkit has and a size from 0 to 4095', e)
    assert(L.fl_get_browser_maxline(br) == 3 and L.fl_get_browser_line(br, 1) == 'one')
    -- other systems' line ends and a byte-order mark are none of a line
    assert(L.fl_load_browser(br, ENDS) == 1 and L.fl_get_browser_maxline(br) == 3)
    assert(L.fl_get_browser_line(br, 1) == 'one' and L.fl_get_browser_line(br, 2) == 'two')
    ok, e = pcall(L.fl_load_browser, br, ZERO)
    assert(not ok and e == 'fl_load_browser: ' .. ZERO .. ':2: the line holds a zero byte; ' ..
           'a text file holds none', e)
    assert(L.fl_get_browser_maxline(br) == 3 and L.fl_get_browser_line(br, 3) == 'three')
    L.fl_free_form(f)
  )lua"),
            "");
  // Reached even when the script fails, since EXPECT_EQ goes on. Only the mkfifo check leaves the
  // test early, and at that point none of the other files has been written.
  std::remove(fifo.c_str());
  std::remove(text.c_str());
  std::remove(fonts.c_str());
  std::remove(ends.c_str());
  std::remove(zero.c_str());
}

// label_of(widget) returns the label as the widget holds it now, so a script can compare it with
// what it passed in earlier. lua_pushstring copies the characters, and the result does not depend
// on the widget afterwards.
int label_of(lua_State* L) {
  Fl_Widget* w = static_cast<Fl_Widget*>(swigext_tousertype(L, 1, nullptr));
  // A handle without a widget and a widget without a label both give an empty string, so the
  // comparison in the script fails with a message instead of the test crashing on a null pointer.
  lua_pushstring(L, w && w->label() ? w->label() : "");
  return 1;
}

// Labels and titles made at run time belong to the widget: the script's
// strings are collected (and their memory reused) while the widgets live.
// A font's name outlives its string too (naming the font again reads it).
TEST_F(Lforms, LabelsAndTitlesAreTheWidgetsOwn) {
  // Registered here and not in SetUp, as no other test uses it.
  lua_register(L, "label_of", label_of);
  // made() builds a new string at each call, so nothing in the script holds the ones passed to the
  // widgets. The collections free them, and 2000 strings of 50 characters then fill the memory: a
  // widget that had kept only the pointer would show those letters. The checks must come after
  // both steps. The long label is cut at 65536 bytes; 'a' and two-byte characters fill odd lengths
  // only, so there the cut falls at 65535, which is 1 + 2 * 32767. The title made(8) replaces
  // made(7), hence its check follows fl_show_form.
  EXPECT_EQ(run(R"lua(
    local function made(n) return 'label ' .. n .. string.rep('!', 40) end
    lforms.fl_set_font_name(30, made('font'))
    local f = lforms.fl_bgn_form(0, 300, 300)
    local objs = {
      lforms.fl_add_box(0, 0, 0, 40, 20, made(1)),
      lforms.fl_add_text(0, 0, 30, 40, 20, made(2)),
      lforms.fl_add_button(0, 0, 60, 40, 20, made(3)),
      lforms.fl_add_choice(0, 0, 90, 40, 20, made(4)),
      lforms.fl_add_glcanvas(0, 120, 40, 20, made(5)),
      lforms.fl_add_box(0, 0, 150, 40, 20, 'x'),
    }
    lforms.fl_set_object_label(objs[6], made(6))
    lforms.fl_set_form_title(f, made(7))
    objs[7] = f
    -- A label longer than the display takes in one request is cut to it.
    local long = lforms.fl_add_box(0, 0, 180, 40, 20, string.rep('m', 1000000))
    assert(#label_of(long) == 65536, #label_of(long))
    -- (never inside a character)
    lforms.fl_set_object_label(long, 'a' .. string.rep('\195\169', 40000))
    assert(#label_of(long) == 65535 and label_of(long):sub(-2) == '\195\169', #label_of(long))
    lforms.fl_end_form()
    for i = 1, 4 do collectgarbage() end
    local junk = {}
    for i = 1, 2000 do junk[i] = string.rep(string.char(65 + i % 26), 50) end
    lforms.fl_set_font_name(30, 'sans')
    for i, o in ipairs(objs) do
      assert(label_of(o) == made(i), i .. ': ' .. label_of(o))
    end
    lforms.fl_show_form(f, lforms.FL_PLACE_POSITION, lforms.FL_FULLBORDER, made(8))
    for i = 1, 4 do collectgarbage() end
    for i = 1, 2000 do junk[i] = string.rep(string.char(97 + i % 26), 50) end
    assert(label_of(f) == made(8), label_of(f))
    lforms.fl_hide_form(f)
    lforms.fl_free_form(f)
  )lua"),
            "");
}

// Collected owning handles delete their widget once: not when the parent,
// fl_free_* or delete_* has deleted it already (the sanitizer build sees a
// second delete), and a handle emptied by delete_* is no widget any more.
TEST_F(Lforms, OwningHandlesDeleteOnce) {
  // Slot 0 is a window owned by its handle, which dies with it. Slot 1 is a form from fl_bgn_form,
  // whose handle owns nothing: it survives the collection, and the script finds it again through
  // the box inside it to free it. Slot 2 is a group with an owning handle that its parent window
  // deletes first, so dropping the handle must do nothing more. The last window is freed by
  // fl_free_form before its handle goes. Each new window or group is ended at once or after its
  // children, as making one leaves it open for further objects.
  EXPECT_EQ(run(R"lua(
    -- A handle, then its guard: a few full cycles.
    local function collect() for i = 1, 4 do collectgarbage() end end
    local w = lforms.new_Fl_Window(300, 200) lforms.fl_end_form()
    watch(w, 0)
    w = nil collect()
    assert(not alive(0), "a dropped window is deleted")

    local keep = lforms.fl_bgn_form(0, 100, 100)
    local inside = lforms.fl_add_box(0, 0, 0, 10, 10, "")
    lforms.fl_end_form()
    watch(keep, 1)
    keep = nil collect()
    assert(alive(1), "a form of fl_bgn_form stays")
    lforms.fl_free_form(lforms.FL_ObjWin(inside))
    assert(not alive(1))

    local parent = lforms.new_Fl_Window(10, 10, 300, 200, "p")
    local child = lforms.new_Fl_Group(0, 0, 50, 50, "g")
    lforms.fl_end_group() lforms.fl_end_form()
    watch(child, 2)
    lforms.delete_Fl_Window(parent)
    assert(not alive(2), "the parent deletes the group")
    child = nil collect()
    local ok, e = pcall(lforms.fl_show_object, parent)
    assert(not ok and e:find("Error in fl_show_object"), e)
    parent = nil collect()

    local f = lforms.new_Fl_Window(50, 50) lforms.fl_end_form()
    lforms.fl_free_form(f)
    f = nil collect()
  )lua"),
            "");
}

}  // namespace
