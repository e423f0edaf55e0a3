// The registry, the viewer settings, state files, the state toolbox's menu
// and dialogs, synchronisation and the user menu. Each case runs in a child
// of its own: the framework's state is process-wide.
#include "skorvat2/tests/view2_child.h"

#include "skorvat2/gtoolboxusermenu.h"
#include "skorvat2/toolboxinsertpost.h"
#include "wincxx/wcheckbrowser.h"
#include "wincxx/wkeyboardhandle.h"
#include "wincxx/wshortcut.h"

#include <FL/Fl_Check_Browser.H>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// Gives a Lua value as text that shows its type: booleans bare, numbers and strings as "number:7"
// or "string:B". Other types keep an empty text after the colon, so an absent key reads "nil:" and
// a table "table:".
std::string text(LuaObj const& o) {
  if (o.type() == "boolean") {
    bool b = false;
    LuaObjGet(b, o);
    return b ? "true" : "false";
  }
  std::string s;
  if (o.type() == "number" || o.type() == "string")
    LuaObjGet(s, o);
  return o.type() + ":" + s;
}

// The key is relative to the viewer's own table: "light.distance" of the viewer with id viewer_1
// is looked up as viewer_1.light.distance.
std::string setting(Ptr<GLViewer2> const& v, const char* key) {
  return text((*ini()->pstate())[vid(v) + "." + key]);
}

// A state file in the working directory that the run takes as its own.
void use_state(std::string const& lua) {
  // The path is relative, so the file lands in the child's working directory. It must be written
  // and closed before glv2SetStateFile reads it, and the call belongs ahead of the first viewer,
  // which takes its settings from it. Mode "w" replaces what an earlier child of the same test
  // left behind.
  FILE* f = fopen("vs.ini", "w");
  fputs(lua.c_str(), f);
  fclose(f);
  glv2SetStateFile("vs.ini");
}

// Looks only at the direct children of the viewers dialog. Null means that the dialog is closed or
// holds no check browser, so callers test it before use.
Fl_Check_Browser* viewers_list() {
  glv2ViewerRegis& r = glv2Regis();
  if (!r.vd_win)
    return nullptr;
  for (int i = 0; i < r.vd_win->children(); ++i)
    if (auto* cb = dynamic_cast<Fl_Check_Browser*>(r.vd_win->child(i)))
      return cb;
  return nullptr;
}

// The pointer is borrowed from the viewer's toolbox list and is valid only as long as the entry
// stays there. It is null for a viewer that never got glv2AppendState.
gToolBoxState* state_toolbox(GLViewer2& v) {
  for (auto const& e : v.toolboxes.entries)
    if (auto* s = dynamic_cast<gToolBoxState*>(e->tb.get()))
      return s;
  return nullptr;
}

// ---------------------------------------------------------------- registry

struct RestoreCase {
  // Also becomes the suffix of the test's name, so it must be unique and made of letters, digits
  // and underscores.
  const char* name;
  const char* state;
  std::vector<const char*> titles;
  std::string visible;  // one letter per viewer: v visible, h hidden
};

// Found by googletest through the argument's namespace; failures then print the case's name
// instead of the bytes of the struct.
void PrintTo(RestoreCase const& c, std::ostream* os) { *os << c.name; }

class RegistryRestore : public testing::TestWithParam<RestoreCase> {};

// A stored visibility counts only if both the position and the title of the new viewer agree with
// the record; otherwise the viewer starts visible.
TEST_P(RegistryRestore, MatchesPositionAndTitle) {
  RestoreCase const& c = GetParam();
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [&](std::string& rep) {
    use_state(c.state);
    // The handles keep all viewers alive until the end. A viewer dropped early would give up its
    // position, and the next one would take that instead of its own.
    std::vector<Ptr<GLViewer2>> vs;
    for (const char* t : c.titles)
      vs.push_back(glv2Create(t));
    for (auto const& v : vs)
      rep += glv2IsVisible(v) ? "v" : "h";
  });
  EXPECT_EQ(r.report, c.visible) << r.out << r.err;
}

// A record holds position, title and visibility, here position 1, title A, hidden.
const char* const stored_A_hidden =
    "LuaStatePersistent_ini_state=\"closed\" viewer_regis={visible={{1,\"A\",false}}}";

// With the record {1,"A",false}, A created first is hidden. B created first has the position but
// not the title, and A created second has the title but not the position, so both stay visible. In
// the last case "no" is a string and not a boolean, so the default applies again.
INSTANTIATE_TEST_SUITE_P(
    Records, RegistryRestore,
    testing::Values(RestoreCase{"first_A_hidden", stored_A_hidden, {"A"}, "h"},
                    RestoreCase{"first_B_takes_default", stored_A_hidden, {"B"}, "v"},
                    RestoreCase{"A_second_takes_default", stored_A_hidden, {"B", "A"}, "vv"},
                    RestoreCase{"no_records", "", {"A", "B"}, "vv"},
                    RestoreCase{"record_without_boolean",
                                "viewer_regis={visible={{1,\"A\",\"no\"}}}", {"A"}, "v"}),
    [](testing::TestParamInfo<RestoreCase> const& i) { return std::string(i.param.name); });

