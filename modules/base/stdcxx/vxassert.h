// Fatal assertions of the toolbox. They stay active in every build type:
// a broken invariant prints the expression, the function, the module-relative
// source and the line on standard error, then aborts the process.
#ifndef STDCXX_VXASSERT_H
#define STDCXX_VXASSERT_H

// The path of a source file from "modules/" on, independent of where the
// source tree was checked out; reports print it in place of __FILE__.
const char* vx_source_name(const char* file);

[[noreturn]] void vx_assert_fail(const char* expr, const char* func,
                                 const char* file, int line);

// `func` names the operation in the report (for example "incref"), so that
// the text is the same whatever the compiler calls the function.
#define VX_ASSERT(cond, func) \
  ((cond) ? (void)0 : vx_assert_fail(#cond, func, __FILE__, __LINE__))

#endif
