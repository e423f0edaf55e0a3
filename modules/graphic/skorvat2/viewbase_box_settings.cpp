// The view-base toolbox's settings window: one per viewer, with the pages
// Selectivity, Legend, Light, Appearance and Debug on the toolbox's table.
#include "skorvat2/viewbase_box.h"

#include "skorvat2/gllight_win.h"
#include "skorvat2/glv2viewer.h"
#include "skorvat2/glv2windowkeep.h"
#include "skorvat2/glviewer2_win.h"
#include "skorvat2/wsettingsdialog.h"
#include "skorvat2/wsettingspages.h"
#include "wincxx/wincxxdbg.h"

namespace {

struct SettingsPages {
  Ptr<wSensetiveWidgets> sense;
  Ptr<wLegendWidgets> legend;
  Ptr<wLightWidgets> light;
  Ptr<wAppearanceWidgets> appearance;
  Ptr<wDbgWidgets> debug;
};

// Every page is built at the same place, outside any group; the window's
// scroll area takes them in.
SettingsPages build_pages(gToolBoxViewbase const& tb) {
  glv2OpenGroupKeep keep;
  Fl_Group::current(nullptr);
  SettingsPages p;
  p.sense = new wSensetiveWidgets(LuaObjRef(tb.key("sense")), 20, 30, "Selectivity");
  p.legend = new wLegendWidgets(LuaObjRef(tb.key("win_gl_status")), 20, 30, "Legend");
  p.light = new wLightWidgets(LuaObjRef(tb.key("light")), 20, 30, "Light");
  // The light group stays open when built: closed here, or the pages made
  // next would become its children.
  p.light->end();
  p.appearance = new wAppearanceWidgets(tb._obj, 20, 30, "Appearance");
  p.debug = new wDbgWidgets(tb._obj, 20, 30, "Debug");
  return p;
}

void bind_activity(gToolBoxViewbase const& tb, SettingsPages const& p) {
  LuaObj have_legend = tb.key("win_gl_status.have_legend");
  p.legend->freeze.wActivate::set_activeobj(have_legend);
  p.legend->split.wActivate::set_activeobj(have_legend);
  p.light->set_activeobj(tb.key("have_light"));
}

}  // namespace

void gToolBoxViewbase::on_settings() {
  wDbgPrintf("viewbase", "gToolBoxViewbase::on_settings()\n");
  if (_settings_win) {
    _settings_win->make_foreground();
    return;
  }
  PtrGuarded<wWindow> win = wSettingsDialog(_obj);
  if (!win)
    return;
  _settings_win = win.get();
  SettingsPages p = build_pages(*this);
  bind_activity(*this, p);
  for (Ptr<Fl_Group> const& page : {Ptr<Fl_Group>(p.sense), Ptr<Fl_Group>(p.legend),
                                    Ptr<Fl_Group>(p.light), Ptr<Fl_Group>(p.appearance),
                                    Ptr<Fl_Group>(p.debug)})
    wSettingsDialogAdd(win, page);
  wSettingsDialogEnd(win);
  glv2BindGeometry(*win, _obj, "settings2_win_pos");
  if (GLViewer2* v = viewer.get())
    v->shut_sync.sig_shut_all.connect(win->sl_do_shut);
  win->show();
}
