// The writers' lines, shared by every version: the files' headers and item
// lines over lists and counts, and the PLC description over the version's
// own structure. Reals are written by formatreal: the usual digits
// whenever they read back exactly, more only when they would not.
#include "qembra/io/io_internal.h"
#include "qembra/io/io_structure.h"

namespace QEMBRA_NS {
namespace ioutil {

void createfailed(const char *name, const char *reason) {
  printf("File I/O Error:  Cannot create file %s.\n", name);
  if (reason[0] != '\0') printf("  %s.\n", reason);
}

outputfile::~outputfile() {
  if (std::uncaught_exceptions() > exceptions_)
    drop();
  else
    close();
}

bool outputfile::open(const char *name) {
  if (file_.open(name)) return true;
  createfailed(name, file_.reason().c_str());
  return false;
}

bool outputfile::close() {
  if (file_.get() == nullptr) return true;
  if (file_.finish() && file_.commit()) return true;
  createfailed(file_.path().c_str(), file_.reason().c_str());
  return false;
}

// Announces and creates base + suffix; false (after a message) when the
// name is too long, a list to write is missing (`missing` names it) or the
// file cannot be created.
bool createoutput(outputfile &out, const char *base, const char *suffix, const char *message,
                  const char *missing) {
  char name[QEMBRA_FILENAMESIZE];
  if (!makename(name, base, suffix)) return false;
  printf(message, name);
  if (missing != nullptr) {
    printf("Error:  The %s is missing; %s is not written.\n", missing, name);
    return false;
  }
  return out.open(name);
}

// A list that `count` says holds items but that is null.
bool ismissing(const void *list, int count) { return count > 0 && list == nullptr; }

// `name` for such a list, else null.
const char *missinglist(const void *list, int count, const char *name) {
  return ismissing(list, count) ? name : nullptr;
}

// "  <real>" in the writers' form.
void writereal(FILE *fout, const char *separator, double v, int precision) {
  char buf[kRealBufSize];
  fprintf(fout, "%s%s", separator, formatreal(buf, v, precision));
}

void writenodes(FILE *fout, int count, int dim, int first, const double *points,
                int nattr, const double *attrs, const int *markers) {
  // A declared attribute count without its list writes no attributes.
  if (attrs == nullptr || nattr < 0) nattr = 0;
  fprintf(fout, "%d  %d  %d  %d\n", count, dim, nattr, markers != nullptr ? 1 : 0);
  for (int i = 0; i < count; i++) {
    const double *p = &points[(std::size_t)i * 3];
    fprintf(fout, "%d", i + first);
    for (int d = 0; d < (dim == 2 ? 2 : 3); d++) {
      writereal(fout, "  ", p[d], 16);
    }
    for (int j = 0; j < nattr; j++) {
      writereal(fout, "  ", attrs[(std::size_t)i * nattr + j], 16);
    }
    if (markers != nullptr) fprintf(fout, "  %d", markers[i]);
    fprintf(fout, "\n");
  }
}

void writeelements(FILE *fout, int count, int corners, int first, const int *tets,
                   int nattr, const double *attrs) {
  if (attrs == nullptr || nattr < 0) nattr = 0;
  fprintf(fout, "%d  %d  %d\n", count, corners, nattr);
  for (int i = 0; i < count; i++) {
    fprintf(fout, "%d", i + first);
    for (int j = 0; j < corners; j++) {
      fprintf(fout, "  %5d", tets[(std::size_t)i * corners + j]);
    }
    for (int j = 0; j < nattr; j++) {
      writereal(fout, "  ", attrs[(std::size_t)i * nattr + j], 6);
    }
    fprintf(fout, "\n");
  }
}

void writefaces(FILE *fout, int count, int first, const int *faces, const int *markers) {
  fprintf(fout, "%d  %d\n", count, markers != nullptr ? 1 : 0);
  for (int i = 0; i < count; i++) {
    const int *f = &faces[(std::size_t)i * 3];
    fprintf(fout, "%d  %5d  %5d  %5d", i + first, f[0], f[1], f[2]);
    if (markers != nullptr) fprintf(fout, "  %d", markers[i]);
    fprintf(fout, "\n");
  }
}

namespace {

void writeedgelines(FILE *fout, int count, int first, const int *edges, const int *markers) {
  for (int i = 0; i < count; i++) {
    fprintf(fout, "%d  %4d  %4d", i + first, edges[i * 2], edges[i * 2 + 1]);
    if (markers != nullptr) fprintf(fout, "  %d", markers[i]);
    fprintf(fout, "\n");
  }
}

}  // namespace

void writeedges(FILE *fout, int count, int first, const int *edges, const int *markers) {
  fprintf(fout, "%d  %d\n", count, markers != nullptr ? 1 : 0);
  writeedgelines(fout, count, first, edges, markers);
}

void writeneighbors(FILE *fout, int count, int dim, int first, const int *neighbors) {
  fprintf(fout, "%d  %d\n", count, dim + 1);
  for (int i = 0; i < count; i++) {
    if (dim == 2) {
      const int *n = &neighbors[(std::size_t)i * 3];
      fprintf(fout, "%d  %5d  %5d  %5d\n", i + first, n[0], n[1], n[2]);
    } else {
      const int *n = &neighbors[(std::size_t)i * 4];
      fprintf(fout, "%d  %5d  %5d  %5d  %5d\n", i + first, n[0], n[1], n[2], n[3]);
    }
  }
}

namespace {

void writepolygon(FILE *fout, const qembraio::polygon &p) {
  fprintf(fout, "%d  ", p.numberofvertices);
  for (int k = 0; k < p.numberofvertices; k++) {
    fprintf(fout, "  %d", p.vertexlist[k]);
    // Ten vertices a line after the first nine, which share the count's.
    if (k % 10 == 8 && k + 1 < p.numberofvertices) fprintf(fout, "\n  ");
  }
  fprintf(fout, "\n");
}

void writefacets(FILE *fout, const qembraio &io) {
  fprintf(fout, "%d  %d\n", io.numberoffacets,
          io.facetmarkerlist != nullptr ? 1 : 0);
  for (int i = 0; i < io.numberoffacets; i++) {
    const qembraio::facet &f = io.facetlist[i];
    fprintf(fout, "%d  %d  %d  # %d\n", f.numberofpolygons, f.numberofholes,
            io.facetmarkerlist != nullptr ? io.facetmarkerlist[i] : 0,
            i + io.firstnumber);
    for (int k = 0; k < f.numberofpolygons; k++) {
      writepolygon(fout, f.polygonlist[k]);
    }
    for (int j = 0; j < f.numberofholes; j++) {
      const double *h = &f.holelist[(std::size_t)j * 3];
      fprintf(fout, "%d", j + io.firstnumber);
      for (int d = 0; d < 3; d++) writereal(fout, "  ", h[d], 12);
      fprintf(fout, "\n");
    }
  }
}

// 2-D segments: from the edge list, or, when it is empty, from the
// two-vertex polygons of the single facet that the 2-D reader builds.
void writesegments(FILE *fout, const qembraio &io) {
  const qembraio::facet *f = nullptr;
  if ((io.edgelist == nullptr || io.numberofedges <= 0) &&
      io.facetlist != nullptr && io.numberoffacets == 1) {
    f = &io.facetlist[0];
  }
  if (f == nullptr) {
    writeedges(fout, io.numberofedges, io.firstnumber, io.edgelist, io.edgemarkerlist);
    return;
  }
  fprintf(fout, "%d  %d\n", f->numberofpolygons, 0);
  for (int k = 0; k < f->numberofpolygons; k++) {
    const qembraio::polygon &p = f->polygonlist[k];
    int a = p.numberofvertices > 0 ? p.vertexlist[0] : 0;
    int b = p.numberofvertices > 1 ? p.vertexlist[1] : a;
    fprintf(fout, "%d  %4d  %4d\n", k + io.firstnumber, a, b);
  }
}

void writeholes(FILE *fout, const qembraio &io) {
  const double *holes = io.holelist;
  int count = io.numberofholes;
  if (io.mesh_dim == 2 && (holes == nullptr || count <= 0) &&
      io.facetlist != nullptr && io.numberoffacets == 1) {
    holes = io.facetlist[0].holelist;
    count = io.facetlist[0].numberofholes;
  }
  if (holes == nullptr) count = 0;
  fprintf(fout, "%d\n", count);
  for (int i = 0; i < count; i++) {
    const double *h = &holes[(std::size_t)i * 3];
    fprintf(fout, "%d", i + io.firstnumber);
    for (int d = 0; d < (io.mesh_dim == 2 ? 2 : 3); d++) {
      writereal(fout, "  ", h[d], 12);
    }
    fprintf(fout, "\n");
  }
}

void writeregions(FILE *fout, const qembraio &io) {
  fprintf(fout, "%d\n", io.numberofregions);
  for (int i = 0; i < io.numberofregions; i++) {
    const double *r = &io.regionlist[(std::size_t)i * 5];
    // 2-D regions leave out the third value.
    static const int values2d[4] = {0, 1, 3, 4};
    static const int values3d[5] = {0, 1, 2, 3, 4};
    const int *values = io.mesh_dim == 2 ? values2d : values3d;
    fprintf(fout, "%d", i + io.firstnumber);
    for (int k = 0; k < (io.mesh_dim == 2 ? 4 : 5); k++) {
      writereal(fout, "  ", r[values[k]], 12);
    }
    fprintf(fout, "\n");
  }
}

}  // namespace

// The first list of the PLC description that is missing, or null.
const char *missingpolylist(const qembraio &io) {
  if (io.mesh_dim == 2 && io.numberofedges > 0 && io.edgelist == nullptr) {
    return "edge list";
  }
  if (const char *m = missinglist(io.regionlist, io.numberofregions, "region list")) {
    return m;
  }
  bool usesfacets = io.mesh_dim != 2 || io.numberofedges <= 0;
  if (!usesfacets) return nullptr;
  if (const char *m = missinglist(io.facetlist, io.numberoffacets, "facet list")) {
    return m;
  }
  for (int i = 0; i < io.numberoffacets; i++) {
    const qembraio::facet &f = io.facetlist[i];
    if (ismissing(f.polygonlist, f.numberofpolygons) ||
        ismissing(f.holelist, f.numberofholes)) {
      return "polygon or hole list of a facet";
    }
    for (int k = 0; k < f.numberofpolygons; k++) {
      const qembraio::polygon &p = f.polygonlist[k];
      if (ismissing(p.vertexlist, p.numberofvertices)) {
        return "vertex list of a polygon";
      }
    }
  }
  return nullptr;
}

void writepoly(FILE *fout, const qembraio &io) {
  fprintf(fout, "%d  %d  %d  %d\n", 0, io.mesh_dim, io.numberofpointattributes,
          io.pointmarkerlist != nullptr ? 1 : 0);
  if (io.mesh_dim == 2) {
    writesegments(fout, io);
  } else {
    writefacets(fout, io);
  }
  writeholes(fout, io);
  writeregions(fout, io);
}

}  // namespace ioutil
}  // namespace QEMBRA_NS
