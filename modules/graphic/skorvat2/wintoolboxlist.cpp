// The toolbox list: insertion modes, the one layout pass behind building,
// measuring and re-placing, docks and own windows, and the forwarded hooks.
#include "skorvat2/wintoolboxlist.h"
#include "skorvat2/glv2assert.h"

winToolBoxList::winToolBoxList() { glv2_assert(false, "0"); }

winToolBoxList::winToolBoxList(LuaObj const& settings) : statusobj(settings) {}

// ---------------------------------------------------------------- insertion

winToolBox& winToolBoxList::insert_tb(Ptr<gToolBox> const& tb, std::string const& name,
                                      std::string const& ident) {
  auto e = std::make_unique<winToolBox>(tb);
  e->name = name;
  e->ident = ident;
  winToolBox& r = *e;
  // The stored position is not advanced, so successive insertions keep their call order in front
  // of it: with A, B and the position at B, adding C then D gives A, C, D, B.
  entries.insert(insert_at_set ? insert_at : entries.end(), std::move(e));
  return r;
}

void winToolBoxList::insert(Ptr<gToolBox> const& tb, std::string const& name,
                            std::string const& ident, int gx, int gy) {
  winToolBox& e = insert_tb(tb, name, ident);
  // One negative gap discards both: 5 and -1 give the list's 10 and 10, not 5 and 10.
  bool defaults = gx < 0 || gy < 0;
  e.gap_x = defaults ? gap_x : gx;
  e.gap_y = defaults ? gap_y : gy;
}

// An entry placed relative to the one before it; into an empty list it is a
// plain entry with the default gaps, whatever gap was asked for.
void winToolBoxList::insert_next(Ptr<gToolBox> const& tb, std::string const& name,
                                 std::string const& ident, int gap, bool winToolBox::*mode,
                                 int winToolBox::*gap_field, int default_gap) {
  if (entries.empty())
    return insert(tb, name, ident, -1, -1);
  winToolBox& e = insert_tb(tb, name, ident);
  e.*mode = true;
  // Only the gap along the chosen direction is set here. The other stays -1 until layout fills it
  // from the running gap.
  e.*gap_field = gap < 0 ? default_gap : gap;
}

void winToolBoxList::insert_right(Ptr<gToolBox> const& tb, std::string const& name,
                                  std::string const& ident, int gap) {
  insert_next(tb, name, ident, gap, &winToolBox::right, &winToolBox::gap_x, gap_x);
}

void winToolBoxList::insert_below(Ptr<gToolBox> const& tb, std::string const& name,
                                  std::string const& ident, int gap) {
  insert_next(tb, name, ident, gap, &winToolBox::below, &winToolBox::gap_y, gap_y);
}

void winToolBoxList::insert_above(Ptr<gToolBox> const& tb, std::string const& name,
                                  std::string const& ident, int gap) {
  insert_next(tb, name, ident, gap, &winToolBox::above, &winToolBox::gap_y, gap_y);
}

void winToolBoxList::insert_pos(Ptr<gToolBox> const& tb, std::string const& name,
                                std::string const& ident, int px, int py) {
  winToolBox& e = insert_tb(tb, name, ident);
  // The entry counts as fixed only when both coordinates are above 0; otherwise layout treats it
  // as a plain one.
  e.pos_x = px;
  e.pos_y = py;
}

// A docked entry keeps the list's default gaps from the parent's edges.
void winToolBoxList::insert_dock(Ptr<gToolBox> const& tb, std::string const& name,
                                 const char* ident, bool winToolBox::*dock) {
  winToolBox& e = insert_tb(tb, name, ident);
  e.*dock = true;
  e.gap_x = gap_x;
  e.gap_y = gap_y;
}

void winToolBoxList::insert_dock_right(Ptr<gToolBox> const& tb, std::string const& name) {
  // One dock per side: the getters return the first match, so a second would never be placed.
  glv2_assert(get_dock_right() == nullptr, "get_dock_right()==NULL");
  insert_dock(tb, name, "dock_right", &winToolBox::dock_right);
}

void winToolBoxList::insert_dock_bottom(Ptr<gToolBox> const& tb, std::string const& name) {
  glv2_assert(get_dock_bottom() == nullptr, "get_dock_bottom()==NULL");
  insert_dock(tb, name, "dock_bottom", &winToolBox::dock_bottom);
}

void winToolBoxList::set_insert_pos(position at) {
  // The iterator must belong to `entries` and its element must stay in the list for as long as the
  // flag is set.
  insert_at = at;
  insert_at_set = true;
}

// ---------------------------------------------------------------- queries

winToolBox* winToolBoxList::first(bool winToolBox::*flag) const {
  for (auto const& e : entries)
    if ((*e).*flag)
      return e.get();
  return nullptr;
}

winToolBox* winToolBoxList::get_dock_right() const { return first(&winToolBox::dock_right); }

