/*
 * Fills a drop-down choice from one Lua table and keeps its selection in step with a second Lua
 * value. Binding the content rebuilds the entries; binding the selection then settles whether it
 * is held as an index or as a text, so the content is best bound first. A pick travels from the
 * entry's signal to on_value, which writes the bound value. Changes made elsewhere return through
 * on_changed for the selection and on_conto_changed for the entries, with sel_index carrying the
 * position across a rebuild.
 */
#include "wincxx/wchoice.h"
#include "wincxx/wluaiter.h"
#include "wincxx/wmenubar.h"

wChoice::wChoice(int x, int y, int w, int h)
    : Fl_Choice(x, y, w, h),
      sigp(&sig_changed),
      sel_index(-1),
      by_number(false),
      sl_value(this, &wChoice::on_value),
      sl_changed(this, &wChoice::on_changed),
      icol(0),
      scol(nullptr),
      sl_conto_changed(this, &wChoice::on_conto_changed),
      wbuf(this) {
  wShowMenu(this, nullptr);
}

wChoice::wChoice(LuaObjRef const& ref, int x, int y, int w, int h) : wChoice(x, y, w, h) {
  // The literal 0 selects the int overload; column 0 with no key makes init read the table as a
  // flat list.
  set_obj(ref, 0);
}

// The menu is detached while wmenu still exists: members are destroyed before the Fl_Choice base,
// which would otherwise still refer to the menu.
wChoice::~wChoice() { wShowMenu(this, nullptr); }

// Selects entry i; an index outside the entries changes nothing.
void wChoice::select(int i) {
  // The one index outside the entries that has an effect: find returns -1 for an unknown text, so
  // value() with such a text clears the selection.
  if (i == -1)
    Fl_Choice::value(-1);
  else if (i >= 0 && (size_t)i < mits.size())
    Fl_Choice::value(i);
}

void wChoice::set_obj(LuaObjRef const& ref, const char* key) {
  icol = 0;
  scol = key;
  bind_content(ref);
}

void wChoice::set_obj(LuaObjRef const& ref, int col) {
  icol = col;
  scol = nullptr;
  bind_content(ref);
}

void wChoice::bind_content(LuaObjRef const& ref) {
  w_conto = new LuaObjRef(ref);
  init(ref);
  sel_index = Fl_Choice::value();
  sl_conto_changed.disconnect();
  if (Signal* s = (*ref).force_changed_signal())
    s->connect(sl_conto_changed);
}

void wChoice::init(LuaObjRef const& ref) {
  bool table = (*ref).has_iter();
  if (!table)
    ErrorMsg("wincxx", true, "container %s is not a table required for '%s' (wChoice)",
             (*ref).get_key_path_hist().c_str(), label() ? label() : "");
  // Done before the table check takes effect, so entries of an earlier content never outlast a
  // failed binding.
  clear_choice();
  if (!table)
    return;  // the report was ignored: the choice stays without entries
  if (icol)
    init_icol(ref);
  else if (scol)
    init_scol(ref);
  else
    init_flat(ref);
}

// Elements (or row fields) that are neither strings nor numbers give no entry.
void wChoice::init_flat(LuaObjRef const& ref) {
  std::vector<std::string> texts;
  {
    LuaObj t = *ref;
    wForEachI(t, [&](LuaObj const& e) {
      std::string s;
      if (LuaObjGet(s, e))
        texts.push_back(s);
    });
  }
  for (auto const& s : texts)
    append(s);
}

// Serves column numbers and field names alike. Skipped rows leave no gap in the entry numbers:
// with key 1, the rows {"a"}, {}, {"c"} give "a" as entry 0 and "c" as entry 1.
template <class K>
void wChoice::init_rows(LuaObjRef const& ref, K key) {
  std::vector<std::string> texts;
  {
    LuaObj t = *ref;
    wForEachI(t, [&](LuaObj const& row) {
      std::string s;
      if (row.has_iter() && LuaObjGet(s, LuaObj(row, key)))
        texts.push_back(s);
    });
  }
  for (auto const& s : texts)
    append(s);
}

void wChoice::init_icol(LuaObjRef const& ref) { init_rows(ref, icol); }

void wChoice::init_scol(LuaObjRef const& ref) { init_rows(ref, std::string(scol)); }

