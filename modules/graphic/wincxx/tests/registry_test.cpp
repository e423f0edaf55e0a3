// Font and scheme registries, the file and directory choosers answered
// through the dialog answerer, and modal windows answered the same way.
#include "lua_helpers.h"
#include "report_helpers.h"
#include "wincxx/wchooser.h"
#include "wincxx/wdialog.h"
#include "wincxx/wfonts.h"
#include "wincxx/wscheme.h"
#include "wincxx/wwindow.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <gtest/gtest.h>

#include <ostream>
#include <unistd.h>
#include <vector>

namespace {

struct FontCase {
  const char* name;
  // The expected font number, or -1 when the name is not registered.
  int id;
};
// The test framework finds this overload by argument type. The quotes make an empty name or a
// trailing blank visible in a failure message.
void PrintTo(FontCase const& c, std::ostream* os) { *os << '"' << c.name << '"'; }

class FontLookup : public testing::TestWithParam<FontCase> {};

TEST_P(FontLookup, ByNameAndByLuaValue) {
  FontCase const& c = GetParam();
  EXPECT_EQ(wFontID(c.name), c.id);
  LuaState L = opened();
  L["f"] = S(c.name);
  EXPECT_EQ(wFontID(L["f"]), c.id);
}

// Names must match exactly: a capital letter or a trailing blank is enough to give -1.
const FontCase font_cases[] = {
    {"helvetica", 0},     {"courier bold", 5},       {"times bold italic", 11},
    {"screen", 13},       {"screen bold", 14},       {"Helvetica", -1},
    {"symbol", -1},       {"helvetica bold ", -1},   {"", -1},
};
INSTANTIATE_TEST_SUITE_P(Registered, FontLookup, testing::ValuesIn(font_cases));

TEST(Fonts, ListAndDefault) {
  LuaState L = opened();
  LuaObjRef names = wFonts();
  EXPECT_EQ((*names).table_getn(), 14);
  // Start values that no result should equal, so a call that writes nothing is noticed.
  std::string name = "unchanged";
  int size = -1;
  wFontDefault(name, size);
  EXPECT_EQ(name, "helvetica bold");
  EXPECT_EQ(size, 14);
  std::string n2;
  LuaObj d = *wFontDefault();
  EXPECT_TRUE(LuaObjGet(n2, d[1]));
  EXPECT_EQ(n2, "helvetica bold");
  L["f"] = N(5);  // a number is read as its text "5": no such font
  EXPECT_EQ(wFontID(L["f"]), -1);
  L["f"] = B(true);
  EXPECT_EQ(wFontID(L["f"]), -1);
}

// The toolkit returns null when no scheme is set, and a string must not be built from null.
std::string scheme() { return Fl::scheme() ? Fl::scheme() : "none"; }

TEST(Schemes, NumberOrNameApplies) {
  LuaState L = opened();
  EXPECT_EQ((*wSchemeNames()).table_getn(), 3);
  // Sets a different look first, so that "none" below must come from the selection.
  Fl::scheme("gtk+");
  wSchemeSelect(R(L, "scheme"));
  EXPECT_EQ(lua_text(L, "scheme"), "\"none\"");  // nil at binding becomes "none"
  EXPECT_EQ(scheme(), "none");
  struct Step {
    Ptr<LuaType> v;
    const char* look;
  };
  // Numbers count from 1 in the list of three names. Traced through: 2 gives plastic, 5 is out of
  // range and keeps it, the name gives gtk+, 0 and a boolean keep that, and 1 gives none.
  const Step steps[] = {{N(2), "plastic"}, {N(5), "plastic"}, {S("gtk+"), "gtk+"},
                        {N(0), "gtk+"},    {B(true), "gtk+"}, {N(1), "none"}};
  for (auto const& s : steps) {
    L["scheme"] = s.v;
    EXPECT_EQ(scheme(), s.look);
  }
  Ptr<LuaObjRef> sel = wSchemeSelect();
  ASSERT_TRUE(sel);
  EXPECT_TRUE(*sel == R(L, "scheme"));
}

// Answers every dialog from a list, recording what it was asked.
struct Answerer {
  std::vector<wDialogRequest> asked;
  std::vector<wDialogAnswer> answers;
  wDialogAnswerer previous;
  Answerer() {
    // The handler captures `this`, so an answerer has to stay where it was built until its
    // destructor puts the previous handler back.
    previous = wDialogSetAnswerer([this](wDialogRequest const& r) {
      asked.push_back(r);
      // Answers are used up in the order they were queued, one per dialog, so a test has to queue
      // one with `then` for every dialog it will open.
      wDialogAnswer a = answers.front();
      answers.erase(answers.begin());
      return a;
    });
  }
  ~Answerer() { wDialogSetAnswerer(previous); }
  void then(wDialogAnswer::Kind k, std::string text = "") {
    wDialogAnswer a;
    a.kind = k;
    a.text = text;
    answers.push_back(a);
  }
};

struct FilterCase {
  const char* name;
  const char* rows;
  const char* filter;
};
void PrintTo(FilterCase const& c, std::ostream* os) { *os << c.name; }

class ChooserFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(ChooserFilter, TabSeparatedEntries) {
  LuaState L = opened();
  L.Do(std::string("kinds = ") + GetParam().rows);
  Answerer a;
  // Cancelling is enough here, since the request with its filter is recorded before the answer is
  // given.
  a.then(wDialogAnswer::cancel);
  wFileChooser("Open", L["kinds"], L["file"]);
  ASSERT_EQ(a.asked.size(), 1u);
  EXPECT_EQ(a.asked[0].kind, wDialogRequest::file_chooser);
  EXPECT_EQ(a.asked[0].filter, GetParam().filter);
}

// Each usable row becomes "label (*.pattern)" and the entry for all files comes last, even with no
// rows. A row needs a text label and a pattern; a number serves as a pattern through its text, so
// 3 gives "*.3".
const FilterCase filter_cases[] = {
    {"two_rows", "{{'Mesh', 'ele'}, {'PLC', 'poly'}}",
     "Mesh (*.ele)\tPLC (*.poly)\tAll Files (*)"},
    {"empty", "{}", "All Files (*)"},
    {"pattern_unchanged", "{{'Input', '{poly,smesh}'}}", "Input (*.{poly,smesh})\tAll Files (*)"},
    {"odd_rows_skipped", "{{'A'}, 5, {true, 'x'}, {'N', 3}}", "N (*.3)\tAll Files (*)"},
};
// The framework allows only letters, digits and underscores in these names, which is why the cases
// are called "two_rows" and the like.
INSTANTIATE_TEST_SUITE_P(Rows, ChooserFilter, testing::ValuesIn(filter_cases),
                         [](testing::TestParamInfo<FilterCase> const& i) { return i.param.name; });

TEST(Chooser, ChosenPathIsWrittenCancelLeavesValue) {
  LuaState L = opened();
  L.Do("kinds = {}; file = '/data/a.ele'; dir = 3");
  Answerer a;
  // The queue serves both choosers: the first three answers go to the file dialogs, the last two
  // to the directory dialogs.
  a.then(wDialogAnswer::path, "/data/b.ele");
  a.then(wDialogAnswer::cancel);
  a.then(wDialogAnswer::path, "rel/c.ele");
  a.then(wDialogAnswer::path, "/data");
  a.then(wDialogAnswer::cancel);
  EXPECT_EQ(wFileChooser("Open", L["kinds"], L["file"]), "/data/b.ele");
  EXPECT_EQ(a.asked[0].start, "/data/a.ele");
  EXPECT_EQ(a.asked[0].title, "Open");
  EXPECT_EQ(lua_text(L, "file"), "\"/data/b.ele\"");
  EXPECT_EQ(wFileChooser("Open", L["kinds"], L["file"]), "");
  // The second dialog starts from the path that the first one wrote to Lua.
  EXPECT_EQ(a.asked[1].start, "/data/b.ele");
  EXPECT_EQ(lua_text(L, "file"), "\"/data/b.ele\"");
  char cwd[4096];
  ASSERT_TRUE(getcwd(cwd, sizeof cwd));
  // A relative answer is returned and stored as an absolute path, based on the current directory.
  std::string abs = std::string(cwd) + "/rel/c.ele";
  EXPECT_EQ(wFileChooser("Open", L["kinds"], L["file"]), abs);
  EXPECT_EQ(lua_text(L, "file"), "\"" + abs + "\"");

  EXPECT_EQ(wDirChooser("Dir", L["dir"]), "/data");
  EXPECT_EQ(a.asked[3].kind, wDialogRequest::dir_chooser);
  // The bound value was the number 3, and it is offered as its text.
  EXPECT_EQ(a.asked[3].start, "3");
  EXPECT_EQ(wDirChooser("Dir", L["dir"]), "");
  EXPECT_EQ(lua_text(L, "dir"), "\"/data\"");
}

TEST(Chooser, FiltersNotInATableAreRefused) {
  LuaState L = opened();
  L.Do("kinds = 'ele'; file = 'x'");
  ReportCatcher reports;
  // No answer is queued, because the filters are checked before a dialog is asked for.
  Answerer a;
  EXPECT_EQ(wFileChooser("Open", L["kinds"], L["file"]), "");
  EXPECT_EQ(reports.messages, "container kinds is not a table required for param 2 (wFileChooser)|");
  EXPECT_TRUE(a.asked.empty());
}

// A modal dialog with two buttons; OK shuts it, Keep leaves it open.
struct ModalDialog {
  // Has to stay ahead of the buttons: a new widget joins the group that is open at that moment,
  // and `end()` in the constructor closes it after both buttons exist.
  wWindow win{200, 100, "Modal"};
  Fl_Button ok{10, 10, 60, 30, "OK"};
  Fl_Button keep{80, 10, 60, 30, "Keep"};
  std::string log;
  ModalDialog() {
    win.end();
    win.modal(true);
    // The toolkit takes a plain function pointer, so the lambda captures nothing and gets the
    // dialog through the user data argument.
    ok.callback([](Fl_Widget*, void* d) {
      auto* m = static_cast<ModalDialog*>(d);
      m->log += "ok;";
      m->win.do_shut();
    }, this);
    keep.callback([](Fl_Widget*, void* d) { static_cast<ModalDialog*>(d)->log += "keep;"; },
                  this);
  }
};

TEST(ModalWindow, AnsweredByButtonOrCancel) {
  ReportCatcher reports;
  Answerer a;
  // One answer for each `show()` below. Showing a modal window returns once its answer has been
  // carried out, so the results can be checked on the next line.
  a.then(wDialogAnswer::button, "OK");
  a.then(wDialogAnswer::cancel);
  a.then(wDialogAnswer::button, "Keep");
  a.then(wDialogAnswer::button, "Missing");
  ModalDialog d;
  Counter closes;
  Slot<Counter> close(&closes, &Counter::hit);
  d.win.sig_close.connect(close);

  d.win.show();
  EXPECT_EQ(d.log, "ok;");
  EXPECT_FALSE(d.win.shown);
  EXPECT_EQ(a.asked[0].kind, wDialogRequest::modal_window);
  EXPECT_EQ(a.asked[0].window, &d.win);

  d.win.show();  // cancel: the close box's request
  EXPECT_EQ(closes.n, 1);
  // The connected slot only counts, so the window is shut without the listener's help.
  EXPECT_FALSE(d.win.shown);

  d.win.show();  // a button that leaves the window open returns anyway
  EXPECT_EQ(d.log, "ok;keep;");
  EXPECT_TRUE(d.win.shown);
  // Shut by hand, since Keep left it open and the last `show()` is to start from a closed window.
  d.win.do_shut();

  d.win.show();
  // An unknown button is reported by name and the window is shut, so the call still returns.
  EXPECT_EQ(reports.messages, "no button 'Missing' in window 'Modal'|");
  EXPECT_FALSE(d.win.shown);
}

}  // namespace
