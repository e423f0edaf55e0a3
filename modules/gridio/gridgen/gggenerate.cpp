// The generation front end and the identification of coincident points.
#include "gridgen/gggenerate.h"

#include <cstdio>
#include <string>
#include <vector>

#include "gridgen/gridgen1d/gridgen1d.h"
#include "gridgen/qembra/qembragen.h"
#include "gridgen/qembra/qembrawrap.h"
#include "stdcxx/error.h"
#include "stdsys/dprintf.h"
#include "gridgen/triangle/triangle.h"
#include "gridgen/triwrap.h"

namespace {

Ptr<GridGenIO> planar(Ptr<GridGenIO> in, const char* flags) { return ggTriangle(in, flags); }
Ptr<GridGenIO> planar_ref(Ptr<GridGenIO> in, const char* flags, Ptr<ggSimplexRef> ref) {
  return ggTriangle(in, flags, ref);
}
Ptr<GridGenIO> spatial(Ptr<GridGenIO> in, const char* flags) { return ggQembra(in, flags); }
Ptr<GridGenIO> spatial_ref(Ptr<GridGenIO> in, const char* flags, Ptr<ggSimplexRef> ref) {
  return ggQembra(in, flags, ref);
}

int dimension(Ptr<GridGenIO> const& in) { return in ? ggDim(in) : 0; }

// A size function reaches the tetrahedral generator of 1.4.3 through its
// hook, which the driver installs and the generator consults whenever it is
// there; u, which asks the planar mesher for its criterion, is a switch no
// version knows, and is taken out. 1.4.1 and 1.4.2 have no such hook, so a
// run there would make a mesh that ignores the function: refused.
bool spatial_size_flags(const char* flags, std::string& out) {
  char const* const version = ggIsQembraVersion141() ? "1.4.1" : ggIsQembraVersion142() ? "1.4.2" : nullptr;
  if (version) {
    ErrorMsg("gridio", false,
             "ggGenerate: generator version %s takes no size function; ggQembraVersion143() selects the version "
             "that does",
             version);
    return false;
  }
  out.clear();
  for (char const* c = flags ? flags : ""; *c; ++c)
    if (*c != 'u') out += *c;
  return true;
}

}  // namespace

ggGenerateDrivers gg_default_generate_drivers() {
  return ggGenerateDrivers{planar, planar_ref, spatial, spatial_ref};
}

ggGenerateDrivers gg_generate_drivers = gg_default_generate_drivers();

Ptr<GridGenIO> ggGenerate(Ptr<GridGenIO> in, const char* flags) {
  ErrorCallStack ecs("ggGenerate(in,%s)", flags);
  switch (dimension(in)) {
    case 1: return gridgen1d(in, flags);
    case 2: return gg_generate_drivers.planar(in, flags);
    case 3: return gg_generate_drivers.spatial(in, flags);
    default: return Ptr<GridGenIO>();
  }
}

Ptr<GridGenIO> ggGenerate(Ptr<GridGenIO> in, const char* flags, Ptr<ggSimplexRef> ref) {
  ErrorCallStack ecs("ggGenerate(in,%s)", flags);
  switch (dimension(in)) {
    case 1:
      ErrorMsg("grid", true, "1D is not supported (param 1)");
      return Ptr<GridGenIO>();
    case 2: return gg_generate_drivers.planar_ref(in, flags, ref);
    case 3: {
      std::string sw;
      if (!spatial_size_flags(flags, sw)) return Ptr<GridGenIO>();
      return gg_generate_drivers.spatial_ref(in, sw.c_str(), ref);
    }
    default: return Ptr<GridGenIO>();
  }
}

Ptr<GridGenIO> ggGenerate(Ptr<GridGenIO> in, const char* flags, Ptr<ggEdgeRef> ref) {
  return ggGenerate(in, flags, Ptr<ggSimplexRef>(ref));
}

