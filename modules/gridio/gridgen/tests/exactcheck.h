// An independent checker of generated meshes: signs, volumes and areas in
// exact rationals (every double is a rational), so a result is judged by
// arithmetic of its own and not by the generator's formulas.
#ifndef GRIDGEN_TESTS_EXACTCHECK_H
#define GRIDGEN_TESTS_EXACTCHECK_H

#include <map>
#include <string>
#include <vector>

#include "gridgen/gridgenio.h"

struct MeshSummary {
  int flat = 0;              // tetrahedra of volume exactly 0
  int mixed_orientation = 0; // tetrahedra oriented against the first
  // Tetrahedra of volume not 0 that double arithmetic finds flat or
  // turned over: some determinant of the edges from a corner, in some
  // order of the corners and expanded along its rows or its columns,
  // rounds to exactly 0 or to the sign the exact volume does not have.
  int double_unsound = 0;
  double volume = 0;         // sum of the tetrahedra's volumes
  double maxvolume = 0;      // largest tetrahedron
  std::map<int, double> regionvolume;  // by cell region
  std::map<int, double> markerarea;    // boundary triangle area by marker
  double maxfacearea = 0;
};

MeshSummary summarize(GridGenIO const& gg);
// Each tetrahedron's volume, exact and then rounded.
std::vector<double> cell_volumes(GridGenIO const& gg);

// The region of every tetrahedron as a function of its centroid.
bool regions_by(GridGenIO const& gg, int (*expected)(double const* centroid));

struct PlaneSummary {
  int flat = 0;         // triangles of area exactly 0
  int clockwise = 0;    // triangles against the orientation of the first
  bool area_exact = false;  // the areas add up exactly to `domain`
  double area = 0;
  double maxarea = 0;
  double minangle = 180;  // degrees
  double maxedge = 0;
  bool inputs_first = true;  // output points 1..n are the input points
  bool chains = true;  // every input segment is a chain of output segments with its marker
  std::map<int, double> markerlength;  // output segment length by marker
};

// `domain` is the area the triangles must cover. With `tol` 0 the areas must
// add up to it exactly and segment points lie exactly on their segments;
// otherwise both within `tol` (points split off a slanted segment are
// rounded to doubles).
PlaneSummary summarize2d(GridGenIO const& in, GridGenIO const& out, double domain,
                         double tol = 0);

// The radius-edge ratio (circumradius over shortest edge) of the corners
// p[0..3], in doubles from the coordinates, and the tetrahedra of gg above
// `bound` (flat ones among them).
double radius_edge(double const* p[4]);
// The offset of the circumcentre of p[0..3] from p[0].
void circumcentre_offset(double const* p[4], double c[3]);
int above_ratio(GridGenIO const& gg, double bound);

// The edges of gg's tetrahedra no longer than `ulps` units in the last
// place of their ends' largest coordinate: two vertices that only the
// rounding of a computed point tells apart.
int rounding_close_edges(GridGenIO const& gg, double ulps);

// The last lines of a run's output, where its failure is told.
std::string output_tail(const std::string& out);

// Selects generator version 141, 142 or 143 for the following runs.
void use_version(int v);

// Fixtures. A box [lo, hi] as six 4-corner facets with markers 1..6.
Ptr<GridGenIO> box_record(double const lo[3], double const hi[3]);
// A 3x3x3 box with a unit cube hole in its middle (hole point, number 0).
Ptr<GridGenIO> box_with_hole();
// [0,2]x[0,1]x[0,1] cut at x = 1 by an inner facet; region points with
// numbers 3 (x < 1) and 8 (x > 1).
Ptr<GridGenIO> box_cut();

#endif
