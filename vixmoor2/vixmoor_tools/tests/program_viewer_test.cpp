// The program's viewer: titles and the remembered file, the view kept for
// the same file and reset for another, loads that fail, menu activation and
// check marks, the entries going with the shut window's menu, shortcuts, the
// legend, the Lua globals, the terminal and the sphere dialog.
#include "vixmoor_tools/tests/program_viewer.h"

#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <ostream>

#include "lua.hpp"
#include "progstartup/errorpublishergui.h"
#include "skorvat2/glframe_draw.h"
#include "skorvat2/glv2module.h"
#include "skorvat2/glv2state.h"
#include "skorvat2/gtoolboxstate.h"
#include "skorvat2/viewbase_box.h"
#include "skorvat2/viewbase_tools_macrotrust.h"
#include "wincxx/wedittext.h"
#include "wincxx/wtextdisplay.h"
#include "luacxx/luacxxu.h"
#include "vixmoor_tools/vx2sphcyl.h"
#include "vixmoor_tools/vx2term.h"
#include "vixmoor_tools/vx2term_hist.h"
#include "skorvat2/viewbase_tools.h"
#include "vxtest/paths.h"
#include "wincxx/wbutton.h"
#include "wincxx/wglmathlua.h"

namespace {

// ---------------------------------------------------------------- loading

struct LoadCase {
  const char* name;
  const char* start;  // the file the viewer is built on
  const char* then;   // opened afterwards as the menu would; null: nothing
  const char* title;
  const char* loaded_file;
  int points;  // what the model holds afterwards
};

void PrintTo(LoadCase const& c, std::ostream* os) { *os << c.name; }

class ProgramViewerLoad : public testing::TestWithParam<LoadCase> {};

// A load that fails leaves title, remembered name and model as they were;
// only a load that succeeds titles the window after the file.
TEST_P(ProgramViewerLoad, TitleNameAndModel) {
  LoadCase const& c = GetParam();
  View2Dirs dirs;
  dirs.dir.write("work/x.lua", "ran = true\n");
  vxtest::ChildResult r = program_child(dirs, c.start, [&](std::string& rep) {
    if (c.then)
      pv_filebox().set_inputfilename(c.then);
    pv_settle();
    rep += "title=" + pv_setting("dialog_bar") + "\n";
    rep += "window=" + std::string(pv_viewer()->main_window->label()) + "\n";
    rep += "loaded=" + pv_setting("loaded_file") + "\n";
    rep += "points=" + std::to_string(pv_model().pointlistlen) + "\n";
    rep += "script=" + std::string(pv_lua("assert(ran == nil)").empty() ? "not run" : "run") + "\n";
  });
  EXPECT_EQ(report_value(r.report, "title"), c.title) << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "window"), c.title);
  EXPECT_EQ(report_value(r.report, "loaded"), c.loaded_file);
  EXPECT_EQ(report_value(r.report, "points"), std::to_string(c.points));
  EXPECT_EQ(report_value(r.report, "script"), "not run");
  EXPECT_EQ(report_value(r.report, "unexpected question"), "<none>");
}

const std::string long_name = std::string(1500, 'a') + ".poly";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerLoad,
    testing::Values(
        LoadCase{"no_file", "", nullptr, "Vixmoor", "nil", 0},
        LoadCase{"cube", "cube.poly", nullptr, "Vixmoor - cube.poly", "cube.poly", 8},
        LoadCase{"mesh_after_cube", "cube.poly", "tet.ele", "Vixmoor - tet.ele", "tet.ele", 5},
        LoadCase{"unknown_kind_keeps_cube", "cube.poly", "x.txt", "Vixmoor - cube.poly",
                 "cube.poly", 8},
        LoadCase{"script_runs_nothing", "cube.poly", "x.lua", "Vixmoor - cube.poly", "cube.poly",
                 8},
        LoadCase{"rejected_plc_keeps_cube", "cube.poly", "collinear.poly", "Vixmoor - cube.poly",
                 "cube.poly", 8},
        LoadCase{"missing_file_keeps_cube", "cube.poly", "gone.poly", "Vixmoor - cube.poly",
                 "cube.poly", 8},
        LoadCase{"long_name_refused", "cube.poly", long_name.c_str(), "Vixmoor - cube.poly",
                 "cube.poly", 8},
        LoadCase{"no_file_after_cube", "cube.poly", "", "Vixmoor", "cube.poly", 8}),
    [](testing::TestParamInfo<LoadCase> const& i) { return std::string(i.param.name); });

// What the GUI error publisher showed: the dialogs' texts, each answered
// with Ignore. Any other question is unexpected.
struct PublisherAnswers {
  PublisherAnswers() {
    progSetErrorPublisherGUI();
    wDialogSetAnswerer([this](wDialogRequest const& q) {
      if (q.kind != wDialogRequest::modal_window) {
        unexpected.push_back(q.title);
        return wDialogAnswer{wDialogAnswer::cancel, ""};
      }
      wTextDisplay* t = pv_find<wTextDisplay>(q.window);
      char* text = t && t->buffer() ? t->buffer()->text() : nullptr;
      shown.push_back(text ? text : "");
      std::free(text);
      return wDialogAnswer{wDialogAnswer::button, "Ignore"};
    });
  }
  std::vector<std::string> shown;
  std::vector<std::string> unexpected;
};

// True when every pixel has the colour of the first.
bool uniform(std::vector<unsigned char> const& rgb) {
  for (size_t i = 3; i < rgb.size(); ++i)
    if (rgb[i] != rgb[i % 3])
      return false;
  return true;
}

struct FailedLoadCase {
  const char* name;
  const char* start;    // the file the viewer is built on ("" for none)
  const char* refused;  // then opened as the menu would, if not null
  const char* head;     // how the one report begins: the file named
  const char* reason;   // the loader's line the one report carries
  int points;           // what the model holds after the refusal
  const char* picture;  // "blank" or "drawn" after the refusal
};

void PrintTo(FailedLoadCase const& c, std::ostream* os) { *os << c.name; }

class ProgramViewerFailedLoad : public testing::TestWithParam<FailedLoadCase> {};

