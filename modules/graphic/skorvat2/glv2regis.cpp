// The viewer registry: registration, visibility through the registry's own
// Lua table, the viewers' death, and the state records of the view state.
#include "skorvat2/glv2regis.h"
#include "skorvat2/glv2assert.h"
#include "skorvat2/glv2loop.h"
#include "skorvat2/glv2module.h"
#include "skorvat2/glv2state.h"

#include "wincxx/wincxxdbg.h"
#include "wincxx/wshortcut.h"

#include <FL/Fl.H>

#include <algorithm>
#include <cstdio>

// Keeps one entry per viewer in step with a Lua table, where entries[k] belongs to record k + 1. A
// change to element 2 of a record runs on_changed, which shows or hides the viewer; a viewer shut
// from its window arrives in on_shut, which writes false back. Each of the two blocks the other's
// slot while it acts, so a change does not echo. When a viewer dies, on_die closes the gap and
// rebinds the entries behind it. The view state holds a separate list of position, title and
// visibility, read at registration.
static std::string record_path(int n) { return "viewer_regis.visible.#" + std::to_string(n); }

glv2ViewerRegis& glv2Regis() {
  View2Module& m = view2_module();
  if (!m.regis)
    m.regis = new glv2ViewerRegis;
  return *m.regis;
}

bool glv2RegisExists() { return bool(view2_module().regis); }

// References are made from the state's own objects, so that they share its
// change signals.
glv2ViewerRegis::glv2ViewerRegis() : visible_ref(own["viewer_regis.visible"]) { own.luaopen(); }

glv2ViewerRegis::~glv2ViewerRegis() {
  for (auto const& e : entries)
    if (e->v)
      e->v->sig_die.disconnect(sl_die);
}

glv2ViewerRegis::regis_entry_type* glv2ViewerRegis::entry(GLViewer2 const* viewer) const {
  for (auto const& e : entries)
    if (e->v == viewer)
      return e.get();
  return nullptr;
}

glv2ViewerRegis::regis_entry_type* glv2ViewerRegis::entry_titled(std::string const& title) const {
  for (auto const& e : entries)
    if (shown_title(*e) == title)
      return e.get();
  return nullptr;
}

// The title kept at registration stays what the stored visibility is found
// by at the next start; what the user picks from is the title of now.
std::string glv2ViewerRegis::shown_title(regis_entry_type const& e) const {
  std::string t;
  if (e.v && LuaObjGet(t, LuaObj(*e.v->po, "dialog_bar")))
    return t;
  return e.title;
}

void glv2ViewerRegis::refresh_titles() {
  for (size_t k = 0; k < entries.size(); ++k) {
    regis_entry_type const& e = *entries[k];
    // Viewers not yet initialized keep the "(prepared)" title that registration gave them.
    if (!e.initialized || e.offline)
      continue;
    LuaObj shown = own[record_path(int(k) + 1) + ".#1"];
    std::string now = shown_title(e), listed;
    // The title is written only when it differs, so an unchanged list is not touched.
    if (!LuaObjGet(listed, shown) || listed != now)
      shown = Ptr<LuaType>(new LuaString(now));
  }
}

// The entry of a viewer that must be registered.
static glv2ViewerRegis::regis_entry_type& known(glv2ViewerRegis const& r, GLViewer2 const* v) {
  glv2ViewerRegis::regis_entry_type* e = r.entry(v);
  glv2_assert(e, "registered(viewer)");
  return *e;
}

void glv2ViewerRegis::regis_entry_type::bind(LuaState& own, int n) {
  // The old connection goes first: an entry that moves to another record must no longer react to
  // the one it leaves.
  sl_changed.disconnect();
  po = new LuaObjRef(own[record_path(n) + ".#2"]);
  (**po).force_changed_signal()->connect(sl_changed);
}

