// Creation and dimension of the grid generation record, and what its
// readers check before they read it.
#include "gridgen/gridgenio.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "stdsys/dprintf.h"

// Creates mesh records, makes a second record on the same storage, and decides whether a given
// reader can use a record. The decision is built from small checks that each return an empty
// string to accept or one line naming the field; first_of picks the earliest refusal, and
// ggRecordRefusal picks the checks by reader. For the two meshers, companion arrays are checked
// before anything else, because the later table checks dereference them without a test. The field
// helpers accept an absent array, so presence is demanded only where another field needs it.
int gridgen_dbg = 0;
int gridgen_dbg_debug = 0;

Ptr<GridGenIO> ggCreate() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    dbgRegister("gridgen", &gridgen_dbg);
    dbgRegister("gridgen-debug", &gridgen_dbg_debug);
  }
  return Ptr<GridGenIO>(new GridGenIO);
}

namespace {

// The dimension from `points` alone, as ggDim gives it.
int dimension(GridGenIO const& gg) {
  return gg.points ? (gg.points->dim() == 1 ? 1 : gg.points->ncol()) : 0;
}

}  // namespace

// gg itself must not be empty; only its points may be.
int ggDim(Ptr<GridGenIO> gg) { return dimension(*gg); }

// Each field is listed by hand, so a field added to GridGenIO needs a line here or the shared
// record lacks it. Values written through one record show in the other; replacing an array in one
// does not touch the other.
Ptr<GridGenIO> ggSharedRecord(GridGenIO const& gg) {
  Ptr<GridGenIO> r(new GridGenIO);
  r->points = ggShared(gg.points);
  r->refpoints = ggShared(gg.refpoints);
  r->cells = ggShared(gg.cells);
  r->cellregions = ggShared(gg.cellregions);
  r->cellvolumes = ggShared(gg.cellvolumes);
  r->pointedgelengths = ggShared(gg.pointedgelengths);
  r->facets = ggShared(gg.facets);
  r->facetregions = ggShared(gg.facetregions);
  r->regionpoints = ggShared(gg.regionpoints);
  r->regionnumbers = ggShared(gg.regionnumbers);
  r->regionvolumes = ggShared(gg.regionvolumes);
  r->facetpolygonlist = ggShared(gg.facetpolygonlist);
  r->facetpolygonindexes = ggShared(gg.facetpolygonindexes);
  r->facetpolygons = ggShared(gg.facetpolygons);
  r->facetholepoints = ggShared(gg.facetholepoints);
  r->facetholes = ggShared(gg.facetholes);
  return r;
}

