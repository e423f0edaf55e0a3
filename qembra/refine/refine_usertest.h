// The caller's own test of a tetrahedron (qembraio::tetunsuitable), where
// the version has one: whether it is installed and what it answers.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA142_REFINE_USERTEST_H
#define QEMBRA142_REFINE_USERTEST_H

#include "qembra/qembraio.h"

namespace QEMBRA_NS {

inline bool hasusertest(const qembraio* in) {
#if QEMBRA_VERSION >= 143
  return in != nullptr && in->tetunsuitable != nullptr;
#else
  (void)in;
  return false;
#endif
}

// The test's answer for the corners a, b, c, d of a tetrahedron (in their
// record order), its six squared edge lengths |a-d|, |b-d|, |c-d|, |b-a|,
// |c-b|, |a-c| and its volume. False where no test is installed.
inline bool usertestsays(const qembraio* in, double* const p[4], const double elen[6],
                         double volume) {
#if QEMBRA_VERSION >= 143
  if (!hasusertest(in)) return false;
  // The caller's function takes writable arrays: it gets copies.
  double lengths[6];
  for (int i = 0; i < 6; i++) lengths[i] = elen[i];
  return in->tetunsuitable(p[0], p[1], p[2], p[3], lengths, volume);
#else
  (void)in, (void)p, (void)elen, (void)volume;
  return false;
#endif
}

}  // namespace QEMBRA_NS

#endif
