// Invariant checks of the mesh code that stay on in every build. A broken
// invariant is an internal error of the run: the source, the line and the
// expression are printed with the request for a report and 2 is thrown, so
// that the caller refuses the run instead of the program ending.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_MESH_ASSERT_H
#define QEMBRA142_MESH_ASSERT_H

namespace QEMBRA_NS {
[[noreturn]] void meshassertfailed(const char* source, int line, const char* expr);
// The same, naming the routine too.
[[noreturn]] void meshassertfailedin(const char* source, int line, const char* routine,
                                     const char* expr);
}

#define QEMBRA_MESH_ASSERT(source, expr) \
  ((expr) ? (void)0 : ::QEMBRA_NS::meshassertfailed(source, __LINE__, #expr))

// Names the enclosing routine beside the source, the line and the expression.
#define QEMBRA_MESH_ASSERT_IN(source, expr) \
  ((expr) ? (void)0 : ::QEMBRA_NS::meshassertfailedin(source, __LINE__, __func__, #expr))

#endif
