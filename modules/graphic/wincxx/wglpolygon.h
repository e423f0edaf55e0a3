// The section of a plane with a box and the ordering of its points into a
// simple polygon; polygon scaling about the centroid; the box-to-unit
// transformation. Point lists hold at most six points (double[3] each).
#pragma once

#include "wincxx/wglmath.h"

// The cut points of the plane normal . x = normal . point with the edges of
// the box of corners A and B, in edge order, duplicates dropped; out has room
// for six points, and a seventh distinct point (rounding near a face) is
// dropped rather than written past it.
int wCutCube(wGlVector3 const& normal, wGlVector3 const& point, wGlVector3 const& A,
             wGlVector3 const& B, double (*out)[3]);

// Orders up to six coplanar points into a polygon that does not cross itself.
class wGlPolygonSort {
public:
  enum { max_points = 6 };
  wGlPolygonSort(wGlVector3 const& normal, double (*points)[3], int n, double eps);
  void calc_order(int* order);
  bool next_point();
  bool is_cutable(int a, int b) const;

  int n;
  double P[max_points][2];
  int* order;
  int position;
};

void wGlPolygonSortByProjCut(wGlVector3 const& normal, double (*points)[3], int n, int* order,
                             double eps);
void wGlPolygonSortByAngle(double (*points)[3], int n, int* order);
void wPolygonShrink(double (*points)[3], int n, double factor);
void wGlTrafoCenterScale(int type, wGlVector3 const& lo, wGlVector3 const& hi, wGlMatrix4& M);
