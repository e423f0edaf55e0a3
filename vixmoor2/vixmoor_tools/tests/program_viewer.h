// The program's viewer as the start-up builds it, in a forked child with a
// display, a configuration and a working directory of its own: the samples
// copied there, every question answered, and what the tests read back.
#pragma once

#include "skorvat2/tests/view2_child.h"

#include "skorvat2/glv2key.h"
#include "skorvat2/glviewer2.h"
#include "vixmoor_tools/vx2filebox.h"
#include "vixmoor_tools/vx2toolbox.h"
#include "vixmoor_tools/vx2viewer.h"
#include "vx2model/vx2model.h"

#include <array>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Group.H>

#include <functional>
#include <string>
#include <vector>

// The samples and fixtures the cases open, copied into the working
// directory so that names are short and relative.
void copy_inputs(std::string const& work);

// Runs `body` in a child set up as a program start: the model's interpreter
// holds the model as `p` and the two viewer globals; the viewer is built on
// `file` first (an empty name builds it without a file, null builds none).
// Questions are answered from `script` (and reported as "asked=" lines);
// `before` runs first, in the child, before the viewer is built.
vxtest::ChildResult program_child(View2Dirs const& dirs, const char* file,
                                  std::function<void(std::string&)> body,
                                  std::vector<std::string> const& script = {},
                                  std::function<void()> const& before = {});

// The built viewer and its parts.
Ptr<GLViewer2> pv_viewer();
gToolBoxVixmoor& pv_toolbox();
gToolBoxFileVixmoor& pv_filebox();
vixmoor2& pv_model();

// The entry of the viewer's menu at `path`; null when there is none.
Fl_Menu_Item* pv_entry(const char* path);
bool pv_active(const char* path);
bool pv_checked(const char* path);

// A key of the viewer's settings table as text ("nil" when missing).
std::string pv_setting(const char* path);
// Runs Lua in the model's interpreter; the error text, empty when none.
std::string pv_lua(const char* code);
// A shortcut key as the menu bar receives it.
void pv_shortcut(int key, int state);
// Draws one frame afresh and reads the GL widget's back buffer (RGB rows
// from the bottom).
std::vector<unsigned char> pv_frame(int& w, int& h);
void pv_settle();

// A press and release of the left mouse button at (dx, dy) inside `w`, as
// real pointer events through the X server; the events are then handled.
void pv_click(Fl_Widget* w, int dx, int dy);
// Handles events until the X server has none left for the child.
void pv_drain();
// The first widget below `g` (depth first) of type T whose label is
// `label` (any label when null); null when there is none.
template <class T>
T* pv_find(Fl_Widget* g, const char* label = nullptr) {
  if (!g)
    return nullptr;
  T* t = dynamic_cast<T*>(g);
  if (t && (!label || (g->label() && std::string(g->label()) == label)))
    return t;
  Fl_Group* grp = g->as_group();
  for (int i = 0; grp && i < grp->children(); ++i)
    if (T* f = pv_find<T>(grp->child(i), label))
      return f;
  return nullptr;
}
