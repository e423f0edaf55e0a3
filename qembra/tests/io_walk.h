// What a reader left in the exchange structure, walked as a writer or the
// mesh code would: every count checked against its list and every item of
// every list touched (under ASan a list shorter than its count shows), then
// every writer run on it. Shared by the tests and the fuzz targets.
#ifndef QEMBRA142_TESTS_IO_WALK_H
#define QEMBRA142_TESTS_IO_WALK_H

#include "qembra/qembraio.h"

#include <string>

namespace qiowalk {

using QEMBRA_NS::qembraio;

namespace detail {

// Touches count * width items of a list; an error text when the count says
// there are items but the list is missing.
template <class T>
std::string touch(const T *list, long long count, long long width, const char *what) {
  if (count <= 0 || width <= 0) return "";
  if (list == nullptr) {
    return std::string(what) + ": " + std::to_string(count) + " declared, list missing";
  }
  volatile unsigned char sink = 0;
  const unsigned char *bytes = reinterpret_cast<const unsigned char *>(list);
  for (long long i = 0; i < count * width * (long long)sizeof(T); i++) sink ^= bytes[i];
  (void)sink;
  return "";
}

inline std::string facets(const qembraio &io) {
  std::string e = touch(io.facetlist, io.numberoffacets, 1, "facets");
  if (!e.empty() || io.facetlist == nullptr) return e;
  for (int i = 0; i < io.numberoffacets; i++) {
    const qembraio::facet &f = io.facetlist[i];
    std::string at = "facet " + std::to_string(i + 1);
    e = touch(f.polygonlist, f.numberofpolygons, 1, (at + " polygons").c_str());
    if (e.empty()) e = touch(f.holelist, f.numberofholes, 3, (at + " holes").c_str());
    if (!e.empty()) return e;
    for (int k = 0; k < f.numberofpolygons; k++) {
      const qembraio::polygon &p = f.polygonlist[k];
      e = touch(p.vertexlist, p.numberofvertices, 1, (at + " vertices").c_str());
      if (!e.empty()) return e;
    }
  }
  return "";
}

}  // namespace detail

// The first count that disagrees with its list, or "".
inline std::string walk(const qembraio &io) {
  using detail::touch;
  long long corners = io.numberofcorners;
  std::string e;
  if (e.empty()) e = touch(io.pointlist, io.numberofpoints, 3, "points");
  if (e.empty() && io.pointattributelist != nullptr) {
    e = touch(io.pointattributelist, io.numberofpoints, io.numberofpointattributes,
              "point attributes");
  }
  if (e.empty() && io.pointmarkerlist != nullptr) {
    e = touch(io.pointmarkerlist, io.numberofpoints, 1, "point markers");
  }
  if (e.empty() && io.pointmtrlist != nullptr) {
    e = touch(io.pointmtrlist, io.numberofpoints, io.numberofpointmtrs, "metrics");
  }
  if (e.empty()) e = touch(io.tetrahedronlist, io.numberoftetrahedra, corners, "tetrahedra");
  if (e.empty() && io.tetrahedronattributelist != nullptr) {
    e = touch(io.tetrahedronattributelist, io.numberoftetrahedra,
              io.numberoftetrahedronattributes, "tetrahedron attributes");
  }
  if (e.empty()) e = detail::facets(io);
  if (e.empty() && io.facetmarkerlist != nullptr) {
    e = touch(io.facetmarkerlist, io.numberoffacets, 1, "facet markers");
  }
  if (e.empty()) e = touch(io.holelist, io.numberofholes, 3, "holes");
  if (e.empty()) e = touch(io.regionlist, io.numberofregions, 5, "regions");
  if (e.empty()) e = touch(io.trifacelist, io.numberoftrifaces, 3, "faces");
  if (e.empty()) e = touch(io.edgelist, io.numberofedges, 2, "edges");
  if (e.empty()) {
    e = touch(io.facetconstraintlist, io.numberoffacetconstraints, 2, "facet constraints");
  }
  if (e.empty()) {
    e = touch(io.segmentconstraintlist, io.numberofsegmentconstraints, 3,
              "segment constraints");
  }
  if (e.empty()) e = touch(io.pbcgrouplist, io.numberofpbcgroups, 1, "periodic groups");
  for (int i = 0; e.empty() && io.pbcgrouplist != nullptr && i < io.numberofpbcgroups; i++) {
    const qembraio::pbcgroup &g = io.pbcgrouplist[i];
    e = touch(g.pointpairlist, g.numberofpointpairs, 2, "point pairs");
  }
  if (e.empty()) e = touch(io.vpointlist, io.numberofvpoints, 3, "Voronoi points");
  if (e.empty()) e = touch(io.vedgelist, io.numberofvedges, 1, "Voronoi edges");
  if (e.empty()) e = touch(io.vfacetlist, io.numberofvfacets, 1, "Voronoi facets");
  if (e.empty()) e = touch(io.vcelllist, io.numberofvcells, 1, "Voronoi cells");
  return e;
}

// Runs every writer of the structure to base + their suffixes; none may
// stop abnormally, whatever a reader left.
inline void writeall(qembraio &io, const char *base) {
  io.save_nodes(base);
  io.save_elements(base);
  io.save_faces(base);
  io.save_edges(base);
  io.save_neighbors(base);
  io.save_poly(base);
}

}  // namespace qiowalk

#endif
