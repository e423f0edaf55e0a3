// File kinds by suffix, the load dispatch and the file chooser (answered
// through the widget layer's dialog hook; no window opens).
#include <gtest/gtest.h>

#include <string>

#include "luacxx/luacxx.h"
#include "model_testutil.h"
#include "wincxx/wdialog.h"

using namespace vx2test;

namespace {

struct KindCase {
  const char* name;
  objecttype kind;
  bool known;  // shown directly by the model
};
// The quotes keep the empty name visible in a failure report.
void PrintTo(const KindCase& c, std::ostream* os) { *os << "\"" << c.name << "\""; }

class ModelFileKind : public testing::TestWithParam<KindCase> {};

TEST_P(ModelFileKind, SuffixDecidesTheKind) {
  const KindCase& c = GetParam();
  // vx2_know_fileformat is given a writable char pointer, hence the copy; for the empty name &n[0]
  // points at the terminating null.
  std::string n = c.name;
  EXPECT_EQ(vx2_file_object(n.c_str()), c.kind);
  EXPECT_EQ(vx2_know_fileformat(&n[0]), c.known);
}

INSTANTIATE_TEST_SUITE_P(
    Model, ModelFileKind,
    testing::Values(KindCase{"", NONE, false}, KindCase{"a.1.ele", MESH, true},
                    KindCase{"a.1.node", PLC, true}, KindCase{"a.poly", PLC, true},
                    KindCase{"a.smesh", PLC, true}, KindCase{"a.face", MESH, true},
                    KindCase{"a.edge", MESH, true}, KindCase{"a.faces", GHS, false},
                    KindCase{"a.mesh", MEDIT, true}, KindCase{"a.off", OFF, true},
                    KindCase{"a.ply", PLY, true}, KindCase{"a.stl", STL, true},
                    KindCase{"a.noboite", GHS3DMESH, false}, KindCase{"run.lua", SCRIPT, false},
                    KindCase{"run.LUA", NONE, false}, KindCase{"a.STL", NONE, false},
                    KindCase{"ele", NONE, false}, KindCase{"x.txt", NONE, false}));

TEST(ModelDispatch, ConvertedKindsLoadNothingAndAnswerTrue) {
  Ptr<vixmoor2> m = newmodel();
  // A mesh is loaded first, so that a call which cleared or replaced the lists would show in the
  // snapshot.
  ASSERT_EQ(open(m, fixture("tet.ele")).kind, qiotest::TRUE_);
  std::string before = snapshot(*m);
  char faces[] = "whatever.faces";
  char noboite[] = "whatever.noboite";
  // Neither file is created by the test, so true here cannot mean that something was read.
  EXPECT_TRUE(vx2_load_object(m, GHS, faces));
  EXPECT_TRUE(vx2_load_object(m, GHS3DMESH, noboite));
  EXPECT_EQ(snapshot(*m), before);
}

TEST(ModelDispatch, UnknownKindsAndEmptyNamesAreRefused) {
  Ptr<vixmoor2> m = newmodel();
  Outcome o = open(m, "");
  EXPECT_EQ(o.kind, qiotest::FALSE_);
  EXPECT_EQ(o.out, "No object loaded.\n");
  o = open(m, "notes.txt");
  EXPECT_EQ(o.kind, qiotest::FALSE_);
  EXPECT_EQ(o.out, "No object loaded. Unknown format for (notes.txt)\n");
  char name[] = "a.poly";
  o = run([&] { return vx2_load_object(m, (objecttype)12, name); });
  EXPECT_EQ(o.kind, qiotest::FALSE_);
  // No name is no file: the script kind must not run standard input.
  for (objecttype kind : {SCRIPT, PLC, MESH, OFF, STL}) {
    // A null name has to give the same message as the empty one above, whichever of the five kinds
    // is asked for.
    o = run([&] { return vx2_load_object(m, kind, nullptr); });
    EXPECT_EQ(o.kind, qiotest::FALSE_) << kind;
    EXPECT_EQ(o.out, "No object loaded.\n") << kind;
  }
  o = run([&] { return vx2_load_object(Ptr<vixmoor2>(), MESH, name); });
  EXPECT_EQ(o.kind, qiotest::FALSE_);
}

struct ScriptCase {
  const char* name;
  const char* text;
  bool ok;
  const char* message;  // expected in the output
};
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class ModelScript : public testing::TestWithParam<ScriptCase> {};

TEST_P(ModelScript, RunsInTheModelsInterpreterAndReportsFailure) {
  const ScriptCase& c = GetParam();
  vxtest::TempDir dir("vx2script");
  std::string path = dir.write("run.lua", c.text);
  Ptr<vixmoor2> m = newmodel();
  Outcome o = open(m, path);
  EXPECT_EQ(o.kind, c.ok ? qiotest::TRUE_ : qiotest::FALSE_) << o.out;
  // The row that succeeds has an empty message, which find locates at 0, so this check bites only
  // for the failing rows.
  EXPECT_NE(o.out.find(c.message), std::string::npos) << o.out;
  // The Lua stack must be empty after success and failure alike; an error message left on it would
  // make this 1.
  EXPECT_EQ(lua_gettop(m->lstate.L()), 0);
}

// The second chunk parses and then fails while running, by indexing nil; the third never starts.
// Both have to end in false with the same prefix.
INSTANTIATE_TEST_SUITE_P(
    Model, ModelScript,
    testing::Values(ScriptCase{"runs", "vx2_script_ran = 42\n", true, ""},
                    ScriptCase{"raises", "local t = nil\nt.x = 1\n", false, "Error:  "},
                    ScriptCase{"does_not_parse", "this is not a chunk\n", false, "Error:  "}),
    [](const testing::TestParamInfo<ScriptCase>& i) { return std::string(i.param.name); });

TEST(ModelScript, MissingScriptIsRefused) {
  Ptr<vixmoor2> m = newmodel();
  Outcome o = open(m, "/nonexistent/dir/run.lua");
  EXPECT_EQ(o.kind, qiotest::FALSE_);
}

// The chooser's dialog, answered by the test.
class ModelChooser : public testing::Test {
protected:
  LuaState lua{luacxx_lua_state(true)};
  wDialogRequest seen{};
  int asked = 0;
  wDialogAnswerer previous;

