// The design files of the plot dialogs: read with no group open, so that
// their windows stand alone, and the refusal of an incomplete one.
#pragma once

#include "wincxx/wincxx_fluid.h"

// The design read from the resource directory; empty when it cannot be read.
Ptr<wFluid> glplotReadDesign(const char* resource);

// Reports the design as missing or incomplete (not fatal) and lets go of
// the window it built, if any.
void glplotRefuseDesign(const char* resource, wWindow* win);
