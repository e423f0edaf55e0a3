// Menu model: paths, splicing, merging, submenu creation, dividers and the
// acting entries (plain, toggle, radio) with their activity.
#include "menu_dump.h"
#include "report_helpers.h"
#include "wincxx/wmenubar.h"
#include "wincxx/wmenuitem.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Bar.H>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A viewer menu and a toolbox menu of the kind the program merges.
struct Menus {
  // Members are destroyed in reverse order: the elements go first, then both menus, the radio
  // group and last the Lua state that the bindings refer to. Keep this order when adding members.
  LuaState L;
  // Held by pointer because the group binds to `mode`, which exists in Lua only after the
  // constructor body has run its chunk.
  std::unique_ptr<wRadio> mode;
  wMenu viewer, tool;
  std::vector<std::unique_ptr<wMenuElem>> elems;

  template <class T, class... A>
  T* make(A&&... a) {
    // `elems` owns the elements of both menus, so a merge moves entries between menus without
    // changing who deletes the element. The returned pointer stays valid as long as the fixture
    // lives.
    T* p = new T(std::forward<A>(a)...);
    elems.emplace_back(p);
    return p;
  }

  Menus() {
    // These values decide the marks in the expected listings: `light = true` gives Light On its v,
    // and `mode = 0` marks Fast, the radio entry built with value 0.
    L.Do("light = true; mode = 0; busy = false");
    mode = std::make_unique<wRadio>(LuaObjRef(L["mode"]));
    wMenuSub* file = make<wMenuSub>(viewer, "File", 0);
    make<wMenuItem>(viewer, "Open...", 0, 0);
    make<wMenuItem>(viewer, "Quit", 0, 0);
    // Closes the level, which adds the "-" line after Quit. Without it View would be built as a
    // child of File.
    file->end();
    wMenuSub* view = make<wMenuSub>(viewer, "View", 0);
    make<wMenuItem>(viewer, "Plane...", 0, 0);
    make<wMenuItemCheck>(L["light"], viewer, "Light On", 0);
    wMenuSub* more = make<wMenuSub>(viewer, "More", 0);
    make<wMenuItem>(viewer, "Zoom", 0, 0);
    // Closes More as `end()` would, at the point of declaration: Settings... is built next and
    // already belongs to View.
    wMenuSubEnd end_more(*more);
    make<wMenuItem>(viewer, "Settings...", 0, 0);
    view->end();

    make<wMenuItem>(tool, "Tool A", 0, 0);
    wMenuSub* m = make<wMenuSub>(tool, "Mode", 0);
    make<wMenuItemRadio>(*mode, tool, "Fast", 0, 0);
    make<wMenuItemRadio>(*mode, tool, "Slow", 2, 0);
    m->end();
  }
};

// Twelve counted entries, nine with text and three terminators. The merge tests use this listing
// as the unchanged state, so a change to the fixture has to be repeated here and in the expected
// strings below.
const char* const kViewer =
    "File [s]\n"
    "  Open...\n"
    "  Quit\n"
    "-\n"
    "View [s]\n"
    "  Plane...\n"
    "  Light On [tv]\n"
    "  More [s]\n"
    "    Zoom\n"
    "  -\n"
    "  Settings...\n"
    "-\n";

const char* const kTool =
    "Tool A\n"
    "Mode [s]\n"
    "  Fast [trv]\n"
    "  Slow [tr]\n"
    "-\n";

TEST(MenuBuild, FlatArrayOfBothMenus) {
  Menus m;
  EXPECT_EQ(dump_menu(m.viewer), kViewer);
  EXPECT_EQ(dump_menu(m.tool), kTool);
  EXPECT_EQ(check_elements(m.viewer), "");
  EXPECT_EQ(check_elements(m.tool), "");
}