namespace {

template <class F>
int rows(Ptr<F> const& a) {
  // An absent array counts as 0 rows, so without points every point number is out of range.
  return a ? a->nrow() : 0;
}

std::string head(char const* field) { return std::string("record: ") + field; }

// The companion `c` read with each of the `need` rows of `field`: present,
// and of that many entries (need < 0: present is enough).
template <class F, class C>
std::string needs(char const* field, Ptr<F> const& a, int need, char const* companion,
                  Ptr<C> const& c) {
  // Three region points with two region numbers give "record: regionpoints (3 rows) with
  // regionnumbers of 2 entries, not 3".
  if (!a) return std::string();
  std::string const h = head(field) + " (" + std::to_string(rows(a)) + " rows)";
  if (!c) return h + " without " + companion;
  if (need >= 0 && c->nall() != need)
    return h + " with " + companion + " of " + std::to_string(c->nall()) + " entries, not " +
           std::to_string(need);
  return std::string();
}

template <class F>
std::string columns(char const* field, Ptr<F> const& a, int want) {
  if (!a || a->ncol() == want) return std::string();
  return head(field) + " of " + std::to_string(a->ncol()) + " columns, not " + std::to_string(want);
}

// Lets callers loop over rows and columns alike, whether the array was made with one index or two.
template <class T>
T entry(TArray2<T> const& a, int i, int j) {
  return a.dim() == 1 ? a(i) : a(i, j);
}

// Every entry of `a` a point number, 1..npoints.
std::string numbers(char const* field, Ptr<TArray2<int>> const& a, int npoints) {
  if (!a) return std::string();
  for (int i = 1; i <= a->nrow(); ++i)
    for (int j = 1; j <= a->ncol(); ++j) {
      int const v = entry(*a, i, j);
      if (v < 1 || v > npoints)
        return head(field) + " row " + std::to_string(i) + " names point " + std::to_string(v) +
               ", outside 1.." + std::to_string(npoints);
    }
  return std::string();
}

// The same test for a flat list, whose refusal names an entry instead of a row.
std::string numbers(char const* field, Ptr<TArray1<int>> const& a, int npoints) {
  if (!a) return std::string();
  for (int k = 1; k <= a->nall(); ++k)
    if ((*a)(k) < 1 || (*a)(k) > npoints)
      return head(field) + " entry " + std::to_string(k) + " names point " + std::to_string((*a)(k)) +
             ", outside 1.." + std::to_string(npoints);
  return std::string();
}

// A start table of `count` + 1 entries into a list of `last` items: each
// entry in 1..last+1, each at least the one before (more than it when
// `strict`: every item named owns one entry of the list at least).
std::string starts(char const* field, Ptr<TArray1<int>> const& s, int count, int last, bool strict) {
  if (!s) return std::string();
  // Item k owns the list entries from s(k) to s(k+1)-1, hence one start more than there are items.
  // Starts 1, 4, 8 into a list of 7 give two items, owning 1..3 and 4..7.
  if (s->nall() != count + 1)
    return head(field) + " of " + std::to_string(s->nall()) + " entries, not " + std::to_string(count + 1);
  for (int k = 1; k <= s->nall(); ++k) {
    int const v = (*s)(k);
    if (v < 1 || v > last + 1)
      return head(field) + " entry " + std::to_string(k) + " is " + std::to_string(v) + ", outside 1.." +
             std::to_string(last + 1);
    // The first entry has no predecessor; v - 1 stands in for it and passes both the strict and
    // the loose comparison.
    int const before = k > 1 ? (*s)(k - 1) : v - 1;
    // Starts 1, 4, 4 leave the second item empty: refused when strict, accepted otherwise.
    if (strict ? v <= before : v < before)
      return head(field) + " entry " + std::to_string(k) + " is " + std::to_string(v) +
             (strict ? ", not above entry " : ", below entry ") + std::to_string(k - 1) + " (" +
             std::to_string(before) + ")";
  }
  return std::string();
}


// The first refusal of a list; empty when there is none.
std::string first_of(std::initializer_list<std::string> found) {
  // The arguments are all evaluated before this loop runs, so an earlier refusal does not keep a
  // later check from executing. A check that dereferences what another one proves present must
  // therefore sit in a later, separate call.
  for (std::string const& f : found)
    if (!f.empty()) return f;
  return std::string();
}

std::string companions(GridGenIO const& gg, ggReader reader) {
  // With a polygon list the facets are described by the polygon tables, and facetregions then
  // counts those facets, not the rows of facets.
  bool const space = reader == ggReader::space, polygons = space && gg.facetpolygonlist;
  int const regions = rows(gg.regionpoints), cells = rows(gg.cells);
  std::string const none;
  // cellvolumes is optional and only its length is checked. facetregions is required beside facets
  // in space, while in the plane it may be absent but must match the rows when given. A need of -1
  // asks for presence alone; polygon_tables checks those lengths once the counts are known.
  return first_of(
      {needs("regionpoints", gg.regionpoints, regions, "regionnumbers", gg.regionnumbers),
       needs("regionpoints", gg.regionpoints, regions, "regionvolumes", gg.regionvolumes),
       needs("cells", gg.cells, cells, "cellregions", gg.cellregions),
       gg.cellvolumes ? needs("cells", gg.cells, cells, "cellvolumes", gg.cellvolumes) : none,
       space ? needs("facetpolygonlist", gg.facetpolygonlist, -1, "facetpolygonindexes", gg.facetpolygonindexes)
             : none,
       space ? needs("facetpolygonlist", gg.facetpolygonlist, -1, "facetpolygons", gg.facetpolygons) : none,
       space ? needs("facetpolygonlist", gg.facetpolygonlist, -1, "facetregions", gg.facetregions) : none,
       !polygons && (space || gg.facetregions)
           ? needs("facets", gg.facets, rows(gg.facets), "facetregions", gg.facetregions)
           : none,
       space ? needs("facetholepoints", gg.facetholepoints, -1, "facetholes", gg.facetholes) : none});
}

// The facet polygons and their holes: each table within the list it
// indexes, every corner a point.
std::string polygon_tables(GridGenIO const& gg, int npoints) {
  if (!gg.facetpolygonlist) return std::string();
  // Runs only after companions() has accepted the record, which guarantees the index, polygon and
  // region arrays beside the list. The number of facets is the length of facetregions.
  int const corners = gg.facetpolygonlist->nall(), nfacets = gg.facetregions->nall();
  // The polygon count follows from the table's length, one less than its entries. An empty table
  // gives -1; the clamp to 0 below makes starts() ask for one entry and refuse it.
  int const npolygons = gg.facetpolygonindexes->nall() - 1;
  // The tables form a chain: facetpolygons points into facetpolygonindexes, which points into
  // facetpolygonlist, which names points. Two facets over three polygons may read 1, 3, 4: the
  // first owns polygons 1 and 2, the second polygon 3. Only the hole table is not strict, since a
  // facet may have no hole.
  return first_of({numbers("facetpolygonlist", gg.facetpolygonlist, npoints),
                   starts("facetpolygonindexes", gg.facetpolygonindexes, npolygons < 0 ? 0 : npolygons,
                          corners, true),
                   starts("facetpolygons", gg.facetpolygons, nfacets, npolygons, true),
                   columns("facetholepoints", gg.facetholepoints, 3),
                   gg.facetholepoints
                       ? starts("facetholes", gg.facetholes, nfacets, rows(gg.facetholepoints), false)
                       : std::string()});
}

// Columns and point numbers for a driver of dimension d.
std::string driver_fields(GridGenIO const& gg, ggReader reader, int d) {
  int const npoints = rows(gg.points);
  bool const space = reader == ggReader::space, polygons = space && gg.facetpolygonlist;
  // In space a facet row is one polygon of any number of corners, except
  // beside cells, where facets are the triangles of the given mesh.
  std::string facet_columns;
  if (gg.facets && !polygons) {
    if (!space || gg.cells) facet_columns = columns("facets", gg.facets, d);
    else if (gg.facets->ncol() < 3)
      facet_columns = head("facets") + " of " + std::to_string(gg.facets->ncol()) +
                      " columns; a facet in space has 3 corners at least";
  }
  // A cell has d+1 corners, 3 in the plane and 4 in space. The facets array is left unchecked when
  // polygons replace it, and reference points and edge lengths, one length per point, matter only
  // to the space reader.
  return first_of({columns("cells", gg.cells, d + 1), numbers("cells", gg.cells, npoints), facet_columns,
                   polygons ? std::string() : numbers("facets", gg.facets, npoints),
                   columns("regionpoints", gg.regionpoints, d),
                   space ? columns("refpoints", gg.refpoints, 3) : std::string(),
                   space && gg.pointedgelengths && gg.pointedgelengths->nall() != npoints
                       ? head("pointedgelengths") + " of " + std::to_string(gg.pointedgelengths->nall()) +
                             " entries, not " + std::to_string(npoints)
                       : std::string(),
                   polygons ? polygon_tables(gg, npoints) : std::string()});
}

// Every coordinate of `field` a finite number.
std::string finite(char const* field, char const* what, Ptr<TArray2<double>> const& a) {
  if (!a) return std::string();
  for (int i = 1; i <= a->nrow(); ++i)
    for (int j = 1; j <= a->ncol(); ++j)
      if (!std::isfinite(entry(*a, i, j)))
        return head(field) + ": " + what + " " + std::to_string(i) +
               " has a coordinate that is not a finite number";
  return std::string();
}

std::string coordinates(GridGenIO const& gg) {
  return first_of({finite("points", "point", gg.points), finite("regionpoints", "region point", gg.regionpoints)});
}

// The area or volume bound of every region (holes have none) a finite number.
std::string bounds(GridGenIO const& gg) {
  if (!gg.regionvolumes || !gg.regionnumbers) return std::string();
  // The two lengths are compared with the region points only when those exist, so the shorter one
  // limits the loop and keeps both reads in range.
  int const n = std::min(gg.regionvolumes->nall(), gg.regionnumbers->nall());
  for (int i = 1; i <= n; ++i)
    if ((*gg.regionnumbers)(i) != 0 && !std::isfinite((*gg.regionvolumes)(i)))
      return head("regionvolumes") + ": entry " + std::to_string(i) + " (region " +
             std::to_string((*gg.regionnumbers)(i)) + ") is a bound that is not a finite number";
  return std::string();
}

// Region numbers of a grid: 0 (outside every region) and above.
std::string regions(char const* field, Ptr<TArray1<int>> const& r) {
  if (!r) return std::string();
  for (int k = 1; k <= r->nall(); ++k)
    if ((*r)(k) < 0)
      return head(field) + " entry " + std::to_string(k) + " is region " + std::to_string((*r)(k)) +
             ", below 0";
  return std::string();
}

// The five arrays of a grid, of one dimension, every node a point.
std::string grid_fields(GridGenIO const& gg) {
  int const d = dimension(gg), npoints = rows(gg.points);
  // Returned on its own because the column counts below derive from d: dimension 2 means cells of
  // 3 nodes and facets of 2.
  if (d < 1 || d > 3) return head("points") + " of dimension " + std::to_string(d) + ", not 1 to 3";
  return first_of({columns("cells", gg.cells, d + 1), columns("facets", gg.facets, d),
                   needs("cells", gg.cells, rows(gg.cells), "cellregions", gg.cellregions),
                   needs("facets", gg.facets, rows(gg.facets), "facetregions", gg.facetregions),
                   numbers("cells", gg.cells, npoints), numbers("facets", gg.facets, npoints),
                   regions("cellregions", gg.cellregions), regions("facetregions", gg.facetregions)});
}

}  // namespace

std::string ggRecordRefusal(GridGenIO const& gg, ggReader reader) {
  if (reader == ggReader::grid) return first_of({grid_fields(gg), coordinates(gg)});
  // The 1-D generator makes its own checks of presence and shape first, so only facet numbers and
  // coordinates are left to test.
  if (reader == ggReader::line)
    return first_of({numbers("facets", gg.facets, rows(gg.points)), coordinates(gg)});
  // Must return before driver_fields runs, which reads the companions without testing their
  // pointers.
  std::string const lacking = companions(gg, reader);
  if (!lacking.empty()) return lacking;
  int const want = reader == ggReader::space ? 3 : 2, d = dimension(gg);
  // Absent points pass here; the columns of the other fields are then still held against the
  // reader's own dimension.
  if (gg.points && d != want)
    return head("points") + " of dimension " + std::to_string(d) + ", not " + std::to_string(want);
  std::string const fields = driver_fields(gg, reader, want);
  // The space reader ends here with or without a refusal; only the planar one goes on to test
  // coordinates and region bounds.
  if (!fields.empty() || reader != ggReader::planar) return fields;
  return first_of({coordinates(gg), bounds(gg)});
}
