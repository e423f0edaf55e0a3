// Piecewise linear complexes: .poly and .smesh files, and the dispatch of
// load_plc on the kind of input.
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/io/linefields.h"
#include "qembra/qembraio.h"

#include <climits>

namespace QEMBRA_NS {

using namespace ioutil;

namespace {

// One load_poly run: the open PLC file, its name and form.
struct polyreader {
  qembraio &io;
  FILE *infile;
  const char *filename;
  bool smesh;
  inputline line;

  char *numberline() { return io.readnumberline(line, infile, filename); }
  linefields valueline() {
    return linefields(line, readvalueline(line, infile, filename));
  }

  // n point indices from f on, continuing on the next number lines.
  void readvertexlist(linefields &f, int *dest, int n) {
    for (int k = 0; k < n; k++) {
      while (!f.integer(&dest[k])) f.nextline(infile);
    }
  }

  // A polygon whose vertex count starts the current line; false (after
  // the caller's message) when the count is below 1.
  bool readpolygon(linefields &f, qembraio::polygon &poly) {
    int n = 0;
    f.integer(&n);
    if (n < 1) return false;
    if (!acceptcount(n, infile, filename, "polygon vertices",
                     (long long)line.length())) return false;
    poly.vertexlist = allocarray<int>((std::size_t)n);
    poly.numberofvertices = n;
    readvertexlist(f, poly.vertexlist, n);
    f.end("a polygon's vertex count and its vertices");
    return true;
  }

  // A facet's counts are stored only with the lists they count: one whose
  // reading ends in a thrown 1 holds the polygons made so far and no more.
  bool readpolyfacet(qembraio::facet &f, int i, bool markers) {
    linefields head = valueline();
    int nholes = 0, npolygons = 0;
    head.integer(&npolygons);
    // The marker column is read only when the header's flag is 1.
    int marker = 0;
    if (head.integer(&nholes) && head.integer(&marker) && markers) {
      io.facetmarkerlist[i - 1] = marker;
    }
    head.end("a facet's polygon count, hole count and marker");
    if (npolygons < 1) {
      printf("Error:  Wrong number of polygon in %d facet.\n", i);
      return false;
    }
    if (!acceptcount(npolygons, infile, filename, "polygons")) return false;
    if (!acceptcount(nholes, infile, filename, "facet holes")) return false;
    f.polygonlist = allocarray<qembraio::polygon>((std::size_t)npolygons);
    for (int k = 1; k <= npolygons; k++) {
      linefields pf = valueline();
      // Counted before it is read: a polygon cut short still owns its list.
      f.numberofpolygons = k;
      if (!readpolygon(pf, f.polygonlist[k - 1])) {
        printf("Error:  Wrong polygon %d in facet %d\n", k, i);
        f.numberofpolygons = k - 1;
        return false;
      }
    }
    if (nholes > 0) {
      f.holelist = allocarray<double>((std::size_t)nholes * 3);
      f.numberofholes = nholes;
      for (int j = 1; j <= nholes; j++) {
        linefields hf = valueline();
        readitemindex(hf);
        double *h = &f.holelist[(std::size_t)(j - 1) * 3];
        if (!hf.real(&h[0]) || !hf.real(&h[1]) || !hf.real(&h[2])) {
          printf("Error:  Hole %d in facet %d has no coordinates.\n", j, i);
          return false;
        }
        hf.end("an index and a hole's three coordinates");
      }
    }
    return true;
  }

  bool readsmeshfacet(qembraio::facet &f, int i, bool markers) {
    linefields lf = valueline();
    int n = 0;
    lf.integer(&n);
    if (n < 1) {
      printf("Error:  Wrong number of vertex in facet %d\n", i);
      return false;
    }
    if (!acceptcount(n, infile, filename, "facet vertices",
                     (long long)line.length())) return false;
    f.polygonlist = allocarray<qembraio::polygon>(1);
    f.numberofpolygons = 1;
    qembraio::polygon &poly = f.polygonlist[0];
    poly.vertexlist = allocarray<int>((std::size_t)n);
    poly.numberofvertices = n;
    // The marker follows the last vertex, on the line that holds it.
    readvertexlist(lf, poly.vertexlist, n);
    int marker = 0;
    if (lf.integer(&marker) && markers) io.facetmarkerlist[i - 1] = marker;
    lf.end("a facet's vertex count, its vertices and its marker");
    return true;
  }

  static void dropfacet(qembraio::facet &f) {
    if (f.polygonlist != nullptr) {
      for (int k = 0; k < f.numberofpolygons; k++) {
        delete[] f.polygonlist[k].vertexlist;
      }
    }
    delete[] f.polygonlist;
    delete[] f.holelist;
    f = qembraio::facet();
  }