void wChoice::append(std::string const& text) {
  if (!wmenu)
    wmenu = new wMenu;
  Ptr<wMenuItem> it(new wMenuItem(*wmenu, text, 0, 0));
  mits.push_back(it);
  // One slot serves all entries; on_value asks the widget which of them was picked.
  it->sig_picked.connect(sl_value);
  wShowMenu(this, wmenu->items);
}

void wChoice::clear_choice() {
  // The widget must let go of the items before the menu that holds them is released.
  wShowMenu(this, nullptr);
  wmenu = Ptr<wMenu>();
  mits.clear();
}

// The first of several equal texts wins, so a selection bound by text cannot tell duplicates
// apart.
int wChoice::find(std::string const& text) const {
  for (size_t i = 0; i < mits.size(); ++i)
    if (mits[i]->text == text)
      return int(i);
  return -1;
}

// Texts are compared whole: an entry whose text holds a '/' is reachable.
void wChoice::value(std::string const& text) { select(find(text)); }

Signal& wChoice::valchanged(int item) {
  wincxx_assert_text(item >= 0 && (size_t)item < mits.size(), "(size_t)item<mits.size()");
  return mits[item]->sig_picked;
}

Signal& wChoice::valchanged(std::string const& text) {
  int i = find(text);
  wincxx_assert_text(i >= 0, "m");
  return mits[i]->sig_picked;
}

// The kind of value found now fixes how later picks are written: a number stays an entry index
// counted from 0, anything else becomes a text. A value that is neither is replaced by the first
// entry's text, if there is one.
void wChoice::set_selobj(LuaObjRef const& ref) {
  sigp = (*ref).force_changed_signal();
  w_status = new LuaObjRef(ref);
  by_number = false;
  int n;
  std::string s;
  if (LuaObjGet(n, *ref)) {
    select(n);
    by_number = true;
  } else if (LuaObjGet(s, *ref)) {
    value(s);
  } else if (!mits.empty()) {
    *ref = Ptr<LuaType>(new LuaString(mits[0]->text));
  }
  sel_index = Fl_Choice::value();
  sl_changed.disconnect();
  if (sigp)
    sigp->connect(sl_changed);
  macro_register(ref, nullptr);
}

void wChoice::on_value() {
  sel_index = Fl_Choice::value();
  if (!w_status) {
    if (sigp)
      (*sigp)();
    return;
  }
  int i = Fl_Choice::value();
  if (by_number) {
    int no = -1;
    // Picking the entry that is already bound writes nothing, so listeners hear no change.
    if (LuaObjGet(no, **w_status) && no == i)
      return;
    // Both slots stay quiet during the write. If it also signalled the content table,
    // on_conto_changed would rebuild the menu and drop the entry whose signal is still running.
    Ptr<int> b1 = sl_changed.block(), b2 = sl_conto_changed.block();
    **w_status = Ptr<LuaType>(new LuaNumber(i));
  } else {
    if (i < 0 || (size_t)i >= mits.size())
      return;
    std::string vo, t = mits[i]->entry()->text;
    if (LuaObjGet(vo, **w_status) && vo == t)
      return;
    Ptr<int> b1 = sl_changed.block(), b2 = sl_conto_changed.block();
    **w_status = Ptr<LuaType>(new LuaString(t));
  }
}

// Shows the entry that the bound selection names; a value of another kind,
// or a text that names no entry, leaves the choice unchanged.
void wChoice::show_bound_selection() {
  if (!w_status || (**w_status).is_nil())
    return;
  if (by_number) {
    int n;
    // The range is tested here as well as in select, so that set_changed marks real moves only:
    // with three entries, a bound 3 does nothing.
    if (LuaObjGet(n, **w_status) && n != Fl_Choice::value() && n >= 0 && (size_t)n < mits.size()) {
      select(n);
      set_changed();
    }
  } else {
    std::string v;
    int i = LuaObjGet(v, **w_status) ? find(v) : -1;
    if (i >= 0 && i != Fl_Choice::value()) {
      select(i);
      set_changed();
    }
  }
}

void wChoice::on_changed() {
  show_bound_selection();
  sel_index = Fl_Choice::value();
}

void wChoice::on_conto_changed() {
  init(*w_conto);
  // A provisional choice by position, which the bound value then overrides. With "b" bound at
  // index 1 and the table now x, a, b, this selects "a" and show_bound_selection moves on to index
  // 2. Without a usable bound value the position stands.
  select(sel_index);
  set_changed();
  show_bound_selection();
  sel_index = Fl_Choice::value();
}
