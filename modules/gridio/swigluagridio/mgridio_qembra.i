// mgridio: the tetrahedral generator through records and files, the choice
// of its version, and the Lua size criterion. A criterion made by
// ggLuaEdgeRefCreate is accepted wherever the drivers take one.
%{
#include "gridgen/qembra/qembragen.h"
#include "gridgen/qembra/qembrawrap.h"
%}

// The generator's wrapper: a handle type only, scripts make none.
%nodefaultctor QembraIO;
%nodefaultdtor QembraIO;
class QembraIO {};

// The size criterion: made by ggLuaEdgeRefCreate, handed to the drivers.
%nodefaultctor ggEdgeRef;
%nodefaultdtor ggEdgeRef;
class ggEdgeRef {};
MGIO_PTR_SELF(ggEdgeRef)
%template(PtrggEdgeRef) Ptr<ggEdgeRef>;

%rename(ggQembraVersion142) mgio_ggQembraVersion142;
%rename(ggQembraVersion143) mgio_ggQembraVersion143;
%rename(ggIsQembraVersion141) mgio_ggIsQembraVersion141;
%rename(ggIsQembraVersion142) mgio_ggIsQembraVersion142;
%rename(ggIsQembraVersion143) mgio_ggIsQembraVersion143;
%rename(ggQembra) mgio_ggQembra;
%rename(ggQembraF) mgio_ggQembraF;
%rename(ggLoadQembra) mgio_ggLoadQembra;
%rename(ggDumpQembra) mgio_ggDumpQembra;
%rename(ggLuaEdgeRefCreate) mgio_ggLuaEdgeRefCreate;
%inline %{
void mgio_ggQembraVersion142() { ggQembraVersion142(); }
void mgio_ggQembraVersion143() { ggQembraVersion143(); }
bool mgio_ggIsQembraVersion141() { return ggIsQembraVersion141(); }
bool mgio_ggIsQembraVersion142() { return ggIsQembraVersion142(); }
bool mgio_ggIsQembraVersion143() { return ggIsQembraVersion143(); }
Ptr<GridGenIO> mgio_ggQembra(Ptr<GridGenIO> const& in, char const* flags) {
  mgio_object(in, "ggQembra", "the record");
  return ggQembra(in, flags);
}
Ptr<GridGenIO> mgio_ggQembra(Ptr<GridGenIO> const& in, char const* flags, Ptr<ggEdgeRef> const& ref) {
  mgio_object(in, "ggQembra", "the record");
  mgio_object(ref, "ggQembra", "the criterion");
  return ggQembra(in, flags, Ptr<ggSimplexRef>(ref));
}
Ptr<GridGenIO> mgio_ggQembraF(char const* file, char const* flags) { return ggQembraF(file, flags); }
Ptr<GridGenIO> mgio_ggLoadQembra(char const* file) { return ggLoadQembra(file); }
void mgio_ggDumpQembra(Ptr<GridGenIO> const& gg, char const* file) {
  mgio_object(gg, "ggDumpQembra", "the record");
  ggDumpQembra(gg, file);
}
// The size function is the global of that name in the script's state.
Ptr<ggEdgeRef> mgio_ggLuaEdgeRefCreate(char const* name) { return ggLuaEdgeRefCreate(name); }
%}
