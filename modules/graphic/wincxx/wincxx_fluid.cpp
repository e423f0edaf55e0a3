// The dialog object: windows and widgets by name, radio holders, and the
// hand-over of toolbox widgets and holders to the keeper of their window.
#include "wincxx/wincxx_fluid_internal.h"
#include "wincxx/wincxx_socks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace wfluid;

wFluid::wFluid(const char* p) : path(p ? p : ""), first(nullptr), last(nullptr) {}

// ---- lookups ----

PtrGuarded<wWindow> wFluid::window(const char* name) {
  for (Fl_Type* t = first; t; t = t->next) {
    if (!t->is_window())
      continue;
    if (name && !(t->name() && !std::strcmp(t->name(), name)))
      continue;
    return PtrGuarded<wWindow>(dynamic_cast<wWindow*>(static_cast<Fl_Widget_Type*>(t)->o));
  }
  return PtrGuarded<wWindow>();
}

template <class T>
PtrWeak<T> wFluid::lookup(const char* name) {
  for (Fl_Type* t = first; t; t = t->next) {
    if (!t->is_widget())
      continue;
    T* w = dynamic_cast<T*>(static_cast<Fl_Widget_Type*>(t)->o);
    if (w && t->name() && !std::strcmp(t->name(), name))
      return PtrWeak<T>(w);
  }
  return PtrWeak<T>();
}

PtrWeak<wButton> wFluid::Button(const char* n) { return lookup<wButton>(n); }
PtrWeak<wButtonCheck> wFluid::ButtonCheck(const char* n) { return lookup<wButtonCheck>(n); }
PtrWeak<wRadioButton> wFluid::RadioButton(const char* n) { return lookup<wRadioButton>(n); }
PtrWeak<wRadioRound> wFluid::RadioRound(const char* n) { return lookup<wRadioRound>(n); }
PtrWeak<wSlider> wFluid::Slider(const char* n) { return lookup<wSlider>(n); }
PtrWeak<wDial> wFluid::Dial(const char* n) { return lookup<wDial>(n); }
PtrWeak<wCounter> wFluid::Counter(const char* n) { return lookup<wCounter>(n); }
PtrWeak<wValueInput> wFluid::ValueInput(const char* n) { return lookup<wValueInput>(n); }
PtrWeak<wEditText> wFluid::EditText(const char* n) { return lookup<wEditText>(n); }
PtrWeak<wTextEditor> wFluid::TextEditor(const char* n) { return lookup<wTextEditor>(n); }
PtrWeak<wTextDisplay> wFluid::TextDisplay(const char* n) { return lookup<wTextDisplay>(n); }
PtrWeak<wBrowser> wFluid::Browser(const char* n) { return lookup<wBrowser>(n); }
PtrWeak<wCheckBrowser> wFluid::CheckBrowser(const char* n) { return lookup<wCheckBrowser>(n); }
PtrWeak<wChoice> wFluid::Choice(const char* n) { return lookup<wChoice>(n); }
PtrWeak<wTabs> wFluid::Tabs(const char* n) { return lookup<wTabs>(n); }
PtrWeak<wScroll> wFluid::Scroll(const char* n) { return lookup<wScroll>(n); }
PtrWeak<Fl_Box> wFluid::Box(const char* n) { return lookup<Fl_Box>(n); }

// ---- radio holders ----

PtrWeak<wRadio> wFluid::keep(wRadio* r) {
  radios.push_back(PtrWeak<wRadio>(r));
  return PtrWeak<wRadio>(r);
}

PtrWeak<wRadio> wFluid::Radio(const LuaObj& value) { return keep(new wRadio(LuaObjRef(value))); }
PtrWeak<wRadio> wFluid::Radio(int& value, Signal* changed) {
  return keep(new wRadio(value, changed));
}
PtrWeak<wRadio> wFluid::Radio() { return keep(new wRadio()); }

void wFluid::radios_pop(PtrWeak<wRadio> holder) {
  for (auto i = radios.begin(); i != radios.end(); ++i)
    if (i->p == holder.p) {
      radios.erase(i);
      return;
    }
}

void wFluid::radios_delete() {
  for (auto& r : radios)
    delete r.p;
  radios.clear();
}

// ---- keepers ----

