// The planar driver: lends the record's arrays to the mesher's exchange
// record, attaches the mesher's malloc'ed output lists to the result, and
// answers the mesher's user test with the installed criterion.
#include "gridgen/triwrap.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "gridgen/triangle/triangle.h"
#include "stdcxx/error.h"
#include "stdsys/dprintf.h"

namespace {

// The criterion of the running generation; null between calls.
ggSimplexRef* StaticSimplexRef = nullptr;

struct RefSlot {
  explicit RefSlot(ggSimplexRef* r) { StaticSimplexRef = r; }
  ~RefSlot() { StaticSimplexRef = nullptr; }
};

void free_malloced(void* p, unsigned long) { std::free(p); }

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

// Output lists the result does not take.
void free_unused(triangulateio& out) {
  std::free(out.pointattributelist);
  std::free(out.pointmarkerlist);
  std::free(out.triangleattributelist);
  std::free(out.trianglearealist);
  std::free(out.neighborlist);
  std::free(out.edgelist);
  std::free(out.edgemarkerlist);
  std::free(out.normlist);
}

void take_output(triangulateio& out, GridGenIO& result) {
  int n = out.numberofpoints, m = out.numberoftriangles;
  result.points = Ptr<TArray2<double>>(new TArray2<double>(n, 2, out.pointlist, 1, free_malloced));
  result.cells = Ptr<TArray2<int>>(new TArray2<int>(m, 3, out.trianglelist, 1, free_malloced));
  result.cellregions = ia1Create(m);
  int natt = out.numberoftriangleattributes;
  for (int i = 0; i < m; ++i)
    (*result.cellregions)(i + 1) =
        out.triangleattributelist && natt > 0 ? (int)out.triangleattributelist[i * natt] : 1;
  int k = out.numberofsegments;
  if (out.segmentlist && k > 0) {
    result.facets = Ptr<TArray2<int>>(new TArray2<int>(k, 2, out.segmentlist, 1, free_malloced));
    if (out.segmentmarkerlist) {
      result.facetregions =
          Ptr<TArray1<int>>(new TArray1<int>(k, out.segmentmarkerlist, 1, free_malloced));
    } else {
      result.facetregions = ia1Create(k);
      for (int i = 1; i <= k; ++i) (*result.facetregions)(i) = 1;
    }
  } else {
    std::free(out.segmentlist);
    std::free(out.segmentmarkerlist);
    result.facets = ia2Create(0, 2);
    result.facetregions = ia1Create(0);
  }
}

}  // namespace

Ptr<GridGenIO> ggTriangle(Ptr<GridGenIO> gg_in, const char* switches) {
  std::string const lacking = ggMissingCompanion(*gg_in, 2);
  if (!lacking.empty()) {
    ErrorMsg("triwrap", lacking.c_str(), false);
    return Ptr<GridGenIO>();
  }
  Ptr<GridGenIO> result = ggCreate();
  triangulateio in, out;
  std::memset(&in, 0, sizeof in);
  std::memset(&out, 0, sizeof out);
  fill_input(*gg_in, in);
  if (gg_in->facetpolygonlist && dbgDebug(1)) {
    dbgPrintf0("Error: facet polygon list is no valid input data in 2D\n");
    dbgPrintf0("in:\n");
    print_triangulateio(&in);
  }
  std::string sw = switches;
  triangulate(&sw[0], &in, &out, nullptr);
  std::free(in.holelist);
  std::free(in.regionlist);
  std::free(in.triangleattributelist);
  if (!out.pointlist || !out.trianglelist) {
    std::string text = "ggTriangle(switches=\"" + sw + "\"): " + triangulate_error();
    ErrorMsg("triwrap", text.c_str(), false);
    std::free(out.pointlist);
    std::free(out.trianglelist);
    std::free(out.segmentlist);
    std::free(out.segmentmarkerlist);
    free_unused(out);
    return Ptr<GridGenIO>();
  }
  take_output(out, *result);
  free_unused(out);
  if (gg_in->regionpoints) result->regionpoints = gg_in->regionpoints;
  if (gg_in->regionnumbers) result->regionnumbers = gg_in->regionnumbers;
  if (gg_in->regionvolumes) result->regionvolumes = gg_in->regionvolumes;
  return result;
}

Ptr<GridGenIO> ggTriangle(Ptr<GridGenIO> gg_in, const char* switches, Ptr<ggSimplexRef> ref) {
  RefSlot slot(ref.p);
  Ptr<GridGenIO> result;
  if (!ggRunWithCriterion(ref.p, [&] { result = ggTriangle(gg_in, switches); }))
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
