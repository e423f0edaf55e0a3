// The viewer framework: viewers, the toolbox contract and placement, the
// queue of toolboxes waiting for a viewer, and draw hooks.
#pragma once

#include "skorvat2/glv2drawentry.h"
#include "skorvat2/glv2drawlua.h"
#include "skorvat2/glv2viewer.h"
#include "skorvat2/gtoolbox.h"
#include "skorvat2/gtoolboxdrawlist.h"
#include "skorvat2/toolboxinsertpost.h"
#include "skorvat2/wintoolbox.h"
#include "skorvat2/wintoolboxlist.h"