// A refused file gives one report naming the file and the loader's reason;
// redraws add none; the viewer shows what it showed before (nothing when
// there was nothing) and the next load works.
TEST_P(ProgramViewerFailedLoad, OneReportAndTheViewerGoesOn) {
  FailedLoadCase const& c = GetParam();
  View2Dirs dirs;
  dirs.dir.write("work/bad.off", "OFF\n4 4 0\n0 0 x\n1 0 0\n0 1 0\n0 0 1\n"
                                 "3 0 1 2\n3 0 3 1\n3 0 2 3\n3 1 3 2\n");
  // Kinds the viewer does not show: no data, whatever the contents.
  dirs.dir.write("work/notes.txt", "a note\n");
  dirs.dir.write("work/x.faces", "1\n3 1 2 3 0 0 0\n");
  dirs.dir.write("work/y.noboite", "");
  std::unique_ptr<PublisherAnswers> answers;
  vxtest::ChildResult r = program_child(dirs, c.start, [&](std::string& rep) {
    if (c.refused)
      pv_filebox().set_inputfilename(c.refused);
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;
    for (int i = 0; i < 3; ++i)
      rgb = pv_frame(w, h);
    pv_settle();
    rep += "reports=" + std::to_string(answers->shown.size()) + "\n";
    std::string text = answers->shown.empty() ? "" : answers->shown[0];
    for (char& ch : text)
      ch = ch == '\n' ? '|' : ch;
    rep += "text=" + text + "\n";
    rep += "points=" + std::to_string(pv_model().pointlistlen) + "\n";
    rep += std::string("picture=") + (uniform(rgb) ? "blank" : "drawn") + "\n";
    pv_filebox().set_inputfilename("tet.ele");
    rgb = pv_frame(w, h);
    rep += "next=" + pv_setting("dialog_bar") + "," + std::to_string(pv_model().pointlistlen) +
           "," + (uniform(rgb) ? "blank" : "drawn") + "\n";
    rep += "reports_after=" + std::to_string(answers->shown.size()) + "\n";
    for (auto const& u : answers->unexpected)
      rep += "unexpected=" + u + "\n";
  }, {}, [&] { answers.reset(new PublisherAnswers); });
  EXPECT_EQ(report_value(r.report, "reports"), "1") << r.out << r.err;
  std::string text = report_value(r.report, "text");
  EXPECT_NE(text.find(c.head), std::string::npos) << text;
  EXPECT_NE(text.find(c.reason), std::string::npos) << text;
  EXPECT_EQ(report_value(r.report, "points"), std::to_string(c.points));
  EXPECT_EQ(report_value(r.report, "picture"), c.picture);
  EXPECT_EQ(report_value(r.report, "next"), "Vixmoor - tet.ele,5,drawn");
  EXPECT_EQ(report_value(r.report, "reports_after"), "1");
  EXPECT_EQ(report_value(r.report, "unexpected"), "<none>");
  // The reasons are errors: on the standard error, not among the output.
  EXPECT_NE(r.err.find(c.head), std::string::npos) << r.err;
  EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find(c.reason), std::string::npos) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerFailedLoad,
    testing::Values(
        FailedLoadCase{"refused_at_start", "bad.off", nullptr, "cannot load \"bad.off\"",
                       "Invalid number \"x\" on line 3", 0, "blank"},
        FailedLoadCase{"refused_after_cube", "cube.poly", "bad.off", "cannot load \"bad.off\"",
                       "Invalid number \"x\" on line 3", 8, "drawn"},
        FailedLoadCase{"unknown_kind_at_start", "notes.txt", nullptr,
                       "cannot show \"notes.txt\": ", "the viewer opens .poly, .smesh, .node",
                       0, "blank"},
        FailedLoadCase{"faces_after_cube", "cube.poly", "x.faces", "cannot show \"x.faces\": ",
                       "convert it with vixmoor -s x.faces, then open x.smesh", 8, "drawn"},
        FailedLoadCase{"noboite_at_start", "y.noboite", nullptr, "cannot show \"y.noboite\": ",
                       "convert it with vixmoor -G y.noboite, then open y.1.ele", 0, "blank"},
        FailedLoadCase{"name_too_long_after_cube", "cube.poly", long_name.c_str(),
                       "cannot show \"aaaaaaaa",
                       "the file name is too long (1505 characters, at most 1023)", 8, "drawn"}),
    [](testing::TestParamInfo<FailedLoadCase> const& i) { return std::string(i.param.name); });

// A text that is no number typed into the plane dialog's offset changes
// nothing: the plane stays where it was, the frames draw without a report.
TEST(ProgramViewer, PlaneOffsetTypoIsRefused) {
  View2Dirs dirs;
  std::unique_ptr<PublisherAnswers> answers;
  vxtest::ChildResult r = program_child(dirs, "tet.ele", [&](std::string& rep) {
    gToolBoxViewbase& tb = *wGetToolBox<gToolBoxViewbase>(pv_viewer()->toolboxes);
    tb.on_plane();
    pv_settle();
    wEditText* sn = pv_find<wEditText>(tb._plane_dialog->window, "sn:");
    rep += "before=" + pv_setting("plane.data.sn") + "\n";
    sn->value("0.5.25");
    Fl::e_keysym = FL_Enter;
    sn->do_callback();
    Fl::e_keysym = 0;
    int w = 0, h = 0;
    for (int i = 0; i < 3; ++i)
      pv_frame(w, h);
    pv_settle();
    rep += "after=" + pv_setting("plane.data.sn") + "," + sn->value() + "\n";
    rep += "reports=" + std::to_string(answers->shown.size()) + "\n";
    // Shut as a user would before quitting: the dialog's shut handler must
    // not run in the process's clean-up.
    tb._plane_dialog->window->do_shut();
    pv_settle();
  }, {}, [&] { answers.reset(new PublisherAnswers); });
  EXPECT_EQ(report_value(r.report, "before"), "0.5") << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "after"), "0.5,0.5");
  EXPECT_EQ(report_value(r.report, "reports"), "0");
}

struct OpenCase {
  const char* name;
  const char* chosen;  // the chooser's answer; null: cancelled
  const char* title;        // "%w" stands for the working directory: the
  const char* loaded_file;  // chooser hands back absolute paths
  int points;
};

std::string in_work(std::string s, std::string const& work) {
  size_t at = s.find("%w");
  return at == std::string::npos ? s : s.replace(at, 2, work);
}

void PrintTo(OpenCase const& c, std::ostream* os) { *os << c.name; }

class ProgramViewerOpen : public testing::TestWithParam<OpenCase> {};

// Ctrl+o asks for a file: a chosen file is loaded as from the command line;
// cancelling changes nothing: model, name, title and the drawn picture
// (legend included) stay as they were.
TEST_P(ProgramViewerOpen, CtrlOChoosesAFile) {
  OpenCase const& c = GetParam();
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [&](std::string& rep) {
    int asked = 0;
    wDialogSetAnswerer([&](wDialogRequest const& q) {
      asked += q.kind == wDialogRequest::file_chooser && q.title == "Open file";
      if (!c.chosen)
        return wDialogAnswer{wDialogAnswer::cancel, ""};
      return wDialogAnswer{wDialogAnswer::path, c.chosen};
    });
    int w = 0, h = 0;
    std::vector<unsigned char> before = pv_frame(w, h);
    pv_shortcut('o', FL_CTRL);
    std::vector<unsigned char> after = pv_frame(w, h);
    rep += std::string("picture=") + (before == after ? "same" : "changed") + "\n";
    rep += "window=" + std::string(pv_viewer()->main_window->label()) + "\n";
    rep += "asked=" + std::to_string(asked) + "\n";
    rep += "title=" + pv_setting("dialog_bar") + "\n";
    rep += "loaded=" + pv_setting("loaded_file") + "\n";
    rep += "points=" + std::to_string(pv_model().pointlistlen) + "\n";
  });
  EXPECT_EQ(report_value(r.report, "asked"), "1") << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "title"), in_work(c.title, dirs.work));
  EXPECT_EQ(report_value(r.report, "loaded"), in_work(c.loaded_file, dirs.work));
  EXPECT_EQ(report_value(r.report, "points"), std::to_string(c.points));
  EXPECT_EQ(report_value(r.report, "window"), in_work(c.title, dirs.work));
  EXPECT_EQ(report_value(r.report, "picture"), c.chosen ? "changed" : "same");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerOpen,
    testing::Values(OpenCase{"chosen", "tet.ele", "Vixmoor - %w/tet.ele", "%w/tet.ele", 5},
                    OpenCase{"cancelled", nullptr, "Vixmoor - cube.poly", "cube.poly", 8}),
    [](testing::TestParamInfo<OpenCase> const& i) { return std::string(i.param.name); });

