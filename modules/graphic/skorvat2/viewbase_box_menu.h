// The view-base toolbox's "View" menu: the plane, light, legend, box and
// shrink switches as check items on the toolbox's settings, and the plane
// and settings dialogs.
#pragma once

#include "wincxx/wmenu.h"
#include "wincxx/wmenuitem.h"

#include <vector>

class gToolBoxViewbase;

class mToolBoxViewbase : public wMenu {
public:
  explicit mToolBoxViewbase(gToolBoxViewbase const& toolbox);
  ~mToolBoxViewbase();
  mToolBoxViewbase(mToolBoxViewbase const&) = delete;
  mToolBoxViewbase& operator=(mToolBoxViewbase const&) = delete;

  // The eleven entries that the toolbox's activity switches ("Settings..."
  // stays usable), in menu order.
  std::vector<wMenuItem*> switched();
  // The ten check items, in menu order.
  std::vector<wMenuItemCheck*> checks();

  wMenuSub view;
  wMenuItem plane;
  wMenuItemCheck hide_plane;
  wMenuItemCheck plane_cut;
  wMenuItemCheck plane_cut_smooth;
  wMenuItemCheck light_on;
  wMenuItemCheck hide_title;
  wMenuItemCheck hide_legend;
  wMenuItemCheck hide_box;
  wMenuItemCheck hide_labels;
  wMenuItemCheck hide_tics;
  wMenuItemCheck shrink;
  wMenuItem settings;
  wMenuSubEnd view_end;
};
