// The sample PLCs written as input files (see versions_samples.h); compiled
// as 1.4.2, whose test support makes the samples.
#include "qembra143/tests/versions_samples.h"

#include <functional>
#include <sstream>

#include "qembra142/tests/plcsamples.h"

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

namespace {

using qembra_142::testing_mesh::plcsample;

std::string polytext(const plcsample& s, const std::vector<double>& regionbounds) {
  std::ostringstream t;
  t.precision(17);
  const int first = s.plc.firstnumber;
  t << s.plc.points.size() << " 3 0 0\n";
  for (size_t i = 0; i < s.plc.points.size(); i++) {
    const auto& p = s.plc.points[i];
    t << i + first << " " << p[0] << " " << p[1] << " " << p[2] << "\n";
  }
  const bool marked = !s.plc.markers.empty();
  t << s.plc.facets.size() << (marked ? " 1\n" : " 0\n");
  for (size_t f = 0; f < s.plc.facets.size(); f++) {
    const auto& facet = s.plc.facets[f];
    t << facet.polygons.size() << " " << facet.holes.size();
    if (marked) t << " " << s.plc.markers[f];
    t << "\n";
    for (const auto& pg : facet.polygons) {
      t << pg.size();
      for (int v : pg) t << " " << v;
      t << "\n";
    }
    for (size_t h = 0; h < facet.holes.size(); h++) {
      t << h + 1 << " " << facet.holes[h][0] << " " << facet.holes[h][1] << " "
        << facet.holes[h][2] << "\n";
    }
  }
  t << s.holes.size() << "\n";
  for (size_t h = 0; h < s.holes.size(); h++) {
    t << h + first << " " << s.holes[h][0] << " " << s.holes[h][1] << " " << s.holes[h][2]
      << "\n";
  }
  t << s.regions.size() << "\n";
  for (size_t r = 0; r < s.regions.size(); r++) {
    const auto& g = s.regions[r];
    const double bound = r < regionbounds.size() ? regionbounds[r] : g[4];
    t << r + first << " " << g[0] << " " << g[1] << " " << g[2] << " " << g[3] << " " << bound
      << "\n";
  }
  return t.str();
}

// Each periodic pair maps its first facet one unit up in z onto the second.
std::string pbctext(const plcsample& s) {
  std::ostringstream t;
  t << s.zperiodic.size() << "\n";
  for (const auto& pair : s.zperiodic) {
    t << pair[0] << " " << pair[1] << "\n[\n1 0 0 0\n0 1 0 0\n0 0 1 1\n0 0 0 1\n]\n0\n";
  }
  return t.str();
}

}  // namespace

files plcsamplefiles(const std::string& which, const std::vector<double>& regionbounds) {
  namespace tm = qembra_142::testing_mesh;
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
  files out = {{which + ".poly", polytext(s, regionbounds)}};
  if (!s.zperiodic.empty()) out[which + ".pbc"] = pbctext(s);
  return out;
}

}  // namespace versions_samples