  // Facets of a 3-D PLC; false with numberoffacets counting the facets made.
  bool readfacets(int count, bool markers) {
    io.facetlist = allocarray<qembraio::facet>((std::size_t)count);
    if (markers) io.facetmarkerlist = allocarray<int>((std::size_t)count);
    io.numberoffacets = count;
    for (int i = 1; i <= count; i++) {
      qembraio::facet &f = io.facetlist[i - 1];
      bool ok = smesh ? readsmeshfacet(f, i, markers)
                      : readpolyfacet(f, i, markers);
      if (!ok) {
        // Only completed facets stay counted; what the failed one made is
        // freed here, so that deinitialize frees exactly the rest.
        dropfacet(f);
        io.numberoffacets = i - 1;
        return false;
      }
    }
    return true;
  }

  // The count of a section, alone on its number line.
  int sectioncount(char *p, const char *what) {
    linefields f(line, p);
    int count = 0;
    f.integer(&count);
    f.end(what);
    return count;
  }

  bool readholes() {
    int count = sectioncount(numberline(), "the number of holes");
    if (!acceptcount(count, infile, filename, "holes")) return false;
    if (count <= 0) {
      io.numberofholes = count;
      return true;
    }
    io.holelist = allocarray<double>((std::size_t)count * 3);
    io.numberofholes = count;
    static const char *const axis[3] = {"x", "y", "z"};
    for (int i = 0; i < count; i++) {
      linefields f = valueline();
      readitemindex(f);
      for (int d = 0; d < 3; d++) {
        if (!f.real(&io.holelist[(std::size_t)i * 3 + d])) {
          printf("Error:  Hole %d has no %s coord.\n", i + io.firstnumber,
                 axis[d]);
          return false;
        }
      }
      f.end("an index and a hole's three coordinates");
    }
    return true;
  }

  bool readregions() {
    char *p = io.readnumberline(line, infile, nullptr);
    if (p == nullptr) {
      io.numberofregions = 0;
      return true;
    }
    int count = sectioncount(p, "the number of regions");
    if (!acceptcount(count, infile, filename, "regions")) return false;
    if (count <= 0) {
      io.numberofregions = count;
      return refusetrailingplc(line, infile, filename);
    }
    io.regionlist = allocarray<double>((std::size_t)count * 5);
    io.numberofregions = count;
    static const char *const what[4] = {"x coordinate", "y coordinate",
                                        "z coordinate", "region attrib"};
    for (int i = 0; i < count; i++) {
      double *r = &io.regionlist[(std::size_t)i * 5];
      linefields f = valueline();
      readitemindex(f);
      for (int k = 0; k < 4; k++) {
        if (!f.real(&r[k])) {
          printf("Error:  Region %d has no %s.\n", i + io.firstnumber,
                 what[k]);
          return false;
        }
      }
      // The fifth value (the volume bound) defaults to the attribute.
      if (!f.real(&r[4])) r[4] = r[3];
      f.end("an index, a region's point, attribute and volume bound");
    }
    return refusetrailingplc(line, infile, filename);
  }