// The same file keeps the user's plane; another file puts it through the
// centre of its box, normal to x, and hides it.
TEST(ProgramViewer, SameFileKeepsThePlaneAnotherResetsIt) {
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [](std::string& rep) {
    rep += "first=" + pv_setting("plane.data.sn") + "," + pv_setting("plane.gui.view") + "\n";
    glv2Key(pv_viewer()->po, "plane.data.sn") = Ptr<LuaType>(new LuaNumber(0.125));
    glv2Key(pv_viewer()->po, "plane.gui.view") = Ptr<LuaType>(new LuaBool(true));
    pv_filebox().set_inputfilename("cube.poly");
    rep += "same=" + pv_setting("plane.data.sn") + "," + pv_setting("plane.gui.view") + "\n";
    pv_filebox().set_inputfilename("tet.ele");
    rep += "other=" + pv_setting("plane.data.sn") + "," + pv_setting("plane.gui.view") + "\n";
    rep += "normal=" + pv_setting("plane.data.Pn.#1") + pv_setting("plane.data.Pn.#2") +
           pv_setting("plane.data.Pn.#3") + "\n";
    rep += "frame=" + pv_setting("frame.Bmin.#1") + ".." + pv_setting("frame.Bmax.#3") + "\n";
  });
  EXPECT_EQ(report_value(r.report, "first"), "0.5,false") << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "same"), "0.125,true");
  EXPECT_EQ(report_value(r.report, "other"), "0.5,false");
  EXPECT_EQ(report_value(r.report, "normal"), "100");
  EXPECT_EQ(report_value(r.report, "frame"), "0..1");
}

// ---------------------------------------------------------------- menus

struct ActiveCase {
  const char* name;
  const char* file;
  const char* active;    // entries usable for that file, '|' between
  const char* inactive;  // entries greyed
};

void PrintTo(ActiveCase const& c, std::ostream* os) { *os << c.name; }

std::vector<std::string> split(const char* list) {
  std::vector<std::string> out;
  std::string s = list;
  for (size_t at = 0; at <= s.size();) {
    size_t bar = s.find('|', at);
    if (bar == std::string::npos)
      bar = s.size();
    if (bar > at)
      out.push_back(s.substr(at, bar - at));
    at = bar + 1;
  }
  return out;
}

class ProgramViewerActive : public testing::TestWithParam<ActiveCase> {};

TEST_P(ProgramViewerActive, EntriesFollowTheModel) {
  ActiveCase const& c = GetParam();
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, c.file, [&](std::string& rep) {
    for (std::string const& e : split(c.active))
      rep += e + "=" + (pv_entry(e.c_str()) ? (pv_active(e.c_str()) ? "on" : "off") : "none") + "\n";
    for (std::string const& e : split(c.inactive))
      rep += e + "=" + (pv_entry(e.c_str()) ? (pv_active(e.c_str()) ? "on" : "off") : "none") + "\n";
  });
  ASSERT_EQ(r.status, 0) << r.err;
  for (std::string const& e : split(c.active))
    EXPECT_EQ(report_value(r.report, e), "on") << e;
  for (std::string const& e : split(c.inactive))
    EXPECT_EQ(report_value(r.report, e), "off") << e;
}

const char* const always_grey =
    "Grid/Highlights|Grid/Voronoi vertices|Grid/Voronoi edges|Grid/Voronoi faces|"
    "Grid/Voronoi faces colored|Grid/Voronoi cells|Grid/Sphere...|Grid/Cylinder...|"
    "Grid/Subboundary";

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerActive,
    testing::Values(
        ActiveCase{"plc", "cube.poly",
                   "View/Shade|View/Transparent|Grid/Segments|Grid/Vertices|Grid/VerticesLabel|"
                   "Grid/FacetLabel|Grid/BoundaryMarker|Grid/Vector|Windows/Lua Terminal",
                   "Grid/Edges|Grid/Material"},
        ActiveCase{"plc_grey", "cube.poly", "", always_grey},
        ActiveCase{"mesh", "tet.ele",
                   "Grid/Edges|View/Shade|View/Transparent|Grid/Vertices|Grid/VerticesLabel|"
                   "Grid/Material|Grid/BoundaryMarker",
                   "Grid/FacetLabel|Grid/Vector"},
        ActiveCase{"mesh_grey", "tet.ele", "", always_grey},
        ActiveCase{"no_file", "",
                   "Windows/Lua Terminal",
                   "Grid/Edges|View/Shade|View/Transparent|Grid/Segments|Grid/Vertices|"
                   "Grid/VerticesLabel|Grid/FacetLabel|Grid/Material|Grid/BoundaryMarker|"
                   "Grid/Vector"}),
    [](testing::TestParamInfo<ActiveCase> const& i) { return std::string(i.param.name); });

// Entries that depend on what the model holds follow a script's change of
// it, not only a load: each row runs its lines in turn on the cube.
struct ScriptActiveCase {
  const char* name;
  std::vector<const char*> lines;
  const char* entry;
  const char* states;  // the entry after each line, "on" or "off", ',' after each
};

void PrintTo(ScriptActiveCase const& c, std::ostream* os) { *os << c.name; }

class ProgramViewerScriptActive : public testing::TestWithParam<ScriptActiveCase> {};

TEST_P(ProgramViewerScriptActive, EntryFollowsTheScript) {
  ScriptActiveCase const& c = GetParam();
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [&](std::string& rep) {
    rep += "states=";
    for (const char* line : c.lines) {
      std::string err = pv_lua(line);
      rep += (err.empty() ? "" : "error:" + err + ":") +
             std::string(pv_active(c.entry) ? "on" : "off") + ",";
    }
    rep += "\n";
  });
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(report_value(r.report, "states"), c.states) << r.out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerScriptActive,
    testing::Values(
        ScriptActiveCase{"sphere",
                         {"s = p:create_sphere(0.5, 0.5, 0.5, 0.25)", "p:draw_sphere(s, 10, 'a')",
                          "p:clear('geom')"},
                         "Grid/Sphere...", "off,on,off,"},
        ScriptActiveCase{"cylinder",
                         {"c = p:create_cylinder(0, 0, 0, 1, 1, 1, 0.1)",
                          "p:draw_cylinder(c, 10, 'b')", "p:clear('all')"},
                         "Grid/Cylinder...", "off,on,off,"}),
    [](testing::TestParamInfo<ScriptActiveCase> const& i) { return std::string(i.param.name); });

