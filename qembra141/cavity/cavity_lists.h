// What the files of the cavity stage share: the list items read back as
// handles, the lists of the stage's own size, and the few looks at a
// tetrahedron or subface that every step of a cavity makes.
#ifndef QEMBRA141_CAVITY_CAVITY_LISTS_H
#define QEMBRA141_CAVITY_CAVITY_LISTS_H

#include "qembra141/qembramesh.h"

namespace qembra_141 {
namespace bowat {

typedef qembramesh Q;

inline Q::face& subitem(Q::list* l, int i) { return *static_cast<Q::face*>((*l)[i]); }
inline Q::triface& tetitem(Q::list* l, int i) { return *static_cast<Q::triface*>((*l)[i]); }

// Lists of subface or tetrahedron handles: room for 256, growing by 128.
Q::list* newfacelist();
Q::list* newtetlist();

// The subface at the handle's face; the null shell when there is none or
// the tetrahedra carry no subface slots.
Q::face subfaceat(const Q& m, const Q::triface& t);
// The neighbour across the handle's face.
Q::triface neighbour(const Q::triface& t);
// The tetrahedron on the side of the handle's version, or on the other side
// when that one is outer space.
Q::triface sidetet(const Q& m, const Q::face& s);
// Whether p lies inside or on the circumsphere of t's tetrahedron.
bool inorontsphere(Q::triface t, const double* p);

// The kind of an insertion, which picks its counters.
enum kind { SEGMENT, FACET, VOLUME };
inline kind kindof(const Q::face* seg, Q::list** sublists) {
  return seg != nullptr ? SEGMENT : sublists != nullptr ? FACET : VOLUME;
}

}  // namespace bowat
}  // namespace qembra_141

#endif
