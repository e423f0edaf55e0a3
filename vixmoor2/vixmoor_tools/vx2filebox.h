// The file toolbox: the viewer's door for input files. It adds "Open..." at
// the top of the File menu, and its set_inputfilename is the one place where
// a file name becomes the viewer's content.
#ifndef VIXMOOR_TOOLS_VX2FILEBOX_H
#define VIXMOOR_TOOLS_VX2FILEBOX_H

#include <string>

#include "luacxx/luacxx.h"
#include "skorvat2/gtoolbox.h"
#include "wincxx/wmenuitem.h"

// The file toolbox's menu: the one item "Open...".
class mToolBoxFileGrid : public wMenu {
public:
  mToolBoxFileGrid() : open(*this, "Open...", FL_COMMAND + 'o', 0) {}
  wMenuItem open;
};

class gToolBoxFileVixmoor : public gToolBox {
public:
  explicit gToolBoxFileVixmoor(LuaObj const& settings);
  ~gToolBoxFileVixmoor() override;
  gToolBoxFileVixmoor(gToolBoxFileVixmoor const&) = delete;
  gToolBoxFileVixmoor& operator=(gToolBoxFileVixmoor const&) = delete;

  bool create_wid() const override { return false; }
  bool create_mnu() const override { return true; }
  void g_mnu_create(wMenu& menu) override;
  int w() const override { return 0; }
  int h() const override { return 0; }
  void called_in_init_for_mnu() override;
  void called_in_show_for_mnu() override {}

  void on_open();
  // An empty name puts the viewer into the no-file state (model and view
  // objects not drawn, plain title); any other name unblocks them and, when
  // the model loads it, titles the window after it and remembers it.
  void set_inputfilename(std::string name);

  Ptr<mToolBoxFileGrid> _m;
  std::string inputfilename;
  Slot<gToolBoxFileVixmoor> sl_open;
  LuaObjRef settings;
};

// Adds the file toolbox to the viewer unless it has one.
void glv2AppendToolBoxFileVixmoor(LuaObj const& settings, Ptr<GLViewer2> viewer);

#endif
