// Browsers, check browsers, keyed scroll areas and tab groups, with the
// toolkit callbacks called as the toolkit would call them.
#include "lua_helpers.h"
#include "report_helpers.h"
#include "wincxx/wbrowser.h"
#include "wincxx/wcheckbrowser.h"
#include "wincxx/wscroll.h"
#include "wincxx/wtabs.h"

#include <FL/Fl_Group.H>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

// Browser lines are numbered from 1. The bar stands between lines, not after the last, so an empty
// browser gives "".
std::string lines(Fl_Browser& b) {
  std::string r;
  for (int i = 1; i <= b.size(); ++i)
    r += std::string(i > 1 ? "|" : "") + b.text(i);
  return r;
}

// One container shape: the Lua value of `list`, the column, the lines shown
// and the report, if any.
struct ShapeCase {
  const char* name;
  const char* lua;
  // Column number used when scol is null; 0 takes the list's entries themselves as lines.
  int icol;
  const char* scol;
  const char* lines;
  // Expected messages, each followed by "|"; "" demands that nothing is reported.
  const char* report;
};
// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(ShapeCase const& c, std::ostream* os) { *os << c.name; }

class BrowserShape : public testing::TestWithParam<ShapeCase> {};

TEST_P(BrowserShape, LinesAndReports) {
  ShapeCase const& c = GetParam();
  LuaState L = opened();
  L.Do(c.lua);
  ReportCatcher reports;
  wBrowser b(0, 0, 100, 100, "L");
  if (c.scol)
    b.set_obj(R(L, "list"), c.scol);
  else
    b.set_obj(R(L, "list"), c.icol);
  EXPECT_EQ(lines(b), c.lines);
  EXPECT_EQ(reports.messages, c.report);
  // With a container but no selection object the current line is 0; a browser without a container
  // starts at -1.
  EXPECT_EQ(b.cur_line, 0);
}

const ShapeCase shape_cases[] = {
    {"flat", "list = {'a', 2, 'c', 2.5}", 0, nullptr, "a|2|c|2.5", ""},
    {"flat_empty", "list = {}", 0, nullptr, "", ""},
    {"flat_bad_entry", "list = {'a', true, 'b'}", 0, nullptr, "a|b",
     "invalid entry type of container list required for 'L' (wBrowser)|"},
    {"not_a_table", "list = 5", 0, nullptr, "",
     "container list is not a table required for 'L' (wBrowser)|"},
    {"numbered_column", "list = {{'x', 'y'}, {'z'}, {'u', 7}}", 2, nullptr, "y|7", ""},
    {"named_column", "list = {{name = 'p'}, 'loose', {name = 3}, {}}", 0, "name", "p|3", ""},
};
// GoogleTest builds the test names from these strings, so they must be unique and hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Shapes, BrowserShape, testing::ValuesIn(shape_cases),
                         [](testing::TestParamInfo<ShapeCase> const& i) { return i.param.name; });

// A click as the toolkit makes it: the line becomes selected, then the
// callback runs.
void click(wBrowser& b, int line) {
  b.deselect();
  if (line)
    b.select(line);
  b.do_callback();
}

// A browser over the lines a, b, c whose selection object `sel` starts as
// the Lua expression given.
struct BoundBrowser {
  // Declared before the browser so that it is destroyed after it; the browser holds references
  // into this interpreter.
  LuaState L = opened();
  std::unique_ptr<wBrowser> b;
  explicit BoundBrowser(std::string const& sel) {
    L.Do("list = {'a', 'b', 'c'}; sel = " + sel);
    b.reset(new wBrowser(R(L, "list"), 0, 0, 100, 100, "B"));
    // Bound once the lines are in place, so the starting value can be looked up among them.
    b->set_selobj(R(L, "sel"));
  }
};

struct SelCase {
  const char* name;
  const char* sel;     // Lua expression bound as the selection
  int line;            // line selected after binding
  int click;           // line clicked afterwards
  const char* after;   // the selection object after the click
};
void PrintTo(SelCase const& c, std::ostream* os) { *os << c.name; }

class BrowserSelection : public testing::TestWithParam<SelCase> {};

TEST_P(BrowserSelection, BindThenClick) {
  SelCase const& c = GetParam();
  BoundBrowser f(c.sel);
  LuaState& L = f.L;
  wBrowser& b = *f.b;
  EXPECT_EQ(b.value(), c.line);
  // Binding must set both: value() is the toolkit's selected line, cur_line the browser's own
  // record of it.
  EXPECT_EQ(b.cur_line, c.line);
  click(b, c.click);
  EXPECT_EQ(lua_text(L, "sel"), c.after);
}