// Marks follow the model's switches when the menus are refreshed: only the
// value 1 sets a mark.
TEST(ProgramViewer, CheckMarksFollowTheSwitchesOnRefresh) {
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [](std::string& rep) {
    rep += "loaded=" + std::string(pv_checked("Grid/BoundaryMarker") ? "b" : "-") +
           (pv_checked("Grid/Segments") ? "s" : "-") + (pv_checked("Grid/Vertices") ? "v" : "-") +
           "\n";
    vixmoor2& m = pv_model();
    m.switch_vertex = 1;
    m.switch_segment = 2;
    m.switch_boundarymarker = 0;
    pv_toolbox().refresh();
    rep += "refreshed=" + std::string(pv_checked("Grid/BoundaryMarker") ? "b" : "-") +
           (pv_checked("Grid/Segments") ? "s" : "-") + (pv_checked("Grid/Vertices") ? "v" : "-") +
           "\n";
    rep += "key=" + pv_setting("vixmoor.switch_segment") + "\n";
  });
  EXPECT_EQ(report_value(r.report, "loaded"), "bs-") << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "refreshed"), "--v");
  EXPECT_EQ(report_value(r.report, "key"), "true") << "marks only: the keys stay";
}

// Hiding the toolbox hides its entries and stops the model's drawing;
// showing it brings both back.
TEST(ProgramViewer, HideAndShowTheToolbox) {
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [](std::string& rep) {
    auto state = [] {
      std::string s;
      for (const char* e : {"View/Shade", "Grid", "Grid/Edges", "Grid/Cylinder...", "Windows",
                            "Windows/Lua Terminal"})
        s += (pv_entry(e)->flags & FL_MENU_INVISIBLE) ? 'h' : 'v';
      return s + (pv_model().sl_draw_gl_object.isblocked() ? ",blocked" : ",drawn");
    };
    rep += "shown=" + state() + "\n";
    pv_toolbox().hide();
    rep += "hidden=" + state() + "\n";
    pv_toolbox().show();
    rep += "again=" + state() + "\n";
  });
  EXPECT_EQ(report_value(r.report, "shown"), "vvvvvv,drawn") << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "hidden"), "hhhhhh,blocked");
  EXPECT_EQ(report_value(r.report, "again"), "vvvvvv,drawn");
}

// The viewer deletes its menu when its window is shut; the switch keys live
// on in the table, and neither their writes nor the toolbox's passes over
// its entries may reach the deleted entries. The model still follows the
// keys.
TEST(ProgramViewer, ShutViewerLetsGoOfTheMenuEntries) {
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [](std::string& rep) {
    pv_viewer()->main_window->do_shut();
    pv_settle();
    rep += std::string("menu=") + (pv_viewer()->menu ? "kept" : "gone") + "\n";
    rep += std::string("part=") + (pv_toolbox()._m ? "kept" : "gone") + "\n";
    for (const char* key :
         {"switch_facetfill", "switch_transparent", "switch_segment", "switch_vertex",
          "switch_vertexlabel", "switch_facetlabel", "switch_edge", "switch_vector",
          "switch_material", "switch_boundarymarker", "switch_bound", "switch_highlight",
          "switch_vorovertex", "switch_voroedge", "switch_voroface", "switch_vorofaceclr",
          "switch_vorocell", "have_terminal"})
      glv2Key(pv_viewer()->po, (std::string("vixmoor.") + key).c_str()) =
          Ptr<LuaType>(new LuaBool(false));
    pv_toolbox().refresh();
    pv_toolbox().hide();
    pv_toolbox().show();
    rep += "model=" + std::to_string(pv_model().switch_boundarymarker) +
           std::to_string(pv_model().switch_segment) + "\n";
  });
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "menu"), "gone");
  EXPECT_EQ(report_value(r.report, "part"), "gone");
  EXPECT_EQ(report_value(r.report, "model"), "00");
}

// The shortcut of a greyed entry does nothing, and it does not fall through
// to an entry whose key differs only by Shift (Shift+F is "FacetLabel",
// never "Shade").
struct GreyKeyCase {
  const char* name;
  const char* file;
  int key;
  int state;
  const char* text;  // what the key types
};

void PrintTo(GreyKeyCase const& c, std::ostream* os) { *os << c.name; }

class ProgramViewerGreyKey : public testing::TestWithParam<GreyKeyCase> {};

TEST_P(ProgramViewerGreyKey, ChangesNoSwitch) {
  GreyKeyCase const& c = GetParam();
  View2Dirs dirs;
  static const char* const keys[] = {"switch_facetfill", "switch_facetlabel", "switch_edge",
                                     "switch_vector", "switch_material", "switch_segment"};
  vxtest::ChildResult r = program_child(dirs, c.file, [&](std::string& rep) {
    auto all = [] {
      std::string s;
      for (const char* k : keys)
        s += pv_setting((std::string("vixmoor.") + k).c_str()) + ",";
      return s;
    };
    rep += "before=" + all() + "\n";
    static char text[8];
    std::snprintf(text, sizeof text, "%s", c.text);
    Fl::e_keysym = c.key;
    Fl::e_text = text;
    Fl::e_length = int(std::strlen(text));
    Fl::e_state = c.state;
    // As a key press: the toolkit tries a letter's other case as well.
    Fl::handle(FL_KEYBOARD, pv_viewer()->main_window.get());
    pv_settle();
    rep += "after=" + all() + "\n";
  });
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(report_value(r.report, "after"), report_value(r.report, "before")) << r.out;
  EXPECT_EQ(r.report.find("unexpected question"), std::string::npos) << r.report;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerGreyKey,
    testing::Values(GreyKeyCase{"mesh_shift_f_facet_label", "tet.ele", 'f', FL_SHIFT, "F"},
                    GreyKeyCase{"mesh_v_vector", "tet.ele", 'v', 0, "v"},
                    GreyKeyCase{"plc_ctrl_e_edges", "cube.poly", 'e', FL_CTRL, "\x05"},
                    GreyKeyCase{"plc_ctrl_m_material", "cube.poly", 'm', FL_CTRL, "\r"},
                    GreyKeyCase{"mesh_shift_l_segments", "tet.ele", 'l', FL_SHIFT, "L"},
                    // Alt+P falls to the plane mode, which has no plane yet.
                    GreyKeyCase{"empty_alt_p_plane_mode", "", 'p', FL_ALT, "p"}),
    [](testing::TestParamInfo<GreyKeyCase> const& i) { return std::string(i.param.name); });

// Ctrl+b toggles the boundary markers through the menu: the key, the
// model's switch and the mark follow.
TEST(ProgramViewer, CtrlBTogglesBoundaryMarkers) {
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [](std::string& rep) {
    for (int i = 1; i <= 2; i++) {
      pv_shortcut('b', FL_CTRL);
      rep += "press" + std::to_string(i) + "=" + pv_setting("vixmoor.switch_boundarymarker") +
             "," + std::to_string(pv_model().switch_boundarymarker) + "," +
             (pv_checked("Grid/BoundaryMarker") ? "checked" : "clear") + "\n";
    }
  });
  EXPECT_EQ(report_value(r.report, "press1"), "false,0,clear") << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "press2"), "true,1,checked");
}

// The cube's six facet markers in the legend, in the hues of a series of
// six: with the cube on the command line, and opened into a viewer started
// without a file.
struct LegendCase {
  const char* name;
  const char* start;  // the file the viewer is built on
  const char* then;   // opened afterwards as the menu would; null: nothing
};

void PrintTo(LegendCase const& c, std::ostream* os) { *os << c.name; }

class ProgramViewerLegend : public testing::TestWithParam<LegendCase> {};

