// The misuse walk over every module a script can load, in the interpreter
// the toolbox family's programs give scripts (mbase, mldf, mgrid, mgridio,
// mgraphic with lforms, vixmoor2 and the model as `p`), windows included:
// every command with every bad kind of argument in every position, and
// every setter with a real object (the model and records among them) and
// every bad kind as its value. Each module is one case, named after it; the
// walk finds the commands in the module's table, so a command added later is
// walked without a new test.
#include <gtest/gtest.h>
#include <unistd.h>

#include "vxtest/sanitizer.h"
#ifdef VX_ADDRESS_SANITIZER
#include <sanitizer/lsan_interface.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>

#include "luacxx/luacxx.h"
#include "luacxx/tests/lua_eval.h"
#include "stdsys/file.h"
#include "vixmoor_tools/vx2create.h"
#include "vx2model/vx2model.h"
#include "vxtest/paths.h"
#include "vxtest/tempdir.h"
#include "wincxx/wdialog.h"

namespace {

class FileInit : public ::testing::Environment {
 public:
  void SetUp() override {
    static const char* argv[] = {"every_module_walk_test", nullptr};
    fileInit(1, argv);
    // The viewers and dialogs the walk opens keep their settings in a
    // folder of the test's own, never in the user's.
    setenv("XDG_CONFIG_HOME", settings.path().c_str(), 1);
    // A command that reads standard input (a data file named by nil)
    // meets its end at once.
    if (!std::freopen("/dev/null", "r", stdin))
      std::perror("/dev/null");
  }
  vxtest::TempDir settings{"every_module_walk_settings"};
};
::testing::Environment* const file_init = ::testing::AddGlobalTestEnvironment(new FileInit);

struct Module {
  const char* name;  // the global table, or "p" for the model's methods
  int most;          // the most arguments tried where a command does not say
  int commands;      // at least this many are walked
  // The forms and objects its commands make belong to the script until it
  // frees them, which a walk cannot do for the thousands it makes: the
  // leak check does not count what is made during the walk's calls.
  bool script_owns_what_it_makes;
};
void PrintTo(Module const& m, std::ostream* os) { *os << m.name; }

// Left out of every walk (the table WAITS): commands that wait for a person
// or for input by design (an event loop, a key press, a modal dialog),
// which a walk would wait on for ever.
const char* const kSkips = R"(
  WAITS = {
    fl_do_forms = 'the forms loop while a form is shown',
    fl_do_only_forms = 'the forms loop while a form is shown',
    glwInteract = 'the GL window loop with a blocking flag',
    glvWait = 'waits for the viewer to be closed',
    glv2Interact = 'the viewer loop', glv2Run = 'the viewer loop',
    gnuplotWaitUser = 'reads a key from standard input',
    GnuPlot_wait = 'reads a key from standard input',
    PtrGnuPlot_wait = 'reads a key from standard input',
    progStartup = 'the start-up dialog and its loop',
  }
)";

// The objects of the modules among the bad kinds: a real record, an array,
// a mesh pointer and a widget of another class than the one expected; values
// that are no record of the bindings (a Lua file, a bare userdata); every
// member handle kept past its deleted and collected owner; and a form freed
// while it was being built, after which no form is open.
const char* const kObjects = R"(
  WALK.add(p)
  WALK.add(vixmoor2.vx2Sphere())
  WALK.add(mbase.da1Create(3))
  WALK.add(mgraphic.new_PtrglWindow())
  WALK.add(lforms.new_Fl_Window(10, 10)) lforms.fl_end_form()
  WALK.add(io.stdout)
  WALK.add(newproxy(true))
  for _, m in ipairs({'mbase', 'mldf', 'mgrid', 'mgridio', 'mgraphic', 'lforms', 'vixmoor2'}) do
    for _, v in ipairs(WALK.orphans(_G[m])) do WALK.add(v) end
  end
  local hook = mgraphic.PtrCast_glv2DrawLua_glv2DrawEntry(mgraphic.glv2DrawLuaCreate(4))
  WALK.add(mgraphic.Ptrglv2DrawLua_sig_gl_draw_get(hook))
  WALK.add(mgraphic.Ptrglv2DrawLua___deref__(hook))
  hook = nil collectgarbage('collect')
  local open = lforms.fl_bgn_form(0, 10, 10) lforms.fl_bgn_group() lforms.fl_free_form(open)
  WALK.add(open)
)";

