// Constraint objects: per cell or per facet, a Lua function attached to the
// object (or a constant) decides the cell measure bound, the cell region,
// the facet region or the refinement size written into a GridGenIO.
#ifndef GRIDGEN_GGCONSTRAINTS_H
#define GRIDGEN_GGCONSTRAINTS_H

#include "gridgen/gridgenio.h"

struct lua_State;

// Calls the member `name` of the value in stack slot 1 of the script state
// with that value as its argument; true when the result converts to T, false
// when there is no function under the name. An error raised by the function
// throws std::runtime_error with its message.
template <class T>
bool ggCCallLua(const char* name, T& out);

// The state the constraint objects call into (the script state by
// default); tests point it at a state of their own.
extern lua_State* (*gg_constraint_state)();

// While it lives, the constraint objects call into L, the state of the
// script whose command runs an Apply (its stack holds the object in slot
// 1), instead of gg_constraint_state's: a script run by the program's own
// interpreter gets its functions called as one run by the stand-alone one.
class ggConstraintCaller {
 public:
  explicit ggConstraintCaller(lua_State* L);
  ~ggConstraintCaller();
  ggConstraintCaller(ggConstraintCaller const&) = delete;
  ggConstraintCaller& operator=(ggConstraintCaller const&) = delete;

 private:
  lua_State* previous;
};

class ggVolume {
 public:
  bool uselua = false;
  Ptr<GridGenIO> io;
  double defvalue;
  Ptr<TArray1<double>> p1, p2, p3, p4;  // corners of the current cell

  ggVolume(Ptr<GridGenIO> const& io, double defvalue);
  virtual ~ggVolume() {}
  virtual double constraint();
  bool lt_3d(int i, double v);
  bool le_3d(int i, double v);
  bool gt_3d(int i, double v);
  bool ge_3d(int i, double v);
};

class ggCellRegions {
 public:
  bool uselua = false;
  Ptr<GridGenIO> io;
  double eps;
  int defregion;
  Ptr<TArray1<double>> p1, p2, p3, p4;

  ggCellRegions(Ptr<GridGenIO> const& io, double eps, int defregion);
  virtual ~ggCellRegions() {}
  virtual int cellregion();
  bool lt_3d(int i, double v);
  bool le_3d(int i, double v);
  bool gt_3d(int i, double v);
  bool ge_3d(int i, double v);
};

class ggFacetRegions {
 public:
  bool uselua = false;
  Ptr<GridGenIO> io;
  double eps;
  int defregion;
  Ptr<TArray1<double>> p1, p2, p3;

  ggFacetRegions(Ptr<GridGenIO> const& io, double eps, int defregion);
  virtual ~ggFacetRegions() {}
  virtual int facetregion();
  bool eq_3d(int i, double v);
  bool lt_3d(int i, double v);
  bool le_3d(int i, double v);
  bool gt_3d(int i, double v);
  bool ge_3d(int i, double v);
};

class ggRefine {
 public:
  bool uselua = false;
  Ptr<GridGenIO> io;
  double defvalue;
  Ptr<TArray1<double>> pointvalues;
  double vmin, vmax;
  bool pointmode;
  double vol = 0, e1 = 0, e2 = 0, e3 = 0, e4 = 0;  // the current cell

  ggRefine(bool pointmode, Ptr<GridGenIO> const& io, double defvalue,
           Ptr<TArray1<double>> const& pointvalues, double vmin, double vmax);
  virtual ~ggRefine() {}
  virtual double constraint();
  double emax_3d();
  // vmax above x, else the larger of x and vmin (vmax wins over vmin).
  double clamp(double x) const { return x > vmax ? vmax : (x > vmin ? x : vmin); }
};

Ptr<ggVolume> ggVolumeCreate(Ptr<GridGenIO> const& io, double defvalue);
Ptr<ggCellRegions> ggCellRegionsCreate(Ptr<GridGenIO> const& io, double eps, int defregion);
Ptr<ggFacetRegions> ggFacetRegionsCreate(Ptr<GridGenIO> const& io, double eps, int defregion);
Ptr<ggRefine> ggRefineCreate(bool pointmode, Ptr<GridGenIO> const& io, double defvalue,
                             Ptr<TArray1<double>> const& pointvalues, double vmin, double vmax);

// Each writes its array into the object's own record and returns it. New
// arrays hold 0 (regions) or -1 (cell volumes, "no bound") where nothing
// is written.
Ptr<GridGenIO> ggVolumeApply(Ptr<ggVolume> const& v);
Ptr<GridGenIO> ggCellRegionsApply(Ptr<ggCellRegions> const& c);
Ptr<GridGenIO> ggFacetRegionsApply(Ptr<ggFacetRegions> const& f);
Ptr<GridGenIO> ggRefineApply(Ptr<ggRefine> const& r);

#endif