const SelCase sel_cases[] = {
    {"number", "2", 2, 3, "3"},
    {"number_truncated", "2.9", 2, 1, "1"},
    {"digits_are_a_number", "'3'", 3, 1, "1"},
    {"text", "'b'", 2, 3, "\"c\""},
    {"text_not_found", "'zz'", 0, 1, "\"a\""},
    {"same_line_writes_nothing", "'b'", 2, 2, "\"b\""},
    {"nil_takes_numbers", "nil", 0, 2, "2"},
};
INSTANTIATE_TEST_SUITE_P(Modes, BrowserSelection, testing::ValuesIn(sel_cases),
                         [](testing::TestParamInfo<SelCase> const& i) { return i.param.name; });

TEST(Browser, ClickOutsideReselectsAndSameLineIsSilent) {
  BoundBrowser f("2");
  LuaState& L = f.L;
  wBrowser& b = *f.b;
  Counter writes;
  Slot<Counter> count(&writes, &Counter::hit);
  // Connected after binding, so the count covers just the two clicks below.
  L["sel"].force_changed_signal()->connect(count);
  click(b, 2);
  click(b, 0);
  EXPECT_EQ(b.value(), 2);
  EXPECT_EQ(writes.n, 0);
}

TEST(Browser, ContainerReplacedKeepsLineNumber) {
  BoundBrowser f("'b'");
  LuaState& L = f.L;
  wBrowser& b = *f.b;
  L.Do("_new = {'x', 'y', 'z'}");
  L["list"] = Ptr<LuaType>(new LuaCopy(R(L, "_new")));
  EXPECT_EQ(lines(b), "x|y|z");
  EXPECT_EQ(b.value(), 2);
  EXPECT_EQ(lua_text(L, "sel"), "\"b\"");
  L["list"] = Ptr<LuaType>(new LuaTable);
  EXPECT_EQ(b.value(), 0);
  // An empty list has nothing to select, yet the last line number is remembered.
  EXPECT_EQ(b.cur_line, 2);
}

TEST(Browser, LuaChangeSelectsWithoutWriting) {
  BoundBrowser f("'a'");
  LuaState& L = f.L;
  wBrowser& b = *f.b;
  L["sel"] = S("c");
  EXPECT_EQ(b.value(), 3);
  // A text without a line clears the selection, and the script's value must survive that.
  L["sel"] = S("nothing");
  EXPECT_EQ(b.value(), 0);
  EXPECT_EQ(lua_text(L, "sel"), "\"nothing\"");
}

// Selecting through the slots writes the selection object like a click.
TEST(Browser, SlotsWriteTheSelection) {
  LuaState L = opened();
  L.Do("list = {'a', 'b', 'c'}; num = 1; txt = 'a'");
  wBrowser bn(R(L, "list"), 0, 0, 100, 100, "N");
  wBrowser bt(R(L, "list"), 0, 0, 100, 100, "T");
  bn.set_selobj(R(L, "num"));
  bt.set_selobj(R(L, "txt"));
  bn.on_value_line(3);
  EXPECT_EQ(lua_text(L, "num"), "3");
  bt.on_value("b");
  EXPECT_EQ(lua_text(L, "txt"), "\"b\"");
  // The same slot on the browser bound to a number: the text is looked up and its line number, 2,
  // is written.
  bn.on_value("b");
  EXPECT_EQ(lua_text(L, "num"), "2");
  bt.on_value("none");  // no such line: nothing selected, nothing written
  EXPECT_EQ(bt.value(), 0);
  EXPECT_EQ(lua_text(L, "txt"), "\"b\"");
}

TEST(Browser, UnboundAnnouncesAndCallbackWithoutWidget) {
  wBrowser b(0, 0, 100, 100, "U");
  EXPECT_EQ(b.cur_line, -1);
  b.add("one");
  b.add("two");
  Counter c;
  Slot<Counter> hit(&c, &Counter::hit);
  b.sig_changed.connect(hit);
  click(b, 2);
  // Clicking the line that is already current announces nothing, so the count stays at 1.
  click(b, 2);
  EXPECT_EQ(c.n, 1);
  ReportCatcher reports;
  // The null is the callback's data argument. Both callbacks then report their own name and do
  // nothing else visible here.
  wBrowser_callback(&b, nullptr);
  wCheckBrowser_callback(&b, nullptr);
  EXPECT_EQ(reports.messages, "wBrowser_callback()|wCheckBrowser_callback()|");
}