  // Call this once per test. A second call would save the test's own answerer as previous, and
  // TearDown would then put back a lambda whose this is a fixture about to be destroyed.
  void answer(wDialogAnswer a) {
    previous = wDialogSetAnswerer([this, a](const wDialogRequest& r) {
      seen = r;
      asked++;
      return a;
    });
  }
  void TearDown() override { wDialogSetAnswerer(previous); }

  std::string choose() {
    LuaObj v = lua["vx2_chooser_name"];
    return vx2_file_chooser(v);
  }
  // Looks the global up afresh, so it shows whether vx2_file_chooser changed the Lua variable
  // itself and not just the object it was handed.
  std::string current() {
    LuaObj v = lua["vx2_chooser_name"];
    std::string s;
    LuaObjGet(s, v);
    return s;
  }
};

TEST_F(ModelChooser, OffersTheTitleAndFourFiltersAndCancelChoosesNothing) {
  lua.Do("vx2_chooser_name = 'start.poly'");
  answer(wDialogAnswer{wDialogAnswer::cancel, ""});
  EXPECT_EQ(choose(), "");
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(seen.kind, wDialogRequest::file_chooser);
  EXPECT_EQ(seen.title, "Open file");
  EXPECT_EQ(seen.filter,
            "PLC files (*.{poly,smesh})\tPolyhedral files (*.{off,mesh,stl,ply})\t"
            "Mesh files (*.{ele,face,edge})\tAll Files (*)");
  EXPECT_EQ(seen.start, "start.poly");
  // The empty result of a cancel is not written back: the variable keeps its old name.
  EXPECT_EQ(current(), "start.poly");
}

TEST_F(ModelChooser, AChosenPathIsReturnedAndStoredInTheValue) {
  lua.Do("vx2_chooser_name = 'start.poly'");
  answer(wDialogAnswer{wDialogAnswer::path, "/data/cube.poly"});
  EXPECT_EQ(choose(), "/data/cube.poly");
  EXPECT_EQ(current(), "/data/cube.poly");
}

}  // namespace