// Until a viewer is marked initialised its registry label carries the suffix " (prepared)".
TEST(Registry, LabelIsPreparedUntilInitialised) {
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [](std::string& rep) {
    use_state("");
    Ptr<GLViewer2> v = glv2Create("A");
    // The registry's own rows start with the title, unlike the stored records above, whose first
    // entry is the position.
    rep += text(glv2Regis().own["viewer_regis.visible.#1.#1"]) + "|";
    viewer_regis_set_initialized(v);
    rep += text(glv2Regis().own["viewer_regis.visible.#1.#1"]);
  });
  EXPECT_EQ(r.report, "string:A (prepared)|string:A") << r.out << r.err;
}

TEST(Registry, LaterEntriesFollowTheirRecordsAfterADeath) {
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [](std::string& rep) {
    // An empty script answers any question with "No", so the child can't hang on a dialog. It is
    // declared first and therefore outlives the viewers, whose closing might still ask.
    View2Answerer ans({});
    use_state("");
    Ptr<GLViewer2> a = view2_shown_viewer("A");
    Ptr<GLViewer2> b = view2_shown_viewer("B");
    Ptr<GLViewer2> c = view2_shown_viewer("C");
    // Assigning an empty Ptr gives up the test's handle on B, and the viewer dies with it.
    b = Ptr<GLViewer2>();
    glv2Regis().on_toggle_vd();
    Fl_Check_Browser* cb = viewers_list();
    if (!cb) {
      rep = "no dialog";
      return;
    }
    rep += "lines=" + std::to_string(cb->nitems()) + "\n";
    rep += "line2=" + std::string(cb->text(2)) + "\n";
    cb->checked(2, 0);
    cb->do_callback();
    // Lets the toolkit handle what hiding the viewer has left pending before the state is read.
    Fl::check();
    rep += "A=" + std::string(glv2IsVisible(a) ? "shown" : "hidden") + "\n";
    rep += "C=" + std::string(glv2IsVisible(c) ? "shown" : "hidden") + "\n";
    // Hiding from the dialog takes the GL window away as well, while the viewer object lives on in
    // c.
    rep += "C_windows=" + std::string(c->w_gl ? "yes" : "no") + "\n";
    // The new viewer gets the lowest free number, so D becomes viewer_2 while A and C keep
    // viewer_1 and viewer_3.
    Ptr<GLViewer2> d = glv2Create("D");
    rep += "D_id=" + vid(d) + "\n";
    rep += "ids=" + vid(a) + "," + vid(c) + "\n";
  });
  EXPECT_EQ(report_value(r.report, "lines"), "2") << r.report << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "line2"), "C");
  EXPECT_EQ(report_value(r.report, "A"), "shown");
  EXPECT_EQ(report_value(r.report, "C"), "hidden");
  EXPECT_EQ(report_value(r.report, "C_windows"), "no");
  EXPECT_EQ(report_value(r.report, "ids"), "viewer_1,viewer_3");
  EXPECT_EQ(report_value(r.report, "D_id"), "viewer_2");
}

// Position one can be taken more than once in a run. What is done for the first viewer, opening
// the stored dialog and adding its shortcut, must not be repeated when a later viewer takes that
// place.
TEST(Registry, PositionOneAgainNeitherTogglesTheDialogNorAddsAShortcut) {
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [](std::string& rep) {
    use_state("viewer_regis={viewers_dialog=true}");
    // The shortcut list is shared by the whole process and may already hold entries, so only the
    // growth from here on is compared.
    size_t shortcuts = wShortcut_list.size();
    Ptr<GLViewer2> a = glv2Create("A");
    rep += "dialog_first=" + std::string(glv2Regis().vd_win ? "open" : "closed") + "\n";
    rep += "shortcuts_first=" + std::to_string(wShortcut_list.size() - shortcuts) + "\n";
    // Frees position one; B then takes it, which is the situation under test.
    a = Ptr<GLViewer2>();
    Ptr<GLViewer2> b = glv2Create("B");
    rep += "dialog_again=" + std::string(glv2Regis().vd_win ? "open" : "closed") + "\n";
    rep += "shortcuts_again=" + std::to_string(wShortcut_list.size() - shortcuts) + "\n";
    // The last entry of the list is the one the first viewer added: the key v with the platform's
    // command modifier.
    rep += "key=" + std::to_string(wShortcut_list.back()->key) + "," +
           std::to_string(wShortcut_list.back()->mask) + "\n";
  });
  EXPECT_EQ(report_value(r.report, "dialog_first"), "open") << r.report << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "shortcuts_first"), "1");
  // A second toggle would have closed the dialog, so "open" shows that it was not toggled again.
  EXPECT_EQ(report_value(r.report, "dialog_again"), "open");
  EXPECT_EQ(report_value(r.report, "shortcuts_again"), "1");
  EXPECT_EQ(report_value(r.report, "key"), std::to_string('v') + "," + std::to_string(FL_COMMAND));
}

