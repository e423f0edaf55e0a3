// The queue of toolboxes scheduled for viewers, kept until program exit.
#include "skorvat2/toolboxinsertpost.h"
#include "skorvat2/glv2viewer.h"

#include <cstdio>

// Holds toolboxes in one shared list, each paired with its viewer's address; insert_below passes
// on the matching ones and leaves the pairs queued.
ToolBoxInsertPost ToolBoxInsertPost::This;

void ToolBoxInsertPost::schedule(Ptr<GLViewer2> const& v, Ptr<gToolBox> const& tb) {
  This.pairs.emplace_back(v.get(), tb);
}

void ToolBoxInsertPost::insert_below(Ptr<GLViewer2> const& v) {
  // Counts v's own toolboxes only, so its keys run from pos0 without holes.
  int i = 0;
  for (auto const& p : This.pairs) {
    if (p.first != v.get())
      continue;
    char key[64];
    std::snprintf(key, sizeof key, "win_ToolBoxInsertPost_pos%i", i++);
    v->toolboxes.insert_below(p.second, "", key, -1);
  }
}

void ToolBoxInsertPost::drop(GLViewer2 const* v) {
  pairs.remove_if([v](auto const& p) { return p.first == v; });
}