winToolBox* winToolBoxList::get_dock_bottom() const { return first(&winToolBox::dock_bottom); }

winToolBox* winToolBoxList::find(Ptr<gToolBox> const& tb) const {
  for (auto const& e : entries)
    if (e->tb && e->tb.get() == tb.get())
      return e.get();
  return nullptr;
}

bool winToolBoxList::need_mnu() const {
  for (auto const& e : entries)
    if (e->tb && e->tb->create_mnu())
      return true;
  return false;
}

void winToolBoxList::create_mnu(wMenu& menu) {
  for (auto const& e : entries)
    if (e->tb)
      e->tb->g_mnu_create(menu);
}

// ---------------------------------------------------------------- layout

// The walk shared by building (create), measuring (measure) and re-placing
// (update). Hidden and docked entries change nothing; a fixed entry is
// built where it asks and moves nothing else. The running gaps are written
// into the gap that an entry's insertion left unset, in every pass.
void winToolBoxList::layout(Pass pass, int x0, int y0, int& extent, int& gx_end, int& gy_end,
                            int& bottom) {
  // (cx, cy) is the corner of the last placed entry and pw, ph its size. From origin 0 with gaps
  // of 10, a plain 100x50 entry lands at (10, 10), a 60x40 one to its right at (120, 10), and a 30
  // high one below that at (120, 60).
  int cx = x0, cy = y0;
  // These seeds matter only when the first entry laid out is a relative one, for example because
  // the plain entry before it is hidden.
  int gx = pass == Pass::create ? x0 : 0;
  int gy = pass == Pass::create ? y0 : 0;
  int pw = 0, ph = 0;
  extent = 0;
  for (auto const& ep : entries) {
    winToolBox& e = *ep;
    // Skipping leaves pw and ph alone, so the next entry attaches to the last one laid out and no
    // hole remains.
    if (!e.tb || !e.tb->visible || e.docked())
      continue;
    if (e.fixed()) {
      if (pass == Pass::create)
        e.win_create(parent, statusobj, e.pos_x, e.pos_y, y_mnu);
      continue;
    }
    int w = e.tb->w(), h = e.tb->h();
    if (e.right) {
      gx = e.gap_x;
      cx += pw + gx;
      e.gap_y = gy;
    } else if (e.below) {
      gy = e.gap_y;
      cy += ph + gy;
      e.gap_x = gx;
    } else if (e.above) {
      gy = e.gap_y;
      // Going up subtracts the entry's own height, not the previous one's: from y = 100 with
      // height 30 and gap 10 it lands at 60 and ends at 90, 10 above its neighbour.
      cy -= h + gy;
      e.gap_x = gx;
    } else {
      gx = e.gap_x;
      gy = e.gap_y;
      // A plain entry steps from the previous corner by its gaps alone, without adding the
      // previous size.
      cx += gx;
      cy += gy;
    }
    // The width follows the column, so an entry below or above another leaves it unchanged even if
    // it is wider.
    if (e.right || (!e.below && !e.above))
      extent = (cx - x0) + w;
    if (pass == Pass::create)
      e.win_create(parent, statusobj, cx, cy, y_mnu);
    else if (pass == Pass::update)
      e.move_wid(parent, cx, cy, y_mnu);
    pw = w;
    ph = h;
  }
  gx_end = gx;
  gy_end = gy;
  // This is the lower edge of the last entry laid out, not the maximum over all of them.
  bottom = cy + ph;
}

void winToolBoxList::wh_wid(int& w, int& h) {
  int extent, gx, gy, bottom;
  layout(Pass::measure, 0, 0, extent, gx, gy, bottom);
  // The last running gaps become the right and bottom margins. The three entries in layout's
  // example reach 180 and 90, which gives 190 by 100.
  w = extent + gx;
  h = bottom + gy;
}

void winToolBoxList::create_wid(int x0, int y0) {
  int gx, gy, bottom;
  // Stores `width`, which create_wid_docks and both dock positions for own windows build on, so
  // this has to run before them.
  layout(Pass::create, x0, y0, width, gx, gy, bottom);
}

void winToolBoxList::update_wid() {
  int gx, gy, bottom;
  // Without a parent, move_wid only records the new places and windows already floating do not
  // move.
  layout(Pass::update, 0, 0, width, gx, gy, bottom);
}

// Docks stand against the parent's right and bottom edges; the bottom dock
// starts right of the toolbox column.
void winToolBoxList::create_wid_docks() {
  int W = parent ? parent->w() : 0;
  int H = parent ? parent->h() : 0;
  dock_right_w = 0;
  dock_bottom_h = 0;
  if (winToolBox* r = get_dock_right()) {
    int w = r->tb->w();
    dock_right_w = w;
    // The menu height is already part of y, hence the 0 as last argument; passing y_mnu would add
    // it twice. With a parent 800 wide, a dock 200 wide and a gap of 10, x is 590.
    r->win_create(parent, statusobj, W - w - gap_x, gap_y + y_mnu, 0);
  }
  if (winToolBox* b = get_dock_bottom()) {
    int h = b->tb->h();
    dock_bottom_h = h;
    b->win_create(parent, statusobj, gap_x + width, H - h - gap_y, 0);
  }
}

