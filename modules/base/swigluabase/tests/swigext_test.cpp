// Typed push and cast of binding userdata by name, and Lua overrides of
// program operations, on real binding modules.
#include <gtest/gtest.h>

#include <lua.hpp>

#include <complex>
#include <string>

#include "luacxx/swigext_lua.h"

extern "C" int luaopen_mbase(lua_State* L);
extern "C" int luaopen_swigexttest(lua_State* L);

namespace {

struct Thing {
  int v;
};

class Swigext : public ::testing::Test {
 protected:
  lua_State* L = luaL_newstate();
  void SetUp() override {
    luaL_openlibs(L);
    luaopen_mbase(L);
    luaopen_swigexttest(L);
    lua_settop(L, 0);
  }
  void TearDown() override {
    EXPECT_EQ(lua_gettop(L), 0);
    lua_close(L);
  }
  void run(char const* code) { ASSERT_EQ(luaL_dostring(L, code), 0) << lua_tostring(L, -1); }
};

struct CastCase {
  char const* pushed_as;  // the name the object is pushed under
  char const* asked_as;   // the name it is fetched with
  bool found;
};
void PrintTo(CastCase const& c, std::ostream* os) { *os << c.pushed_as << " as " << c.asked_as; }

class Cast : public Swigext, public ::testing::WithParamInterface<CastCase> {};

TEST_P(Cast, ByReadableOrEncodedName) {
  Thing t{7};
  _swigext_pushuserdata(L, &t, GetParam().pushed_as, 0);
  void* p = reinterpret_cast<void*>(1);
  EXPECT_EQ(_swigext_touserdata(L, 1, &p, GetParam().asked_as), GetParam().found ? 1 : 0);
  EXPECT_EQ(p, GetParam().found ? &t : nullptr);
  lua_settop(L, 0);
}

CastCase const cast_cases[] = {
    {"Thing *", "Thing *", true},
    {"Thing*", "  Thing  * ", true},     // blanks ignored on both sides
    {"Thing *", "ThingAlias *", true},   // a "|" alternative of the readable name
    {"ThingAlias*", "Thing*", true},     // pushed by the alternative
    {"_p_Thing", "_p_Thing", true},      // encoded names
    {"Thing *", "Thing", false},
    {"Thing *", "Thing **", false},
    {"Thing *", "double_complex *", false},
};

INSTANTIATE_TEST_SUITE_P(Names, Cast, ::testing::ValuesIn(cast_cases));

TEST_F(Swigext, NilAndForeignValuesGiveNothing) {
  void* p = &p;
  lua_pushnil(L);
  EXPECT_EQ(_swigext_touserdata(L, 1, &p, "Thing *"), 0);
  EXPECT_EQ(p, nullptr);
  lua_newuserdata(L, 64);  // not a binding userdata: never read
  lua_pushlightuserdata(L, &p);
  EXPECT_EQ(_swigext_touserdata(L, 3, &p, "Thing *"), 0);
  EXPECT_EQ(_swigext_cast(nullptr, "Thing *"), nullptr);
  lua_settop(L, 0);
}

// Userdata that the binding runtime did not make: never read as a binding
// record, whatever their metatable claims. Each row is Lua code returning
// the value.
struct ForeignCase {
  char const* name;
  char const* make;
};
void PrintTo(ForeignCase const& c, std::ostream* os) { *os << c.name; }

class Foreign : public Swigext, public ::testing::WithParamInterface<ForeignCase> {};

TEST_P(Foreign, NeverReadAsBindingUserdata) {
  run((std::string("v = (function() ") + GetParam().make + " end)()").c_str());
  lua_getglobal(L, "v");
  ASSERT_EQ(lua_type(L, 1), LUA_TUSERDATA);
  void* p = &p;
  EXPECT_EQ(_swigext_touserdata(L, 1, &p, PtrOfT("TArray2<double>").c_str()), 0);
  EXPECT_EQ(p, nullptr);
  EXPECT_EQ(swigext_block(L, 1), nullptr);
  EXPECT_EQ(swigext_tousertype(L, 1, &p), nullptr);
  EXPECT_EQ(swigext_type(L, 1), nullptr);
  lua_settop(L, 0);
  // As a command's argument: a Lua error naming the command, caught by pcall.
  run("ok1, e1 = pcall(mbase.da2NRow, v)\n"
      "ok2, e2 = pcall(swigexttest.thing_alias, v)\n"
      "ok3, e3 = pcall(mbase.da2ADumpLDF, mbase.da2Create(1, 1), v, 'a')\n"
      "t, same = swig_type(v), swig_equals(v, v)");
  for (char const* ok : {"ok1", "ok2", "ok3"}) {
    lua_getglobal(L, ok);
    EXPECT_FALSE(lua_toboolean(L, -1)) << ok;
  }
  char const* const errs[][2] = {{"e1", "da2NRow"}, {"e2", "thing_alias"}, {"e3", "da2ADumpLDF"}};
  for (auto const& e : errs) {
    lua_getglobal(L, e[0]);
    std::string const text = lua_isstring(L, -1) ? lua_tostring(L, -1) : "";
    EXPECT_NE(text.find(e[1]), std::string::npos) << text;
  }
  lua_getglobal(L, "t");
  EXPECT_STREQ(lua_tostring(L, -1), "userdata");
  lua_getglobal(L, "same");
  EXPECT_TRUE(lua_isnil(L, -1));
  lua_settop(L, 0);
}

ForeignCase const foreign_cases[] = {
    {"file_handle", "return io.stdout"},
    {"proxy", "return newproxy()"},
    // A metatable of its own that copies a bound class's fields (all but
    // the collector, which would read the block whatever this check says).
    {"proxy_dressed_as_class",
     "local p = newproxy(true); local mt = getmetatable(p)\n"
     "for k, x in pairs(debug.getmetatable(mbase.da2Create(1, 1))) do\n"
     "  if k ~= '__gc' then mt[k] = x end\n"
     "end\n"
     "return p"},
    // The runtime's own metatable of class-less pointers on a block too
    // small for a binding record.
    {"proxy_with_pointer_metatable",
     "local f = mbase.fopen('/dev/null', 'r'); local mt = debug.getmetatable(f); mbase.fclose(f)\n"
     "local p = newproxy(); debug.setmetatable(p, mt); return p"},
};

INSTANTIATE_TEST_SUITE_P(Values, Foreign, ::testing::ValuesIn(foreign_cases));

// The runtime's metamethods read their first argument as a binding record:
// scripts cannot reach them through the metatables.
TEST_F(Swigext, ScriptsDoNotSeeBindingMetatables) {
  run("a = mbase.da2Create(1, 1)\n"
      "local f = mbase.fopen('/dev/null', 'r')\n"
      "seen = {getmetatable(a), getmetatable(mbase.PtrDArray2), getmetatable(f),\n"
      "        getmetatable(swigexttest.Shape()), getmetatable(mbase.double_complex)}\n"
      "n = 0; for i = 1, 5 do if seen[i] == false then n = n + 1 end end\n"
      "still = tostring(mbase.double_complex(1, 2)) .. ' ' .. mbase.da2NRow(a); mbase.fclose(f)");
  lua_getglobal(L, "n");
  EXPECT_EQ(lua_tonumber(L, -1), 5);
  lua_getglobal(L, "still");
  EXPECT_STREQ(lua_tostring(L, -1), "1+2i 1");
  lua_settop(L, 0);
}

// Pointers of types without a bound class (FILE*) are the runtime's too:
// they convert and are found by type.
TEST_F(Swigext, ClasslessPointersStillConvert) {
  run("f = assert(mbase.fopen('/dev/null', 'w')); pos = mbase.da1ADump(mbase.da1Create(1), f)");
  lua_getglobal(L, "pos");
  EXPECT_TRUE(lua_isnumber(L, -1));
  lua_getglobal(L, "f");
  void* p = nullptr;
  EXPECT_EQ(_swigext_touserdata(L, -1, &p, "FILE *"), 1);
  EXPECT_STREQ(swigext_type(L, -1), "_p_FILE");
  lua_settop(L, 0);
  run("assert(mbase.fclose(f))");
}

TEST_F(Swigext, ArrayPtrMatchesWithoutBlanks) {
  run("a = mbase.da2Create(2, 2)");
  lua_getglobal(L, "a");
  void* p = nullptr;
  EXPECT_EQ(_swigext_touserdata(L, 1, &p, PtrOfT("TArray2<double>").c_str()), 1);
  EXPECT_EQ(swigext_tousertype(L, 1, nullptr), p);
  EXPECT_STREQ(swigext_type(L, 1), "_p_PtrT_TArray2T_double_t_t");
  EXPECT_EQ(swigext_tousertype(L, 5, &p), &p);  // beyond the stack: the fallback
  lua_settop(L, 0);
}

TEST_F(Swigext, PushedObjectHasItsClass) {
  std::complex<double> z(1.5, -2);
  _swigext_pushuserdata(L, &z, "double_complex *", 0);
  lua_setglobal(L, "z");
  run("s = tostring(z); r = z:real()");
  lua_getglobal(L, "s");
  EXPECT_STREQ(lua_tostring(L, -1), "1.5+-2i");
  lua_getglobal(L, "r");
  EXPECT_EQ(lua_tonumber(L, -1), 1.5);
  _swigext_pushuserdata(L, nullptr, "double_complex *", 0);
  EXPECT_TRUE(lua_isnil(L, -1));
  lua_settop(L, 0);
}

TEST(SwigextNames, PtrOfTEnclosesTheName) {
  EXPECT_EQ(PtrOfT("Grid"), "Ptr<Grid>*");
  EXPECT_EQ(PtrOfT("TArray1 <double>"), "Ptr<TArray1 <double>>*");
}

TEST_F(Swigext, OverrideCalledWithArgumentsAndResults) {
  run("mm = setmetatable({}, {SIWGEXT = {virtuals = {Shape = {area = "
      "function(a, b) return a * b, 'done' end}}}})");
  lua_pushnumber(L, 6);
  lua_pushnumber(L, 7);
  ASSERT_TRUE(swigext_callvirtual(L, "mm", "Shape", "area", 2, -1));
  ASSERT_EQ(lua_gettop(L), 2);
  EXPECT_EQ(lua_tonumber(L, 1), 42);
  EXPECT_STREQ(lua_tostring(L, 2), "done");
  lua_settop(L, 0);
}

TEST_F(Swigext, NoOverrideLeavesTheStack) {
  run("mm = setmetatable({}, {SIWGEXT = {virtuals = {Shape = {}}}}); nomt = {}");
  char const* const paths[][2] = {{"Shape", "area"}, {"Other", "area"}, {"Shape", "perimeter"}};
  for (auto const& p : paths) {
    lua_pushnumber(L, 1);
    lua_pushstring(L, "x");
    EXPECT_FALSE(swigext_callvirtual(L, "mm", p[0], p[1], 0, -1));
    ASSERT_EQ(lua_gettop(L), 2);
    EXPECT_EQ(lua_tonumber(L, 1), 1);
    EXPECT_STREQ(lua_tostring(L, 2), "x");
    lua_settop(L, 0);
  }
}

TEST_F(Swigext, ModuleWithoutMetatableIsFatal) {
  run("nomt = {}");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        swigext_callvirtual(L, "nomt", "Shape", "area", 0, 0);
      },
      ::testing::ExitedWithCode(1), "module has no metatable");
}