TEST(MenuPaths, LookupRules) {
  Menus m;
  wMenu& v = m.viewer;
  Fl_Menu_Item* plane = v.ppos("View/Plane...");
  ASSERT_NE(plane, nullptr);
  EXPECT_STREQ(plane->text, "Plane...");
  EXPECT_EQ(v.ppos("View/Plane.../"), plane);     // a trailing slash ends the path
  EXPECT_STREQ(v.ppos("View//Plane...")->text, "View");  // so does an empty component
  EXPECT_EQ(v.ppos(""), nullptr);
  EXPECT_EQ(v.ppos("Plane..."), nullptr);         // not at the top level
  EXPECT_STREQ(v.ppos("View/More/Zoom")->text, "Zoom");
  EXPECT_EQ(v.ppos("View/Zoom"), nullptr);        // nested levels are passed over
  // Plane... opens no level of its own, so the last component is found among the entries that
  // follow it in View.
  EXPECT_STREQ(v.ppos("View/Plane.../Settings...")->text, "Settings...");  // after a plain entry
  EXPECT_EQ(v.mitem("View/Plane...")->text, "Plane...");
  EXPECT_EQ(v.mitem("Nothing"), nullptr);
}

// Equal texts may stand side by side in one level; a lookup then yields the earlier entry, so `b`
// cannot be reached by path.
TEST(MenuPaths, FirstOfTwoEqualTexts) {
  wMenu m;
  wMenuItem a(m, "Same", 0, 0), b(m, "Same", 0, 0);
  EXPECT_EQ(m.mitem("Same"), &a);
}

struct MergeCase {
  const char* name;
  // The four merge operations share this signature, which lets one table drive them all through a
  // member pointer.
  bool (wMenu::*op)(wMenu&, std::string const&);
  const char* path;
  bool ok;
  const char* expected;  // null: the viewer stays unchanged
};

// Merges the toolbox menu into the viewer at various paths and compares the whole listing each
// time. With `append` the path names the entry to follow in the flat array, so "File" puts the new
// entries ahead of Open..., as first children; `append_into` with the same path puts them after
// Quit, before the terminator.
TEST(MenuMerge, TableOfPlaces) {
  const MergeCase cases[] = {
      {"append at end", &wMenu::append, "", true,
       "File [s]\n  Open...\n  Quit\n-\nView [s]\n  Plane...\n  Light On [tv]\n  More [s]\n"
       "    Zoom\n  -\n  Settings...\n-\nTool A\nMode [s]\n  Fast [trv]\n  Slow [tr]\n-\n"},
      {"append behind a submenu entry", &wMenu::append, "File", true,
       "File [s]\n  Tool A\n  Mode [s]\n    Fast [trv]\n    Slow [tr]\n  -\n  Open...\n  Quit\n-\n"
       "View [s]\n  Plane...\n  Light On [tv]\n  More [s]\n    Zoom\n  -\n  Settings...\n-\n"},
      {"append into a submenu", &wMenu::append_into, "File", true,
       "File [s]\n  Open...\n  Quit\n  Tool A\n  Mode [s]\n    Fast [trv]\n    Slow [tr]\n  -\n-\n"
       "View [s]\n  Plane...\n  Light On [tv]\n  More [s]\n    Zoom\n  -\n  Settings...\n-\n"},
      {"append into a submenu ending in a submenu", &wMenu::append_into, "View/More", true,
       "File [s]\n  Open...\n  Quit\n-\nView [s]\n  Plane...\n  Light On [tv]\n  More [s]\n"
       "    Zoom\n    Tool A\n    Mode [s]\n      Fast [trv]\n      Slow [tr]\n    -\n  -\n"
       "  Settings...\n-\n"},
      {"insert before an entry", &wMenu::insert, "View/Plane...", true,
       "File [s]\n  Open...\n  Quit\n-\nView [s]\n  Tool A\n  Mode [s]\n    Fast [trv]\n"
       "    Slow [tr]\n  -\n  Plane...\n  Light On [tv]\n  More [s]\n    Zoom\n  -\n  Settings...\n-\n"},
      {"insert at the start", &wMenu::insert, "", true,
       "Tool A\nMode [s]\n  Fast [trv]\n  Slow [tr]\n-\nFile [s]\n  Open...\n  Quit\n-\nView [s]\n"
       "  Plane...\n  Light On [tv]\n  More [s]\n    Zoom\n  -\n  Settings...\n-\n"},
      {"insert into a submenu", &wMenu::insert_into, "View", true,
       "File [s]\n  Open...\n  Quit\n-\nView [s]\n  Tool A\n  Mode [s]\n    Fast [trv]\n"
       "    Slow [tr]\n  -\n  Plane...\n  Light On [tv]\n  More [s]\n    Zoom\n  -\n  Settings...\n-\n"},
      {"into a plain entry", &wMenu::append_into, "View/Plane...", false, nullptr},
      {"insert into a plain entry", &wMenu::insert_into, "View/Plane...", false, nullptr},
      {"at a missing path", &wMenu::append, "Help", false, nullptr},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each case, because a successful merge empties the toolbox menu and alters the
    // viewer.
    Menus m;
    EXPECT_EQ((m.viewer.*c.op)(m.tool, c.path), c.ok);
    EXPECT_EQ(dump_menu(m.viewer), c.expected ? c.expected : kViewer);
    // Entries behind the insertion point have shifted and the merged ones have changed menus, so
    // every element's `index` and `menu` must have been brought up to date.
    EXPECT_EQ(check_elements(m.viewer), "");
    if (c.ok) {
      EXPECT_TRUE(m.tool.texts.empty());
      // Nine texts of the viewer plus four of the toolbox menu; terminators do not count.
      EXPECT_EQ(m.viewer.texts.size(), 13u);
    } else {
      // A refused merge must leave the source whole too, with its four texts and elements that
      // still name it.
      EXPECT_EQ(m.tool.texts.size(), 4u);
      EXPECT_EQ(check_elements(m.tool), "");
    }
  }
}

