// Which generator version a translation unit compiles: the one source under
// qembra142/ builds 1.4.2 and 1.4.3, and the pieces 1.4.1 shares with them
// (qembra141/). QEMBRA_VERSION comes from the build (a
// library and its tests define it; a consumer picks a version by its public
// header, qembra14N/qembramesh.h) and is 142 when
// unset. It selects the namespace QEMBRA_NS and that version's version.h.
//
// No include guard on purpose: every shared header includes this first, and
// a second version's public header may set QEMBRA_VERSION anew inside one
// translation unit, so the choice is made again on every inclusion.
#ifndef QEMBRA_VERSION
#define QEMBRA_VERSION 142
#endif

#undef QEMBRA_NS
#if QEMBRA_VERSION == 141
#define QEMBRA_NS qembra_141
#include "qembra141/version.h"
#elif QEMBRA_VERSION == 142
#define QEMBRA_NS qembra_142
#include "qembra142/version.h"
#elif QEMBRA_VERSION == 143
#define QEMBRA_NS qembra_143
#include "qembra143/version.h"
#else
#error "QEMBRA_VERSION names no generator version built from this source (141, 142, 143)"
#endif
