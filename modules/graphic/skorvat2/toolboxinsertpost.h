// The process-wide queue of toolboxes waiting for a viewer that is not built
// yet; the viewer takes them into its list when asked to.
#pragma once

#include "skorvat2/gtoolbox.h"

#include <list>
#include <utility>

class ToolBoxInsertPost {
public:
  static ToolBoxInsertPost This;

  static void schedule(Ptr<GLViewer2> const& v, Ptr<gToolBox> const& tb);
  // Inserts every toolbox scheduled for v, in scheduling order, each below
  // the one before, its own window keyed "win_ToolBoxInsertPost_pos<i>".
  static void insert_below(Ptr<GLViewer2> const& v);

  // A dying viewer's pairs go with it; the other viewers' stay.
  void drop(GLViewer2 const* v);
  void clear() { pairs.clear(); }

  // The viewer only as an identity: the queue never keeps it alive.
  std::list<std::pair<GLViewer2 const*, Ptr<gToolBox>>> pairs;
};