TEST(Registry, ToolboxSetIsRecordedOnceAndNeverChanges) {
  View2Dirs dirs;
  vxtest::ChildResult same = view2_child(dirs, [](std::string& rep) {
    use_state("");
    Ptr<GLViewer2> v = glv2Create("A");
    // The first call records the set's name and returns false, which tells the caller to build its
    // toolboxes; the second finds the same name and returns true.
    rep += viewer_update(v, "standard") ? "built" : "build";
    rep += viewer_update(v, "standard") ? ",built" : ",build";
  });
  EXPECT_EQ(same.report, "build,built") << same.out << same.err;
  // The stop ends the child with a failure status: not through view2_child.
  vxtest::ChildResult other = vxtest::run_in_child([&](std::string&) {
    if (!vxtest::child_open_display())
      return;
    // The same set-up that view2_child makes, repeated here because that helper expects its child
    // to end with status 0.
    setenv("XDG_CONFIG_HOME", dirs.config.c_str(), 1);
    if (chdir(dirs.work.c_str()) != 0)
      std::abort();
    std::string program = dirs.work + "/skorvat2_test";
    const char* argv[] = {program.c_str(), nullptr};
    fileInitReset();
    fileInitWith(1, argv, program.c_str());
    use_state("");
    Ptr<GLViewer2> v = glv2Create("A", true);
    viewer_update(v, "standard");
    // A second name for the same viewer stops the program. The message quotes the name recorded
    // first, "standard", and not the one just passed.
    viewer_update(v, "other");
  });
  EXPECT_NE(other.status, 0);
  EXPECT_EQ(other.out, "view2: error: the viewer update call expects: standard\n");
}

// ---------------------------------------------------------------- settings

struct DefaultCase {
  const char* key;
  const char* fresh;   // on an empty view state
  const char* loaded;  // on a state holding shrink="yes" and light_z="-5"
};

// On the loaded state shrink="yes" is no boolean and gives way to true, while light_z="-5" is kept
// as the string it is, because its text reads as a number. The remaining keys are absent from both
// files and get the same default in each.
const DefaultCase default_cases[] = {
    {"shrink", "true", "true"},
    {"show_boundary", "true", "true"},
    {"show_interior", "true", "true"},
    {"plane_cut", "true", "true"},
    {"light.diffusive", "true", "true"},
    {"light.light_on", "true", "true"},
    {"light.specular", "true", "true"},
    {"light.light_z", "number:-22", "string:-5"},
    {"light.distance", "number:4.3357664233577", "number:4.3357664233577"},
    {"light.intensity", "number:0.47496350364964", "number:0.47496350364964"},
    {"state_freeze.plane", "false", "false"},
    {"state_freeze.legend", "false", "false"},
    {"state_freeze.light", "false", "false"},
    {"state_freeze.raster", "false", "false"},
    {"state_freeze.roi", "false", "false"},
    {"state_freeze.arrow", "false", "false"},
};

// Both runs share the directories, but each child writes vs.ini afresh, so the second run doesn't
// see what the first one saved.
TEST(Settings, DefaultsFillWhatIsMissingOrOfAnotherType) {
  View2Dirs dirs;
  auto run = [&](const char* state) {
    return view2_child(dirs, [state](std::string& rep) {
      use_state(state);
      Ptr<GLViewer2> v = glv2Create("A");
      // Creating the viewer is enough to fill in the defaults; no toolbox, window or init is
      // needed.
      for (DefaultCase const& c : default_cases)
        rep += std::string(c.key) + "=" + setting(v, c.key) + "\n";
    });
  };
  vxtest::ChildResult fresh = run("");
  vxtest::ChildResult loaded = run("viewer_1={shrink=\"yes\",light={light_z=\"-5\"}}");
  for (DefaultCase const& c : default_cases) {
    EXPECT_EQ(report_value(fresh.report, c.key), c.fresh) << c.key << fresh.out << fresh.err;
    EXPECT_EQ(report_value(loaded.report, c.key), c.loaded) << c.key;
  }
}

// A hand-edited state file: each typed value the dialogs would refuse
// takes its default, said once naming the key and the file.
struct CheckedCase {
  const char* key;
  const char* stored;  // Lua value in the file
  const char* taken;   // the value the viewer starts with
  bool said;           // a line on standard error names it
};

// Three kinds of row stand here. A refused value with a default becomes that default, such as the
// font size 100000, which becomes 14. A refused value whose key has no default is dropped and
// reads "nil:". The four rows marked false hold acceptable values, which must survive unchanged
// and without a message; among them is the numeric string '-5'.
const CheckedCase checked_cases[] = {
    {"win_gl_status.gl_font_object.#2", "100000", "number:14", true},
    {"win_gl_status.gl_font_title.#2", "1e308", "number:14", true},
    {"win_gl_status.clear_color.#1", "-3", "number:1", true},
    {"win_gl_status.zoom_factor", "0", "number:1", true},
    {"win_gl_status.display_list", "'yes'", "true", true},
    {"light.distance", "1/0", "number:4.3357664233577", true},
    {"state_freeze.roi", "1", "false", true},
    {"win_main_pos.w", "1e9", "nil:", true},
    {"frame.Bmax", "7", "nil:", true},
    {"frame.Bmin", "{1,'y',3}", "nil:", true},
    {"sense.sense_wheel", "0", "number:4", true},
    {"sense.sense_drag", "1e308", "number:1", true},
    {"room.wall", "7", "false", true},
    {"sense.sense_arrows", "2.5", "number:2.5", false},
    {"win_gl_status.gl_font_object.#1", "'helvetica'", "string:helvetica", false},
    {"light.light_z", "'-5'", "string:-5", false},
    {"win_gl_status.zoom_factor", "2.5", "number:2.5", false},
};