TEST(MenuMerge, IntoAnEmptyMenu) {
  Menus m;
  wMenu empty;
  EXPECT_TRUE(empty.append(m.tool, ""));
  EXPECT_EQ(dump_menu(empty), kTool);
  EXPECT_EQ(check_elements(empty), "");
}

// A menu that took over an empty one is still empty: the next merge, at
// either end, fills it as the first one would have.
TEST(MenuMerge, AfterTakingOverAnEmptyMenu) {
  using Merge = bool (wMenu::*)(wMenu&, std::string const&);
  // With an empty path and an empty target all four operations have to give the same result, so
  // one expected listing serves them.
  const Merge merges[] = {&wMenu::append, &wMenu::insert, &wMenu::append_into, &wMenu::insert_into};
  for (Merge merge : merges) {
    Menus m;
    wMenu target, nothing;
    // Having nothing to move still counts as success, unlike a path that is not found.
    EXPECT_TRUE((target.*merge)(nothing, ""));
    // The closing empty entry is not part of `nitems`, so a menu without entries reports zero.
    EXPECT_EQ(target.nitems, 0);
    EXPECT_TRUE((target.*merge)(m.tool, ""));
    EXPECT_EQ(dump_menu(target), kTool);
    EXPECT_EQ(check_elements(target), "");
  }
}

TEST(MenuSubs, ChainOnEmptyMenu) {
  wMenu m;
  // One call creates every missing level. Each submenu brings an entry and a terminator, so A/B/C
  // gives six listed lines but only three texts and three `subs`.
  EXPECT_TRUE(m.insert_sub("A/B/C"));
  EXPECT_EQ(dump_menu(m), "A [s]\n  B [s]\n    C [s]\n    -\n  -\n-\n");
  EXPECT_EQ(m.subs.size(), 3u);
  EXPECT_EQ(m.texts.size(), 3u);
  EXPECT_EQ(check_elements(m), "");
  // False also means that the submenu was already there, not only that the path could not be
  // followed.
  EXPECT_FALSE(m.insert_sub("A/B/C"));
}

