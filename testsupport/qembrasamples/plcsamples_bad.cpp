// PLCs a run must refuse, warn about or repair, the cube as triangles and
// a mesh's boundary as triangles (see plcsamples.h).
#include "qembrasamples/plcsamples.h"

namespace qembra_samples {

// Builds the awkward inputs: most take the cube sample and spoil it by appending points and facets
// or rewriting a vertex list. Appended facets name appended points by number, starting at 9 after
// the cube's eight. The marker list must end up empty or as long as the facet list, since polytext
// reads one marker per facet once the list is not empty. trianglesample instead builds a sample
// from flat arrays.
plcsample crossingsquares() {
  plcsample s;
  s.name = "crossingsquares";
  s.plc.points = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1},
                  {0, -1, -1}, {0, 1, -1}, {0, 1, 1}, {0, -1, 1}};
  s.plc.facets = {{{{1, 2, 3, 4}}, {}}, {{{5, 6, 7, 8}}, {}}};
  return s;
}

plcsample overlappingfacets() {
  plcsample s = cubesample();
  s.name = "overlappingfacets";
  s.plc.points.push_back({0.5, 0, 0});
  s.plc.points.push_back({0.5, 0.5, 0});
  s.plc.points.push_back({0, 0.5, 0});
  // Numbers 9 to 11 are the points just pushed, so this square lies in the plane z = 0 on top of
  // part of an existing facet.
  s.plc.facets.push_back({{{1, 9, 10, 11}}, {}});
  s.plc.markers.push_back(7);
  return s;
}

plcsample duplicatedtriangle() {
  plcsample s = wedge();
  s.name = "duplicatedtriangle";
  s.plc.facets.push_back({{{1, 2, 3}}, {}});
  s.plc.markers = {1, 2, 3, 4, 5, 6};
  return s;
}

plcsample bottomtriangles(bool diagonal13) {
  plcsample s = cubesample();
  s.name = "bottomtriangles";
  // Either pair tiles the square 1 2 3 4; the choice is the shared diagonal, 1-3 or 2-4.
  if (diagonal13) {
    s.plc.facets.push_back({{{1, 2, 3}}, {}});
    s.plc.facets.push_back({{{1, 3, 4}}, {}});
  } else {
    s.plc.facets.push_back({{{1, 2, 4}}, {}});
    s.plc.facets.push_back({{{2, 3, 4}}, {}});
  }
  s.plc.markers = {1, 2, 3, 4, 5, 6, 7, 8};
  return s;
}

plcsample facetonline() {
  plcsample s = cubesample();
  s.name = "facetonline";
  s.plc.points.insert(s.plc.points.end(), {{0.25, 0.5, 0.5}, {0.5, 0.5, 0.5}, {0.75, 0.5, 0.5}});
  // The three points differ only in x, so the facet has no area.
  s.plc.facets.push_back({{{9, 10, 11}}, {}});
  s.plc.markers.push_back(7);
  return s;
}

plcsample repeatedvertex() {
  plcsample s = cubesample();
  s.name = "repeatedvertex";
  // The doubled 1 gives the polygon an edge of no length.
  s.plc.facets[0].polygons[0] = {1, 1, 2, 3, 4};
  return s;
}

plcsample indicesoutofrange() {
  plcsample s = cubesample();
  s.name = "indicesoutofrange";
  // 0 lies below the first number and 99 above the last, one in each of the facet's two polygons.
  s.plc.facets.push_back({{{0, 2, 3}, {1, 99, 3}}, {}});
  s.plc.markers.push_back(7);
  return s;
}

plcsample holeoutside() {
  plcsample s = cubesample();
  s.name = "holeoutside";
  s.holes = {{5.0, 5.0, 5.0}};
  return s;
}

plcsample crossedtopcube() {
  plcsample s = cubesample();
  s.name = "crossedtopcube";
  // With 7 and 8 swapped, the edges 6-8 and 7-5 are the top's diagonals and cross.
  s.plc.facets[1] = {{{5, 6, 8, 7}}, {}};
  return s;
}

plcsample diagonalfacetcube() {
  plcsample s = cubesample();
  s.name = "diagonalfacetcube";
  s.plc.points.push_back({0.25, 0.25, 1.0});
  s.plc.points.push_back({0.5, 0.5, 1.0});
  s.plc.facets.push_back({{{5, 9, 10, 7}}, {}});
  // The appended facet would leave the list one short, so the markers are dropped.
  s.plc.markers.clear();
  return s;
}

plcsample linefacetcube() {
  plcsample s = cubesample();
  s.name = "linefacetcube";
  for (double t : {0.25, 0.5, 0.75}) s.plc.points.push_back({t, t, 0.5});
  s.plc.facets.push_back({{{9, 10, 11}}, {}});
  s.plc.markers.clear();
  return s;
}

plcsample trianglesample(int firstnumber, const double* points, int npoints, const int* faces,
                         const int* markers, int nfaces) {
  plcsample s;
  s.name = "boundary faces";
  s.plc.firstnumber = firstnumber;
  for (int i = 0; i < npoints; i++) {
    s.plc.points.push_back({points[3 * i], points[3 * i + 1], points[3 * i + 2]});
  }
  for (int k = 0; k < nfaces; k++) {
    plcfacet g;
    // Face k takes entries 3k to 3k + 2; its numbers are copied unchanged and must already count
    // from firstnumber.
    g.polygons.emplace_back(faces + 3 * k, faces + 3 * k + 3);
    s.plc.facets.push_back(g);
    if (markers != nullptr) s.plc.markers.push_back(markers[k]);
  }
  return s;
}

plcsample trianglecube() {
  plcsample s = cubesample();
  s.name = "trianglecube";
  // Gathered apart, because q refers into the facets being walked.
  std::vector<plcfacet> triangles;
  for (const plcfacet& f : s.plc.facets) {
    const std::vector<int>& q = f.polygons[0];
    // A fan from the first corner: 1 2 3 4 gives 1 2 3 and 1 3 4. It needs four corners and reads
    // only the first polygon.
    triangles.push_back({{{q[0], q[1], q[2]}}, {}});
    triangles.push_back({{{q[0], q[2], q[3]}}, {}});
  }
  s.plc.facets = triangles;
  s.plc.markers.clear();
  return s;
}

}  // namespace qembra_samples