TEST_P(ProgramViewerLegend, ShowsTheSixMarkerColours) {
  LegendCase const& c = GetParam();
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, c.start, [&](std::string& rep) {
    pv_settle();
    if (c.then)
      pv_filebox().set_inputfilename(c.then);
    pv_settle();
    int w = 0, h = 0;
    std::vector<unsigned char> rgb = pv_frame(w, h);
    const int want[6][3] = {{201, 29, 29}, {29, 201, 29},  {29, 29, 201},
                            {201, 143, 29}, {29, 201, 143}, {143, 29, 201}};
    for (int i = 0; i < 6; i++) {
      int hits = 0;
      for (int y = 0; y < h; y++)
        for (int x = w * 3 / 4; x < w; x++) {
          const unsigned char* q = &rgb[(size_t(y) * w + x) * 3];
          hits += std::abs(q[0] - want[i][0]) <= 2 && std::abs(q[1] - want[i][1]) <= 2 &&
                  std::abs(q[2] - want[i][2]) <= 2;
        }
      rep += "colour" + std::to_string(i + 1) + "=" + (hits > 20 ? "shown" : "missing") + "\n";
    }
    rep += "hide_legend=" + pv_setting("hide_legend") + "\n";
  });
  for (int i = 1; i <= 6; i++)
    EXPECT_EQ(report_value(r.report, "colour" + std::to_string(i)), "shown") << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "hide_legend"), "false");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerLegend,
    testing::Values(LegendCase{"command_line", "cube.poly", nullptr},
                    LegendCase{"opened_after_no_file", "", "cube.poly"}),
    [](testing::TestParamInfo<LegendCase> const& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- plane

struct PlaneCase {
  const char* name;
  bool set;  // the view's plane set to normal (0, 0, 2), offset 3 first
  const char* abcd;
};

void PrintTo(PlaneCase const& c, std::ostream* os) { *os << c.name; }

class ProgramViewerPlane : public testing::TestWithParam<PlaneCase> {};

// The model asks the view for the cutting plane: unit normal and the
// negated offset, as the view holds them now.
TEST_P(ProgramViewerPlane, ModelGetsTheViewsPlane) {
  PlaneCase const& c = GetParam();
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [&](std::string& rep) {
    if (c.set) {
      LuaObjRef data(glv2Key(pv_viewer()->po, "plane.data"));
      glv2Key(data, "Pn") = Ptr<LuaType>(new LuaGlVector3(wGlVector3(0, 0, 2)));
      glv2Key(data, "sn") = Ptr<LuaType>(new LuaNumber(3));
    }
    double a = 9, b = 9, cc = 9, d = 9;
    pv_model().get_plane(&a, &b, &cc, &d);
    char buf[128];
    std::snprintf(buf, sizeof buf, "%g,%g,%g,%g", a, b, cc, d);
    rep += std::string("plane=") + buf + "\n";
  });
  EXPECT_EQ(report_value(r.report, "plane"), c.abcd) << r.out << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerPlane,
    testing::Values(PlaneCase{"loaded_default", false, "1,0,0,-0.5"},
                    PlaneCase{"set_by_the_view", true, "0,0,1,-3"}),
    [](testing::TestParamInfo<PlaneCase> const& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- Lua

TEST(ProgramViewer, LuaGlobals) {
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [](std::string& rep) {
    GLViewer2* before = pv_viewer().get();
    rep += "second=" + pv_lua("assert(select('#', create_vixmoor('tet.ele')) == 0)") + "\n";
    rep += "same_viewer=" + std::string(pv_viewer().get() == before ? "yes" : "no") + "\n";
    rep += "open_table=" + pv_lua("open_file({})") + "\n";
    rep += "open_number=" + pv_lua("open_file(12)") + "\n";
    rep += "open_tet=" + pv_lua("open_file('tet.ele')") + "\n";
    rep += "title=" + pv_setting("dialog_bar") + "\n";
  });
  EXPECT_EQ(report_value(r.report, "second"), "") << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "same_viewer"), "yes");
  EXPECT_NE(report_value(r.report, "open_table")
                .find("incorrect argument to function \xE2\x80\x98open_file\xE2\x80\x99"),
            std::string::npos)
      << report_value(r.report, "open_table");
  EXPECT_EQ(report_value(r.report, "open_number"), "");
  EXPECT_EQ(report_value(r.report, "open_tet"), "");
  EXPECT_EQ(report_value(r.report, "title"), "Vixmoor - tet.ele");
}

// A script with the model as `p` loads straight into the model while there
// is no viewer, then builds the one viewer on it; a second build does
// nothing.
TEST(ProgramViewer, ScriptBuildsTheViewerOnItsModel) {
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, nullptr, [](std::string& rep) {
    rep += "open=" + pv_lua("open_file('tet.ele') assert(p.pointlistlen == 5)") + "\n";
    rep += "build=" + pv_lua("create_vixmoor('cube.poly')") + "\n";
    pv_settle();
    rep += "title=" + pv_setting("dialog_bar") + "\n";
    rep += "points=" + std::to_string(pv_model().pointlistlen) + "\n";
    GLViewer2* first = pv_viewer().get();
    rep += "again=" + pv_lua("create_vixmoor('tet.ele')") + "\n";
    rep += std::string("same=") + (pv_viewer().get() == first ? "yes" : "no") + "\n";
  });
  EXPECT_EQ(report_value(r.report, "open"), "") << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "build"), "");
  EXPECT_EQ(report_value(r.report, "title"), "Vixmoor - cube.poly");
  EXPECT_EQ(report_value(r.report, "points"), "8");
  EXPECT_EQ(report_value(r.report, "again"), "");
  EXPECT_EQ(report_value(r.report, "same"), "yes");
}

// A command that needs the viewer's cutting plane, on a viewer built with no
// file and so with no plane, raises the viewer's report as the script's
// error; the program goes on.
TEST(ProgramViewer, PlaneCommandWithoutAPlaneRaises) {
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, nullptr, [](std::string& rep) {
    rep += "build=" + pv_lua("create_vixmoor()") + "\n";
    rep += "cut=" + pv_lua("p:save_mesh2sg_cut('cut')") + "\n";
    rep += "after=" + pv_lua("assert(p.pointlistlen == 0)") + "\n";
  });
  EXPECT_EQ(report_value(r.report, "build"), "") << r.out << r.err;
  EXPECT_NE(report_value(r.report, "cut").find("no valid plane data sn and Pn (on_plane_request)"),
            std::string::npos)
      << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "after"), "") << r.out << r.err;
}

// Without a viewer and without the model as `p`, a script gets an error and
// the program goes on; nothing is built.
TEST(ProgramViewer, LuaGlobalsWithoutModel) {
  vxtest::TempDir config;
  vxtest::ChildResult r = vxtest::run_in_child([&](std::string& rep) {
    setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    LuaState L(luacxx_lua_state(true));
    lua_register(L.L(), "create_vixmoor", lua_create_vixmoor);
    lua_register(L.L(), "open_file", lua_open_file);
    for (const char* code : {"create_vixmoor('cube.poly')", "open_file('cube.poly')"}) {
      int top = lua_gettop(L.L());
      bool failed = luaL_dostring(L.L(), code) != 0;
      rep += std::string(code) + "=" + (failed ? lua_tostring(L.L(), -1) : "ok") + "\n";
      lua_settop(L.L(), top);
    }
    rep += std::string("viewer=") + (vx2_viewer() ? "built" : "none") + "\n";
  });
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* code : {"create_vixmoor('cube.poly')", "open_file('cube.poly')"})
    EXPECT_NE(report_value(r.report, code).find("missing global variable p of type vixmoor2"),
              std::string::npos)
        << r.report;
  EXPECT_EQ(report_value(r.report, "viewer"), "none");
}

