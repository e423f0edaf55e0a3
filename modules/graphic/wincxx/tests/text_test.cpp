// Text inputs, editors and displays bound to Lua strings, and group windows
// over Lua arrays; needs an X server for text measurement.
#include <gtest/gtest.h>  // before the toolkit headers, whose X macros clash with it

#include "event_helpers.h"
#include "lua_helpers.h"
#include "report_helpers.h"
#include "wincxx/wedittext.h"
#include "wincxx/wgroupwindow.h"
#include "wincxx/wtextdisplay.h"
#include "wincxx/wtexteditor.h"

#include <FL/Fl.H>

#include <cstdlib>
#include <memory>

namespace {

// Plays one keystroke by replacing the whole text and running the callback directly. The when()
// mask is thereby bypassed, which is why the tests check it separately. The key code is a global
// that the callback uses to tell Enter from other keys, so it has to be set first.
void key(wEditText& e, int k, const char* text) {
  Fl::e_keysym = k;
  e.value(text);
  e.do_callback();
}

TEST(EditText, EditStyleTintsAndCommitsOnEnter) {
  LuaState L = opened();
  L["t"] = S("old");
  wEditText e(R(L, "t"), 0, 0, 100, 25, "E", true);
  // Taken before the first keystroke, since the pending tint replaces it until the commit.
  Fl_Color own = e.color();
  Counter writes;
  Slot<Counter> count(&writes, &Counter::hit);
  L["t"].force_changed_signal()->connect(count);
  key(e, 'a', "olda");
  EXPECT_EQ(e.color(), wEditText_pending_color);
  EXPECT_EQ(e.when(), FL_WHEN_ENTER_KEY_ALWAYS);
  key(e, FL_Tab, "oldab");  // leaving with Tab: still pending
  EXPECT_EQ(writes.n, 0);
  EXPECT_EQ(lua_text(L, "t"), "\"old\"");
  key(e, FL_KP_Enter, "oldab");
  EXPECT_EQ(writes.n, 1);
  EXPECT_EQ(lua_text(L, "t"), "\"oldab\"");
  EXPECT_EQ(e.color(), own);
  // Back to FL_WHEN_CHANGED, so that the next keystroke triggers the callback again and brings the
  // tint back; while text is pending, only Enter needs to.
  EXPECT_EQ(e.when(), FL_WHEN_CHANGED);
  key(e, 'c', "oldabc");
  EXPECT_EQ(e.color(), wEditText_pending_color);
  EXPECT_EQ(writes.n, 1);
}

TEST(EditText, MultiLineAndPlainInputsWriteAtOnce) {
  LuaState L = opened();
  wEditText m(0, 0, 100, 50, "M");
  // The type has to be set before set_obj, which looks at it: edit style is requested here but
  // stays off for a multi-line input, so each change is written at once.
  m.type(FL_MULTILINE_INPUT);
  m.set_obj(R(L, "m"), true);
  EXPECT_FALSE(m.edit_style);
  key(m, 'a', "a");
  EXPECT_EQ(lua_text(L, "m"), "\"a\"");

  wEditText p(R(L, "p"), 0, 0, 100, 25, "P");
  struct Step {
    Ptr<LuaType> v;
    const char* shown;
  };
  // Strings and numbers are shown as text; nil and booleans leave the field empty.
  const Step steps[] = {{S("x"), "x"}, {N(3), "3"}, {Nil(), ""}, {B(true), ""}};
  for (auto const& s : steps) {
    L["p"] = s.v;
    EXPECT_STREQ(p.value(), s.shown);
  }
  p.on_value("set");
  EXPECT_EQ(lua_text(L, "p"), "\"set\"");
}

// A field for a number, by its input type or by the number its key holds,
// refuses text that is no number, or an integer an int does not hold: the
// key keeps its value, the field shows it again in the refusal tint, and
// nothing is reported. The next accepted text takes the tint away.
TEST(EditText, NumberFieldsRefuseOtherText) {
  LuaState L = opened();
  ReportCatcher reports({});
  struct Step {
    int type;
    Ptr<LuaType> start;
    const char* typed;
    const char* key;    // the key afterwards, as Lua text
    const char* shown;  // the field afterwards
    bool refused;
  };
  // Accepted text is stored as a string even where the key held a number: 640 becomes "800" in
  // quotes. The int limits are tested on both sides, 2147483647 passing and 2147483648 refused.
  // "nan" is refused although the C library's number parsing would take it.
  const Step steps[] = {
      {FL_NORMAL_INPUT, N(3), "abc", "3", "3", true},
      {FL_NORMAL_INPUT, N(3), "4.5", "\"4.5\"", "4.5", false},
      {FL_NORMAL_INPUT, S("text"), "abc", "\"abc\"", "abc", false},
      {FL_FLOAT_INPUT, S("1"), "1.2.3", "\"1\"", "1", true},
      {FL_FLOAT_INPUT, S("1"), "nan", "\"1\"", "1", true},
      {FL_FLOAT_INPUT, S("1"), "1e+20", "\"1e+20\"", "1e+20", false},
      {FL_INT_INPUT, N(640), "64.5", "640", "640", true},
      {FL_INT_INPUT, N(640), "", "640", "640", true},
      {FL_INT_INPUT, N(640), "800", "\"800\"", "800", false},
      {FL_INT_INPUT, N(3), "99999999999", "3", "3", true},
      {FL_INT_INPUT, N(3), "2147483648", "3", "3", true},
      {FL_INT_INPUT, N(3), "-2147483649", "3", "3", true},
      {FL_INT_INPUT, N(3), "2147483647", "\"2147483647\"", "2147483647", false},
      {FL_INT_INPUT, N(3), "-2147483648", "\"-2147483648\"", "-2147483648", false},
  };
  for (auto const& s : steps) {
    L["n"] = s.start;
    // A new field for each row, so neither the tint nor the input type carries over from the row
    // before; the type again precedes set_obj.
    wEditText e(0, 0, 100, 25, "N");
    e.type(s.type);
    e.set_obj(R(L, "n"), true);
    Fl_Color own = e.color();
    key(e, FL_Enter, s.typed);
    EXPECT_EQ(lua_text(L, "n"), s.key) << s.typed;
    EXPECT_STREQ(e.value(), s.shown) << s.typed;
    EXPECT_EQ(e.color(), s.refused ? wEditText_refused_color : own) << s.typed;
    if (s.refused) {
      // 7 is valid for each of the input types in the table, so this commit must restore the
      // field's own colour.
      key(e, FL_Enter, "7");
      EXPECT_EQ(e.color(), own) << s.typed;
    }
  }
  EXPECT_EQ(reports.messages, "");
}

TEST(EditText, UnboundAnnouncesOnly) {
  wEditText u(0, 0, 100, 25, "U");
  Counter c;
  Slot<Counter> hit(&c, &Counter::hit);
  u.sig_changed.connect(hit);
  key(u, FL_Enter, "x");
  EXPECT_EQ(c.n, 1);
  ReportCatcher reports;
  // Without a data pointer the callback has no field to work on and reports its own name.
  wEditText_callback(&u, nullptr);
  EXPECT_EQ(reports.messages, "wEditText_callback()|");
}

struct RedrawCase {
  const char* name;
  uchar type;
  bool window_redrawn;
};
void PrintTo(RedrawCase const& c, std::ostream* os) { *os << c.name; }
class OutputField : public testing::TestWithParam<RedrawCase> {};

TEST_P(OutputField, NewValueRedrawsTheWindowOfAnOutputOnly) {
  LuaState L = opened();
  Fl_Window win(200, 100);
  wEditText f(R(L, "v"), 10, 10, 100, 25, "F");
  f.type(GetParam().type);
  win.end();
  win.show();
  win.wait_for_expose();
  settle();
  // The baseline must be clean, or damage left from showing the window would pass for the effect
  // of the new value. No events are processed between the assignment and the next check, so the
  // damage is not yet cleared by drawing.
  EXPECT_EQ(win.damage(), 0);
  L["v"] = S("new");
  // Masked with FL_DAMAGE_ALL because a child that redraws itself also marks its window, but with
  // FL_DAMAGE_CHILD.
  EXPECT_EQ((win.damage() & FL_DAMAGE_ALL) != 0, GetParam().window_redrawn);
  win.hide();
}

const RedrawCase redraw_cases[] = {{"output", FL_NORMAL_OUTPUT, true},
                                   {"input", FL_NORMAL_INPUT, false}};
INSTANTIATE_TEST_SUITE_P(Types, OutputField, testing::ValuesIn(redraw_cases),
                         [](testing::TestParamInfo<RedrawCase> const& i) { return i.param.name; });

std::string buffer_text(Fl_Text_Buffer& b) {
  // Fl_Text_Buffer::text returns a malloc'ed copy that the caller owns, hence free and not delete.
  char* t = b.text();
  std::string s(t);
  std::free(t);
  return s;
}

TEST(TextEditor, TwoEditorsOnOneKeyMirrorWithoutLooping) {
  LuaState L = opened();
  L["doc"] = S("ab");
  wTextEditor e1(R(L, "doc"), 0, 0, 200, 100, "1");
  wTextEditor e2(R(L, "doc"), 0, 0, 200, 100, "2");
  Counter writes;
  Slot<Counter> count(&writes, &Counter::hit);
  L["doc"].force_changed_signal()->connect(count);
  e1.insert_position(2);
  // The text travels from e1's buffer to the key, and from the key's signal into e2's buffer.
  // Filling e2 counts as a modification too, so e2 may write the same text back, and there the
  // chain has to end.
  e1.insert("c");
  EXPECT_EQ(lua_text(L, "doc"), "\"abc\"");
  EXPECT_EQ(buffer_text(e2.textbuf), "abc");
  EXPECT_LE(writes.n, 2);  // e1's write, and e2's write-back of the same text
  e2.text("");
  EXPECT_EQ(lua_text(L, "doc"), "\"\"");
  EXPECT_EQ(buffer_text(e1.textbuf), "");
}

TEST(TextEditor, ChangedFlagLeavesTheStringToTheOwner) {
  LuaState L = opened();
  L["doc"] = S("x");
  wTextEditor e(R(L, "doc"), 0, 0, 200, 100, "E");
  // Attaching the flag sets it to false. From then on an edit raises the flag instead of writing
  // the string, until buf2obj is called.
  e.set_changedobj(R(L, "dirty"));
  EXPECT_EQ(lua_text(L, "dirty"), "false");
  e.insert("y");
  EXPECT_EQ(lua_text(L, "dirty"), "true");
  EXPECT_EQ(lua_text(L, "doc"), "\"x\"");
  e.buf2obj();
  // The cursor starts at position 0, so "y" lands before "x".
  EXPECT_EQ(lua_text(L, "doc"), "\"yx\"");
  L["dirty"] = B(false);
  L["doc"] = S("from lua");
  // Loading a new string from Lua also modifies the buffer, so the flag rises again although the
  // user typed nothing. An owner that assigns the string has to clear the flag afterwards.
  EXPECT_EQ(lua_text(L, "dirty"), "true");
  EXPECT_EQ(buffer_text(e.textbuf), "from lua");
}

// A value that is not a string is shown as empty text and left in place.
TEST(TextEditor, ForeignValuesAreNotOverwritten) {
  LuaState L = opened();
  L.Do("doc = {1}; num = 3");
  wTextEditor e(R(L, "doc"), 0, 0, 200, 100, "E");
  EXPECT_EQ(lua_text(L, "type(doc)"), "\"table\"");
  EXPECT_EQ(buffer_text(e.textbuf), "");
  wTextEditor n(R(L, "num"), 0, 0, 200, 100, "N");
  EXPECT_EQ(lua_text(L, "num"), "\"3\"");  // a number is written back as its text
  wTextEditor unbound(0, 0, 200, 100, "U");
  unbound.insert("typed");  // nowhere to write: kept in the editor
  EXPECT_EQ(buffer_text(unbound.textbuf), "typed");
}

// Opens up the protected top line number of Fl_Text_Display, the direct way to see where the view
// stands.
struct TopLine : wTextEditor {
  using wTextEditor::wTextEditor;
  int top() const { return mTopLineNum; }
};

TEST(TextEditor, FollowsTheEndWhileItIsInView) {
  LuaState L = opened();
  Fl_Window win(300, 200);
  TopLine e(R(L, "log"), 0, 0, 300, 200, "E");
  win.end();
  win.show();
  settle();
  L.Do("_s = ''");
  for (int i = 0; i < 100; ++i) {
    L.Do("_s = _s .. 'line\\n'");
    L["log"] = Ptr<LuaType>(new LuaCopy(R(L, "_s")));
  }
  EXPECT_GT(e.top(), 50);
  // Moves the end out of view; the next append must then leave the top line at 1 instead of
  // jumping down.
  e.scroll(1, 0);
  L.Do("_s = _s .. 'more\\n'");
  L["log"] = Ptr<LuaType>(new LuaCopy(R(L, "_s")));
  EXPECT_EQ(e.top(), 1);
  win.hide();
}

TEST(TextDisplay, ShowsTheBoundString) {
  LuaState L = opened();
  L["msg"] = S("hello");
  wTextDisplay d(R(L, "msg"), 0, 0, 200, 100, "D");
  EXPECT_EQ(buffer_text(d.textbuf), "hello");
  L["msg"] = N(2.5);
  EXPECT_EQ(buffer_text(d.textbuf), "2.5");
  L["msg"] = B(false);
  EXPECT_EQ(buffer_text(d.textbuf), "");
  // The display shows nothing for false but leaves the key alone; it does not write its text back
  // as an editor does.
  EXPECT_EQ(lua_text(L, "msg"), "false");
  d.text("direct");
  EXPECT_EQ(buffer_text(d.textbuf), "direct");
}

// A group of one input per array element, logging show and hide.
struct TestGroup : wGroupBase {
  std::string* log;
  TestGroup(wWindow* w, LuaObjRef const& e, int i, std::string* l)
      : wGroupBase(w, e, i), log(l) {}
  void show() override { *log += "s" + std::to_string(igrp); }
  void hide() override { *log += "h" + std::to_string(igrp); }
  void set_activeobj(LuaObjRef const&) override { *log += "a" + std::to_string(igrp); }
};

// make_group receives just a window, an element and an index, so the log and the groups it makes
// are kept at namespace scope.
std::string group_log;
std::vector<std::unique_ptr<TestGroup>> made;

wGroupBase* make_group(wWindow* w, LuaObjRef const& e, int i) {
  group_log += "m" + std::to_string(i);
  // made owns the groups and the window gets plain pointers; a group must therefore stay in made
  // for as long as the window is in use.
  made.emplace_back(new TestGroup(w, e, i, &group_log));
  return made.back().get();
}

struct GroupWindowFixture : testing::Test {
  LuaState L = opened();
  void SetUp() override {
    group_log.clear();
    made.clear();
  }
  // The groups refer to elements of L, a member that is destroyed after TearDown; left in made,
  // they would outlive the Lua state.
  void TearDown() override { made.clear(); }
  void type_count(wGroupWindow& w, const char* n) {
    // Cleared first, so that the log holds just the calls caused by this new count.
    group_log.clear();
    w.ngrp_input.value(n);
    Fl::e_keysym = FL_Enter;
    w.ngrp_input.do_callback();
  }
};

TEST_F(GroupWindowFixture, CountShrinksGrowsAndResets) {
  L.Do("ticks = {{v = 1}, {v = 2}, {v = 3}}");
  wGroupWindow w(make_group, R(L, "ticks"), 300, "Ticks", "n");
  EXPECT_STREQ(w.ngrp_input.value(), "3");
  EXPECT_EQ(group_log, "m0m1m2s0s1s2");
  // The heights checked here follow 55 + 25 per group: 130 for three, 80 for one, 180 for five.
  EXPECT_EQ(w.h(), 130);

  type_count(w, "1");
  EXPECT_EQ(group_log, "s0h1");
  EXPECT_EQ(w.h(), 80);
  // Typing a smaller count deletes the surplus elements from the Lua array, not just their groups
  // from view.
  EXPECT_EQ(lua_text(L, "ticks[2]"), "nil");
  EXPECT_EQ(lua_text(L, "ticks[1].v"), "1");

  type_count(w, "12");
  // A count above ten is refused: the field returns to 1, and the groups and the height stay as
  // they were.
  EXPECT_STREQ(w.ngrp_input.value(), "1");
  EXPECT_EQ(w.ngrp, 1);
  EXPECT_EQ(w.h(), 80);

  type_count(w, "5");
  // Groups 0 to 2 were kept when the count shrank and are reused, so only 3 and 4 are made before
  // all five are shown.
  EXPECT_EQ(group_log, "m3m4s0s1s2s3s4");
  EXPECT_EQ(w.groups.size(), 5u);
  EXPECT_EQ(w.h(), 180);
  // Groups count from 0 and Lua elements from 1, so group 3 is bound to element 4.
  EXPECT_EQ(made[3]->elemobj.key_path, "ticks.#4");

  type_count(w, "-1");
  EXPECT_STREQ(w.ngrp_input.value(), "5");
  group_log.clear();
  w.set_activeobj(R(L, "on"));
  EXPECT_EQ(group_log, "a0a1a2a3a4");
}

TEST_F(GroupWindowFixture, MoreThanTenElementsShowTenAndKeepTheArray) {
  L.Do("ticks = {}; for i = 1, 12 do ticks[i] = {v = i} end");
  wGroupWindow w(make_group, R(L, "ticks"), 300, "Ticks", "n");
  EXPECT_STREQ(w.ngrp_input.value(), "10");
  EXPECT_EQ(w.groups.size(), 10u);
  EXPECT_EQ(w.h(), 305);
  // Opening the window on a longer array must not trim it; the 10 in the field is what is shown,
  // and elements 11 and 12 survive.
  EXPECT_EQ(lua_text(L, "#ticks"), "12");
}

}  // namespace
