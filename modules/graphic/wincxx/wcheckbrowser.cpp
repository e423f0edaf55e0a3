// The bound check-box list: rebuilt from its rows table, writing one row per
// toggle.
#include "wincxx/wcheckbrowser.h"
#include "wincxx/wluaiter.h"

#include <utility>
#include <vector>

void wCheckBrowser_callback(Fl_Widget*, void* data) {
  if (!data) {
    ErrorMsg("wincxx", "wCheckBrowser_callback()", true);
    return;
  }
  static_cast<wCheckBrowser*>(data)->update_obj();
}

wCheckBrowser::wCheckBrowser(int x, int y, int w, int h, const char* label)
    : Fl_Check_Browser(x, y, w, h, label),
      sigp(&sig_changed),
      cn(1),
      cc(2),
      sl_changed(this, &wCheckBrowser::on_changed),
      sl_value(this, &wCheckBrowser::on_value),
      sl_value_all(this, &wCheckBrowser::on_value_all),
      sl_value_none(this, &wCheckBrowser::on_value_none),
      wbuf(this) {
  set_defaults();
  callback(wCheckBrowser_callback, this);
}

wCheckBrowser::wCheckBrowser(LuaObjRef const& rows, int x, int y, int w, int h,
                             const char* label)
    : wCheckBrowser(x, y, w, h, label) {
  set_obj(rows);
}

void wCheckBrowser::set_defaults() {
  when(FL_WHEN_CHANGED);
  type(FL_SELECT_BROWSER);
}

// Binds the list to a table of rows and may be called again for another one. The boxes are built
// directly by on_changed, since the table need not signal a change at the moment it is bound.
void wCheckBrowser::set_obj(LuaObjRef const& rows) {
  w_status = Ptr<LuaObjRef>(new LuaObjRef(rows));
  on_changed();
  sigp = (*rows).force_changed_signal();
  // Without this, a second binding would still rebuild the list on changes of the former table.
  sl_changed.disconnect();
  if (sigp)
    sigp->connect(sl_changed);
}

void wCheckBrowser::on_changed() {
  if (!w_status)
    return;
  // A table that cannot be iterated ends below with an empty list, as the old boxes are already
  // gone here.
  clear();
  std::vector<std::pair<std::string, bool>> boxes;
  {
    LuaObj t = **w_status;
    if (!t.has_iter())
      return;
    wForEachI(t, [&](LuaObj const& row) {
      std::string name;
      bool b = false;
      if (!row.has_iter())
        return;
      {
        LuaObj n = row[cn];
        LuaObjGet(name, n);
      }
      {
        LuaObj f = row[cc];
        LuaObjGet(b, f);
      }
      boxes.emplace_back(name, b);
    });
  }
  for (auto const& b : boxes)
    add(b.first.c_str(), b.second ? 1 : 0);
}

bool wCheckBrowser::row_flag(int i) const {
  LuaObj t = **w_status;
  if (!t.has_iter())
    return false;
  LuaObj row = t[i];
  if (!row.has_iter())
    return false;
  bool b = false;
  LuaObj f = row[cc];
  LuaObjGet(b, f);
  return b;
}

void wCheckBrowser::write_flag(int i, bool checked) {
  LuaObj t = **w_status;
  if (!t.has_iter())
    return;
  LuaObj row = t[i];
  if (row.has_iter())
    row[cc] = Ptr<LuaType>(new LuaBool(checked));
}

// Finds the toggled box by comparing the boxes with the rows and writes the first difference. With
// flags true, false and box 2 just ticked, row 1 agrees and row 2 gets true. It stops there, so
// several differences need several calls.
void wCheckBrowser::update_obj() {
  if (!w_status) {
    if (sigp)
      (*sigp)();
    return;
  }
  // While this is held, the write below does not come back through on_changed and rebuild the list
  // during its own callback.
  Ptr<int> b = sl_changed.block();
  for (int i = 1; i <= nitems(); ++i) {
    bool on = checked(i) != 0;
    if (on != row_flag(i)) {
      write_flag(i, on);
      return;
    }
  }
}

void wCheckBrowser::value_all(bool on) {
  if (!w_status)
    return;
  // Held until the method returns, so that it also covers the single emission at the end, whereas
  // the signal itself is blocked for the loop only.
  Ptr<int> b_slot = sl_changed.block();
  bool changed = false;
  {
    Ptr<int> b_sig = sigp ? sigp->block() : Ptr<int>();
    for (int i = 1; i <= nitems(); ++i) {
      // Boxes already in the wanted state are skipped; if that is all of them, no change is
      // signalled.
      if ((checked(i) != 0) == on)
        continue;
      checked(i, on ? 1 : 0);
      write_flag(i, on);
      changed = true;
    }
  }
  if (changed && sigp)
    (*sigp)();
}

// Sets the first box labelled with the name; later duplicates and unknown names are left alone.
void wCheckBrowser::on_value(std::string name, bool on) {
  for (int i = 1; i <= nitems(); ++i) {
    const char* t = text(i);
    if (!t || name != t)
      continue;
    if ((checked(i) != 0) == on)
      return;
    checked(i, on ? 1 : 0);
    // Setting a box from code does not run the toolkit callback, so the row is written from here.
    update_obj();
    return;
  }
}