void winToolBoxList::add(Fl_Group& g) {
  // Docks are left to add_docks, which the caller runs separately.
  for (auto const& e : entries)
    if (e->has_wid() && !e->docked())
      e->add(g, y_mnu);
}

void winToolBoxList::add_docks(Fl_Group& g) {
  if (winToolBox* r = get_dock_right())
    if (r->tb)
      r->add(g, y_mnu);
  if (winToolBox* b = get_dock_bottom())
    if (b->tb)
      b->add(g, y_mnu);
}

void winToolBoxList::add() {
  // winToolBox::add asserts that both gaps are above 0, so create_wid must already have filled in
  // those that relative entries left unset.
  for (auto const& e : entries)
    if (e->has_wid() && !e->docked())
      e->add(statusobj);
}

void winToolBoxList::add_docks(int x, int y) {
  if (winToolBox* r = get_dock_right()) {
    // win_x is computed afresh from the toolbox width, while win_y shifts the place that
    // win_create recorded; create_wid_docks therefore comes first. The bottom dock does the
    // reverse.
    r->win_x = width + x + 530;
    r->win_y = r->win_y + y;
    if (r->has_wid())
      r->add(statusobj);
  }
  if (winToolBox* b = get_dock_bottom()) {
    b->win_x = b->win_x + x + 20;
    b->win_y = y_mnu + y + 590;
    if (b->has_wid())
      b->add(statusobj);
  }
}

void winToolBoxList::show(Ptr<gToolBox> const& tb) {
  if (!tb || tb->visible)
    return;
  tb->show();
  // The flag must change before update_wid, since layout skips hidden toolboxes and would leave
  // this one out.
  tb->visible = true;
  update_wid();
}

void winToolBoxList::hide(Ptr<gToolBox> const& tb) {
  if (!tb || !tb->visible)
    return;
  tb->hide();
  // Cleared before the pass, so that the entries after it close up over the freed space.
  tb->visible = false;
  update_wid();
}

// ---------------------------------------------------------------- hooks

void winToolBoxList::called_in_init() {
  for (auto const& e : entries) {
    if (!e->tb)
      continue;
    // A toolbox with a menu gets its menu hook before the general one.
    if (e->tb->create_mnu())
      e->tb->called_in_init_for_mnu();
    e->tb->called_in_init();
  }
}

void winToolBoxList::called_in_show() {
  for (auto const& e : entries) {
    // Own windows open first, even for a hidden toolbox, whose hide() below then brings its
    // widgets in line with the flag.
    if (e->win)
      e->win->show();
    if (!e->tb)
      continue;
    if (e->tb->visible)
      e->tb->called_in_show();
    else
      e->tb->hide();
  }
}

void winToolBoxList::called_in_show_for_mnu() {
  for (auto const& e : entries)
    if (e->tb && e->tb->create_mnu() && e->tb->visible)
      e->tb->called_in_show_for_mnu();
}

void winToolBoxList::refresh() {
  for (auto const& e : entries) {
    // Binds the geometry again under the entry's `ident`, which set_statusobj asserts is not
    // empty.
    if (e->win)
      e->set_statusobj(statusobj);
    if (e->tb)
      e->tb->refresh();
  }
}

void winToolBoxList::sync(LuaObjRef const& components, PtrWeak<GLViewer2> const& master) {
  for (auto const& e : entries)
    if (e->tb)
      e->tb->sync(components, master);
}

void winToolBoxList::set_esc_sht(wShutSync& sync, Fl_Widget& w) {
  for (auto const& e : entries) {
    // Only floating entries have a window to register; each toolbox then connects its own shut
    // signals.
    if (e->win)
      sync.add_esc(e->win);
    if (e->tb)
      e->tb->g_connect_shut_sigs(sync, w);
  }
}

void winToolBoxList::write_winpos() {
  for (auto const& e : entries)
    if (e->win)
      e->win->write_sizeobj();
}

void winToolBoxList::set_viewer(GLViewer2* v) {
  for (auto const& e : entries)
    if (e->tb)
      e->tb->init(v);
}

void winToolBoxList::do_shut() {
  for (auto const& e : entries) {
    // The toolbox reference is dropped before its window shuts. The entry itself stays in the list
    // with an empty `tb`, which is why the loops over `entries` test it.
    e->tb = Ptr<gToolBox>();
    if (e->win)
      e->win->do_shut();
  }
}

// `at` must point at an element, not at end(). The result is empty once do_shut has run.
Ptr<gToolBox> get_tb(winToolBoxList::position at) { return (*at)->tb; }

Ptr<gToolBox> get_tb(winToolBoxList::entries_type::const_iterator at) { return (*at)->tb; }
