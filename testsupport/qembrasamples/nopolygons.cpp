// The rows on facets that are no polygon and their files (see nopolygons.h).
#include "qembrasamples/nopolygons.h"

#include <ostream>

namespace qembra_samples {

void PrintTo(const nopolygonrow& r, std::ostream* os) { *os << r.name; }

const std::vector<nopolygonrow>& nopolygonrows() {
  static const std::vector<nopolygonrow> rows = {
      // The edges of the bow tie cross: recovering the second one flipped
      // the first away, and the merge of coplanar facets met the lost
      // segment at an internal error.
      {"CrossedTopPoly", crossedtopcube, ".poly"},
      {"CrossedTopOff", crossedtopcube, ".off"},
      {"CrossedTopStl", crossedtopcube, ".stl"},
      // The lowered tolerance took rounding for a spanning triangle, and
      // the walk along the facet's edges on one line went round for ever.
      {"DiagonalFacetPoly", diagonalfacetcube, ".poly"},
      {"DiagonalFacetOff", diagonalfacetcube, ".off"},
      {"DiagonalFacetStl", diagonalfacetcube, ".stl"},
  };
  return rows;
}

namespace {

// The sample's polygons as fans of triangles, as an STL file gives them.
plcsample fanned(plcsample s) {
  for (plcfacet& f : s.plc.facets) {
    std::vector<std::vector<int>> triangles;
    for (const auto& pg : f.polygons) {
      for (size_t k = 1; k + 1 < pg.size(); k++) triangles.push_back({pg[0], pg[k], pg[k + 1]});
    }
    f.polygons = triangles;
  }
  return s;
}

}  // namespace

std::string writenopolygon(const nopolygonrow& row, const std::string& stem) {
  const plcsample s = row.sample();
  const std::string suffix = row.suffix;
  if (suffix == ".poly") {
    writesample(s, stem);
  } else if (suffix == ".off") {
    writeoff(s, stem + suffix);
  } else {
    writestl(fanned(s), stem + suffix);
  }
  return stem + suffix;
}

}  // namespace qembra_samples