TEST(MenuSubs, MissingSubmenusAreCreatedInPlace) {
  Menus m;
  wMenu& v = m.viewer;
  // Tools does not exist yet, so both levels are made, with Tools at the end of the top level.
  EXPECT_TRUE(v.append_sub("Tools/Extra"));
  EXPECT_FALSE(v.append_sub("Tools/Extra"));
  EXPECT_TRUE(v.append_sub("View/Deep"));         // last child of View
  EXPECT_TRUE(v.insert_sub("File/Recent"));       // first child of File
  EXPECT_FALSE(v.append_sub("View/Plane.../X"));  // under a plain entry
  EXPECT_EQ(dump_menu(v),
            "File [s]\n  Recent [s]\n  -\n  Open...\n  Quit\n-\nView [s]\n  Plane...\n"
            "  Light On [tv]\n  More [s]\n    Zoom\n  -\n  Settings...\n  Deep [s]\n  -\n-\n"
            "Tools [s]\n  Extra [s]\n  -\n-\n");
  EXPECT_EQ(check_elements(v), "");
  // A submenu made by path has to accept a merge like one built through an element.
  EXPECT_TRUE(v.append_into(m.tool, "Tools/Extra"));
  EXPECT_EQ(check_elements(v), "");
  EXPECT_STREQ(v.ppos("Tools/Extra/Mode/Slow")->text, "Slow");
}

// The toolkit draws a divider below the entry that carries the flag, so a divider before an entry
// has to be set on an earlier one. The table shows which entry that is.
TEST(MenuDividers, BeforeAndAfter) {
  struct Case {
    const char* path;
    const char* marked;  // text of the entry that gets the divider; null: none
  };
  const Case cases[] = {
      {"View/Light On", "Plane..."},
      {"View/Settings...", "Zoom"},  // behind a submenu: its last plain entry
      {"View/Plane...", "View"},     // first child: the submenu entry
      {"File", nullptr},             // first entry of the menu
      {"Nothing", nullptr},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.path);
    Menus m;
    m.viewer.divider_before(c.path, true);
    // Collects the texts of all flagged entries, so a second divider would lengthen the string and
    // fail the comparison.
    std::string marked;
    for (int i = 0; i < m.viewer.nitems; ++i)
      if (m.viewer.items[i].flags & FL_MENU_DIVIDER)
        marked += m.viewer.items[i].text;
    EXPECT_EQ(marked, c.marked ? c.marked : "");
  }
  Menus m;
  m.viewer.divider_after("View/Settings...", true);
  EXPECT_TRUE(m.viewer.ppos("View/Settings...")->flags & FL_MENU_DIVIDER);
  m.viewer.divider_after("View/Settings...", false);
  EXPECT_FALSE(m.viewer.ppos("View/Settings...")->flags & FL_MENU_DIVIDER);
  // Takes no path: the divider goes to the entry that the menu's `last` points at.
  wMenuDivider d(m.viewer);
  EXPECT_TRUE(m.viewer.last->flags & FL_MENU_DIVIDER);
}

// Picks an entry the way the toolkit does when the user chooses it.
void pick(Fl_Menu_& bar, wMenu& m, std::string const& path) {
  // The bar needs the current array before an entry of it is picked, so this is repeated on each
  // call rather than done once per test.
  wShowMenu(&bar, m.items);
  Fl_Menu_Item* e = m.ppos(path);
  // A fatal assertion returns from this helper only; the calling test goes on with its next line.
  ASSERT_NE(e, nullptr) << path;
  // For a toggle or radio entry the toolkit first updates the marks in the array, then runs the
  // entry's callback.
  bar.picked(e);
}

