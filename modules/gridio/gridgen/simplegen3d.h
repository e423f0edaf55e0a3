// Tetrahedral grids of one tetrahedron given by its corners: a surface
// record (four triangles, edge-point polygons, or subdivided triangles kept
// as they are) with one region point and a volume bound from a count.
#ifndef GRIDGEN_SIMPLEGEN3D_H
#define GRIDGEN_SIMPLEGEN3D_H

#include <vector>

#include "grid/grid.h"
#include "gridgen/gridgenio.h"

// The records handed to gGenerate ("paqQ", "paqQ", "paqYQ"); an empty
// pointer after a refusal (a fatal "gridio" report).
Ptr<GridGenIO> ggTetrahedronRecord(double const c[12], int desired_nnodes);
Ptr<GridGenIO> ggTetrahedron2Record(double const c[12], int desired_nnodes);
Ptr<GridGenIO> ggTetrahedron3Record(double const c[12], int level_max);

Ptr<Grid> gGenerateTetrahedron(double x0, double y0, double z0, double x1, double y1, double z1,
                               double x2, double y2, double z2, double x3, double y3, double z3,
                               int desired_nnodes);
Ptr<Grid> gGenerateTetrahedron2(double x0, double y0, double z0, double x1, double y1, double z1,
                                double x2, double y2, double z2, double x3, double y3, double z3,
                                int desired_nnodes);
Ptr<Grid> gGenerateTetrahedron3(double x0, double y0, double z0, double x1, double y1, double z1,
                                double x2, double y2, double z2, double x3, double y3, double z3,
                                int level_max);

// Splits triangle `face` of level `lev` into four, and its descendants down
// to level_max; midpoints are appended to `points` (not shared).
void tet_face_divide(int lev, int face, int level_max,
                     std::vector<Ptr<TArray2<int>>>& level_face_nodes,
                     Ptr<TArray2<double>>& points);

#endif
