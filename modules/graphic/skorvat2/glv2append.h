// Assembling a viewer from the standard toolboxes: the navigation set (mouse
// modes and the standard toolbox) and the view-base toolbox with the key
// aliases it shares with the plane, frame and font settings.
#pragma once

#include "skorvat2/glv2viewer.h"
#include "luacxx/luacxx.h"

// Adds the view-base toolbox (identity key "win_basebox") on `table`, the
// viewer's own settings table, unless the viewer has one already. The viewer
// must carry a standard toolbox; without one the fatal report is raised and,
// when it is let go on, the toolbox is added all the same.
void glv2AppendViewbase(LuaObjRef const& table, Ptr<GLViewer2> viewer);

// Adds the radio toolbox and the standard toolbox below it, unless the viewer
// has a standard toolbox, and switches display lists on where `table` leaves
// them unset.
void glv2AppendOpenGLNavi(LuaObjRef const& table, Ptr<GLViewer2> viewer);
