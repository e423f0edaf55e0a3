// mgridio: the planar driver, with or without a size criterion (switch u).
%{
#include "gridgen/triwrap.h"
%}

%rename(ggTriangle) mgio_ggTriangle;
%inline %{
Ptr<GridGenIO> mgio_ggTriangle(Ptr<GridGenIO> const& in, char const* switches) {
  mgio_object(in, "ggTriangle", "the record");
  return ggTriangle(in, switches);
}
Ptr<GridGenIO> mgio_ggTriangle(Ptr<GridGenIO> const& in, char const* switches, Ptr<ggEdgeRef> const& ref) {
  mgio_object(in, "ggTriangle", "the record");
  mgio_object(ref, "ggTriangle", "the criterion");
  return ggTriangle(in, switches, Ptr<ggSimplexRef>(ref));
}
%}