void glv2ViewerRegis::register_viewer(Ptr<GLViewer2> const& viewer, std::string name, bool offline,
                                      bool visible) {
  glv2_assert(viewer, "viewer");
  // A viewer that is already registered keeps its entry; the new name and flags are ignored.
  if (entry(viewer.get()))
    return;
  viewer->sig_die.connect(sl_die);
  Ptr<regis_entry_type> e(new regis_entry_type);
  e->v = viewer.get();
  e->id = name;
  e->offline = offline;
  entries.push_back(e);
  int n = int(entries.size());
  std::string title;
  if (!LuaObjGet(title, LuaObj(*viewer->po, "dialog_bar")))
    title.clear();
  // The stored visibility is looked up by position and title together; the caller's value applies
  // when no record matches.
  e->visible = ini_is_viewer_visible(n, title, visible);
  e->title = title;
  View2Module& m = view2_module();
  if (!offline) {
    m.registered_online_viewer = true;
  } else if (m.registered_online_viewer) {
    ErrorMsg("view2", true, "mixing of online and offline viewer is not allowed");
    return;
  }
  char chunk[256];
  std::snprintf(chunk, sizeof chunk,
                "if type(viewer_regis)~='table' then viewer_regis={} end "
                "if viewer_regis.visible==nil then viewer_regis.visible={} end "
                "table.insert(viewer_regis.visible,%d,{\"place for title\",false})",
                n);
  own.Do(chunk);
  // The suffix stays until set_initialized writes the plain title.
  own[record_path(n) + ".#1"] = Ptr<LuaType>(new LuaString(title + " (prepared)"));
  own[record_path(n) + ".#2"] = Ptr<LuaType>(new LuaBool(e->visible));
  if (n == 1 && !offline)
    first_online_viewer();
  // Binding comes after the record has its first value, so that writing it does not run on_changed
  // and show the viewer during registration.
  e->bind(own, n);
  viewer->shut_sync.sig_shut_all.connect(e->sl_shut);
  // When the last viewer dies, on_die leaves its record in the table. The next registration
  // inserts at 1 and pushes that record to 2, where this nil removes it.
  own[record_path(n + 1)] = Ptr<LuaType>(new LuaNil);
  if (!offline)
    glv2Update();
}

// The dialog's reopening and its shortcut belong to the process, not to
// position 1: a viewer registering after all others died must not toggle
// the dialog again nor add a second shortcut.
void glv2ViewerRegis::first_online_viewer() {
  View2Module& m = view2_module();
  if (m.regis_shortcut_done)
    return;
  m.regis_shortcut_done = true;
  bool reopen = false;
  if (!LuaObjGet(reopen, (*ini()->pstate())["viewer_regis.viewers_dialog"]))
    reopen = false;
  if (reopen)
    on_toggle_vd();
  wShortcut('v', FL_COMMAND, sl_toggle_vd);
}

bool glv2ViewerRegis::registered(Ptr<GLViewer2> const& viewer) const {
  return entry(viewer.get()) != nullptr;
}

bool glv2ViewerRegis::no_one_visible() const {
  // A viewer registered as visible but not yet initialized does not count, so glv2Interact does
  // not block for it.
  for (auto const& e : entries)
    if (e->initialized && e->visible)
      return false;
  return true;
}

std::string glv2ViewerRegis::get_ctor_name(Ptr<GLViewer2> const& viewer) const {
  regis_entry_type* e = entry(viewer.get());
  return e ? e->ctor_name : std::string();
}

void glv2ViewerRegis::set_ctor_name(Ptr<GLViewer2> const& viewer, std::string const& name) {
  if (regis_entry_type* e = entry(viewer.get()))
    e->ctor_name = name;
}

bool glv2ViewerRegis::is_visible(Ptr<GLViewer2> const& viewer) const {
  return known(*this, viewer.get()).visible;
}

bool glv2ViewerRegis::is_offline(Ptr<GLViewer2> const& viewer) const {
  return known(*this, viewer.get()).offline;
}

void glv2ViewerRegis::refresh() {
  // A refresh may close dialogs and run slots: walk a copy.
  std::vector<Ptr<regis_entry_type>> list = entries;
  for (auto const& e : list)
    if (e->visible && e->po && e->v)
      e->v->refresh();
}

void glv2ViewerRegis::write_winpos() {
  std::vector<Ptr<regis_entry_type>> list = entries;
  for (auto const& e : list)
    if (e->v)
      e->v->write_winpos();
}