// TMPDIR names a folder while it lives, and is as it was after.
class TmpdirAt {
 public:
  explicit TmpdirAt(std::string const& dir) : had_(std::getenv("TMPDIR") != nullptr) {
    if (had_) before_ = std::getenv("TMPDIR");
    setenv("TMPDIR", dir.c_str(), 1);
  }
  ~TmpdirAt() {
    if (had_)
      setenv("TMPDIR", before_.c_str(), 1);
    else
      unsetenv("TMPDIR");
  }
  TmpdirAt(TmpdirAt const&) = delete;
  TmpdirAt& operator=(TmpdirAt const&) = delete;

 private:
  bool had_;
  std::string before_;
};

class EveryModuleWalk : public testing::TestWithParam<Module> {};

TEST_P(EveryModuleWalk, EveryCommandTakesEveryBadArgument) {
  Module const& m = GetParam();
  vxtest::TempDir dir{"module_walk"};
  char here[4096];
  ASSERT_TRUE(getcwd(here, sizeof here));
  ASSERT_EQ(chdir(dir.path().c_str()), 0);  // the calls write files named "1"
  TmpdirAt tmpdir(dir.path());  // and temporary files (fileTmpnam) that nobody removes
  wDialogAnswerer const before = wDialogSetAnswerer([](wDialogRequest const&) {
    wDialogAnswer a;
    a.kind = wDialogAnswer::cancel;
    return a;
  });
  {
    Ptr<vixmoor2> p = vxCreate(vxtest::path("VX2SAMPLES") + "/tet.ele");
    ASSERT_TRUE(p);
    lua_State* L = p->lstate.L();
    ASSERT_EQ(lua_eval(L, "dofile('" + vxtest::path("WALK_LUA") + "') p:set('quiet', '1')"), "nil");
    ASSERT_EQ(lua_eval(L, kSkips), "nil");
    ASSERT_EQ(lua_eval(L, kObjects), "nil");
#ifdef VX_ADDRESS_SANITIZER
    std::unique_ptr<__lsan::ScopedDisabler> uncounted(
        m.script_owns_what_it_makes ? new __lsan::ScopedDisabler : nullptr);
#endif
    std::string const walked =
        std::string(m.name) == "p"
            ? lua_eval(L, "local n = WALK.methods(p, WALK.commands(debug.getmetatable(p)['.fn'], WAITS), " +
                              std::to_string(m.most) + ") SETTERS = WALK.member_setters() return n")
            : lua_eval(L, std::string("local n = WALK.module(") + m.name + ", " + std::to_string(m.most) +
                              ", WAITS) SETTERS = WALK.setters(" + m.name + ", WAITS) WALK.bad_after_objects(" + m.name +
                              ", " + std::to_string(m.most) + ", WAITS) return n");
    std::printf("walked %s: %s commands, %s setters with objects, %s calls\n", m.name, walked.c_str(),
                lua_eval(L, "return SETTERS or 0").c_str(), lua_eval(L, "return WALK.calls").c_str());
    EXPECT_GE(std::atoi(walked.c_str()), m.commands) << walked;
    // The interpreter still answers after the walk.
    EXPECT_EQ(lua_eval(L, "return mbase.da1Get(createCoordList(5, 0, 1), 4)"), "0.75");
  }
  wDialogSetAnswerer(before);
  ASSERT_EQ(chdir(here), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Modules, EveryModuleWalk,
    testing::Values(Module{"mbase", 6, 400, false}, Module{"mldf", 6, 2, false},
                    Module{"mgrid", 6, 100, false}, Module{"mgridio", 6, 300, false},
                    Module{"mgraphic", 6, 200, false}, Module{"lforms", 9, 240, true},
                    Module{"vixmoor2", 6, 5, false}, Module{"p", 6, 100, false}),
    [](testing::TestParamInfo<Module> const& i) { return std::string(i.param.name); });

}  // namespace