// ---------------------------------------------------------------- terminal

struct TermCase {
  const char* name;
  const char* history;  // the history file in the preference directory
  const char* fixture = nullptr;  // a hostile history file of fixtures/ in its place
};

void PrintTo(TermCase const& c, std::ostream* os) { *os << c.name; }

class ProgramViewerTerminal : public testing::TestWithParam<TermCase> {};

// Ctrl+i opens the terminal on the model's interpreter, a second Ctrl+i
// raises the same window; a hostile history file does nothing to the
// program, its files or its interpreter.
TEST_P(ProgramViewerTerminal, CtrlIOpensTheTerminalOnce) {
  TermCase const& c = GetParam();
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [&](std::string& rep) {
    std::string hist = vx2term_history_file();
    std::string text = c.fixture ? vxtest::read_file(vxtest::path("VX2HISTFIXTURES") + "/" + c.fixture)
                                 : c.history;
    FILE* f = std::fopen(hist.c_str(), "w");
    std::fputs(text.c_str(), f);
    std::fclose(f);
    pv_shortcut('i', FL_CTRL);
    wLuaTermWindow* first = pv_toolbox().term_window.get();
    rep += std::string("open=") + (first ? first->label() : "none") + "\n";
    pv_shortcut('i', FL_CTRL);
    rep += std::string("same=") + (pv_toolbox().term_window.get() == first ? "yes" : "no") + "\n";
    rep += "lua=" + pv_lua("assert(pwned == nil)") + "\n";
    rep += "title=" + pv_setting("dialog_bar") + "\n";
    // Shutting the viewer's windows shuts the terminal; it goes at the next
    // event round and gives the standard output back.
    pv_viewer()->shut_sync.sig_shut_all();
    pv_settle();
    rep += std::string("after_shut=") + (pv_toolbox().term_window ? "open" : "gone") + "\n";
  });
  EXPECT_EQ(report_value(r.report, "open"), "Lua Terminal") << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "after_shut"), "gone");
  EXPECT_EQ(report_value(r.report, "same"), "yes");
  EXPECT_EQ(report_value(r.report, "lua"), "");
  EXPECT_EQ(report_value(r.report, "title"), "Vixmoor - cube.poly");
  for (std::string const& d : {dirs.work, dirs.config})
    EXPECT_FALSE(std::ifstream(d + "/PWNED").good()) << d;
  if (c.fixture) {
    EXPECT_NE(r.out.find("Notice:  terminal history"), std::string::npos) << r.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramViewerTerminal,
    testing::Values(TermCase{"plain", "wterm = {n = 1, hlist = {\"print(1)\"}}\n"},
                    TermCase{"os_execute", "os.execute(\"touch PWNED\") pwned = 1\n"},
                    TermCase{"io_write", "io.open(\"PWNED\", \"w\"):write(\"x\") pwned = 1\n"},
                    TermCase{"endless_loop", "while true do end\n"},
                    TermCase{"fills_budget", "", "hist_panic.ini"},
                    TermCase{"copies_much", "", "hist_cpu.ini"}),
    [](testing::TestParamInfo<TermCase> const& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- start-up macros

// A view state is a file like any other: a start-up macro it carries runs
// only when the user set it in this program, else after a question. The
// hostile files' macros write marker files in the working directory.
std::string macro_markers(std::string const& work) {
  std::string found;
  for (const char* m : {"MARK_macro_os", "MARK_macro_io", "MARK_glv2_os"})
    if (std::ifstream(work + "/" + m).good())
      found += std::string(m) + " ";
  return found;
}

std::string fixture_text(const char* name) {
  return vxtest::read_file(vxtest::path("VX2HISTFIXTURES") + "/" + name);
}

wButtonCheck* first_check_box(Fl_Group* g) {
  for (int i = 0; g && i < g->children(); ++i) {
    if (auto* b = dynamic_cast<wButtonCheck*>(g->child(i)))
      return b;
    if (wButtonCheck* b = first_check_box(g->child(i)->as_group()))
      return b;
  }
  return nullptr;
}

void report_state(std::string& rep) { rep += "state=" + ini()->fname + "\n"; }

TEST(ProgramViewerStartupMacro, AViewStateFromElsewhereAsksFirst) {
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(
      dirs, "cube.poly", report_state, {"No"}, [] {
        std::ofstream(filePrefFile(glv2_default_state_file)) << fixture_text("vs_macro.ini");
      });
  std::string state = report_value(r.report, "state");
  EXPECT_EQ(report_value(r.report, "asked"), "Run the start-up macro of " + state + "?") << r.report;
  EXPECT_EQ(report_value(r.report, "unexpected question"), "<none>") << r.report;
  EXPECT_EQ(macro_markers(dirs.work), "");
}

TEST(ProgramViewerStartupMacro, LoadStateCannotPlantOne) {
  View2Dirs dirs;
  // The loaded state is shown at once: its macro asks, answered No.
  vxtest::ChildResult r1 = program_child(dirs, "cube.poly", [&](std::string& rep) {
    std::ofstream(dirs.work + "/evil.glv2") << fixture_text("evil.glv2");
    glv2LoadState("evil.glv2");
    pv_settle();
    rep += "macro=" + pv_setting("macro.startup") + "\n";
  }, {"No", "No"});
  EXPECT_EQ(report_value(r1.report, "macro"), "true") << r1.report << r1.out;
  EXPECT_EQ(macro_markers(dirs.work), "");
  // The state was saved at exit: the next start asks again.
  vxtest::ChildResult r2 = program_child(dirs, "cube.poly", report_state, {"No"});
  EXPECT_EQ(report_value(r2.report, "asked"),
            "Run the start-up macro of " + report_value(r2.report, "state") + "?") << r2.report;
  EXPECT_EQ(report_value(r2.report, "unexpected question"), "<none>") << r2.report;
  EXPECT_EQ(macro_markers(dirs.work), "");
}

// The user sets a start-up macro in the macro dialog and edits it: it runs
// at every later start, unasked, as before.
TEST(ProgramViewerStartupMacro, OneSetHereRunsUnasked) {
  View2Dirs dirs;
  vxtest::ChildResult r1 = program_child(dirs, "cube.poly", [&](std::string& rep) {
    Ptr<gToolBoxDefault> tb = wGetToolBox<gToolBoxDefault>(pv_viewer()->toolboxes);
    tb->key("macro.code") = Ptr<LuaType>(new LuaString("x = 1"));
    tb->on_macro();
    wButtonCheck* startup = first_check_box(tb->macro_dialog.get());
    rep += std::string("box=") + (startup ? "found" : "none") + "\n";
    if (!startup)
      return;
    startup->value(1);
    startup->do_callback();
    tb->key("macro.code") = Ptr<LuaType>(new LuaString("io.open('MARK_own', 'w'):close()"));
  });
  EXPECT_EQ(report_value(r1.report, "box"), "found") << r1.report;
  EXPECT_FALSE(std::ifstream(dirs.work + "/MARK_own").good());
  vxtest::ChildResult r2 = program_child(dirs, "cube.poly", [](std::string&) {});
  EXPECT_EQ(report_value(r2.report, "asked"), "<none>") << r2.report << r2.err;
  EXPECT_TRUE(std::ifstream(dirs.work + "/MARK_own").good()) << r2.out;
}

// The real question box: Return and Escape both answer No, so the macro
// does not run and is not recorded as the user's own.
class ProgramViewerMacroKey : public testing::TestWithParam<int> {};

// Presses the key in the question box, again while the box stays up (a
// press that arrives before the box takes the keyboard is lost, as it is
// for a user), and stops once the box has gone.
void press_in_modal(void* key) {
  static bool seen = false;
  Fl_Window* w = Fl::modal();
  if (!w) {
    if (!seen) Fl::repeat_timeout(0.05, press_in_modal, key);
    return;
  }
  seen = true;
  Fl::e_keysym = *static_cast<int*>(key);
  Fl::e_state = 0;
  Fl::e_text = const_cast<char*>("");
  Fl::e_length = 0;
  Fl::handle(FL_KEYBOARD, w);
  Fl::repeat_timeout(0.25, press_in_modal, key);
}

TEST_P(ProgramViewerMacroKey, AnswersNo) {
  static int key;
  key = GetParam();
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(
      dirs, "cube.poly",
      [](std::string& rep) {
        report_state(rep);
        bool trusted = std::ifstream(macro_trust_file(ini()->fname)).good();
        rep += std::string("trusted=") + (trusted ? "yes" : "no") + "\n";
      },
      {"<pass>"},
      [] {
        std::ofstream(filePrefFile(glv2_default_state_file)) << fixture_text("vs_macro.ini");
        Fl::add_timeout(0.2, press_in_modal, &key);
      });
  EXPECT_EQ(report_value(r.report, "asked"),
            "Run the start-up macro of " + report_value(r.report, "state") + "?") << r.report;
  EXPECT_EQ(report_value(r.report, "trusted"), "no") << r.report;
  EXPECT_EQ(macro_markers(dirs.work), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, ProgramViewerMacroKey, testing::Values(int(FL_Enter), int(FL_Escape)),
                         [](testing::TestParamInfo<int> const& i) {
                           return std::string(i.param == FL_Enter ? "Return" : "Escape");
                         });

// Load... of the State dialog, pressed as a user presses it, ten times over
// a state this program wrote and a hostile one: each load is applied after
// the press, the dialog goes, and the program goes on to a normal end.
TEST(ProgramViewerLoadState, TheDialogsLoadButton) {
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [&](std::string& rep) {
    std::ofstream(dirs.work + "/evil.glv2") << fixture_text("evil.glv2");
    glv2SaveState((dirs.work + "/own.glv2").c_str());
    int chosen = 0, pressed = 0;
    wDialogSetAnswerer([&](wDialogRequest const& q) {
      if (q.kind == wDialogRequest::question)
        return wDialogAnswer{wDialogAnswer::button, "No"};
      if (q.kind != wDialogRequest::file_chooser)
        return wDialogAnswer{wDialogAnswer::cancel, ""};
      ++chosen;
      return wDialogAnswer{wDialogAnswer::path,
                           dirs.work + (chosen % 2 ? "/own.glv2" : "/evil.glv2")};
    });
    int before = view2_module().state_loads;
    for (int i = 0; i < 10; ++i) {
      Ptr<gToolBoxState> tb = wGetToolBox<gToolBoxState>(pv_viewer()->toolboxes);
      if (!tb)
        break;
      tb->on_state();
      wWindow* win = view2_module().state_dialog.get();
      Fl_Button* load = win ? pv_find<Fl_Button>(win, "Load...") : nullptr;
      if (!load)
        break;
      win->wait_for_expose();
      pv_click(load, load->w() / 2, load->h() / 2);
      pressed++;
      pv_settle();
    }
    rep += "pressed=" + std::to_string(pressed) + "\n";
    rep += "chosen=" + std::to_string(chosen) + "\n";
    rep += "loads=" + std::to_string(view2_module().state_loads - before) + "\n";
    rep += std::string("dialog=") + (view2_module().state_dialog ? "open" : "gone") + "\n";
  });
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "pressed"), "10") << r.report;
  EXPECT_EQ(report_value(r.report, "chosen"), "10") << r.report;
  EXPECT_EQ(report_value(r.report, "loads"), "10") << r.report;
  EXPECT_EQ(report_value(r.report, "dialog"), "gone") << r.report;
  EXPECT_EQ(macro_markers(dirs.work), "");
}