void glv2ViewerRegis::write_visible_state_to_ini() {
  LuaState& L = *ini()->pstate();
  // The old list is dropped first: with three stored records and two entries left, record 3 would
  // otherwise survive.
  L["viewer_regis.visible"] = Ptr<LuaType>(new LuaNil);
  for (size_t i = 0; i < entries.size(); ++i) {
    std::string rec = "viewer_regis.visible.#" + std::to_string(i + 1);
    L[rec + ".#1"] = Ptr<LuaType>(new LuaNumber(double(i + 1)));
    // This is the title from registration, not the one shown now, because ini_viewer_pos compares
    // it with the title a viewer registers with.
    L[rec + ".#2"] = Ptr<LuaType>(new LuaString(entries[i]->title));
    L[rec + ".#3"] = Ptr<LuaType>(new LuaBool(entries[i]->visible));
  }
}

void glv2ViewerRegis::set_initialized(Ptr<GLViewer2> const& viewer) {
  regis_entry_type& e = known(*this, viewer.get());
  if (e.offline)
    return;
  size_t k = 0;
  // The search needs no end test, since known() has established that the entry is in the list.
  while (entries[k].get() != &e)
    ++k;
  own[record_path(int(k) + 1) + ".#1"] = Ptr<LuaType>(new LuaString(e.title));
  e.initialized = true;
}

void glv2ViewerRegis::show(Ptr<GLViewer2> const& viewer, bool b) {
  regis_entry_type& e = known(*this, viewer.get());
  // Writing the record is enough: its change signal runs on_changed, which does the showing or
  // hiding. An equal value writes nothing.
  if (e.visible != b && e.po)
    **e.po = Ptr<LuaType>(new LuaBool(b));
}

void glv2ViewerRegis::regis_entry_type::on_changed() {
  wDbgPrintf("view2", "glv2ViewerRegis::regis_entry_type::on_changed(): %s\n", title.c_str());
  if (!po)
    return;
  bool b = false;
  // A record that does not hold a boolean counts as hidden.
  if (!LuaObjGet(b, **po))
    b = false;
  visible = b;
  if (visible) {
    // A viewer whose windows are gone (hidden before) is built anew.
    if (!v->w_gl)
      v->init(true);
    v->show();
    wDbgPrintf("view2", " v->show()\n");
    initialized = true;
  } else {
    if (!v->w_gl)
      return;
    // Hiding can emit the shut signal, and on_shut would then handle a change that is already
    // being handled. The block ends with this branch, before events are processed.
    Ptr<int> quiet = sl_shut.block();
    v->hide();
    wDbgPrintf("view2", " sig_close()\n");
    initialized = false;
  }
  Fl::wait(0);
}

void glv2ViewerRegis::regis_entry_type::on_shut() {
  wDbgPrintf("view2", "glv2ViewerRegis::regis_entry_type::on_shut(): %s\n", title.c_str());
  visible = false;
  initialized = false;
  if (po) {
    // Without the block, writing false would run on_changed, which would hide the closing window
    // again and process events.
    Ptr<int> quiet = sl_changed.block();
    **po = Ptr<LuaType>(new LuaBool(false));
  }
  // No event processing here: this runs inside the window's shut, and the
  // toolkit would delete the window that is still shutting.
}

void glv2ViewerRegis::on_die(GLViewer2* viewer) {
  wDbgPrintf("view2", "glv2ViewerRegis::on_die()\n");
  auto it = std::find_if(entries.begin(), entries.end(),
                         [viewer](Ptr<regis_entry_type> const& e) { return e->v == viewer; });
  // For a viewer without an entry, k equals the number of entries, and the copy below then takes
  // over every record unchanged.
  size_t k = size_t(it - entries.begin());
  if (it != entries.end()) {
    wDbgPrintf("view2", " dead: %s\n", (*it)->title.c_str());
    (*it)->sl_shut.disconnect();
    (*it)->sl_changed.disconnect();
    entries.erase(it);
    viewer->sig_die.disconnect(sl_die);
  }
  int n = int(entries.size());
  char chunk[256];
  // Copies the records before the dead one as they are and moves the later ones down by one. If
  // the second of three viewers dies, k is 1 and n is 2: copy[1] takes t[1] and copy[2] takes
  // t[3]. With n at 0 copy stays nil and the table is left alone.
  std::snprintf(chunk, sizeof chunk,
                "copy=nil local t=(type(viewer_regis)=='table' and viewer_regis.visible) or {} "
                "if %d>0 then copy={} for i=1,%d do copy[i]=t[i] end "
                "for i=%d,%d do copy[i]=t[i+1] end end",
                n, int(k), int(k) + 1, n);
  own.Do(chunk);
  // The blocks last until the function returns, so neither replacing the table nor rebinding can
  // show or hide a surviving viewer.
  std::vector<Ptr<int>> quiet;
  for (auto const& e : entries) {
    quiet.push_back(e->sl_shut.block());
    quiet.push_back(e->sl_changed.block());
  }
  wDbgPrintf("view2", " update obj\n");
  if (!own["copy"].is_nil())
    own["viewer_regis.visible"] = own["copy"];
  // The records behind the dead one moved up: their entries follow them.
  rebind_from(k);
}

