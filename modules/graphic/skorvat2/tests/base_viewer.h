// The standard viewer with the view-base toolbox appended on its table,
// made, initialised and shown: the toolbox tests' fixture.
#pragma once

#include "skorvat2/tests/std_viewer.h"
#include "skorvat2/viewbase_box.h"

#include <gtest/gtest.h>

#include <string>

struct BaseViewer {
  StdViewer s;
  Ptr<gToolBoxViewbase> vb;

  explicit BaseViewer(const char* settings = "v = {}", bool with_radio = true)
      : s(settings, with_radio), vb(new gToolBoxViewbase(s.L["v"])) {
    s.v->toolboxes.insert_below(Ptr<gToolBox>(vb), "", "win_tool_pos", -1);
    s.init_and_show();
  }
  ~BaseViewer() { vb = Ptr<gToolBoxViewbase>(); }
  BaseViewer(BaseViewer const&) = delete;
  BaseViewer& operator=(BaseViewer const&) = delete;

  // One step of a table row: b block, u unblock, P hide the plane, p show
  // it, B hide the box, o press the mouse in light mode (rays on), r set
  // light.rays true.
  void step(char c) {
    switch (c) {
      case 'b': vb->block(); break;
      case 'u': vb->unblock(); break;
      case 'P': s.set("v.plane.gui.hide", true); vb->on_hide_plane(); break;
      case 'p': s.set("v.plane.gui.hide", false); vb->on_hide_plane(); break;
      case 'B': s.set("v.hide_box", true); vb->on_hide_box(); break;
      case 'o': vb->on_spotlight_on(); break;
      case 'r': s.set("v.light.rays", true); break;
      default: ADD_FAILURE() << "no step " << c;
    }
  }

  // Which drawing slots are blocked, in the order unit, light, frame,
  // plane, rays: "1" blocked, "0" running.
  std::string blocked() const {
    std::string r;
    for (SigSlotBase const* sl : {static_cast<SigSlotBase const*>(&vb->sl_gl_unit),
                                  static_cast<SigSlotBase const*>(&vb->_light->sl_gl_light),
                                  static_cast<SigSlotBase const*>(&vb->_frame->sl_draw_gl_object),
                                  static_cast<SigSlotBase const*>(&vb->_plane->sl_draw_gl_object),
                                  static_cast<SigSlotBase const*>(&vb->_light->sl_gl_spotlight)})
      r += sl->isblocked() ? '1' : '0';
    return r;
  }
};