// Follows bindings made before a merge: picks must still reach Lua and Lua changes must still
// reach the entries, now at other indices in another menu.
TEST(MenuItems, MergedItemsActOnLua) {
  Menus m;
  ASSERT_TRUE(m.viewer.append_into(m.tool, "View"));
  ASSERT_TRUE(m.viewer.append_sub("Tools/Extra"));
  Fl_Menu_Bar bar(0, 0, 100, 30);

  pick(bar, m.viewer, "View/Light On");
  // Starts with the opposite of the expected value, so the check passes only if the getter really
  // wrote false. `mode = -1` below serves the same end.
  bool light = true;
  EXPECT_TRUE(LuaObjGet(light, m.L["light"]));
  EXPECT_FALSE(light);
  pick(bar, m.viewer, "View/Light On");
  EXPECT_TRUE(LuaObjGet(light, m.L["light"]));
  EXPECT_TRUE(light);

  pick(bar, m.viewer, "View/Mode/Slow");
  int mode = -1;
  EXPECT_TRUE(LuaObjGet(mode, m.L["mode"]));
  EXPECT_EQ(mode, 2);
  // Picking Slow must also clear the mark of its neighbour in the group.
  EXPECT_FALSE(m.viewer.ppos("View/Mode/Fast")->flags & FL_MENU_VALUE);
  EXPECT_TRUE(m.viewer.ppos("View/Mode/Slow")->flags & FL_MENU_VALUE);

  // Lua moves the group and the marks follow, in the merged menu.
  m.L["mode"] = Ptr<LuaType>(new LuaNumber(0));
  EXPECT_TRUE(m.viewer.ppos("View/Mode/Fast")->flags & FL_MENU_VALUE);
  EXPECT_FALSE(m.viewer.ppos("View/Mode/Slow")->flags & FL_MENU_VALUE);
  m.L["light"] = Ptr<LuaType>(new LuaBool(false));
  EXPECT_FALSE(m.viewer.ppos("View/Light On")->flags & FL_MENU_VALUE);
  m.L["light"] = Ptr<LuaType>(new LuaNil);
  EXPECT_FALSE(m.viewer.ppos("View/Light On")->flags & FL_MENU_VALUE);
  // A nil assigned after binding shows as unmarked but is not replaced by false in Lua.
  EXPECT_TRUE(m.L["light"].is_nil());

  // A Lua condition greys out a moved entry and a moved submenu.
  auto* tool_a = dynamic_cast<wMenuItem*>(m.viewer.mitem("View/Tool A"));
  ASSERT_NE(tool_a, nullptr);
  tool_a->set_activeobj(m.L["busy"], false);
  auto* mode_sub = dynamic_cast<wMenuSub*>(m.viewer.mitem("View/Mode"));
  ASSERT_NE(mode_sub, nullptr);
  // The inverse condition on the same Lua value: with `busy` false Tool A is grey and Mode active,
  // and setting it to true swaps them.
  mode_sub->set_activeobj_not(m.L["busy"]);
  // Both states are already right before `busy` changes, so binding applies the current value at
  // once.
  EXPECT_TRUE(m.viewer.ppos("View/Tool A")->flags & FL_MENU_INACTIVE);
  EXPECT_FALSE(m.viewer.ppos("View/Mode")->flags & FL_MENU_INACTIVE);
  m.L["busy"] = Ptr<LuaType>(new LuaBool(true));
  EXPECT_FALSE(m.viewer.ppos("View/Tool A")->flags & FL_MENU_INACTIVE);
  EXPECT_TRUE(m.viewer.ppos("View/Mode")->flags & FL_MENU_INACTIVE);

  // Mode shows i while Fast and Slow do not: greying a submenu flags its own entry and leaves its
  // children's flags alone. Light On has lost its v to the nil.
  EXPECT_EQ(dump_menu(m.viewer),
            "File [s]\n  Open...\n  Quit\n-\nView [s]\n  Plane...\n  Light On [t]\n  More [s]\n"
            "    Zoom\n  -\n  Settings...\n  Tool A\n  Mode [si]\n    Fast [trv]\n    Slow [tr]\n"
            "  -\n-\nTools [s]\n  Extra [s]\n  -\n-\n");
  EXPECT_EQ(check_elements(m.viewer), "");
}

