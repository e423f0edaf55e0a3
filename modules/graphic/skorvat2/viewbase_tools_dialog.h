// How the standard toolbox's dialogs come to be: read from a design file,
// kept in a guarded field, placed from a settings key, shut with the viewer
// and deleted after their shut.
#pragma once

#include "skorvat2/glv2viewer.h"
#include "wincxx/wincxx_fluid.h"

#include <vector>

class tbDesign {
public:
  // Reads `resource`; on success `field` holds the design's first window,
  // bound to the settings key `pos_key` and shut with the viewer.
  tbDesign(GLViewer2& viewer, const char* resource, const char* pos_key,
           PtrGuarded<wWindow>& field);
  // False (after a non-fatal report naming the file) when the design could
  // not be read or lacks one of the widgets; the window is then shut.
  bool complete(std::vector<Fl_Widget*> const& widgets);

  Ptr<wFluid> design;
  wWindow* window = nullptr;

private:
  const char* resource;
};

// The widget of a design's lookup as a plain pointer, null when absent.
template <class T>
Fl_Widget* tbw(PtrWeak<T> const& p) {
  return p.get();
}
