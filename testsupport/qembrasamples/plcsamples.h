// Sample PLCs for whole runs of every generator version: a cube, a box
// with a cubic hole, a box cut in two regions, a sharp wedge, a lattice
// cube of cospherical points, a bumpy sphere, a cube whose top and bottom
// form a periodic pair, a regular tetrahedron and a flat one, and PLCs a
// run must refuse or repair; each with what a mesh of it must hold (its
// volume, its regions), and the files a run reads them from. Plain data
// only: a version's tests put a sample into their own exchange structure.
#ifndef QEMBRASAMPLES_PLCSAMPLES_H
#define QEMBRASAMPLES_PLCSAMPLES_H

#include <array>
#include <string>
#include <vector>

namespace qembra_samples {

// A PLC written as data: points numbered from `firstnumber`, facets as
// polygons of point numbers with optional hole points, facet markers.
struct plcfacet {
  std::vector<std::vector<int>> polygons;
  std::vector<std::array<double, 3>> holes;
};
struct plcinput {
  std::vector<std::array<double, 3>> points;
  std::vector<plcfacet> facets;
  std::vector<int> markers;  // one per facet, or none
  int firstnumber = 1;
};

struct plcsample {
  std::string name;
  plcinput plc;
  std::vector<std::array<double, 3>> holes;
  // x, y, z, attribute, volume bound
  std::vector<std::array<double, 5>> regions;
  // Facet markers of a periodic pair; the partner lies one unit up in z.
  std::vector<std::array<int, 2>> zperiodic;
  double volume = 0.0;
};

plcsample cubesample();
// [0, 3]^3 with the unit cube [1, 2]^3 taken out.
plcsample holedbox();
// The holed box with a segment that bounds no facet (a facet of two
// points) inside its hole, from (1.25, 1.5, 1.5) to (1.75, 1.5, 1.5): it
// goes with the hole.
plcsample holedboxsegment();
// [0, 2] x [0, 1]^2 cut by the facet x = 1; attributes 1 (x < 1) and 2.
plcsample tworegions();
// A prism of height 1 over the triangle with angles 30, 75 and 75 degrees.
plcsample wedge();
// The regular tetrahedron (1, 1, 1), (1, -1, -1), (-1, 1, -1), (-1, -1, 1):
// nothing in it is encroached or bad.
plcsample regulartet();
// The tetrahedron (0, 0, 0), (1, 1, 0), (1, 0, h), (0, 1, h): flat for a
// small h, its dihedral angles at the edges 1-2 and 3-4 near 180 degrees.
plcsample sliver(double h);
// [0, 2]^3 with all 27 lattice points; each side one facet of four unit
// squares; the centre a free point.
plcsample latticecube();
// An icosahedron refined `levels` times (20 * 4^levels triangles) with
// radius 1 + 0.2 sin 4x sin 4y sin 4z.
plcsample bumpysphere(int levels);
// A prism of height 1 over an L whose reflex corner is shallow, so that
// Delaunay edges cross its sides.
plcsample lprism();
// A triangular prism whose top is turned by 30 degrees, its sides folded:
// no tetrahedralization of its six corners holds its facets.
plcsample twistedprism();
// The unit cube with a square facet inside at z = 0.5 and two free points
// close below and above it, so that a Delaunay edge crosses the facet.
plcsample crossedfacet();
// The unit cube with a free point in the middle of its edge from point 1
// to point 2.
plcsample pointonsegment();
// The box [0, 10]^3 with two segments that bound no facet, (1, 5, 5) to
// (9, 5, 5) and 1e-4 above it, and two free points between them, one 6e-5
// off the lower segment 1 unit along it, the other 6e-5 off the upper one
// 4 units along it: a small angle from a segment's end, far beyond the
// tolerance off its line.
plcsample pointsbesidesegments();
// The unit cube whose bottom (marker 1) and top (marker 2) are a periodic
// pair.
plcsample periodiccube();
// A prism of height 2 over the regular hexagon of radius 1, cut by the
// hexagon at z = 1 into regions with attributes 1 (below) and 2; the
// cut's six cocircular corners get a Steiner point inside it.
plcsample hexregions();

// PLCs a run must refuse, warn about or repair.
// Two unit squares crossing each other along the z axis.
plcsample crossingsquares();
// The cube with a further facet over a quarter of its bottom.
plcsample overlappingfacets();
// The wedge with its bottom triangle given twice, under another marker.
plcsample duplicatedtriangle();
// The cube with two more triangles over its bottom, split along the
// diagonal from point 1 to point 3 or along the other one.
plcsample bottomtriangles(bool diagonal13);
// The cube with a further facet whose three corners lie on one line
// inside it.
plcsample facetonline();
// The cube whose bottom polygon names its first corner twice in a row.
plcsample repeatedvertex();
// The cube with a further polygon naming points 0 and 99 of its 8.
plcsample indicesoutofrange();
// The cube with a hole point outside it.
plcsample holeoutside();
// The unit cube as 12 triangles (the STL and OFF samples).
plcsample trianglecube();
// The unit cube with a facet that is no polygon: its top given as a bow
// tie (two of its edges cross), a fourth facet on the top's diagonal
// whose corners lie on that line, or a facet of three corners on a line
// through the inside.
plcsample crossedtopcube();
plcsample diagonalfacetcube();
plcsample linefacetcube();

// The files of a run. .node: the points; .poly: the facets (with
// markers and facet holes when there are any), the holes and the regions
// (`regionbounds`, when given, replace the regions' volume bounds in
// order), its points inline when `withpoints`, else none (they come from
// the .node file); .pbc: the periodic pairs.
std::string nodetext(const plcsample& s);
std::string polytext(const plcsample& s, bool withpoints,
                     const std::vector<double>& regionbounds = {});
std::string pbctext(const plcsample& s);
// Writes `stem`.node and `stem`.poly (and `stem`.pbc for a periodic
// sample); false when a file cannot be written.
bool writesample(const plcsample& s, const std::string& stem);
// The sample's polygons (triangles) as an ASCII STL file, each triangle
// with its own three corners; as an OFF file with shared corners.
bool writestl(const plcsample& s, const std::string& name);
bool writeoff(const plcsample& s, const std::string& name);

// The boundary of a given mesh as a sample for the audit: its points and
// its `nfaces` triangles (three point numbers each), each triangle a facet
// with its marker when `markers` is given.
plcsample trianglesample(int firstnumber, const double* points, int npoints, const int* faces,
                         const int* markers, int nfaces);

// The PLC a version's reader put into its exchange structure (`io`: the
// point and facet lists every version's structure has alike) as a sample
// for the audit: its points and facets, and its facet markers (facets
// with equal markers, or none, may be merged where coplanar).
template <class io>
plcsample sampleofio(const io& in) {
  plcsample s;
  s.name = "received";
  s.plc.firstnumber = in.firstnumber;
  for (int i = 0; i < in.numberofpoints; i++) {
    const double* p = in.pointlist + 3 * i;
    s.plc.points.push_back({p[0], p[1], p[2]});
  }
  for (int k = 0; k < in.numberoffacets; k++) {
    const auto& f = in.facetlist[k];
    plcfacet g;
    for (int j = 0; j < f.numberofpolygons; j++) {
      const auto& pg = f.polygonlist[j];
      g.polygons.emplace_back(pg.vertexlist, pg.vertexlist + pg.numberofvertices);
    }
    for (int j = 0; j < f.numberofholes; j++) {
      const double* h = f.holelist + 3 * j;
      g.holes.push_back({h[0], h[1], h[2]});
    }
    s.plc.facets.push_back(g);
  }
  if (in.facetmarkerlist != nullptr) {
    s.plc.markers.assign(in.facetmarkerlist, in.facetmarkerlist + in.numberoffacets);
  }
  return s;
}

}  // namespace qembra_samples

#endif
