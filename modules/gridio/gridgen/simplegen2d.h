// Triangular grids of a rectangle or a triangle from a handful of numbers:
// a polygon record with one region point and an area bound from a count.
#ifndef GRIDGEN_SIMPLEGEN2D_H
#define GRIDGEN_SIMPLEGEN2D_H

#include "grid/grid.h"
#include "gridgen/gridgenio.h"

// The records the generators hand to gGenerate with "paAqQ"; an empty
// pointer after a refusal (a fatal "gridio" report).
Ptr<GridGenIO> ggRectRecord(double x0, double y0, double x1, double y1, int desired_nnodes);
Ptr<GridGenIO> ggTriangleRecord(double x0, double y0, double x1, double y1, double x2,
                                double y2, int desired_nnodes);
Ptr<GridGenIO> ggTriangle2Record(double x0, double y0, double x1, double y1, double x2,
                                 double y2, int desired_nedges);

Ptr<Grid> gGenerateRect(double x0, double y0, double x1, double y1, int desired_nnodes);
Ptr<Grid> gGenerateTriangle(double x0, double y0, double x1, double y1, double x2, double y2,
                            int desired_nnodes);
Ptr<Grid> gGenerateTriangle2(double x0, double y0, double x1, double y1, double x2, double y2,
                             int desired_nedges);

#endif
