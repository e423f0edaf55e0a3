// mgridio: grids of a rectangle, a triangle or a tetrahedron from its
// corners and a count. Counts arrive as Lua numbers and are compared with
// the integer range before the generators see them.
%{
#include "gridgen/simplegen2d.h"
#include "gridgen/simplegen3d.h"
%}

%rename(gGenerateRect) mgio_gGenerateRect;
%rename(gGenerateTriangle) mgio_gGenerateTriangle;
%rename(gGenerateTriangle2) mgio_gGenerateTriangle2;
%rename(gGenerateTetrahedron) mgio_gGenerateTetrahedron;
%rename(gGenerateTetrahedron2) mgio_gGenerateTetrahedron2;
%rename(gGenerateTetrahedron3) mgio_gGenerateTetrahedron3;
%inline %{
Ptr<Grid> mgio_gGenerateRect(double x0, double y0, double x1, double y1, double n) {
  return gGenerateRect(x0, y0, x1, y1, mgio_int(n, "gGenerateRect", "desired_nnodes"));
}
Ptr<Grid> mgio_gGenerateTriangle(double x0, double y0, double x1, double y1, double x2, double y2, double n) {
  return gGenerateTriangle(x0, y0, x1, y1, x2, y2, mgio_int(n, "gGenerateTriangle", "desired_nnodes"));
}
Ptr<Grid> mgio_gGenerateTriangle2(double x0, double y0, double x1, double y1, double x2, double y2, double n) {
  return gGenerateTriangle2(x0, y0, x1, y1, x2, y2, mgio_int(n, "gGenerateTriangle2", "desired_nedges"));
}
Ptr<Grid> mgio_gGenerateTetrahedron(double x0, double y0, double z0, double x1, double y1, double z1,
                                    double x2, double y2, double z2, double x3, double y3, double z3,
                                    double n) {
  return gGenerateTetrahedron(x0, y0, z0, x1, y1, z1, x2, y2, z2, x3, y3, z3,
                              mgio_int(n, "gGenerateTetrahedron", "desired_nnodes"));
}
Ptr<Grid> mgio_gGenerateTetrahedron2(double x0, double y0, double z0, double x1, double y1, double z1,
                                     double x2, double y2, double z2, double x3, double y3, double z3,
                                     double n) {
  return gGenerateTetrahedron2(x0, y0, z0, x1, y1, z1, x2, y2, z2, x3, y3, z3,
                               mgio_int(n, "gGenerateTetrahedron2", "desired_nnodes"));
}
Ptr<Grid> mgio_gGenerateTetrahedron3(double x0, double y0, double z0, double x1, double y1, double z1,
                                     double x2, double y2, double z2, double x3, double y3, double z3,
                                     double level_max) {
  return gGenerateTetrahedron3(x0, y0, z0, x1, y1, z1, x2, y2, z2, x3, y3, z3,
                               mgio_int(level_max, "gGenerateTetrahedron3", "level_max"));
}
%}