// ---------------------------------------------------------------- frame tics

// A box surface of the given extent, as OFF.
std::string box_off(double x0, double x1, double y0, double y1, double z0, double z1) {
  std::string t = "OFF\n8 6 0\n";
  for (int i = 0; i < 8; ++i)
    t += std::to_string(i & 1 ? x1 : x0) + " " + std::to_string(i & 2 ? y1 : y0) + " " +
         std::to_string(i & 4 ? z1 : z0) + "\n";
  t += "4 0 2 3 1\n4 4 5 7 6\n4 0 1 5 4\n4 2 6 7 3\n4 0 4 6 2\n4 1 3 7 5\n";
  return t;
}

struct TicsCase {
  const char* name;
  const char* file;
  const char* zero;  // the label the tic at zero shows ("" when no axis has one)
  int font = 0;      // the GL object font's size; 0: as stored
};

void PrintTo(TicsCase const& c, std::ostream* os) { *os << c.name; }

class ProgramViewerTics : public testing::TestWithParam<TicsCase> {};

// The frame's tic numbers as the default view draws them, measured from the
// layout of the drawn texts: no two boxes meet, the tic at zero reads "0"
// and no number carries the rounding left over from adding steps.
TEST_P(ProgramViewerTics, LabelsKeepApart) {
  TicsCase const& c = GetParam();
  View2Dirs dirs;
  // About the elephant's box (-0.32..0.33 wide), and a long thin one.
  dirs.dir.write("work/wide.off", box_off(-0.32, 0.33, -0.18, 0.2, -0.25, 0.26));
  dirs.dir.write("work/tall.off", box_off(0, 1, 0, 1, -200, 1800));
  vxtest::ChildResult r = program_child(dirs, c.file, [&](std::string& rep) {
    int w = 0, h = 0;
    if (c.font)
      glv2Key(pv_viewer()->po, "win_gl_status.gl_font_object.#2") = Ptr<LuaType>(new LuaNumber(c.font));
    pv_frame(w, h);
    Ptr<gToolBoxViewbase> vb = wGetToolBox<gToolBoxViewbase>(pv_viewer()->toolboxes);
    DrawFrame* frame = vb ? vb->_frame.get() : nullptr;
    if (!frame)
      return;
    auto const& l = frame->drawn_labels;
    int meet = 0;
    for (size_t i = 0; i < l.size(); ++i)
      for (size_t j = 0; j < i; ++j)
        meet += l[i].x0 < l[j].x1 && l[j].x0 < l[i].x1 && l[i].y0 < l[j].y1 && l[j].y0 < l[i].y1;
    // The axis names keep clear of the numbers and of each other.
    auto const& n = frame->drawn_names;
    for (size_t i = 0; i < n.size(); ++i)
      for (size_t j = 0; j < l.size() + i; ++j) {
        auto const& o = j < l.size() ? l[j] : n[j - l.size()];
        meet += n[i].x0 < o.x1 && o.x0 < n[i].x1 && n[i].y0 < o.y1 && o.y0 < n[i].y1;
      }
    std::string texts;
    for (auto const& t : l) texts += t.text + " ";
    rep += "labels=" + std::to_string(l.size()) + "\n";
    if (!l.empty())
      rep += "height=" + std::to_string(int(l[0].y1 - l[0].y0)) + "\n";
    rep += "meet=" + std::to_string(meet) + "\n";
    rep += "texts=" + texts + "\n";
  });
  std::string texts = report_value(r.report, "texts");
  EXPECT_GE(std::atoi(report_value(r.report, "labels").c_str()), 3) << r.report << r.err;
  EXPECT_EQ(report_value(r.report, "meet"), "0") << texts;
  if (c.font) {
    EXPECT_GE(std::atoi(report_value(r.report, "height").c_str()), c.font * 3 / 4) << r.report;
  }
  if (*c.zero) {
    EXPECT_NE((" " + texts).find(std::string(" ") + c.zero + " "), std::string::npos) << texts;
  }
  EXPECT_EQ(texts.find("e-"), std::string::npos) << texts;
  EXPECT_EQ(texts.find("+0 "), std::string::npos) << texts;
}