// Each case has its own directories and its own child, so a value saved by one can't reach the
// next, and a message on standard error belongs to the one key being tried.
TEST(Settings, StoredValuesOutOfRangeTakeTheirDefaultsOnceSaid) {
  for (CheckedCase const& c : checked_cases) {
    View2Dirs dirs;
    vxtest::ChildResult r = view2_child(dirs, [&c](std::string& rep) {
      std::string path = c.key, lua;
      // The key path as nested tables of the viewer's own.
      size_t depth = 0;
      // Each part before the last opens a table and raises depth. For
      // win_gl_status.gl_font_object.#2 with 100000 the text grows to
      // win_gl_status={gl_font_object={'x',100000 and depth is 2.
      for (size_t from = 0;;) {
        size_t dot = path.find('.', from);
        std::string part = path.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        if (dot == std::string::npos) {
          // A list entry k follows k - 1 others.
          for (int k = part[0] == '#' ? atoi(part.c_str() + 1) : 1; k > 1; --k) lua += "'x',";
          // A list entry is written without a key, so Lua numbers it by its place after the
          // fillers; a named part is written as name=value.
          lua += (part[0] == '#' ? "" : part + "=") + c.stored;
          break;
        }
        lua += part + "={";
        ++depth;
        from = dot + 1;
      }
      // Closes the depth tables opened in the loop, then the viewer's own, which gives three
      // braces in the example of the font size.
      use_state("viewer_1={" + lua + std::string(depth, '}') + "}");
      Ptr<GLViewer2> v = glv2Create("A");
      rep = setting(v, c.key);
    });
    EXPECT_EQ(r.report, c.taken) << c.key << r.out << r.err;
    // The message must begin with the file and the full key. The search from at + 1 then finds
    // nothing if the line was printed exactly once.
    std::string line = "Settings file vs.ini: viewer_1." + std::string(c.key) + " = ";
    size_t at = r.err.find(line);
    EXPECT_EQ(at != std::string::npos, c.said) << c.key << r.err;
    if (at != std::string::npos) {
      EXPECT_EQ(r.err.find(line, at + 1), std::string::npos) << r.err;
    }
  }
}

// The steps build on each other. shrink starts at its default true, so true after the integer
// shows a refusal, and false after the boolean shows that the key can still be set.
TEST(Settings, SetStateKeepsKeysAndTheirTypes) {
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [](std::string& rep) {
    use_state("");
    Ptr<GLViewer2> v = glv2Create("A");
    glv2SetState(v, "light.distance", 3.0);
    rep += "distance=" + setting(v, "light.distance") + "\n";
    glv2SetState(v, "shrink", 1);
    rep += "shrink_after_int=" + setting(v, "shrink") + "\n";
    glv2SetState(v, "shrink", false);
    rep += "shrink_after_bool=" + setting(v, "shrink") + "\n";
    // glv2SetState doesn't create keys: an unknown one is warned about and stays nil.
    glv2SetState(v, "no_such_key", true);
    rep += "created=" + setting(v, "no_such_key") + "\n";
    glv2SetState(v, "", true);
    // The default form writes only where nothing is stored yet, so shrink keeps false while
    // fresh_key, which is new, gets 5.
    glv2SetStateDefault(v, "shrink", true);
    rep += "default_kept=" + setting(v, "shrink") + "\n";
    glv2SetStateDefault(v, "fresh_key", 5);
    rep += "default_new=" + setting(v, "fresh_key") + "\n";
    rep += "nil_distance=" + std::string(glv2StateVariableNil(v, "light.distance") ? "yes" : "no") + "\n";
  });
  EXPECT_EQ(report_value(r.report, "distance"), "number:3");
  EXPECT_EQ(report_value(r.report, "shrink_after_int"), "true");
  EXPECT_EQ(report_value(r.report, "shrink_after_bool"), "false");
  EXPECT_EQ(report_value(r.report, "created"), "nil:");
  EXPECT_EQ(report_value(r.report, "default_kept"), "false");
  EXPECT_EQ(report_value(r.report, "default_new"), "number:5");
  EXPECT_EQ(report_value(r.report, "nil_distance"), "no");
  // The whole output is compared, so there are exactly two warnings; the call with the empty key
  // prints nothing.
  EXPECT_EQ(r.out,
            "glv2SetState: WARNING: variable <shrink> unknown or diffrent type\n"
            "glv2SetState: WARNING: variable <no_such_key> unknown or diffrent type\n");
}

// ---------------------------------------------------------------- state files

struct NameCase {
  const char* given;
  const char* used;
};

void PrintTo(NameCase const& c, std::ostream* os) { *os << c.given; }

class StateFileName : public testing::TestWithParam<NameCase> {};

TEST_P(StateFileName, GetsTheExtensionUnlessItHoldsIt) {
  EXPECT_EQ(glv2StateFileName(GetParam().given), GetParam().used);
}

INSTANTIATE_TEST_SUITE_P(Names, StateFileName,
                         testing::Values(NameCase{"snap", "snap.glv2"},
                                         NameCase{"snap.glv2", "snap.glv2"},
                                         NameCase{"a.glv2.bak", "a.glv2.bak"},
                                         NameCase{"x.glv", "x.glv.glv2"},
                                         NameCase{"", ".glv2"}),
                         [](testing::TestParamInfo<NameCase> const& i) {
                           // Numbers the cases, since the file names hold dots, which googletest
                           // doesn't allow in test names.
                           return "row" + std::to_string(i.index);
                         });

