// The two maps of a periodic group that every version builds alike.
#include "qembra/qembra_ns.h"
#ifndef QEMBRA_REGIONS_REGIONS_PBCMATRIX_H
#define QEMBRA_REGIONS_REGIONS_PBCMATRIX_H

namespace QEMBRA_NS {
namespace regions {

// maps[0] := the group's matrix (from its first facet onto its second),
// maps[1] := its inverse. A singular matrix is an input error: it is
// reported with the group's number (counted as the input counts) and its
// two facet markers, and the integer 1 is thrown.
void pbcmaps(const double transform[4][4], double maps[2][4][4], int number, int marker1,
             int marker2);

}  // namespace regions
}  // namespace QEMBRA_NS

#endif
