// mgridio: the generation front end (by the record's dimension), point
// identification, the 1-D generator, the conversion between grids and
// records, and grids generated from a record. A criterion made by
// ggLuaEdgeRefCreate is accepted wherever a form takes one; gridgen1d and
// gg1D reach the same two forms.
%{
#include "gridgen/gggenerate.h"
#include "gridgen/gridgen1d/gridgen1d.h"
#include "gridgen/gridgridgen.h"
%}

%rename(ggGenerate) mgio_ggGenerate;
%rename(ggIdentifyPoints) mgio_ggIdentifyPoints;
%rename(gridgen1d) mgio_gridgen1d;
%rename(gg1D) mgio_gg1D;
%rename(ggCreate1D) mgio_ggCreate1D;
%rename(ggCreateG) mgio_ggCreateG;
%rename(gCreateGG) mgio_gCreateGG;
%rename(gGenerate) mgio_gGenerate;
%inline %{
Ptr<GridGenIO> mgio_ggGenerate(Ptr<GridGenIO> const& in, char const* flags) {
  mgio_object(in, "ggGenerate", "the record");
  return ggGenerate(in, flags);
}
Ptr<GridGenIO> mgio_ggGenerate(Ptr<GridGenIO> const& in, double area, double quality) {
  mgio_object(in, "ggGenerate", "the record");
  return ggGenerate(in, area, quality);
}
Ptr<GridGenIO> mgio_ggGenerate(Ptr<GridGenIO> const& in, char const* flags, Ptr<ggEdgeRef> const& ref) {
  mgio_object(in, "ggGenerate", "the record");
  mgio_object(ref, "ggGenerate", "the criterion");
  return ggGenerate(in, flags, ref);
}
Ptr<GridGenIO> mgio_ggIdentifyPoints(Ptr<GridGenIO> const& in, double tol) {
  mgio_object(in, "ggIdentifyPoints", "the record");
  return ggIdentifyPoints(in, tol);
}

Ptr<GridGenIO> mgio_gridgen1d(Ptr<GridGenIO> const& in, double h) {
  mgio_object(in, "gridgen1d", "the record");
  return gridgen1d(in, h);
}
Ptr<GridGenIO> mgio_gridgen1d(Ptr<GridGenIO> const& in, char const* flags) {
  mgio_object(in, "gridgen1d", "the record");
  return gridgen1d(in, flags);
}
Ptr<GridGenIO> mgio_gg1D(Ptr<GridGenIO> const& in, double h) {
  mgio_object(in, "gg1D", "the record");
  return gg1D(in, h);
}
Ptr<GridGenIO> mgio_gg1D(Ptr<GridGenIO> const& in, char const* flags) {
  mgio_object(in, "gg1D", "the record");
  return gg1D(in, flags);
}
Ptr<GridGenIO> mgio_ggCreate1D(double x0, Ptr<TArray1<double> > const& steps) {
  mgio_object(steps, "ggCreate1D", "the step array");
  return ggCreate1D(x0, steps);
}
Ptr<GridGenIO> mgio_ggCreate1D(double x0, double n, double h) {
  return ggCreate1D(x0, mgio_int(n, "ggCreate1D", "n"), h);
}

Ptr<GridGenIO> mgio_ggCreateG(Ptr<Grid> const& g) { return ggCreateG(mgio_grid(g, "ggCreateG")); }
Ptr<Grid> mgio_gCreateGG(Ptr<GridGenIO> const& gg) {
  mgio_object(gg, "gCreateGG", "the record");
  return gCreateGG(gg);
}

Ptr<Grid> mgio_gGenerate(Ptr<GridGenIO> const& in, char const* flags) {
  mgio_object(in, "gGenerate", "the record");
  return gGenerate(in, flags);
}
Ptr<Grid> mgio_gGenerate(Ptr<GridGenIO> const& in, char const* flags, double n1, double n2) {
  mgio_object(in, "gGenerate", "the record");
  return gGenerate(in, flags, mgio_int(n1, "gGenerate", "argument 3"), mgio_int(n2, "gGenerate", "argument 4"));
}
Ptr<Grid> mgio_gGenerate(Ptr<GridGenIO> const& in, double area, double quality) {
  mgio_object(in, "gGenerate", "the record");
  return gGenerate(in, area, quality);
}
Ptr<Grid> mgio_gGenerate(Ptr<GridGenIO> const& in, char const* flags, Ptr<ggEdgeRef> const& ref) {
  mgio_object(in, "gGenerate", "the record");
  mgio_object(ref, "gGenerate", "the criterion");
  return gGenerate(in, flags, ref);
}
%}