// The numbered tables are cleared upwards from viewer_1 until a number is absent. Without a
// viewer_3 the loop never gets to viewer_4, and a table under a name of its own, such as mine,
// isn't touched at all.
TEST(StateFiles, ClearStopsAtTheFirstGap) {
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [](std::string& rep) {
    use_state("viewer_1={} viewer_2={} viewer_4={} mine={}");
    glv2ClearState();
    for (const char* k : {"viewer_1", "viewer_2", "viewer_4", "mine"})
      rep += std::string(k) + "=" + ((*ini()->pstate())[k].is_nil() ? "gone" : "kept") + "\n";
  });
  EXPECT_EQ(r.report, "viewer_1=gone\nviewer_2=gone\nviewer_4=kept\nmine=kept\n") << r.out << r.err;
}

TEST(StateFiles, SaveRefusesTheOwnFileAndLoadRestoresAndClosesTheDialog) {
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [](std::string& rep) {
    View2Answerer ans({});
    // Makes own.glv2 the run's state file. Saving to "own" gets the extension added, meets this
    // same file and is refused, so its content must equal what was read before.
    glv2SetStateFile("own.glv2");
    std::string before = vxtest::read_file("own.glv2");
    glv2SaveState("own");
    rep += "own_unchanged=" + std::string(vxtest::read_file("own.glv2") == before ? "yes" : "no") + "\n";
    Ptr<GLViewer2> v = view2_shown_viewer("A");
    glv2SetState(v, "shrink", false);
    glv2SaveState("snap");
    rep += "snap_written=" + std::string(fileExist("snap.glv2") ? "yes" : "no") + "\n";
    // Set back to true after the snapshot, so that false after the load can only have come from
    // snap.glv2.
    glv2SetState(v, "shrink", true);
    // Opens the state dialog, so that the load has something to close.
    state_toolbox(*v)->on_state();
    rep += "dialog_open=" + std::string(view2_module().state_dialog ? "yes" : "no") + "\n";
    glv2LoadState("snap");
    rep += "shrink=" + setting(v, "shrink") + "\n";
    rep += "dialog_after_load=" + std::string(view2_module().state_dialog ? "open" : "closed") + "\n";
    // The state is cleared even though the file doesn't exist, so shrink reads "nil:" afterwards
    // and not its last value.
    glv2LoadState("missing");
    rep += "after_missing=" + setting(v, "shrink") + "\n";
  });
  EXPECT_EQ(report_value(r.report, "own_unchanged"), "yes") << r.report << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "snap_written"), "yes");
  EXPECT_EQ(report_value(r.report, "dialog_open"), "yes");
  EXPECT_EQ(report_value(r.report, "shrink"), "false");
  EXPECT_EQ(report_value(r.report, "dialog_after_load"), "closed");
  EXPECT_EQ(report_value(r.report, "after_missing"), "nil:");
  EXPECT_NE(r.out.find("error: glv2SaveState(): save on current internal state file not allowed!\n"),
            std::string::npos);
  EXPECT_NE(r.out.find("glv2SaveState(): saved snap.glv2\n"), std::string::npos);
  EXPECT_NE(r.out.find("glv2LoadState(): DoFile: snap.glv2\n"), std::string::npos);
  EXPECT_NE(r.out.find("glv2LoadState(): WARNING: no file missing.glv2"), std::string::npos);
}

// ---------------------------------------------------------------- the state toolbox's menu

TEST(StateToolbox, EntriesStandFirstInFileAndSyncIsHiddenOffline) {
  View2Dirs dirs;
  auto run = [&](bool offline) {
    return view2_child(dirs, [offline](std::string& rep) {
      use_state("");
      Ptr<GLViewer2> v = glv2Create("A", offline);
      // Appended twice on purpose: the second call must change nothing, and the list keeps one
      // toolbox.
      glv2AppendState(v);
      glv2AppendState(v);
      rep += "toolboxes=" + std::to_string(v->toolboxes.entries.size()) + "\n";
      v->init(true);
      // FLTK keeps a menu as one flat array: the submenu's title is followed directly by its
      // entries, so file[1] to file[3] are the first three entries of File.
      Fl_Menu_Item* file = v->menu->ppos("File");
      for (int i = 1; file && i <= 3; ++i) {
        Fl_Menu_Item const& e = file[i];
        rep += std::string(e.label()) + "|" + std::to_string(e.shortcut()) + "|" +
               ((e.flags & FL_MENU_INVISIBLE) ? "hidden" : "shown") + "\n";
      }
    });
  };
  vxtest::ChildResult online = run(false);
  EXPECT_EQ(online.report,
            "toolboxes=1\nState...|0|shown\nSave state|" + std::to_string(FL_CTRL + 's') +
                "|shown\nSync...|0|shown\n")
      << online.out << online.err;
  // An offline viewer still has the Sync entry in its menu, with the invisible flag set, so the
  // places of the other entries don't shift.
  vxtest::ChildResult offline = run(true);
  EXPECT_NE(offline.report.find("Sync...|0|hidden\n"), std::string::npos) << offline.report;
}

