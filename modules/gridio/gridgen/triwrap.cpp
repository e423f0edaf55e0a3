// The planar driver: lends the record's arrays to the mesher's exchange
// record, attaches the mesher's malloc'ed output lists to the result, and
// answers the mesher's user test with the installed criterion.
#include "gridgen/triwrap.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

#include "gridgen/triangle/triangle.h"
#include "stdcxx/error.h"
#include "stdsys/dprintf.h"

namespace {

// The criterion of the running generation; null between calls.
ggSimplexRef* StaticSimplexRef = nullptr;

void free_malloced(void* p, unsigned long) { std::free(p); }

// The mesher's exchange record with the lists this driver must free: the
// tables built for the input, or every list of the output. A list taken
// over by the result is nulled here; whatever is left goes when the holder
// does, also when an error stops the driver midway.
struct TriLists {
  triangulateio io;
  bool output;
  explicit TriLists(bool is_output) : output(is_output) { std::memset(&io, 0, sizeof io); }
  ~TriLists() {
    std::free(io.holelist);
    std::free(io.regionlist);
    std::free(io.triangleattributelist);
    if (!output) return;  // the other input lists are lent by the record
    for (void* p : {(void*)io.pointlist, (void*)io.pointattributelist, (void*)io.pointmarkerlist,
                    (void*)io.trianglelist, (void*)io.trianglearealist, (void*)io.neighborlist,
                    (void*)io.segmentlist, (void*)io.segmentmarkerlist, (void*)io.edgelist,
                    (void*)io.edgemarkerlist, (void*)io.normlist})
      std::free(p);
  }
  TriLists(TriLists const&) = delete;
  TriLists& operator=(TriLists const&) = delete;
};

// Hands `list` to a new array that frees it, and nulls the holder's field.
template <class A, class T>
Ptr<A> take_list(T*& list, int rows, int cols) {
  Ptr<A> a;
  if constexpr (std::is_same<A, TArray1<T>>::value) {
    a = Ptr<A>(new A(rows, list, 1, free_malloced));
  } else {
    a = Ptr<A>(new A(rows, cols, list, 1, free_malloced));
  }
  list = nullptr;
  return a;
}

template <class T>
T* malloc_array(int n) {
  return static_cast<T*>(std::malloc(sizeof(T) * (n > 0 ? n : 1)));
}

void fill_input(GridGenIO& gg, triangulateio& in) {
  if (gg.points) {
    in.pointlist = gg.points->getVal() + 1;
    in.numberofpoints = gg.points->nrow();
  }
  if (gg.cells) {
    int m = gg.cells->nrow();
    in.numberofcorners = 3;
    in.trianglelist = gg.cells->getVal() + 1;
    in.numberoftriangles = m;
    in.triangleattributelist = malloc_array<double>(m);
    for (int i = 0; i < m; ++i) in.triangleattributelist[i] = (*gg.cellregions)(i + 1);
    if (gg.cellvolumes) in.trianglearealist = gg.cellvolumes->getVal() + 1;
    in.numberoftriangleattributes = 1;
  }
  if (gg.facets) {
    in.segmentlist = gg.facets->getVal() + 1;
    if (gg.facetregions) in.segmentmarkerlist = gg.facetregions->getVal() + 1;
    in.numberofsegments = gg.facets->nrow();
  }
  if (gg.regionpoints) {
    TArray1<int>& num = *gg.regionnumbers;
    int r = num.nall(), holes = 0;
    for (int i = 1; i <= r; ++i) holes += num(i) == 0;
    in.numberofholes = holes;
    in.numberofregions = r - holes;
    if (holes) in.holelist = malloc_array<double>(2 * holes);
    in.regionlist = malloc_array<double>(4 * (r - holes));
    double* h = in.holelist;
    double* g = in.regionlist;
    TArray2<double>& p = *gg.regionpoints;
    for (int i = 1; i <= r; ++i) {
      double*& dst = num(i) == 0 ? h : g;
      *dst++ = p(i, 1);
      *dst++ = p(i, 2);
      if (num(i) == 0) continue;
      *g++ = num(i);
      *g++ = (*gg.regionvolumes)(i);
    }
  }
}

void take_output(triangulateio& out, GridGenIO& result) {
  int n = out.numberofpoints, m = out.numberoftriangles;
  result.points = take_list<TArray2<double>>(out.pointlist, n, 2);
  result.cells = take_list<TArray2<int>>(out.trianglelist, m, 3);
  result.cellregions = ia1Create(m);
  int natt = out.numberoftriangleattributes;
  for (int i = 0; i < m; ++i)
    (*result.cellregions)(i + 1) =
        out.triangleattributelist && natt > 0 ? (int)out.triangleattributelist[i * natt] : 1;
  int k = out.numberofsegments;
  if (out.segmentlist && k > 0) {
    result.facets = take_list<TArray2<int>>(out.segmentlist, k, 2);
    if (out.segmentmarkerlist) {
      result.facetregions = take_list<TArray1<int>>(out.segmentmarkerlist, k, 1);
    } else {
      result.facetregions = ia1Create(k);
      for (int i = 1; i <= k; ++i) (*result.facetregions)(i) = 1;
    }
  } else {
    result.facets = ia2Create(0, 2);
    result.facetregions = ia1Create(0);
  }
}

}  // namespace

