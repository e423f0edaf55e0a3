// A drop-down choice whose entries come from a Lua table and whose
// selection is bound to a Lua value (an entry index or an entry text).
#pragma once

#include "wincxx/wmenuitem.h"
#include "wincxx/wwidgetbuf.h"

#include <FL/Fl_Choice.H>
#include <vector>

// Entry i of mits is the one Fl_Choice numbers i; selecting, writing back and the valchanged
// lookups rely on this match.
class wChoice : public wActivate, public Fl_Choice {
public:
  wChoice(int x, int y, int w, int h);
  wChoice(LuaObjRef const& ref, int x, int y, int w, int h);
  ~wChoice() override;

  void set_obj(LuaObjRef const& ref, const char* key);
  void set_obj(LuaObjRef const& ref, int col);
  void set_selobj(LuaObjRef const& ref);
  void init(LuaObjRef const& ref);
  void init_flat(LuaObjRef const& ref);
  void init_icol(LuaObjRef const& ref);
  void init_scol(LuaObjRef const& ref);
  void append(std::string const& text);
  void clear_choice();
  int find(std::string const& text) const;

  using Fl_Choice::value;
  void value(std::string const& text);
  Signal& valchanged() { return *sigp; }
  Signal& valchanged(int item);
  Signal& valchanged(std::string const& text);
  void set_defaults() {}
  void activate() override { Fl_Choice::activate(); }
  void deactivate() override { Fl_Choice::deactivate(); }

  void on_value();
  void on_changed();
  void on_conto_changed();

  Ptr<wMenu> wmenu;
  std::vector<Ptr<wMenuItem>> mits;
  Signal sig_changed;
  // Points to sig_changed until set_selobj puts the bound value's signal here, so a reference
  // taken from valchanged() earlier stays with the old signal.
  Signal* sigp;
  Ptr<LuaObjRef> w_status;
  // The last known selection, refreshed after each pick or outside change because a rebuild
  // discards the menu.
  int sel_index;
  bool by_number;
  Slot<wChoice> sl_value;
  Slot<wChoice> sl_changed;
  // A nonzero column takes precedence over scol; with neither set the table is read as a flat
  // list.
  int icol;
  // Kept as a pointer and read again at every rebuild, so the caller's text must live as long as
  // the binding.
  const char* scol;
  Ptr<LuaObjRef> w_conto;
  Slot<wChoice> sl_conto_changed;
  wWidgetBuf wbuf;

private:
  void select(int i);
  void show_bound_selection();
  void bind_content(LuaObjRef const& ref);
  template <class K>
  void init_rows(LuaObjRef const& ref, K key);
};