// The write after the reset stores the shown viewer's window positions, so
// its table comes back, without its settings.
struct ResetCase {
  const char* answer;
  const char* tables_after;
  const char* shrink_after;
};

void PrintTo(ResetCase const& c, std::ostream* os) { *os << "answer " << c.answer; }

class ResetToDefaults : public testing::TestWithParam<ResetCase> {};

// The file is written after either answer; the answer decides only whether the tables are cleared
// first.
TEST_P(ResetToDefaults, AsksAndWritesWhateverTheAnswer) {
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [](std::string& rep) {
    View2Answerer ans({GetParam().answer});
    // viewer_2 and viewer_4 have no viewer in this run, so whether they are still there afterwards
    // depends on the reset alone.
    use_state("viewer_1={shrink=false} viewer_2={} viewer_4={}");
    Ptr<GLViewer2> v = view2_shown_viewer("A");
    (*ini()->pstate())["state_options.reset_radio"] = Ptr<LuaType>(new LuaNumber(1));
    state_toolbox(*v)->on_reset_now();
    // Reads the file from disk in a separate Lua state, so the checks see what was written and not
    // what the running program holds in memory.
    StateFile written("vs.ini");
    rep += "question=" + (ans.asked.empty() ? std::string("none") : ans.asked[0]) + "\n";
    rep += "marker=" + written.str("LuaStatePersistent_ini_state") + "\n";
    // One sign per table, + for present. After "Yes" viewer_1 and viewer_2 are cleared and
    // viewer_4 stays behind the gap; the write brings viewer_1 back, which gives +-+ and no
    // shrink. After "No" all three stay and shrink is still false.
    rep += "tables=";
    for (const char* k : {"viewer_1", "viewer_2", "viewer_4"})
      rep += written.L[k].is_nil() ? "-" : "+";
    rep += "\n";
    rep += "shrink=" + written.boolean("viewer_1.shrink") + "\n";
  });
  // The question runs over several lines and report_value stops at the first line end, so the rest
  // of the text is looked for in the whole report.
  EXPECT_EQ(report_value(r.report, "question"), "Changes will only take effect on restart.")
      << r.report << r.out << r.err;
  EXPECT_NE(r.report.find("Changes will only take effect on restart.\n\nContinue reset?\n"),
            std::string::npos);
  // The text given to use_state holds no such marker, so finding it shows that the program wrote
  // the file itself.
  EXPECT_EQ(report_value(r.report, "marker"), "closed");
  EXPECT_EQ(report_value(r.report, "tables"), GetParam().tables_after);
  EXPECT_EQ(report_value(r.report, "shrink"), GetParam().shrink_after);
}

INSTANTIATE_TEST_SUITE_P(Answers, ResetToDefaults,
                         testing::Values(ResetCase{"Yes", "+-+", "<none>"},
                                         ResetCase{"No", "+++", "false"}),
                         [](testing::TestParamInfo<ResetCase> const& i) {
                           return std::string(i.param.answer);
                         });

// Asking for the dialog from a second viewer must give the window that is already open.
TEST(StateToolbox, OneStateDialogPerProcess) {
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [](std::string& rep) {
    use_state("");
    Ptr<GLViewer2> a = view2_shown_viewer("A");
    Ptr<GLViewer2> b = view2_shown_viewer("B");
    state_toolbox(*a)->on_state();
    wWindow* first = view2_module().state_dialog.get();
    state_toolbox(*b)->on_state();
    // Without the test of first, two null pointers would compare equal and pass as the same
    // dialog.
    rep += std::string(first && view2_module().state_dialog.get() == first ? "same" : "other");
  });
  EXPECT_EQ(r.report, "same") << r.out << r.err;
}

// ---------------------------------------------------------------- synchronisation

// Copies the `light` table from the master when "light" is ticked, as the
// view-base toolbox does for its share.
class LightCopier : public gToolBox {
public:
  // Runs on the slave's toolbox: viewer is the one that receives, master the one that gives. The
  // components are a list of {name, ticked} rows that ends at the first nil.
  void sync(LuaObjRef const& components, PtrWeak<GLViewer2> const& master) override {
    LuaObj rows = *components;
    for (int i = 1;; ++i) {
      LuaObj row(rows, i);
      if (row.is_nil())
        return;
      std::string name;
      bool on = false;
      // A row whose name isn't a string, or that names another part, belongs to someone else and
      // is skipped without ending the search.
      if (!LuaObjGet(name, LuaObj(row, 1)) || name != "light")
        continue;
      if (!LuaObjGet(on, LuaObj(row, 2)) || !on)
        continue;
      LuaObjRef from(LuaObj(*master->po, "light"));
      // Replaces the slave's whole light table, so its distance comes over together with the other
      // light settings.
      LuaObj(*viewer->po, "light") = Ptr<LuaType>(new LuaCopy(from));
    }
  }
};

// Has the order of view2_shown_viewer, with the copier in place of the interact toolbox. Both
// toolboxes must be in the list before init builds the viewer from it.
Ptr<GLViewer2> synced_viewer(const char* title) {
  Ptr<GLViewer2> v = glv2Create(title);
  v->toolboxes.insert_below(Ptr<gToolBox>(new LightCopier), "", "copier", -1);
  glv2AppendState(v);
  v->init(true);
  v->show();
  viewer_regis_set_initialized(v);
  return v;
}