PtrWeak<wFluidDestroyer> wFluid::getFluidDestroyer(Fl_Widget* w) {
  wWindow* win = w ? dynamic_cast<wWindow*>(w->window()) : nullptr;
  if (!win)
    return PtrWeak<wFluidDestroyer>();
  if (!win->wgui_fluid)
    win->wgui_fluid = Ptr<wWindowGUI>(new wFluidDestroyer);
  wFluidDestroyer* d = dynamic_cast<wFluidDestroyer*>(win->wgui_fluid.p);
  wincxx_assert_text(d, "fluid_destroyer");
  return PtrWeak<wFluidDestroyer>(d);
}

Fl_Widget* wFluid::fluid_destroyer_add_unique(Fl_Widget* w) {
  PtrWeak<wFluidDestroyer> d = getFluidDestroyer(w);
  if (!d)
    return w;
  for (auto const& e : d->widgets)
    if (e.p == w)
      return w;
  d->widgets.push_back(Ptr<Fl_Widget>(w));
  return w;
}

// The holder of a round or radio button goes to the keeper of its window.
void wFluid::hand_over_radio(Fl_Widget* w) {
  wRadioBase* b = dynamic_cast<wRadioBase*>(w);
  if (!b)
    return;
  PtrWeak<wFluidDestroyer> d = getFluidDestroyer(w);
  if (!d || !b->rb_radio)
    return;
  wRadio* r = b->rb_radio;
  radios_pop(PtrWeak<wRadio>(r));
  for (auto const& e : d->radios)
    if (e.p == r)
      return;
  d->radios.push_back(Ptr<wRadio>(r));
}

// Plain widgets point at their node's texts; they take copies of their own,
// which the toolkit frees with them, before the node goes.
static void keep_plain_strings(Fl_Widget* o) {
  if (o->label() && !o->is_label_copied())
    o->copy_label(o->label());
  // Tooltips of plain widgets are only ever the node's text.
  if (o->tooltip())
    o->copy_tooltip(o->tooltip());
}

wFluid::~wFluid() {
  Fl_Type* next = nullptr;
  for (Fl_Type* t = first; t; t = next) {
    next = t->next;
    Fl_Widget_Type* wt = t->is_widget() ? static_cast<Fl_Widget_Type*>(t) : nullptr;
    if (t->is_wincxx()) {
      wincxx_assert_text(wt, "is_widget()");
      wt->wbuf_save_strings();
      if (!t->is_window())
        fluid_destroyer_add_unique(wt->o);
    } else if (wt && wt->o) {
      keep_plain_strings(wt->o);
    }
    if (wt && wt->o)
      hand_over_radio(wt->o);
    // Every widget now owns its texts, so no node is needed any more; a node
    // never deletes its widget.
    delete t;
  }
  first = last = nullptr;
  if (!radios.empty()) {
    std::printf("~wFluid() warning: delete %lu unused wRadio object's created by user\n",
                (unsigned long)radios.size());
    radios_delete();
  }
  Fl_Type::first = nullptr;
  Fl_Type::last = nullptr;
}

// The number of groups above a widget.
static int depth_of(Fl_Widget* w) {
  int d = 0;
  for (Fl_Group* g = w->parent(); g; g = g->parent())
    ++d;
  return d;
}

// The note goes to the program's own standard output: a console or pane
// that shows the redirected output would show it as if a command wrote it.
wFluidDestroyer::~wFluidDestroyer() {
  std::fflush(stdout);
  int out = wProcessStdout();
  if (out == 1)
    std::printf("~wFluidDestroyer()\n");
  else
    dprintf(out, "~wFluidDestroyer()\n");
  // A handed-over group (tabs, scroll area) deletes its children with it, and
  // those children may be handed over too: release the deepest widgets first,
  // so that each leaves its group before the group goes. Among widgets of the
  // same depth the hand-over order holds.
  std::vector<std::pair<int, Ptr<Fl_Widget>*>> order;
  for (auto& e : widgets)
    order.push_back({e.p ? depth_of(e.p) : 0, &e});
  std::stable_sort(order.begin(), order.end(),
                   [](auto const& a, auto const& b) { return a.first > b.first; });
  for (auto& o : order)
    *o.second = Ptr<Fl_Widget>();
  widgets.clear();
  radios.clear();
}