Ptr<GridGenIO> ggGenerate(Ptr<GridGenIO> in, double area, double quality) {
  int dim = dimension(in);
  if (dim == 1) return gridgen1d(in, area);
  if (dim != 2 && dim != 3) {
    std::printf("No Mesh generator available for dimension %d\n", dim);
    return Ptr<GridGenIO>();
  }
  ggCreate();  // registers the channels read below
  std::string sw = dim == 2 ? "pAL" : "pAa";
  sw += dbgDebug(gridgen_dbg_debug) ? "V" : "Q";
  char num[64];
  if (in->regionvolumes) sw += "a";
  if (area > 0) std::snprintf(num, sizeof num, "a%g", area), sw += num;
  if (quality > 0) std::snprintf(num, sizeof num, "q%g", quality), sw += num;
  if (dim == 2) {
    // Q keeps the mesher's progress lines off; a bound the mesh misses is
    // still the caller's to hear, as no switch of the caller's silenced it.
    Ptr<GridGenIO> out = gg_generate_drivers.planar(in, sw.c_str());
    std::string warning = triangulate_warning();
    while (!warning.empty() && warning.back() == '\n') warning.pop_back();
    if (out && !warning.empty() && sw.find('Q') != std::string::npos)
      ErrorMsg("triwrap", ("ggGenerate(switches=\"" + sw + "\"): " + warning).c_str(), false);
    return out;
  }
  return gg_generate_drivers.spatial(in, sw.c_str());
}

namespace {

Ptr<TArray2<int>> remap_rows(Ptr<TArray2<int>> const& from, std::vector<int> const& map) {
  if (!from) return Ptr<TArray2<int>>();
  int nr = from->nrow(), nc = from->ncol();
  Ptr<TArray2<int>> to = ia2Create(nr, nc);
  for (int k = 1; k <= nr; ++k)
    for (int l = 1; l <= nc; ++l) {
      int p = (*from)(k, l);
      (*to)(k, l) = (p >= 1 && p < (int)map.size()) ? map[p] : p;
    }
  return to;
}

Ptr<TArray1<int>> remap_list(Ptr<TArray1<int>> const& from, std::vector<int> const& map) {
  if (!from) return Ptr<TArray1<int>>();
  int n = from->nall();
  Ptr<TArray1<int>> to = ia1Create(n);
  for (int k = 1; k <= n; ++k) {
    int p = (*from)(k);
    (*to)(k) = (p >= 1 && p < (int)map.size()) ? map[p] : p;
  }
  return to;
}

}  // namespace

Ptr<GridGenIO> ggIdentifyPoints(Ptr<GridGenIO> in, double tol) {
  if (!in || !in->points) return Ptr<GridGenIO>();
  Ptr<GridGenIO> out = ggCreate();
  TArray2<double> const& pts = *in->points;
  int N = pts.nrow(), d = pts.ncol();
  std::vector<int> map(N + 1, 0);
  std::vector<double> kept;  // the distinct points, row by row
  double tol2 = tol * tol;
  int U = 0;
  for (int j = 1; j <= N; ++j) {
    for (int k = 1; k <= U && !map[j]; ++k) {
      double sum = 0;
      for (int c = 1; c <= d; ++c) {
        double e = pts(j, c) - kept[(k - 1) * d + c - 1];
        sum += e * e;
      }
      if (tol2 > sum) map[j] = k;
    }
    if (map[j]) continue;
    map[j] = ++U;
    for (int c = 1; c <= d; ++c) kept.push_back(pts(j, c));
  }
  out->points = da2Create(U, d);
  for (int k = 1; k <= U; ++k)
    for (int c = 1; c <= d; ++c) (*out->points)(k, c) = kept[(k - 1) * d + c - 1];
  // Every column is renumbered: polygon facet rows have more corners than d.
  out->facets = remap_rows(in->facets, map);
  out->cells = remap_rows(in->cells, map);
  out->facetpolygonlist = remap_list(in->facetpolygonlist, map);
  out->cellregions = in->cellregions;
  out->cellvolumes = in->cellvolumes;
  out->facetregions = in->facetregions;
  out->regionpoints = in->regionpoints;
  out->regionnumbers = in->regionnumbers;
  out->regionvolumes = in->regionvolumes;
  out->facetpolygonindexes = in->facetpolygonindexes;
  out->facetpolygons = in->facetpolygons;
  out->facetholepoints = in->facetholepoints;
  out->facetholes = in->facetholes;
  if (dbgDebug(gridgen_dbg)) dbgPrintf0("identified %d points of %d\n", N - U, N);
  return out;
}