TEST(Sync, OnlyTheTickedPartsReachTheTickedSlaves) {
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [](std::string& rep) {
    use_state("");
    Ptr<GLViewer2> a = synced_viewer("A");
    Ptr<GLViewer2> b = synced_viewer("B");
    Ptr<GLViewer2> c = synced_viewer("C");
    // Both values differ from the defaults, 7 against 4.33 and false against true, so it shows in
    // B which of them was copied.
    glv2SetState(a, "light.distance", 7.0);
    glv2SetState(a, "shrink", false);
    state_toolbox(*a)->on_sync();
    LuaState& L = *ini()->pstate();
    // A opened the dialog and is the master, so only B and C are listed as slaves and the third
    // row is nil.
    rep += "slaves=" + text(L["state_options.slave.#1.#1"]) + "," + text(L["state_options.slave.#2.#1"]) +
           "," + text(L["state_options.slave.#3"]) + "\n";
    // Unticks the first two components. The row for light isn't among them and stays ticked, so B
    // gets the distance 7 but keeps its own shrink.
    L["state_options.components.#1.#2"] = Ptr<LuaType>(new LuaBool(false));
    L["state_options.components.#2.#2"] = Ptr<LuaType>(new LuaBool(false));
    // Ticks B alone; C is left out and must keep its default distance.
    L["state_options.slave.#1.#2"] = Ptr<LuaType>(new LuaBool(true));
    state_toolbox(*a)->on_sync_now();
    rep += "B_distance=" + setting(b, "light.distance") + "\n";
    rep += "B_shrink=" + setting(b, "shrink") + "\n";
    rep += "C_distance=" + setting(c, "light.distance") + "\n";
    // Writing the key stands for choosing another master in the dialog. The slave list follows at
    // once: without C it holds A and B.
    L["state_options.master"] = Ptr<LuaType>(new LuaString("C"));
    rep += "slaves_for_C=" + text(L["state_options.slave.#1.#1"]) + "," +
           text(L["state_options.slave.#2.#1"]) + "," + text(L["state_options.slave.#3"]) + "\n";
  });
  EXPECT_EQ(report_value(r.report, "slaves"), "string:B,string:C,nil:") << r.report << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "B_distance"), "number:7");
  EXPECT_EQ(report_value(r.report, "B_shrink"), "true");
  EXPECT_EQ(report_value(r.report, "C_distance"), "number:4.3357664233577");
  EXPECT_EQ(report_value(r.report, "slaves_for_C"), "string:A,string:B,nil:");
}

// A load retitles its viewer: the dialog lists the titles of now and finds
// master and slaves by them.
TEST(Sync, FindsViewersByTheirTitlesOfNow) {
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [](std::string& rep) {
    use_state("");
    Ptr<GLViewer2> a = synced_viewer("A");
    Ptr<GLViewer2> b = synced_viewer("B");
    // The titles change after the viewers were registered, so a lookup by the titles given at
    // creation would no longer find either of them.
    glv2SetState(a, "dialog_bar", std::string("A - big.ele"));
    glv2SetState(b, "dialog_bar", std::string("B - cube.poly"));
    glv2SetState(a, "light.distance", 7.0);
    state_toolbox(*a)->on_sync();
    LuaState& L = *ini()->pstate();
    rep += "master=" + text(L["state_options.master"]) + "\n";
    rep += "slaves=" + text(L["state_options.slave.#1.#1"]) + "," + text(L["state_options.slave.#2"]) +
           "\n";
    L["state_options.components.#1.#2"] = Ptr<LuaType>(new LuaBool(false));
    L["state_options.components.#2.#2"] = Ptr<LuaType>(new LuaBool(false));
    L["state_options.slave.#1.#2"] = Ptr<LuaType>(new LuaBool(true));
    state_toolbox(*a)->on_sync_now();
    rep += "B_distance=" + setting(b, "light.distance") + "\n";
  });
  EXPECT_EQ(report_value(r.report, "master"), "string:A - big.ele") << r.report << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "slaves"), "string:B - cube.poly,nil:");
  EXPECT_EQ(report_value(r.report, "B_distance"), "number:7");
  // A viewer that can't be found by its title is reported on the output; neither master nor slave
  // may cause that here.
  EXPECT_EQ(r.out.find("no viewer is titled"), std::string::npos) << r.out;
}

// ---------------------------------------------------------------- user menu

struct Counter {
  int n = 0;
  // The slot keeps the address of its counter, so a counter must stay where it was made and
  // outlive its connections.
  Slot<Counter> sl{this, &Counter::on};
  void on() { ++n; }
};