TEST_F(Swigext, UnknownTypeStops) {
  Thing t{1};
  EXPECT_DEATH(_swigext_pushuserdata(L, &t, "NoSuchType *", 0), "unknown binding type");
}

int answer_a(lua_State* L) { return lua_pushnumber(L, 1), 1; }
int answer_b(lua_State* L) { return lua_pushnumber(L, 2), 1; }

TEST(SwigextMethods, WrapperReplacedByName) {
  luaL_Reg table[] = {{"first", answer_a}, {"second", answer_a}, {nullptr, nullptr}};
  EXPECT_TRUE(swigext_insert_method_wrapper(table, luaL_Reg{"second", answer_b}));
  EXPECT_EQ(table[0].func, answer_a);
  EXPECT_EQ(table[1].func, answer_b);
  EXPECT_FALSE(swigext_insert_method_wrapper(table, luaL_Reg{"third", answer_b}));
}

}  // namespace

namespace {

// A wrapper made overridable runs the Lua override in place of the method,
// and the method again once the override is gone.
TEST_F(Swigext, OverridableWrapper) {
  // The count of described shapes is process-wide: the test reads differences.
  run("local n0 = swigexttest.described()\n"
      "s = swigexttest.Shape(); s:describe(); n1 = swigexttest.described() - n0\n"
      "local mt = getmetatable(swigexttest) or {}\n"
      "setmetatable(swigexttest, mt)\n"
      "mt.SIWGEXT = {virtuals = {Shape = {describe = function(self) seen = self end}}}\n"
      "s:describe(); n2 = swigexttest.described() - n0; same = (seen == s)\n"
      "mt.SIWGEXT.virtuals.Shape.describe = nil\n"
      "s:describe(); n3 = swigexttest.described() - n0");
  char const* names[] = {"n1", "n2", "n3", "same"};
  for (char const* n : names) lua_getglobal(L, n);
  EXPECT_EQ(lua_tonumber(L, 1), 1);
  EXPECT_EQ(lua_tonumber(L, 2), 1);
  EXPECT_EQ(lua_tonumber(L, 3), 2);
  EXPECT_TRUE(lua_toboolean(L, 4));
  lua_settop(L, 0);
}

}  // namespace
