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
// Its delete command empties the pointer, as those of the other pointer
// classes do: a driver then refuses it instead of reading a freed handle.
%extend Ptr<ggEdgeRef> {
  void _unref() { *$self = Ptr<ggEdgeRef>(); }
}
%template(PtrggEdgeRef) Ptr<ggEdgeRef>;
SWIGEXT_DELETE_PTR(ggEdgeRef, ggEdgeRef)

%rename(ggQembraVersion141) mgio_ggQembraVersion141;
%rename(ggQembraVersion142) mgio_ggQembraVersion142;
%rename(ggQembraVersion143) mgio_ggQembraVersion143;
%rename(ggIsQembraVersion141) mgio_ggIsQembraVersion141;
%rename(ggIsQembraVersion142) mgio_ggIsQembraVersion142;
%rename(ggIsQembraVersion143) mgio_ggIsQembraVersion143;
%rename(ggQembra) mgio_ggQembra;
%rename(ggQembraF) mgio_ggQembraF;
%rename(ggLoadQembra) mgio_ggLoadQembra;
%rename(ggDumpQembra) mgio_ggDumpQembra;
%rename(ggQembraDelaunyOnBoundary) mgio_ggQembraDelaunyOnBoundary;
%rename(ggLuaEdgeRefCreate) mgio_ggLuaEdgeRefCreate;
%rename(ggCreateQBIO) mgio_ggCreateQBIO;
%inline %{
void mgio_ggQembraVersion141() { ggQembraVersion141(); }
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
bool mgio_ggQembraDelaunyOnBoundary(Ptr<GridGenIO> const& gg) {
  mgio_object(gg, "ggQembraDelaunyOnBoundary", "the record");
  return ggQembraDelaunyOnBoundary(gg);
}
// A record from the exchange structure a wrapper holds (that of the version
// it was made for); the record takes over its point and tetrahedron lists.
Ptr<GridGenIO> mgio_ggCreateQBIO(QembraIO* io) {
  if (!io) mgio_refuse("ggCreateQBIO", "the wrapper is empty");
  if (io->qio143.get()) return ggCreateQBIO(io->qio143);
  if (io->qio142.get()) return ggCreateQBIO(io->qio142);
  if (io->qio141.get()) return ggCreateQBIO(io->qio141);
  mgio_refuse("ggCreateQBIO", "the wrapper holds no exchange structure");
}
// The size function is the global of that name in the script's state.
Ptr<ggEdgeRef> mgio_ggLuaEdgeRefCreate(char const* name) { return ggLuaEdgeRefCreate(name); }
%}