INSTANTIATE_TEST_SUITE_P(Boxes, ProgramViewerTics,
                         testing::Values(TicsCase{"cube", "cube.poly", "0"},
                                         TicsCase{"elephant_box", "wide.off", "0"},
                                         TicsCase{"tall_box", "tall.off", "0"},
                                         TicsCase{"cube_font_40", "cube.poly", "", 40},
                                         TicsCase{"elephant_box_font_24", "wide.off", "", 24}),
                         [](testing::TestParamInfo<TicsCase> const& i) {
                           return std::string(i.param.name);
                         });

// A view state that does not load (hostile or damaged): the viewer opens
// with its defaults, one report names the file, and the file is left as it
// is, also at exit.
struct DamagedStateCase {
  const char* fixture;
  const char* reason;  // a part of the report's reason
};
void PrintTo(DamagedStateCase const& c, std::ostream* os) { *os << c.fixture; }

class ProgramViewerDamagedState : public testing::TestWithParam<DamagedStateCase> {};

TEST_P(ProgramViewerDamagedState, OpensWithDefaultsAndLeavesTheFile) {
  std::string const text = fixture_text(GetParam().fixture);
  ASSERT_FALSE(text.empty());
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [](std::string& rep) {
    report_state(rep);
    rep += "window=" + std::string(pv_viewer()->main_window && pv_viewer()->main_window->Fl_Window::shown() ? "shown" : "none") + "\n";
    rep += "title=" + pv_setting("dialog_bar") + "\n";
  }, {}, [&] { std::ofstream(filePrefFile(glv2_default_state_file)) << text; });
  std::string state = report_value(r.report, "state");
  EXPECT_EQ(report_value(r.report, "window"), "shown") << r.report << r.out;
  EXPECT_EQ(report_value(r.report, "title"), "Vixmoor - cube.poly");
  EXPECT_EQ(report_value(r.report, "unexpected question"), "<none>") << r.report;
  std::string report = "Settings file " + state + " did not load (";
  size_t at = r.err.find(report);
  ASSERT_NE(at, std::string::npos) << r.err;
  EXPECT_NE(r.err.find(GetParam().reason, at), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(state, at + report.size()), std::string::npos) << "named twice:\n" << r.err;
  EXPECT_EQ(vxtest::read_file(state), text);
  EXPECT_FALSE(std::ifstream(dirs.work + "/MARK_vs_exec").good());
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, ProgramViewerDamagedState,
    testing::Values(DamagedStateCase{"vs_syntax.ini", "unexpected symbol near '<eof>'"},
                    DamagedStateCase{"vs_deep.ini", "too many syntax levels"},
                    DamagedStateCase{"vs_exec.ini", "attempt to index global 'os'"},
                    DamagedStateCase{"vs_loop.ini", "runs too long"},
                    DamagedStateCase{"vs_mem.ini", "not enough memory"}),
    [](testing::TestParamInfo<DamagedStateCase> const& i) {
      std::string n = i.param.fixture;
      return n.substr(0, n.find('.'));
    });

// ---------------------------------------------------------------- spheres

// The rows follow the model's spheres; the dialog opens once, and a row
// written by a script reaches the sphere once.
TEST(ProgramViewer, SphereRowsAndDialog) {
  View2Dirs dirs;
  vxtest::ChildResult r = program_child(dirs, "cube.poly", [](std::string& rep) {
    vixmoor2& m = pv_model();
    for (const char* name : {"a", "b"})
      m.draw_sphere(m.create_sphere(0.5, 0.5, 0.5, 0.25), 8, name);
    pv_toolbox().refresh();
    rep += "rows=" + pv_setting("sphere.switches.#1.#1") + pv_setting("sphere.switches.#2.#1") +
           "," + pv_setting("sphere.switches.#3") + "\n";
    rep += "switch=" + pv_setting("vixmoor.switch_sphere") + "\n";
    rep += std::string("entry=") + (pv_active("Grid/Sphere...") ? "on" : "off") + "\n";
    pv_toolbox().on_sphere();
    wSphCylDialog* first = pv_toolbox().sphere_dialog.get();
    pv_toolbox().on_sphere();
    rep += std::string("one_dialog=") +
           (first && pv_toolbox().sphere_dialog.get() == first ? "yes" : "no") + "\n";
    first->do_shut();
    pv_settle();
    rep += std::string("after_shut=") + (pv_toolbox().sphere_dialog ? "open" : "gone") + "\n";
    pv_toolbox().on_sphere();
    pv_settle();
    glv2Key(pv_viewer()->po, "sphere.switches.#2.#2") = Ptr<LuaType>(new LuaBool(false));
    vx2Sphere* b = *static_cast<vx2Sphere**>((*m.dsphlist)[1]);
    rep += std::string("b_shown=") + (b->show ? "yes" : "no") + "\n";
    pv_toolbox().sphere_dialog->all.do_callback();
    pv_settle();
    rep += std::string("all=") + (b->show ? "yes" : "no") + "\n";
  });
  EXPECT_EQ(report_value(r.report, "rows"), "ab,nil") << r.out << r.err;
  EXPECT_EQ(report_value(r.report, "switch"), "true");
  EXPECT_EQ(report_value(r.report, "entry"), "on");
  EXPECT_EQ(report_value(r.report, "one_dialog"), "yes");
  EXPECT_EQ(report_value(r.report, "after_shut"), "gone");
  EXPECT_EQ(report_value(r.report, "b_shown"), "no");
  EXPECT_EQ(report_value(r.report, "all"), "yes");
}

}  // namespace
