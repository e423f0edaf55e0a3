// The records of bad tetrahedra a removal pass has tried and kept: one kept
// walk after walk (a nearly flat tetrahedron no flip removes) is given up
// after a few, instead of being tried again for as long as other records
// go on being removed.
#include "qembra/qembra_ns.h"
// One guard per version: the versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_OPTIMISE_KEPTRECORDS_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_OPTIMISE_KEPTRECORDS_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_OPTIMISE_KEPTRECORDS_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_OPTIMISE_KEPTRECORDS_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_OPTIMISE_KEPTRECORDS_H
#else
#define QEMBRA143_OPTIMISE_KEPTRECORDS_H
#endif

#include <unordered_map>

namespace QEMBRA_NS {

class keptrecords {
public:
  // Walks a record may be kept in before it is given up: a removal that
  // failed succeeds later only where the flips around it changed its
  // neighbourhood, which a few walks show.
  explicit keptrecords(int walks) : walks(walks) {}
  // Counts one more walk that kept `record`; true once it is to be given up.
  bool giveup(const void* record) { return ++kept[record] >= walks; }
  // A record freed (removed, or gone stale) may come back as another one.
  void forget(const void* record) { kept.erase(record); }

private:
  const int walks;
  std::unordered_map<const void*, int> kept;
};

}  // namespace QEMBRA_NS

#endif
