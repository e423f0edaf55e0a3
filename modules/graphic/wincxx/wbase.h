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
#include "luacxx/macro.h"

// Program errors of the widget layer (a menu entry that does not carry its
// element's text, a Lua row of another shape than the layer wrote).
#define wincxx_assert(expr) VX_ASSERT(expr, __func__)

// The same where the report names the condition in words of its own: the
// text is what a broken invariant prints, whatever the code looks like.
#define wincxx_assert_text(cond, text) \
  ((cond) ? (void)0 : vx_assert_fail(text, __func__, __FILE__, __LINE__))
