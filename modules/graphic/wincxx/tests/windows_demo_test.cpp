// One scripted session over the list, keyed-group, text and group-window
// widgets in shown windows, driven by synthetic events; the Lua table the
// widgets edit is compared whole at the end.
#include <gtest/gtest.h>  // before the toolkit headers, whose X macros clash with it

#include "event_helpers.h"
#include "lua_helpers.h"
#include "report_helpers.h"
#include "x_display.h"
#include "wincxx/wbrowser.h"
#include "wincxx/wedittext.h"
#include "wincxx/wgroupwindow.h"
#include "wincxx/wscroll.h"
#include "wincxx/wtabs.h"
#include "wincxx/wtexteditor.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/fl_draw.H>

#include <memory>
#include <vector>

namespace {

// The colour of one pixel of a shown window, as 0xRRGGBB.
unsigned pixel(Fl_Window& w, int x, int y) {
  settle();
  w.make_current();
  uchar rgb[3] = {0, 0, 0};
  fl_read_image(rgb, x, y, 1, 1);
  return unsigned(rgb[0]) << 16 | unsigned(rgb[1]) << 8 | rgb[2];
}

// A key press as the toolkit delivers it to the focused widget.
void press(Fl_Window& w, int key, const char* text) {
  static char buf[8];
  std::snprintf(buf, sizeof buf, "%s", text);
  Fl::e_keysym = key;
  Fl::e_state = 0;
  Fl::e_text = buf;
  Fl::e_length = int(std::strlen(buf));
  Fl::handle(FL_KEYBOARD, &w);
}

void click(Fl_Window& w, int x, int y) {
  Fl::e_x = Fl::e_x_root = x;
  Fl::e_y = Fl::e_y_root = y;
  Fl::e_state = FL_BUTTON1;
  Fl::e_keysym = FL_Button + 1;
  Fl::e_clicks = 0;
  Fl::handle(FL_PUSH, &w);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, &w);
}

// A group of one edit field per tick record.
struct TickGroup : wGroupBase {
  Fl_Group* grp;
  wEditText* field;
  TickGroup(wWindow* w, LuaObjRef const& e, int i) : wGroupBase(w, e, i) {
    Fl_Group::current(nullptr);
    grp = new Fl_Group(0, 45 + 25 * i, 200, 25);
    LuaObj elem = *e;
    if (elem.is_nil())
      *e = Ptr<LuaType>(new LuaTable);
    field = new wEditText(50, 45 + 25 * i, 100, 25, "v");
    grp->end();
    w->add(grp);
    field->set_obj(LuaObjRef((*e)["v"]), false);
  }
  void show() override { grp->show(); }
  void hide() override { grp->hide(); }
  void set_activeobj(LuaObjRef const& r) override { field->set_activeobj(*r); }
};

std::vector<std::unique_ptr<TickGroup>> ticks_made;

wGroupBase* make_tick(wWindow* w, LuaObjRef const& e, int i) {
  ticks_made.emplace_back(new TickGroup(w, e, i));
  return ticks_made.back().get();
}

