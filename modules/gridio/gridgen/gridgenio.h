// GridGenIO: the one record every grid generator takes and returns (domain
// description in, simplex mesh out). Arrays are 1-based, rows first, shared
// through Ptr; point numbers anywhere in a record count from 1.
#ifndef GRIDGEN_GRIDGENIO_H
#define GRIDGEN_GRIDGENIO_H

#include <string>

#include "array/array.h"
#include "array/arrayview.h"
#include "stdcxx/ptr.h"

class GridGenIO {
 public:
  // The sixteen fields, in this order; an empty pointer means "absent".
  Ptr<TArray2<double>> points;
  Ptr<TArray2<double>> refpoints;
  Ptr<TArray2<int>> cells;
  Ptr<TArray1<int>> cellregions;
  Ptr<TArray1<double>> cellvolumes;
  Ptr<TArray1<double>> pointedgelengths;
  Ptr<TArray2<int>> facets;
  Ptr<TArray1<int>> facetregions;
  Ptr<TArray2<double>> regionpoints;
  Ptr<TArray1<int>> regionnumbers;
  Ptr<TArray1<double>> regionvolumes;
  Ptr<TArray1<int>> facetpolygonlist;
  Ptr<TArray1<int>> facetpolygonindexes;
  Ptr<TArray1<int>> facetpolygons;
  Ptr<TArray2<double>> facetholepoints;
  Ptr<TArray1<int>> facetholes;

  // Members are destroyed in reverse order: the last field is released first.
  ~GridGenIO() = default;
};

// A new record, every field empty. The first call registers the debug
// channels "gridgen" and "gridgen-debug".
Ptr<GridGenIO> ggCreate();

// Space dimension from `points` alone: 0 without points, 1 for a one-index
// array or one column, else the number of columns.
int ggDim(Ptr<GridGenIO> gg);

// A record whose fields share the storage of gg's arrays, each with extents
// of its own: what a run that calls back into a script (a size function, a
// constraint's function) reads, since that script may replace, empty or
// delete gg or one of its arrays, or reshape one, and the storage the run
// reads must stay until it ends.
Ptr<GridGenIO> ggSharedRecord(GridGenIO const& gg);

// One such array: a new array object on a's storage (none for none).
template <class A>
Ptr<A> ggShared(Ptr<A> const& a) {
  if (!a) return a;
  Ptr<A> t(new A());
  view_share(*t, *a);
  t->set_vector_default();
  return t;
}

// Who reads a record, and so what it must hold: the planar mesher (points
// of 2 columns), the tetrahedral generator (points of 3 columns, facet
// polygons and holes), or the grid conversion (points, cells, cellregions,
// facets and facetregions of one dimension, 1 to 3), or the 1-D generator
// (facets naming points, finite coordinates; its own checks do the rest).
enum class ggReader { planar, space, grid, line };

// What keeps `reader` from reading the record: a field without the
// companion it is read with (region points without numbers or volumes,
// cells without cell regions, facets without facet regions in space, facet
// polygons without their indexes or facet numbers, facet hole points
// without their starts); a companion of another length than its field;
// points of another dimension or a field whose columns do not fit it; a
// point number outside the points; an index table whose entries leave
// their list or descend; for the planar mesher, the 1-D generator and a
// grid, a point or region point with a coordinate that is not a finite
// number. Empty when the record can be read; else one line
// naming the field, e.g. "record: regionpoints (3 rows) without
// regionnumbers" or "record: facets row 3 names point 5, outside 1..4".
// The grid conversion takes a record lacking one of its five arrays as no
// grid, so their absence is no refusal here.
std::string ggRecordRefusal(GridGenIO const& gg, ggReader reader);

// The debug channels registered by ggCreate.
extern int gridgen_dbg;
extern int gridgen_dbg_debug;

#endif