void glv2ViewerRegis::rebind_from(size_t k) {
  for (size_t i = k; i < entries.size(); ++i)
    entries[i]->bind(own, int(i) + 1);
}

// ---------------------------------------------------------------- free functions

std::string vid(Ptr<GLViewer2> const& viewer) {
  glv2_assert(viewer, "viewer");
  return known(glv2Regis(), viewer.get()).id;
}

LuaObj viewer_ini(Ptr<GLViewer2> const& viewer) { return (*ini()->pstate())[vid(viewer)]; }

bool viewer_update(Ptr<GLViewer2> const& viewer, std::string const& tools_name) {
  // The first call stores the name and returns false, so the caller can tell a first call from an
  // update. Later calls with the same name return true; a different name ends the process.
  std::string had = glv2Regis().get_ctor_name(viewer);
  if (had == tools_name)
    return true;
  if (!had.empty()) {
    printf("view2: error: the viewer update call expects: %s\n", had.c_str());
    fflush(stdout);
    exit(1);
  }
  glv2Regis().set_ctor_name(viewer, tools_name);
  return false;
}

bool viewer_regis_is_offline(Ptr<GLViewer2> const& v) { return glv2Regis().is_offline(v); }
bool viewer_regis_is_visible(Ptr<GLViewer2> const& v) { return glv2Regis().is_visible(v); }
void viewer_regis_set_initialized(Ptr<GLViewer2> const& v) { glv2Regis().set_initialized(v); }
void viewer_regis_show(Ptr<GLViewer2> const& v, bool b) { glv2Regis().show(v, b); }
bool glv2IsVisible(Ptr<GLViewer2> const& v) { return glv2Regis().is_visible(v); }

void glv2DumpRequest(Ptr<GLViewer2> const& viewer) {
  // The checks run in this order because is_visible asserts that the viewer is registered, so a
  // null viewer must be turned away before it.
  if (!viewer || !viewer->w_gl || !glv2Regis().is_visible(viewer))
    return;
  viewer->w_gl->on_dump_request();
}

// Returns the record's position counted from 1, or 0 when none matches. Both number and title must
// agree: a record with 2 and "B" does not serve a second viewer titled "C".
int ini_viewer_pos(int idx, std::string const& title) {
  LuaObj list = (*ini()->pstate())["viewer_regis.visible"];
  if (list.type() != "table")
    return 0;
  for (int i = 1;; ++i) {
    // The first nil record ends the list, so records behind a gap are not found.
    LuaObj rec(list, i);
    if (rec.is_nil())
      return 0;
    // One element object at a time: objects of one state nest strictly.
    int j = 0;
    if (!LuaObjGet(j, LuaObj(rec, 1)) || j != idx)
      continue;
    std::string t;
    if (LuaObjGet(t, LuaObj(rec, 2)) && t == title)
      return i;
  }
}

bool ini_is_viewer_visible(int idx, std::string const& title, bool dflt) {
  int pos = ini_viewer_pos(idx, title);
  if (pos == 0)
    return dflt;
  bool b = dflt;
  // A record without a boolean keeps the default.
  if (!LuaObjGet(b, (*ini()->pstate())["viewer_regis.visible.#" + std::to_string(pos) + ".#3"]))
    b = dflt;
  return b;
}
