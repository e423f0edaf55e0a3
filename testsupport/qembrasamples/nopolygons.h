// The rows every generator version's tests run on facets that are no
// polygon: each sample as a .poly, an .off and an .stl file. A run on them
// is refused naming the facet, or meshed; never an internal error.
#ifndef QEMBRASAMPLES_NOPOLYGONS_H
#define QEMBRASAMPLES_NOPOLYGONS_H

#include <iosfwd>
#include <string>
#include <vector>

#include "qembrasamples/plcsamples.h"

namespace qembra_samples {

struct nopolygonrow {
  const char* name;
  plcsample (*sample)();
  const char* suffix;  // ".poly", ".off" or ".stl"
};
void PrintTo(const nopolygonrow& r, std::ostream* os);

// The bow tie top and the facet on the top's diagonal, each in the three
// kinds of file.
const std::vector<nopolygonrow>& nopolygonrows();

// Writes the row's sample to `stem` and the row's suffix (the .node and
// .poly pair for ".poly"; an STL file's polygons as fans of triangles) and
// returns the name of the file a run reads, suffix included.
std::string writenopolygon(const nopolygonrow& row, const std::string& stem);

}  // namespace qembra_samples

#endif
