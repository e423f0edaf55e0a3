// The mouse-mode radio toolbox: the viewer's mouse mode `tb_radio` as a radio
// group whose buttons other toolboxes join, and the "reset" button.
#pragma once

#include "skorvat2/glv2widgetskeep.h"
#include "skorvat2/gtoolbox.h"
#include "wincxx/wbutton.h"
#include "wincxx/wradio.h"

class gToolBoxRadio;

// The radio toolbox's widgets. The group has no widget of its own; the
// reset button is the only thing shown in the toolbox's cell.
class wToolBoxRadio : public wSignalDelete {
public:
  explicit wToolBoxRadio(gToolBoxRadio const& toolbox);
  ~wToolBoxRadio();
  wToolBoxRadio(wToolBoxRadio const&) = delete;
  wToolBoxRadio& operator=(wToolBoxRadio const&) = delete;
  void add(Fl_Group& g);

  wRadio radio;
  wButton* reset;  // owned: deleted first, before the group
  glv2WidgetsKeep keep;
};

class gToolBoxRadio : public gToolBox {
public:
  explicit gToolBoxRadio(LuaObj const& table);
  ~gToolBoxRadio() override;
  bool create_wid() const override { return true; }
  bool create_mnu() const override { return false; }
  void g_wid_create(int x, int y) override;
  void g_wid_connect(Signal& s) override;
  int w() const override { return width; }
  int h() const override { return height; }
  void called_in_init() override;
  void add(Fl_Group& g) override;
  void move(int x, int y) override;

  LuaObjRef radio_value;
  int x, y;
  int width, height;
  PtrDel<wToolBoxRadio> wid;
};
