// The choice widget bound to {content, selection}, and the menu bars.
#include "wincxx/wchoice.h"
#include "wincxx/wmenubar.h"
#include "report_helpers.h"

#include <gtest/gtest.h>

namespace {

Ptr<LuaType> N(double d) { return Ptr<LuaType>(new LuaNumber(d)); }
Ptr<LuaType> S(std::string s) { return Ptr<LuaType>(new LuaString(s)); }
LuaObjRef R(LuaState& L, const char* key) { return LuaObjRef(L[key]); }

std::string entries(wChoice const& c) {
  std::string r;
  for (auto const& m : c.mits)
    r += m->text + ";";
  return r;
}

std::string text(LuaState& L, const char* key) {
  std::string s;
  if (LuaObjGet(s, L[key]))
    return s;
  return L[key].is_nil() ? "nil" : "?";
}

// Picks entry i the way the toolkit does when the user chooses it.
void pick(wChoice& c, int i) { c.picked(&c.wmenu->items[i]); }

TEST(Choice, ContentShapes) {
  LuaState L;
  L.Do("flat = {'a', 2, 0.5}; holes = {'a', 'b', nil, 'd'};"
       "rows = {{'x', name = 'one'}, {'y', name = 'two'}};"
       "cols = {{1, 'p'}, {2, 'q'}}");
  wChoice flat(R(L, "flat"), 0, 0, 100, 20);
  EXPECT_EQ(entries(flat), "a;2;0.5;");
  EXPECT_EQ(flat.value(), 0);
  wChoice holes(R(L, "holes"), 0, 0, 100, 20);
  EXPECT_EQ(entries(holes), "a;b;");
  wChoice rows(0, 0, 100, 20);
  rows.set_obj(R(L, "rows"), "name");
  EXPECT_EQ(entries(rows), "one;two;");
  wChoice cols(0, 0, 100, 20);
  cols.set_obj(R(L, "cols"), 2);
  EXPECT_EQ(entries(cols), "p;q;");
}

TEST(Choice, ContentThatIsNoTable) {
  ReportCatcher reports;
  LuaState L;
  L.Do("content = 3");
  wChoice ch(R(L, "content"), 0, 0, 100, 20);
  EXPECT_EQ(reports.messages, "container content is not a table required for '' (wChoice)|");
  EXPECT_EQ(entries(ch), "");
}

TEST(Choice, SelectionByNumber) {
  LuaState L;
  L.Do("content = {'a', 'b', 'c'}; sel = 2");
  wChoice a(R(L, "content"), 0, 0, 100, 20), b(R(L, "content"), 0, 0, 100, 20);
  a.set_selobj(R(L, "sel"));
  b.set_selobj(R(L, "sel"));
  EXPECT_EQ(a.value(), 2);
  pick(a, 0);
  EXPECT_EQ(text(L, "sel"), "0");
  EXPECT_EQ(b.value(), 0);  // the other choice follows

  // A write that would be repeated is not made.
  Counter writes;
  Slot<Counter> counting(&writes, &Counter::hit);
  L["sel"].force_changed_signal()->connect(counting);
  pick(a, 0);
  EXPECT_EQ(writes.n, 0);

  // Lua moves the selection even to the index recorded at binding time.
  L["sel"] = N(1);
  EXPECT_EQ(a.value(), 1);
  L["sel"] = N(2);
  EXPECT_EQ(a.value(), 2);
  L["sel"] = N(0);
  EXPECT_EQ(a.value(), 0);
  L["sel"] = N(7);  // outside the entries: unchanged
  EXPECT_EQ(a.value(), 0);

  // After a pick and a rebuild the choice keeps showing the chosen entry.
  pick(a, 1);
  L.Do("content = {'x', 'y', 'z', 'w'}");
  L["content.#4"] = S("w");
  EXPECT_EQ(entries(a), "x;y;z;w;");
  EXPECT_EQ(a.value(), 1);
  EXPECT_EQ(text(L, "sel"), "1");
  L["sel"].force_changed_signal()->disconnect(counting);
}

TEST(Choice, SelectionByText) {
  LuaState L;
  L.Do("content = {'a', 'b/c', 'd'}; sel = 'b/c'; digits = {'1', '2'}; dsel = '1'");
  wChoice c(R(L, "content"), 0, 0, 100, 20);
  c.set_selobj(R(L, "sel"));
  EXPECT_EQ(c.value(), 1);  // a text holding '/' is found whole
  pick(c, 2);
  EXPECT_EQ(text(L, "sel"), "d");
  L["sel"] = S("b/c");
  EXPECT_EQ(c.value(), 1);
  L["sel"] = S("nothing");
  EXPECT_EQ(c.value(), 1);
  EXPECT_EQ(&c.valchanged("b/c"), &c.mits[1]->sig_picked);
  c.value(std::string("a"));
  EXPECT_EQ(c.value(), 0);

  // Entries named by digits bind the selection by number.
  wChoice d(R(L, "digits"), 0, 0, 100, 20);
  d.set_selobj(R(L, "dsel"));
  EXPECT_TRUE(d.by_number);
  EXPECT_EQ(d.value(), 1);
}

TEST(Choice, NilSelectionAndUnbound) {
  LuaState L;
  L.Do("content = {'first', 'second'}");
  wChoice c(R(L, "content"), 0, 0, 100, 20);
  Counter picks;
  Slot<Counter> counting(&picks, &Counter::hit);
  c.valchanged().connect(counting);
  pick(c, 1);
  EXPECT_EQ(picks.n, 1);
  c.set_selobj(R(L, "sel"));
  EXPECT_EQ(text(L, "sel"), "first");
  EXPECT_EQ(&c.valchanged(1), &c.mits[1]->sig_picked);
  EXPECT_DEATH(c.valchanged(2), "Assertion `\\(size_t\\)item<mits\\.size\\(\\)' failed");
  EXPECT_DEATH(c.valchanged(std::string("none")), "Assertion `m' failed");
}

TEST(MenuBar, ShowsAndHidesTheMenuArray) {
  wMenu m;
  wMenuItem a(m, "A", 0, 0);
  wWindow win(300, 200, "bar");
  wMenuBar bar(m, win);
  win.end();
  EXPECT_EQ(bar.w(), 300);
  EXPECT_EQ(bar.h(), 30);
  EXPECT_EQ(bar.menu(), m.items);
  bar.hide();
  EXPECT_EQ(bar.menu(), nullptr);
  EXPECT_TRUE(bar.visible());
  wMenuItem b(m, "B", 0, 0);  // the array is a new one now
  bar.show(m);
  EXPECT_EQ(bar.menu(), m.items);
  EXPECT_EQ(bar.size(), 3);
  wMenuBarSys sys(m, win);
  EXPECT_EQ(sys.menu(), m.items);

  // Made from the menu alone, the system bar spans the window being built.
  wWindow win2(250, 100, "sys");
  wMenuBarSys alone(m);
  win2.end();
  EXPECT_EQ(alone.parent(), &win2);
  EXPECT_EQ(alone.w(), 250);
  EXPECT_EQ(alone.h(), 30);
  EXPECT_EQ(alone.menu(), m.items);
}

}  // namespace
