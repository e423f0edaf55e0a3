// What the cavity routines share: the mesh state that building a cavity's
// own tetrahedralization changes and gets back, placeholders, the front an
// auxiliary subface records, and the walks they all make.
#ifndef QEMBRA141_RECOVERY_RECOVERY_CAVITY_H
#define QEMBRA141_RECOVERY_RECOVERY_CAVITY_H

#include "qembra141/qembramesh.h"

namespace qembra_141 {
namespace cavity {

typedef qembramesh Q;

// The hull entry of the outer space, the hull-face count, the flag that
// makes flips respect subfaces and the message level, kept while a
// cavity's own tetrahedralization is built or grown (the construction
// there ignores subfaces and prints one level less) and put back on every
// way out; the hull entry comes back without its mark bit.
class savedstate {
public:
  savedstate(Q& m, bool quieter);
  ~savedstate();
  savedstate(const savedstate&) = delete;
  savedstate& operator=(const savedstate&) = delete;

private:
  Q& m;
  double* entry;
  long hullfaces;
  int respect;
  int verbose;
};

// "Internal error in <routine>():  <what>.", the report request, throw 2.
[[noreturn]] void fault(const char* routine, const char* what);

inline bool dead(Q::tetrahedron t) { return t == nullptr || t[4] == nullptr; }
// A placeholder stands for an empty side: no corner opposite its face 0.
inline bool placeholder(const Q::triface& t) { return Q::oppo(t) == nullptr; }
inline Q::triface item(Q::list* l, int i) { return *static_cast<Q::triface*>((*l)[i]); }

// A placeholder whose face 0 (version 0) runs a, b, c.
Q::triface makeplaceholder(Q& m, Q::point a, Q::point b, Q::point c);
// The front an auxiliary subface records (version 0).
Q::triface auxfront(Q::shellface aux);
inline bool auxiliary(const Q::face& s) { return s.sh[3] == nullptr; }
// Face t.loc without a subface; the link of side shver of s back to the
// outer space.
void clearsubface(Q& m, const Q::triface& t);
void cleartetlink(Q& m, const Q::face& s);
// Face t.loc becomes a hull face named by the outer space's link.
void makehullface(Q& m, const Q::triface& t);

// The first live entry of the new tetrahedra when `recenttet` is dead; one
// must exist.
Q::triface livestart(Q& m, Q::list* newtets, const char* routine);
// Turns t, a tetrahedron with corners a and b, to a face with origin a and
// destination b; false when it has not both.
bool turntoedge(Q::triface& t, Q::point a, Q::point b);
// Turns around the edge of `start` looking for the face with apex c (at the
// first hull the turn restarts once the other way); false after a full
// turn or a second hull.
bool findapex(Q& m, const Q::triface& start, Q::point c, Q::triface* found, const char* routine);

}  // namespace cavity
}  // namespace qembra_141

#endif