// Joins the second column of the rows in order, as in "true;false;", so one comparison covers the
// flags of the whole table.
std::string flags(LuaState& L) {
  L.Do("_f = ''; for i, r in ipairs(rows) do _f = _f .. tostring(r[2]) .. ';' end");
  std::string s;
  LuaObjGet(s, L["_f"]);
  return s;
}

TEST(CheckBrowser, RebuildToggleAndAll) {
  LuaState L = opened();
  L.Do("rows = {{'x', true}, {'y', false}}");
  wCheckBrowser cb(R(L, "rows"), 0, 0, 100, 100, "C");
  EXPECT_EQ(cb.nitems(), 2);
  EXPECT_EQ(cb.checked(1), 1);
  L.Do("_r = {{'x', true}, {'y', false}, {'z', true}}");
  L["rows"] = Ptr<LuaType>(new LuaCopy(R(L, "_r")));
  EXPECT_EQ(cb.nitems(), 3);
  EXPECT_STREQ(cb.text(3), "z");

  Counter row1, all;
  Slot<Counter> h1(&row1, &Counter::hit), ha(&all, &Counter::hit);
  // Connected after the table was replaced, so the counters see just the writes made through the
  // browser below.
  L["rows.1"].force_changed_signal()->connect(h1);
  L["rows"].force_changed_signal()->connect(ha);
  // Ticks the box as the toolkit would before it runs the callback, which then carries the change
  // into the Lua table.
  cb.checked(2, 1);
  cb.do_callback();
  EXPECT_EQ(flags(L), "true;true;true;");
  EXPECT_EQ(row1.n, 0);  // only row 2 written
  EXPECT_EQ(all.n, 1);
  EXPECT_EQ(cb.nitems(), 3);  // its own write does not rebuild it

  all.n = 0;
  cb.on_value_none();
  EXPECT_EQ(flags(L), "false;false;false;");
  EXPECT_EQ(all.n, 1);  // one notification for the whole change
  cb.on_value_none();
  EXPECT_EQ(all.n, 1);  // nothing changed: nothing emitted
  cb.on_value("y", true);
  EXPECT_EQ(flags(L), "false;true;false;");
  cb.on_value("nobody", true);
  EXPECT_EQ(flags(L), "false;true;false;");
}

TEST(CheckBrowser, NotATableStaysEmpty) {
  LuaState L = opened();
  L.Do("rows = 'x'");
  ReportCatcher reports;
  wCheckBrowser cb(R(L, "rows"), 0, 0, 100, 100, "C");
  EXPECT_EQ(cb.nitems(), 0);
  // Unlike wBrowser, which reports a container that is no table, this one stays empty without a
  // message.
  EXPECT_EQ(reports.messages, "");
}

// A group made and ended outside any other group.
std::unique_ptr<Fl_Group> loose_group(const char* label = nullptr) {
  // FLTK adds a new widget to the current group and makes a new group current. Clearing it first
  // keeps this group without a parent, and end() stops later widgets from landing inside it.
  Fl_Group::current(nullptr);
  std::unique_ptr<Fl_Group> g(new Fl_Group(0, 20, 50, 50, label));
  g->end();
  return g;
}

struct ScrollFixture {
  wScroll sc{0, 0, 200, 200, "S"};
  // Declared after the scroll area so that they are destroyed before it. A group leaves its parent
  // when destroyed; in the other order the parent would delete its children and these pointers
  // would delete them again.
  std::unique_ptr<Fl_Group> p1, p2, p3;
  Fl_Group &g1, &g2, &g3;
  ScrollFixture()
      : p1((sc.end(), loose_group())), p2(loose_group()), p3(loose_group()),
        g1(*p1), g2(*p2), g3(*p3) {}
  // One character for each group, its digit when shown and "-" when hidden: "-2-" means that just
  // the second is visible.
  std::string shown() const {
    return std::string(g1.visible() ? "1" : "-") + (g2.visible() ? "2" : "-") +
           (g3.visible() ? "3" : "-");
  }
};

