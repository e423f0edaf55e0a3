// The sample PLCs written as input files (see versions_samples.h).
#include "qembra143/tests/versions_samples.h"

#include <functional>
#include <sstream>

#include "qembrasamples/plcsamples.h"

namespace versions_samples {

// The cube of the header, one marker per facet.
const char* const kCubePoly =
    "8 3 0 0\n"
    "1 0 0 0\n2 1 0 0\n3 1 1 0\n4 0 1 0\n"
    "5 0 0 1\n6 1 0 1\n7 1 1 1\n8 0 1 1\n"
    "6 1\n"
    "1 0 1\n4 1 2 3 4\n"
    "1 0 2\n4 5 6 7 8\n"
    "1 0 3\n4 1 2 6 5\n"
    "1 0 4\n4 2 3 7 6\n"
    "1 0 5\n4 3 4 8 7\n"
    "1 0 6\n4 4 1 5 8\n"
    "0\n0\n";

using qembra_samples::plcsample;

// Looks the name up in a table of makers, builds that one sample and turns it into text in memory;
// nothing is written to disk here.
files plcsamplefiles(const std::string& which, const std::vector<double>& regionbounds) {
  namespace tm = qembra_samples;
  // Built once, on the first call. The table holds functions rather than samples, so a lookup
  // constructs only the sample asked for. bumpysphere needs a level count, hence the lambda: 3
  // levels give 20 * 4^3 = 1280 triangles.
  static const std::map<std::string, std::function<plcsample()>> makers = {
      {"cube", tm::cubesample},
      {"holedbox", tm::holedbox},
      {"tworegions", tm::tworegions},
      {"wedge", tm::wedge},
      {"latticecube", tm::latticecube},
      {"bumpysphere", [] { return tm::bumpysphere(3); }},
      {"periodiccube", tm::periodiccube},
      {"twistedprism", tm::twistedprism},
      {"crossedfacet", tm::crossedfacet},
  };
  auto it = makers.find(which);
  if (it == makers.end()) return {};
  const plcsample s = it->second();
  files out = {{which + ".poly", qembra_samples::polytext(s, true, regionbounds)}};
  // Both names share the stem `which`; a sample without periodic facets yields the .poly entry
  // alone.
  if (!s.zperiodic.empty()) out[which + ".pbc"] = qembra_samples::pbctext(s);
  return out;
}

}  // namespace versions_samples
