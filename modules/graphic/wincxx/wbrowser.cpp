// The bound single-selection list: container shapes, selection by number
// or by text, and the write-back of a chosen line.
#include "wincxx/wbrowser.h"
#include "wincxx/wluaiter.h"

#include <vector>

void wBrowser_callback(Fl_Widget*, void* data) {
  if (!data) {
    ErrorMsg("wincxx", "wBrowser_callback()", true);
    return;
  }
  wBrowser* b = static_cast<wBrowser*>(data);
  if (b->value())
    b->update_obj();
  else
    b->value(b->cur_line);  // once a line was chosen, the selection stays
}

wBrowser::wBrowser(int x, int y, int w, int h, const char* label)
    : Fl_Hold_Browser(x, y, w, h, label),
      cur_line(-1),
      numeric(true),
      sigp(&sig_changed),
      sl_changed(this, &wBrowser::on_changed),
      icol(0),
      scol(nullptr),
      sl_conto_changed(this, &wBrowser::on_conto_changed),
      sl_value(this, &wBrowser::on_value),
      sl_value_line(this, &wBrowser::on_value_line),
      wbuf(this) {
  type(FL_HOLD_BROWSER);
  callback(wBrowser_callback, this);
}

wBrowser::wBrowser(LuaObjRef const& container, int x, int y, int w, int h, const char* label)
    : wBrowser(x, y, w, h, label) {
  cur_line = value();
  set_obj(container, 0);
}

wBrowser::wBrowser(LuaObjRef const& container, int icol, int x, int y, int w, int h,
                   const char* label)
    : wBrowser(x, y, w, h, label) {
  cur_line = value();
  set_obj(container, icol);
}

void wBrowser::set_obj(LuaObjRef const& container, int c) {
  icol = c;
  scol = nullptr;
  bind_content(container);
}

void wBrowser::set_obj(LuaObjRef const& container, const char* s) {
  icol = 0;
  scol = s;
  bind_content(container);
}

void wBrowser::bind_content(LuaObjRef const& container) {
  w_conto = Ptr<LuaObjRef>(new LuaObjRef(container));
  init(container);
  cur_line = value();
  sl_conto_changed.disconnect();
  if (Signal* s = (*container).force_changed_signal())
    s->connect(sl_conto_changed);
}

void wBrowser::init(LuaObjRef const& container) {
  LuaObj t = *container;
  if (!t.has_iter()) {
    ErrorMsg("wincxx", true, "container %s is not a table required for '%s' (wBrowser)",
             t.get_key_path_hist().c_str(), label_text());
    clear();
    return;  // the report was ignored: the list stays empty
  }
  clear();
  if (icol)
    init_rows(t, icol);
  else if (scol)
    init_rows(t, std::string(scol));
  else
    init_flat(t);
}

void wBrowser::init_flat(LuaObj const& t) {
  std::vector<std::string> lines;
  bool bad = false;
  wForEachI(t, [&](LuaObj const& e) {
    std::string s;
    if (LuaObjGet(s, e))
      lines.push_back(s);
    else
      bad = true;
  });
  for (auto const& s : lines)
    add(s.c_str());
  // An entry of another type gives no line once the report is ignored.
  if (bad)
    ErrorMsg("wincxx", true, "invalid entry type of container %s required for '%s' (wBrowser)",
             t.get_key_path_hist().c_str(), label_text());
}

template <class K>
void wBrowser::init_rows(LuaObj const& t, K key) {
  std::vector<std::string> lines;
  wForEachI(t, [&](LuaObj const& row) {
    std::string s;
    if (row.has_iter() && LuaObjGet(s, LuaObj(row, key)))
      lines.push_back(s);
  });
  for (auto const& s : lines)
    add(s.c_str());
}

int wBrowser::find(std::string const& text) const {
  for (int i = 1; i <= size(); ++i) {
    const char* t = Fl_Hold_Browser::text(i);
    if (t && text == t)
      return i;
  }
  return 0;
}

// Selects `line` (none for 0 or a line that does not exist).
void wBrowser::show_line(int line) {
  deselect();
  if (line >= 1 && line <= size())
    value(line);
}

void wBrowser::on_conto_changed() {
  if (!w_conto)
    return;
  init(*w_conto);
  show_line(cur_line);
}

void wBrowser::set_selobj(LuaObjRef const& selection) {
  sigp = (*selection).force_changed_signal();
  w_status = Ptr<LuaObjRef>(new LuaObjRef(selection));
  deselect();
  cur_line = 0;
  int n;
  std::string s;
  // A selection of neither kind selects nothing and writes nothing; later
  // writes give the line number.
  numeric = true;
  if (LuaObjGet(n, *selection)) {
    show_line(n);
    cur_line = n;
  } else if (LuaObjGet(s, *selection)) {
    n = find(s);
    show_line(n);
    cur_line = n;
    numeric = false;
  }
  sl_changed.disconnect();
  if (sigp)
    sigp->connect(sl_changed);
  macro_register(selection, nullptr);
}

void wBrowser::on_changed() {
  if (!w_status)
    return;
  int n = 0;
  std::string s;
  if (numeric)
    LuaObjGet(n, **w_status);
  else if (LuaObjGet(s, **w_status))
    n = find(s);
  show_line(n);
  cur_line = n;
  redraw();
}

void wBrowser::update_obj() {
  if (cur_line == value())
    return;
  cur_line = value();
  if (!w_status) {
    if (sigp)
      (*sigp)();
    return;
  }
  Ptr<int> b1 = sl_changed.block(), b2 = sl_conto_changed.block();
  if (numeric) {
    **w_status = Ptr<LuaType>(new LuaNumber(cur_line));
  } else {
    const char* t = cur_line ? Fl_Hold_Browser::text(cur_line) : nullptr;
    **w_status = Ptr<LuaType>(new LuaString(t ? t : ""));
  }
}

// Selecting from the program writes the selection object, as a click does:
// the old line is still in `cur_line`, so update_obj() sees the change.
void wBrowser::on_value_line(int line) {
  if (value() == line && line)
    return;
  if (line < 1 || line > size()) {
    show_line(0);
    cur_line = line;
    return;
  }
  show_line(line);
  update_obj();
}

void wBrowser::on_value(std::string text) {
  int n = find(text);
  if (value() == n && n)
    return;
  if (!n) {
    show_line(0);
    cur_line = 0;
    return;
  }
  show_line(n);
  update_obj();
}