TEST(Scroll, ShowsExactlyTheKeysGroups) {
  LuaState L = opened();
  L.Do("key = 2");
  ScrollFixture f;
  f.sc.set_obj(R(L, "key"));
  f.sc.add(f.g1, 1);
  f.sc.add(f.g2, 2);
  f.sc.add(f.g3, 3);
  // The key was bound before the groups came, so adding them has to apply the current key to each.
  EXPECT_EQ(f.shown(), "-2-");
  L["key"] = N(3);
  EXPECT_EQ(f.shown(), "--3");
  L["key"] = N(7);
  EXPECT_EQ(f.shown(), "---");
  L["key"] = S("x");
  EXPECT_EQ(f.sc.value(), 0);
  f.sc.on_value(1);
  EXPECT_EQ(f.shown(), "1--");
  // on_value() writes the key as well, replacing the text "x" with a number.
  EXPECT_EQ(lua_text(L, "key"), "1");
}

TEST(Scroll, ScrollsToTheOrigin) {
  ScrollFixture f;
  f.sc.position(40, 30);
  f.sc.scroll_to(5, 7);
  f.sc.scroll_to_left_top();
  EXPECT_EQ(f.sc.xposition(), 0);
  EXPECT_EQ(f.sc.yposition(), 0);
}

TEST(Scroll, SecondGroupUnderOneKeyIsABrokenInvariant) {
  ScrollFixture f;
  f.sc.add(f.g1, 1);
  // The statement runs in a child process, so the fixture here never gets the second group. The
  // pattern is a regular expression matched against the child's error output, hence the escaped
  // parentheses.
  EXPECT_DEATH(f.sc.add(f.g2, 1), "!exists\\(key\\)");
}

// The settings-dialog pattern: a browser's line number is the scroll key.
TEST(Scroll, FollowsABrowserOnTheSameKey) {
  LuaState L = opened();
  L.Do("list = {'one', 'two', 'three'}; key = 1");
  ScrollFixture f;
  f.sc.set_obj(R(L, "key"));
  f.sc.add(f.g1, 1);
  f.sc.add(f.g2, 2);
  f.sc.add(f.g3, 3);
  wBrowser b(R(L, "list"), 0, 0, 100, 100, "B");
  b.set_selobj(R(L, "key"));
  click(b, 3);
  // Nothing connects the two widgets directly: the click writes 3 to the shared key and the scroll
  // area follows that change. The way back works alike.
  EXPECT_EQ(f.shown(), "--3");
  f.sc.on_value(2);
  EXPECT_EQ(b.value(), 2);
}

struct TabsFixture {
  wTabs tabs{0, 0, 200, 200, "T"};
  // After tabs for the same reason as in ScrollFixture: the groups must go before their parent.
  std::unique_ptr<Fl_Group> pa, pb, pl;
  Fl_Group &a, &b, &loose;
  TabsFixture()
      : pa((tabs.end(), loose_group("a"))), pb(loose_group("b")), pl(loose_group("loose")),
        a(*pa), b(*pb), loose(*pl) {}
  void pick(Fl_Widget& t) {
    // Setting the value in FLTK does not run the callback, so it is called by hand to complete the
    // user's click.
    tabs.Fl_Tabs::value(&t);
    tabs.do_callback();
  }
};

TEST(Tabs, KeysBothWays) {
  LuaState L = opened();
  L.Do("tab = 9");
  TabsFixture f;
  f.tabs.set_obj(R(L, "tab"));
  f.tabs.add(f.a, 1);
  f.tabs.add(f.b, 2);
  // Added through the base class, so this tab has no key; picking it writes -1.
  f.tabs.Fl_Tabs::add(f.loose);
  EXPECT_EQ(f.tabs.Fl_Tabs::value(), &f.a);  // no tab 9: the toolkit's choice stays
  f.pick(f.b);
  EXPECT_EQ(lua_text(L, "tab"), "2");
  f.pick(f.loose);
  EXPECT_EQ(lua_text(L, "tab"), "-1");
  L["tab"] = N(2);
  EXPECT_EQ(f.tabs.Fl_Tabs::value(), &f.b);
  L["tab"] = Nil();
  // Tab b was in front, so nil brings the first tab forward again.
  EXPECT_EQ(f.tabs.Fl_Tabs::value(), &f.a);
  f.tabs.on_value(2);
  EXPECT_EQ(lua_text(L, "tab"), "2");
  ReportCatcher reports;
  wTabs_callback(&f.tabs, nullptr);
  EXPECT_EQ(reports.messages, "wTabs_callback()|");
}

}  // namespace
