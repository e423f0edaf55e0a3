// The stdsys form of a fatal check, shared by the timer, milestones, the
// memory tracker, the token stream and the parallel-task interface.
//
// A failed check prints "<source>(<line>): assertion for ' <expr> ' failed"
// and "<source>(<line>): abort called" through the debug output without a
// channel prefix (it is always shown), then aborts. The expression text is
// given explicitly, so that messages do not depend on how the code is spelt.
// While a bound command runs (ErrorRaiseScope), a failed check is thrown as
// an ErrorFatal with the first line's text instead, for the calling script.
#ifndef STDSYS_SYSASSERT_H
#define STDSYS_SYSASSERT_H

[[noreturn]] void stdsys_assert_fail(const char* file, int line, const char* expr);
// Prints only the "abort called" line, then aborts.
[[noreturn]] void stdsys_abort(const char* file, int line);

#define STDSYS_ASSERT(cond, text) \
  ((cond) ? (void)0 : stdsys_assert_fail(__FILE__, __LINE__, text))

#endif