Ptr<GridGenIO> ggTriangle(Ptr<GridGenIO> gg_in, const char* switches) {
  // A record the mesher cannot read whole is refused before anything is
  // lent: a script gets the refusal as its error, a program an empty result.
  std::string const refusal = ggRecordRefusal(*gg_in, ggReader::planar);
  if (!refusal.empty()) {
    ErrorMsg("triwrap", refusal.c_str(), ErrorRaising());
    return Ptr<GridGenIO>();
  }
  Ptr<GridGenIO> result = ggCreate();
  TriLists in(false), out(true);
  fill_input(*gg_in, in.io);
  if (gg_in->facetpolygonlist && dbgDebug(1)) {
    dbgPrintf0("Error: facet polygon list is no valid input data in 2D\n");
    dbgPrintf0("in:\n");
    print_triangulateio(&in.io);
  }
  std::string sw = switches;
  triangulate(&sw[0], &in.io, &out.io, nullptr);
  if (!out.io.pointlist || !out.io.trianglelist) {
    std::string text = "ggTriangle(switches=\"" + sw + "\"): " + triangulate_error();
    ErrorMsg("triwrap", text.c_str(), false);
    return Ptr<GridGenIO>();
  }
  take_output(out.io, *result);
  // A bound the mesh misses is told unless the switches ask for quiet (Q);
  // a front end that adds Q of its own tells it itself.
  std::string warning = triangulate_warning();
  if (!warning.empty() && sw.find('Q') == std::string::npos) {
    while (!warning.empty() && warning.back() == '\n') warning.pop_back();
    std::string text = "ggTriangle(switches=\"" + sw + "\"): " + warning;
    ErrorMsg("triwrap", text.c_str(), false);
  }
  if (gg_in->regionpoints) result->regionpoints = gg_in->regionpoints;
  if (gg_in->regionnumbers) result->regionnumbers = gg_in->regionnumbers;
  if (gg_in->regionvolumes) result->regionvolumes = gg_in->regionvolumes;
  return result;
}

Ptr<GridGenIO> ggTriangle(Ptr<GridGenIO> gg_in, const char* switches, Ptr<ggSimplexRef> ref) {
  ggSimplexRefSlot const slot(StaticSimplexRef, ref.p);
  Ptr<GridGenIO> result;
  // The mesher is lent arrays that the criterion's script cannot free.
  Ptr<GridGenIO> const lent = gg_in ? ggSharedRecord(*gg_in) : gg_in;
  if (!ggRunWithCriterion(ref.p, [&] { result = ggTriangle(lent, switches); }))
    return Ptr<GridGenIO>();
  return result;
}

extern "C" int triunsuitable(double* org, double* dest, double* apex, double area) {
  if (!StaticSimplexRef) return 0;
  double* corners[3] = {org, dest, apex};
  double lengths[3] = {std::hypot(apex[0] - org[0], apex[1] - org[1]),
                       std::hypot(apex[0] - dest[0], apex[1] - dest[1]),
                       std::hypot(dest[0] - org[0], dest[1] - org[1])};
  return StaticSimplexRef->unsuitable(2, corners, lengths, area);
}

void print_triangulateio(triangulateio* io) {
  if (!dbgDebug(1)) return;
  auto list = [](const char* name, const void* p) { dbgPrintf0("%s=%ld\n", name, (long)p); };
  auto count = [](const char* name, int n) { dbgPrintf0("%s=%d\n", name, n); };
  list("pointlist", io->pointlist);
  list("pointattributelist", io->pointattributelist);
  list("pointmarkerlist", io->pointmarkerlist);
  count("numberofpoints", io->numberofpoints);
  count("numberofpointattributes", io->numberofpointattributes);
  list("trianglelist", io->trianglelist);
  list("triangleattributelist", io->triangleattributelist);
  list("trianglearealist", io->trianglearealist);
  list("neighborlist", io->neighborlist);
  count("numberoftriangles", io->numberoftriangles);
  count("numberofcorners", io->numberofcorners);
  count("numberoftriangleattributes", io->numberoftriangleattributes);
  list("segmentlist", io->segmentlist);
  list("segmentmarkerlist", io->segmentmarkerlist);
  count("numberofsegments", io->numberofsegments);
  list("holelist", io->holelist);
  count("numberofholes", io->numberofholes);
  list("regionlist", io->regionlist);
  count("numberofregions", io->numberofregions);
  list("edgelist", io->edgelist);
  list("edgemarkerlist", io->edgemarkerlist);
  list("normlist", io->normlist);
  count("numberofedges", io->numberofedges);
}
