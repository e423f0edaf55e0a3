// Which generator version a translation unit compiles: the one source under
// qembra/ builds 1.4.2 and 1.4.3, and the pieces 1.4.1 shares with them.
// QEMBRA_VERSION comes from the build (a version's library and its tests
// define it; a consumer picks a version by its public header,
// qembra14N/qembramesh.h) and is 142 when unset. It selects the namespace
// QEMBRA_NS.
//
// The version's own headers are named by its target, never here: the library
// and tests of a version define QEMBRA_VERSION_H (its texts and constants),
// QEMBRA_MESH_H and QEMBRA_IO_H (its mesh and exchange structure, which are
// qembra/qembramesh.h and qembra/qembraio.h where the version has no own).
// A public header includes its version's constants itself before the shared
// declarations, so a translation unit that holds several versions needs none
// of these names.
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
#elif QEMBRA_VERSION == 142
#define QEMBRA_NS qembra_142
#elif QEMBRA_VERSION == 143
#define QEMBRA_NS qembra_143
#else
#error "QEMBRA_VERSION names no generator version built from this source (141, 142, 143)"
#endif

#ifdef QEMBRA_VERSION_H
#include QEMBRA_VERSION_H
#endif