TEST(MenuItems, PlainAndUnboundToggleSignals) {
  wMenu menu;
  wMenuItem plain(menu, "Do", 0, 0);
  wMenuItemCheck unbound(menu, "Flag", 0);
  int plain_hits = 0, flag_hits = 0;
  // A local type that hides the shared `Counter` in this test and adds to an outside integer
  // instead.
  struct Counter {
    int* n;
    void hit() { ++*n; }
  } pc{&plain_hits}, fc{&flag_hits};
  Slot<Counter> ps(&pc, &Counter::hit), fs(&fc, &Counter::hit);
  plain.sig_picked.connect(ps);
  unbound.sig_picked.connect(fs);
  Fl_Menu_Bar bar(0, 0, 100, 30);

  // Set to something other than "made", so that the later check proves the pick changed it.
  macro_level_prefix("before");
  plain.macro_prefix = "made";
  pick(bar, menu, "Do");
  EXPECT_EQ(plain_hits, 1);
  EXPECT_EQ(macro_level_prefix(), "made");  // left as the item set it

  macro_level_prefix("other");
  pick(bar, menu, "Flag");
  EXPECT_EQ(flag_hits, 1);
  EXPECT_TRUE(menu.ppos("Flag")->flags & FL_MENU_VALUE);
  EXPECT_EQ(macro_level_prefix(), "other");  // a toggle leaves the prefix alone
  unbound.refresh();                         // nothing bound: nothing happens
  EXPECT_TRUE(menu.ppos("Flag")->flags & FL_MENU_VALUE);
  macro_level_prefix(nullptr);
}

TEST(MenuItems, ShortcutsIgnoreLockKeys) {
  wMenu menu;
  wMenuItem save(menu, "Save", FL_COMMAND + 's', 0);
  Counter hits;
  Slot<Counter> hit(&hits, &Counter::hit);
  save.sig_picked.connect(hit);
  Fl_Menu_Bar bar(0, 0, 100, 30);
  wShowMenu(&bar, menu.items);
  // The toolkit keeps the current event in static members, so filling them in stands for a key
  // press without a window or a real event.
  Fl::e_keysym = 's';
  Fl::e_text = const_cast<char*>("s");
  Fl::e_length = 1;
  // The lock bits are set along with the modifier; an exact comparison of the state would miss the
  // shortcut.
  Fl::e_state = FL_COMMAND | FL_NUM_LOCK | FL_CAPS_LOCK;
  bar.test_shortcut();
  EXPECT_EQ(hits.n, 1);
  Fl::e_state = FL_NUM_LOCK;  // the modifier itself is still required
  bar.test_shortcut();
  EXPECT_EQ(hits.n, 1);
}

// Binding a toggle to a number replaces it with false in Lua. Two toggles share the value here,
// and one assignment has to mark both.
TEST(MenuItems, BoundToggleRepairsNonBoolean) {
  LuaState L;
  L.Do("a = 3");
  wMenu menu;
  wMenuItemCheck a(L["a"], menu, "A", 0);
  wMenuItemCheck b(L["a"], menu, "B", 0);
  bool v = true;
  EXPECT_TRUE(LuaObjGet(v, L["a"]));
  EXPECT_FALSE(v);
  L["a"] = Ptr<LuaType>(new LuaBool(true));
  EXPECT_TRUE(menu.ppos("A")->flags & FL_MENU_VALUE);
  EXPECT_TRUE(menu.ppos("B")->flags & FL_MENU_VALUE);
}

TEST(MenuElements, EntryCheckCatchesForeignEntry) {
  wMenu menu;
  wMenuItem a(menu, "A", 0, 0);
  wMenuItem b(menu, "B", 0, 0);
  a.index = 1;  // now names B's entry
  // `a` still has the text "A" while entry 1 reads "B", so the comparison fails and the process
  // aborts. The statement runs in a child process. The pattern is a regular expression, hence the
  // escaped dots and parentheses, and it needs assertions compiled in.
  EXPECT_DEATH(a.deactivate(), "Assertion `strcmp\\(text\\.c_str\\(\\),m->text\\)==0' failed");
}

}  // namespace
