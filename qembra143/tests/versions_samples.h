// The sample PLCs of the tests (qembrasamples/plcsamples.h) as the
// input files a whole run reads: the .poly text with facet markers, facet
// holes, holes and regions, and a .pbc file for a periodic pair. Plain
// strings only, so that a source holding both versions can use it.
#ifndef QEMBRA143_TESTS_VERSIONS_SAMPLES_H
#define QEMBRA143_TESTS_VERSIONS_SAMPLES_H

#include <map>
#include <string>
#include <vector>

namespace versions_samples {

typedef std::map<std::string, std::string> files;  // name -> text

// A cube [0,1]^3 with one marker per facet (1 bottom ... 6 left), so that
// an edge between two facets shows which facet gave its marker.
extern const char* const kCubePoly;

// The sample `which` (cube, holedbox, tworegions, wedge, latticecube,
// bumpysphere (1280 triangles), periodiccube, twistedprism, crossedfacet)
// as `which`.poly (and `which`.pbc); `regionbounds`, when given, replace
// the regions' volume bounds in order. Empty for an unknown name.
files plcsamplefiles(const std::string& which, const std::vector<double>& regionbounds = {});

}  // namespace versions_samples

#endif