TEST(UserMenu, EntriesShareTheirSubmenuAndTheManagerOpensOrRaises) {
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [](std::string& rep) {
    use_state("");
    // Static, so that the slots are still there when the viewer and its menu are destroyed at the
    // end of the body.
    static Counter first, second;
    Ptr<GLViewer2> v = glv2Create("A");
    glv2MenuItem(v, first.sl, "Tools", "first", 0, 0);
    glv2MenuItem(v, second.sl, "Tools", "second", 0, 0);
    glv2MenuViewerManager(v, "Tools", "viewers");
    ToolBoxInsertPost::insert_below(v);
    v->init(true);
    v->show();
    // All three entries name the submenu Tools. They must end up in one, so a count of 2 or 3
    // would mean that a call had opened its own.
    int tools = 0;
    for (Fl_Menu_Item* e = v->menu->items; e && e->text; e = next_mnu(e, 0))
      tools += std::string(e->text) == "Tools";
    rep += "tools_submenus=" + std::to_string(tools) + "\n";
    Fl_Menu_Item* t = v->menu->ppos("Tools");
    for (int i = 1; t && i <= 3; ++i)
      rep += std::string("entry") + std::to_string(i) + "=" + t[i].text + "\n";
    // Fires the entry's signal as a pick by the user would. Only the second counter may move,
    // which gives 0,1.
    static_cast<wMenuItem*>(v->menu->mitem("Tools/second"))->sig_picked();
    rep += "counts=" + std::to_string(first.n) + "," + std::to_string(second.n) + "\n";
    auto* manager = static_cast<wMenuItem*>(v->menu->mitem("Tools/viewers"));
    // The first pick opens the viewers dialog. The second must leave that same window open, unlike
    // the toggle, which would close it.
    manager->sig_picked();
    wWindow* opened = glv2Regis().vd_win.get();
    manager->sig_picked();
    rep += "dialog=" + std::string(opened && glv2Regis().vd_win.get() == opened ? "same" : "other") + "\n";
  });
  EXPECT_EQ(report_value(r.report, "tools_submenus"), "1") << r.report << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "entry1"), "first");
  EXPECT_EQ(report_value(r.report, "entry2"), "second");
  EXPECT_EQ(report_value(r.report, "entry3"), "viewers");
  EXPECT_EQ(report_value(r.report, "counts"), "0,1");
  EXPECT_EQ(report_value(r.report, "dialog"), "same");
}

// ---------------------------------------------------------------- loop

TEST(Loop, ContinueButtonsOfAllViewersShowTheFlagAndSpaceContinues) {
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [](std::string& rep) {
    use_state("");
    gToolBoxInteract* ia = nullptr;
    gToolBoxInteract* ib = nullptr;
    Ptr<GLViewer2> a = view2_shown_viewer("A", &ia);
    Ptr<GLViewer2> b = view2_shown_viewer("B", &ib);
    // This viewer has no toolboxes and no window, so changing the flag for all viewers must also
    // cope with one that has no button.
    Ptr<GLViewer2> plain = glv2Create("C");
    // One digit each for A and B: 1 while the program runs, 0 while it waits.
    auto buttons = [&] {
      return std::to_string(ia->widget->button->value()) + std::to_string(ib->widget->button->value());
    };
    rep += "label=" + std::string(ia->widget->button->label()) + "\n";
    rep += "running=" + buttons() + "\n";
    // Turns waiting on. There is one flag for the whole process, so both buttons must come up
    // together.
    glv2ToggleInteractive();
    rep += "waiting=" + buttons() + (glv2Interactive() ? "+flag" : "") + "\n";
    // The space key released over B's GL window.
    Fl::e_keysym = ' ';
    Fl::e_state = 0;
    // Hands the release to the keyboard handles of B only; the buttons of A and B must both go
    // back to 1.
    for (auto const& h : b->w_gl->handles->handles)
      if (auto* k = dynamic_cast<wKeyboardHandle*>(h.get()))
        k->handle(b->w_gl->widget, FL_KEYUP);
    rep += "continued=" + buttons() + (glv2Interactive() ? "+flag" : "") + "\n";
  });
  EXPECT_EQ(report_value(r.report, "label"), "@>>") << r.report << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "running"), "11");
  EXPECT_EQ(report_value(r.report, "waiting"), "00+flag");
  EXPECT_EQ(report_value(r.report, "continued"), "11");
}

TEST(Loop, ExitSignalOnlyOnceAWindowWasSeen) {
  View2Dirs dirs;
  vxtest::ChildResult r = view2_child(dirs, [](std::string& rep) {
    use_state("");
    static Counter exits;
    // The signal outlives this body, so the slot is taken off again at its end.
    sig_exit.connect(exits.sl);
    glv2ProgramExitListen(true);
    // Listening is switched on twice to show that it doesn't add up: the two updates after the
    // close give 2, where a doubled connection would give 4.
    glv2ProgramExitListen(true);
    // No window has been seen yet, so having none open doesn't count as the end of the program.
    glv2Update();
    rep += "before_window=" + std::to_string(exits.n) + "\n";
    Ptr<GLViewer2> v = view2_shown_viewer("A");
    glv2Update();
    rep += "while_shown=" + std::to_string(exits.n) + "\n";
    // Closes the window while v still holds the viewer: the exit depends on the windows, not on
    // whether viewers exist.
    v->main_window->do_shut();
    // Each update without an open window fires the signal again, so two calls bring the count to
    // 2.
    glv2Update();
    glv2Update();
    rep += "after_close=" + std::to_string(exits.n) + "\n";
    rep += "program_exit=" + std::string(glv2ProgramExit() ? "yes" : "no") + "\n";
    sig_exit.disconnect(exits.sl);
  });
  EXPECT_EQ(report_value(r.report, "before_window"), "0") << r.report << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "while_shown"), "0");
  EXPECT_EQ(report_value(r.report, "after_close"), "2");
  EXPECT_EQ(report_value(r.report, "program_exit"), "yes");
}

}  // namespace
