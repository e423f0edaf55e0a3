// The update and interaction loop through which scripts, the macro player
// and the program drive the toolkit's events, and the interact toolbox
// whose continue button (or the space key) ends a wait.
#pragma once

#include "skorvat2/gtoolbox.h"
#include "wincxx/wbutton.h"

void glv2Update();
void glv2Interact();
void glv2Interact(int blocking);
void glv2Run();
void glv2SetInteractive(bool pressed);
void glv2ToggleInteractive();
bool glv2Interactive();
void glv2WithInteract(bool on);
bool glv2WithInteract();
void glv2ProgramExitListen(bool listen);
bool glv2ProgramExit();
// Emitted at the start of every update and interaction.
extern Signal sig_glv2Update;

class gToolBoxInteract;
class wInteractButton;

// The continue button's holder. The button and its holder go together,
// whichever is deleted first: the group that holds the button, or the
// toolbox's deleting slot. The holder signals its deletion last.
class wToolBoxInteract : public wSignalDelete {
public:
  explicit wToolBoxInteract(gToolBoxInteract& tb);
  ~wToolBoxInteract();
  void add(Fl_Group& parent);

  wInteractButton* button;
};

class wInteractButton : public wButton {
public:
  wInteractButton(wToolBoxInteract* o, int x, int y, int w, int h)
      : wButton(x, y, w, h, "@>>"), owner(o) {}
  ~wInteractButton() override;
  wToolBoxInteract* owner;
};

class gToolBoxInteract : public gToolBox {
public:
  explicit gToolBoxInteract(int w);
  ~gToolBoxInteract() override;

  bool create_wid() const override { return true; }
  bool create_mnu() const override { return false; }
  void g_wid_create(int x, int y) override;
  void g_wid_connect(Signal& s) override;
  int w() const override { return bw; }
  int h() const override { return bh; }
  void called_in_init() override;
  void add(Fl_Group& parent) override;
  void move(int x, int y) override;

  void on_conti();

  int bx, by;
  int bw, bh;
  Slot<gToolBoxInteract> sl_conti;
  PtrDel<wToolBoxInteract> widget;
};