  // 2-D: the segments become two-vertex polygons of one facet, which also
  // holds the holes; no regions (a region section after them is passed
  // over).
  bool read2d() {
    int header[2] = {0, 0};
    readheaderfields(line, numberline(), header, 2,
                     "the number of segments and the marker flag");
    int nsegments = header[0];
    if (!acceptcount(nsegments, infile, filename, "segments")) return false;
    io.facetlist = allocarray<qembraio::facet>(1);
    io.numberoffacets = 1;
    qembraio::facet &f = io.facetlist[0];
    if (nsegments > 0) {
      f.polygonlist = allocarray<qembraio::polygon>((std::size_t)nsegments);
    }
    for (int k = 0; k < nsegments; k++) {
      qembraio::polygon &poly = f.polygonlist[k];
      poly.vertexlist = allocarray<int>(2);
      poly.numberofvertices = 2;
      f.numberofpolygons = k + 1;
      linefields sf = valueline();
      readitemindex(sf);
      // A missing end reads as 0 (and is then refused as no point).
      for (int j = 0; j < 2; j++) sf.integer(&poly.vertexlist[j]);
      int marker = 0;
      sf.integer(&marker);  // segment markers are not kept
      sf.end("an index, a segment's two ends and its marker");
    }
    int nholes = sectioncount(numberline(), "the number of holes");
    if (!acceptcount(nholes, infile, filename, "holes")) return false;
    if (nholes > 0) {
      f.holelist = allocarray<double>((std::size_t)nholes * 3);
      f.numberofholes = nholes;
      for (int j = 0; j < nholes; j++) {
        linefields hf = valueline();
        readitemindex(hf);
        // Missing values stay 0.0.
        double *h = &f.holelist[(std::size_t)j * 3];
        hf.real(&h[0]);
        hf.real(&h[1]);
        h[2] = 0.0;
        hf.end("an index and a hole's two coordinates");
      }
    }
    return checkfacetindices(io, filename, true);
  }
};

// Dimension and point count of a PLC; false after the input error. A
// refused header leaves no points declared without a list to hold them.
bool pointsandfacets_checkdim(qembraio &io) {
  if (io.mesh_dim != 2 && io.mesh_dim != 3) {
    printf("Input error:  Qembra only works for 2D & 3D point sets.\n");
    io.numberofpoints = 0;
    return false;
  }
  if (io.numberofpoints < io.mesh_dim + 1) {
    printf("Input error:  Qembra needs at least %d points.\n", io.mesh_dim + 1);
    io.numberofpoints = 0;
    return false;
  }
  return true;
}

}  // namespace

// Reads an opened .poly or .smesh file (and its .node file when the points
// stand there). Files are closed by their owners on every way out.
static bool readplc(qembraio &io, FILE *plcfile, const char *plcfilename,
             const char *nodefilename, bool smesh) {
  printf("Opening %s.\n", plcfilename);
  io.mesh_dim = 3;
  io.numberofpointattributes = 0;

  polyreader r{io, plcfile, plcfilename, smesh, {}};
  int markers = 0;
  readpointheader(io, r.line, r.numberline(), &markers);
  if (io.numberofpoints > 0) {
    if (!pointsandfacets_checkdim(io)) return false;
    if (!loadpoints(io, r.line, plcfile, markers, plcfilename)) return false;
  } else {
    printf("Opening %s.\n", nodefilename);
    filehandle nodefile(openinput(nodefilename));
    if (nodefile == nullptr) {
      printf("File I/O Error:  Cannot access file %s.\n", nodefilename);
      return false;
    }
    io.mesh_dim = 3;
    io.numberofpointattributes = 0;
    inputline line;
    readpointheader(io, line, io.readnumberline(line, nodefile, nodefilename),
                    &markers);
    if (!pointsandfacets_checkdim(io)) return false;
    if (!loadpoints(io, line, nodefile, markers, nodefilename) ||
        !refusetrailingvalues(line, nodefile, nodefilename)) {
      return false;
    }
  }

  if (io.mesh_dim == 2) return r.read2d();

  int facetheader[2] = {0, 0};
  readheaderfields(r.line, r.numberline(), facetheader, 2,
                   "the number of facets and the marker flag");
  int nfacets = facetheader[0], facetmarkers = facetheader[1];
  if (!acceptcount(nfacets, plcfile, plcfilename, "facets", 0, kFacetValues)) return false;
  if (nfacets == 0) return true;
  if (!r.readfacets(nfacets, facetmarkers == 1)) return false;
  if (!checkfacetindices(io, plcfilename)) return false;
  if (!r.readholes()) return false;
  return r.readregions();
}

bool qembraio::load_poly(const char *filename) {
  char nodefilename[QEMBRA_FILENAMESIZE], polyfilename[QEMBRA_FILENAMESIZE];
  char smeshfilename[QEMBRA_FILENAMESIZE];
  if (!makename(nodefilename, filename, ".node") ||
      !makename(polyfilename, filename, ".poly") ||
      !makename(smeshfilename, filename, ".smesh")) {
    return false;
  }
  bool smesh = false;
  FILE *f = openinput(polyfilename);
  if (f == nullptr) {
    f = openinput(smeshfilename);
    smesh = true;
    if (f == nullptr) {
      printf("File I/O Error:  Cannot access file %s and %s.\n", polyfilename,
             smeshfilename);
      return false;
    }
  }
  {
    // Closed before the side files are opened.
    filehandle infile(f);
    if (!readplc(*this, infile, smesh ? smeshfilename : polyfilename,
                 nodefilename, smesh)) {
      return false;
    }
  }
  // A 3-D PLC without facets reads no side files.
  if (mesh_dim == 3 && numberoffacets <= 0) return true;
  load_var(filename);
  load_mtr(filename);
  load_pbc(filename);
  return true;
}

bool qembraio::load_smesh(const char *filename) {
  char nodefilename[QEMBRA_FILENAMESIZE], smeshfilename[QEMBRA_FILENAMESIZE];
  if (!makename(nodefilename, filename, ".node") ||
      !makename(smeshfilename, filename, ".smesh")) {
    return false;
  }
  FILE *f = openinput(smeshfilename);
  if (f == nullptr) {
    printf("File I/O Error:  Cannot access file %s.\n", smeshfilename);
    return false;
  }
  {
    filehandle infile(f);
    if (!readplc(*this, infile, smeshfilename, nodefilename, true)) return false;
  }
  if (mesh_dim == 3 && numberoffacets <= 0) return true;
  load_var(filename);
  load_mtr(filename);
  load_pbc(filename);
  return true;
}

bool qembraio::load_plc(const char *filename, int object) {
  switch (object) {
  case INPUT_NODES:
    return load_node(filename);
  case INPUT_OFF:
    return load_off(filename);
  case INPUT_PLY:
    return load_ply(filename);
  case INPUT_STL:
    return load_stl(filename);
  case INPUT_MEDIT:
    return load_medit(filename);
  default:
    return load_poly(filename);
  }
}

}  // namespace QEMBRA_NS
