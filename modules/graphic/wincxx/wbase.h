// The services of the base and script layers that the widget layer builds on,
// gathered in one place so that the rest of the module includes one header.
#pragma once

#include "luacxx/luastate.h"
#include "stdcxx/error.h"
#include "stdcxx/ptr.h"
#include "stdcxx/ptrguarded.h"
#include "stdcxx/sig.h"
#include "stdcxx/signaldelete.h"
#include "stdcxx/vxassert.h"
#include "wincxx/wmacro.h"

// Program errors of the widget layer (a menu entry that does not carry its
// element's text, a Lua row of another shape than the layer wrote).
#define wincxx_assert(expr) VX_ASSERT(expr, __func__)