TEST(WindowsDemo, SessionEndsInTheExpectedTable) {
  LuaState L = opened();
  L.Do("s = { list = {'one', 'two', 'three'}, page = 1, name = 'abc', doc = 'text',"
       " ticks = {{v = 'a'}, {v = 'b'}, {v = 'c'}} }");

  wWindow win(420, 320, "Demo");
  wBrowser browser(R(L, "s.list"), 10, 10, 120, 80, "list");
  browser.set_selobj(R(L, "s.page"));
  wScroll scroll(140, 10, 120, 80, "groups");
  scroll.end();
  wTabs tabs(270, 10, 140, 80, "tabs");
  tabs.end();
  std::vector<std::unique_ptr<Fl_Group>> pages, panes;
  for (int k = 1; k <= 3; ++k) {
    Fl_Group::current(nullptr);
    pages.emplace_back(new Fl_Group(140, 10, 120, 80));
    pages.back()->end();
    scroll.add(*pages.back(), k);
    panes.emplace_back(new Fl_Group(270, 30, 140, 60, k == 1 ? "1" : k == 2 ? "2" : "3"));
    panes.back()->end();
    tabs.add(*panes.back(), k);
  }
  scroll.set_obj(R(L, "s.page"));
  tabs.set_obj(R(L, "s.page"));
  Fl_Group::current(&win);
  wEditText name(R(L, "s.name"), 10, 110, 150, 25, "name", true);
  wTextEditor ed1(R(L, "s.doc"), 10, 150, 190, 80, "ed1");
  wTextEditor ed2(R(L, "s.doc"), 210, 150, 190, 80, "ed2");
  win.end();
  win.show();
  win.wait_for_expose();
  settle();

  // The browser, the scroll area and the tabs share the page number.
  click(win, 30, 10 + 2 + 2 * browser.textsize() + 10);  // a click on the third line
  EXPECT_EQ(browser.value(), 3);
  EXPECT_TRUE(pages[2]->visible());
  EXPECT_FALSE(pages[0]->visible());
  EXPECT_EQ(tabs.value(), 3);
  // A click on the header of the second tab.
  int hx = 271;
  while (hx < 410 && tabs.which(hx, 20) != panes[1].get())
    ++hx;
  ASSERT_LT(hx, 410);
  click(win, hx + 2, 20);
  EXPECT_EQ(browser.value(), 2);
  EXPECT_TRUE(pages[1]->visible());

  // The edit-style field: the first key tints it, Enter writes once.
  Counter writes;
  Slot<Counter> count(&writes, &Counter::hit);
  L["s.name"].force_changed_signal()->connect(count);
  unsigned clean = pixel(win, 150, 115);
  name.take_focus();
  name.position(name.size());
  press(win, 'd', "d");
  EXPECT_EQ(pixel(win, 150, 115), 0xFFFF96u);
  EXPECT_NE(clean, 0xFFFF96u);
  press(win, 'e', "e");
  EXPECT_EQ(writes.n, 0);
  press(win, FL_Enter, "\r");
  EXPECT_EQ(writes.n, 1);
  EXPECT_EQ(pixel(win, 150, 115), clean);

  // Two editors on one key mirror each other.
  ed1.take_focus();
  ed1.insert_position(4);
  press(win, '!', "!");
  char* t2 = ed2.textbuf.text();
  EXPECT_STREQ(t2, "text!");
  std::free(t2);

  // A group window over three ticks: typed to 1, 12 (refused) and 5.
  wGroupWindow gw(make_tick, R(L, "s.ticks"), 250, "Ticks", "n");
  gw.show();
  gw.wait_for_expose();
  settle();
  EXPECT_EQ(gw.h(), 130);
  auto count_to = [&](const char* n) {
    gw.ngrp_input.take_focus();
    gw.ngrp_input.value(n);
    press(gw, FL_Enter, "\r");
    settle();
  };
  count_to("1");
  EXPECT_EQ(gw.h(), 80);
  EXPECT_EQ(lua_text(L, "s.ticks[2]"), "nil");
  count_to("12");
  EXPECT_STREQ(gw.ngrp_input.value(), "1");
  count_to("5");
  EXPECT_EQ(ticks_made.size(), 5u);
  EXPECT_EQ(gw.h(), 180);
  gw.do_shut();
  win.do_shut();

  EXPECT_EQ(lua_source(L, "s"),
            "{doc=\"text!\",list={1=\"one\",2=\"two\",3=\"three\"},name=\"abcde\",page=2,"
            // Shrinking ends the array after the count by a nil only: the
            // third record stays, and growing makes groups (and here empty
            // records) for the elements that had none.
            "ticks={1={v=\"a\"},3={v=\"c\"},4={},5={}}}");
  ticks_made.clear();
}

}  // namespace
