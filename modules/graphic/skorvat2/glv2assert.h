// The viewer framework's assertions: a broken invariant prints the condition
// in the framework's own words and stops the process.
#pragma once

#include "stdcxx/vxassert.h"

#define glv2_assert(cond, text) \
  ((cond) ? (void)0 : vx_assert_fail(text, __func__, __FILE__, __LINE__))
