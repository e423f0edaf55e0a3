// The paged settings window: built from its design file, given pages one
// by one, and kept until it is shut.
#include "skorvat2/wsettingsdialog.h"

#include "skorvat2/glv2windowkeep.h"
#include "stdcxx/error.h"
#include "stdsys/file.h"
#include "wincxx/wincxx_fluid.h"

namespace {

const char* const design_file = "graphic/wincxx/settings.fl";

wSettingsGUI* settings_gui(PtrGuarded<wWindow> const& window) {
  return window ? dynamic_cast<wSettingsGUI*>(window->wgui_user.get()) : nullptr;
}

// The design is read with no group open, so that its window stands alone.
Ptr<wFluid> read_design() {
  const char* path = fileResFile(design_file);
  if (!path)
    return Ptr<wFluid>();
  glv2OpenGroupKeep keep;
  Fl_Group::current(nullptr);
  return wFluidCreate(path);
}

void default_key(LuaObj const& table, const char* key, Ptr<LuaType> const& value) {
  LuaObj o(table, key);
  if (o.is_nil())
    o = value;
}

// The keeper's own pointer to `w`, out of its list; empty when it keeps none.
Ptr<Fl_Widget> take_from_keeper(Fl_Widget* w) {
  Ptr<Fl_Widget> owner;
  PtrWeak<wFluidDestroyer> keeper = wFluid::getFluidDestroyer(w);
  if (!keeper)
    return owner;
  for (auto e = keeper->widgets.begin(); e != keeper->widgets.end(); ++e)
    if (e->get() == w) {
      owner = *e;
      keeper->widgets.erase(e);
      break;
    }
  return owner;
}

}  // namespace

wSettingsGUI::wSettingsGUI(wWindow& w, LuaObjRef const& table, wScroll* s)
    : obj(table), scroll(s), scroll_owner(take_from_keeper(s)), window(&w) {
  w.sig_shut.connect(sl_shut);
}

// Each page leaves the scroll area as it is deleted; the area goes after.
wSettingsGUI::~wSettingsGUI() {
  scroll = PtrWeak<wScroll>();
  pages.clear();
  scroll_owner = Ptr<Fl_Widget>();
}

// Once: a second shut in the same event round must not hand the window over
// for deletion twice.
void wSettingsGUI::on_shut() {
  sl_shut.disconnect();
  glv2Retire(*window);
}

PtrGuarded<wWindow> wSettingsDialog(LuaObjRef const& table) {
  Ptr<wFluid> design = read_design();
  wWindow* win = design ? design->window().get() : nullptr;
  PtrWeak<wBrowser> items = win ? design->Browser("br_items") : PtrWeak<wBrowser>();
  PtrWeak<wScroll> area = win ? design->Scroll("scroll_area") : PtrWeak<wScroll>();
  // Releasing the design hands its widgets to the window's keeper.
  design = Ptr<wFluid>();
  if (!win || !items || !area) {
    ErrorMsg("glviewer2", false, "missing or incomplete resource file: %s", design_file);
    if (win) {
      win->end();
      glv2Retire(*win);
    }
    return PtrGuarded<wWindow>();
  }
  LuaObj t = *table;
  default_key(t, "settings", Ptr<LuaType>(new LuaTable));
  default_key(t, "settings_sel", Ptr<LuaType>(new LuaNumber(0)));
  LuaObjRef sel(LuaObj(t, "settings_sel"));
  items->set_obj(LuaObjRef(LuaObj(t, "settings")), 0);
  items->set_selobj(sel);
  win->wgui_user = Ptr<wWindowGUI>(new wSettingsGUI(*win, table, area.get()));
  area->end();
  area->set_obj(sel);
  win->end();
  return PtrGuarded<wWindow>(win);
}

bool wSettingsDialogAdd(PtrGuarded<wWindow> const& window, Ptr<Fl_Group> const& page) {
  wSettingsGUI* gui = settings_gui(window);
  if (!gui)
    return false;
  gui->pages.push_back(page);
  int n = int(gui->pages.size());
  LuaObj t = *gui->obj;
  {
    LuaObj names(t, "settings");
    LuaObj(names, n) = Ptr<LuaType>(new LuaString(page->label() ? page->label() : ""));
    LuaObj(names, n + 1) = Ptr<LuaType>(new LuaNil);
  }
  // The page's title stands above it: the page goes low enough in the
  // area for the whole title to show, the area clipping what is above it.
  int tw = 0, th = 0;
  page->measure_label(tw, th);
  int top = gui->scroll->y() + th + 2;
  if (page->y() < top)
    page->position(page->x(), top);
  gui->scroll->add(*page, n);
  LuaObj sel(t, "settings_sel");
  int k = 0;
  if (!LuaObjGet(k, sel) || k == 0)
    sel = Ptr<LuaType>(new LuaNumber(1));
  return true;
}

bool wSettingsDialogEnd(PtrGuarded<wWindow> const& window) {
  wSettingsGUI* gui = settings_gui(window);
  if (!gui)
    return false;
  gui->scroll->scroll_to_left_top();
  return true;
}
