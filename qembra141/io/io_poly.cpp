// PLC files of 1.4.1: .poly and .smesh (3-D facets or a 2-D outline), and
// the choice of reader by input kind.
#include "qembra141/io/behavior.h"
#include "qembra141/io/io_readers.h"
#include "qembra141/qembraio.h"
#include "qembra/io/inputline.h"
#include "qembra/io/io_internal.h"
#include "qembra/io/linefields.h"

namespace qembra_141 {

using namespace ioutil;

namespace {

// n point indices, each the next number after the last; a line that runs
// out continues on the next number line.
void readvertices(linefields& f, FILE* infile, int* dest, int n) {
  for (int k = 0; k < n; k++) {
    while (!f.integer(&dest[k])) f.nextline(infile);
  }
}

// The count of a section, alone on its number line (null: none, 0).
int sectioncount(inputline& line, char* p, const char* what) {
  if (p == nullptr) return 0;
  linefields f(line, p);
  int count = 0;
  f.integer(&count);
  f.end(what);
  return count;
}

// A polygon of `n` vertices read from p on (n already checked positive).
void readpolygon(inputline& line, FILE* infile, const char* infilename, linefields& f, int n,
                 qembraio::polygon& poly) {
  if (!acceptcount(n, infile, infilename, "vertices", (long long)line.length())) throw 1;
  poly.vertexlist = allocarray<int>((std::size_t)n);
  poly.numberofvertices = n;
  readvertices(f, infile, poly.vertexlist, n);
  f.end("a polygon's vertex count and its vertices");
}

// Facet f (from 1) of a .poly file; false after its message.
bool readpolyfacet(qembraio& io, inputline& line, FILE* infile, const char* infilename,
                   int f, bool markers) {
  qembraio::facet& facet = io.facetlist[f - 1];
  linefields head(line, readvalueline(line, infile, infilename));
  int npolygons = 0, nholes = 0;
  head.integer(&npolygons);
  // The marker column is read only when the header's flag is 1.
  int marker = 0;
  if (head.integer(&nholes) && head.integer(&marker) && markers) {
    io.facetmarkerlist[f - 1] = marker;
  }
  head.end("a facet's polygon count, hole count and marker");
  refusenegative(nholes, "facet holes", infilename);
  if (npolygons < 1) {
    printf("Error:  Wrong number of polygon in %d facet.\n", f);
    return false;
  }
  if (!acceptcount(npolygons, infile, infilename, "polygons")) throw 1;
  facet.polygonlist = allocarray<qembraio::polygon>((std::size_t)npolygons);
  facet.numberofpolygons = npolygons;
  for (int k = 0; k < npolygons; k++) {
    linefields pf(line, readvalueline(line, infile, infilename));
    int n = 0;
    pf.integer(&n);
    if (n < 1) {
      printf("Error:  Wrong polygon %d in facet %d\n", k + 1, f);
      return false;
    }
    readpolygon(line, infile, infilename, pf, n, facet.polygonlist[k]);
  }
  if (nholes <= 0) return true;
  if (!acceptcount(nholes, infile, infilename, "holes")) throw 1;
  facet.holelist = allocarray<double>((std::size_t)nholes * 3);
  facet.numberofholes = nholes;
  for (int h = 0; h < nholes; h++) {
    linefields hf(line, readvalueline(line, infile, infilename));
    readitemindex(hf);
    for (int d = 0; d < 3; d++) {
      if (!hf.real(&facet.holelist[h * 3 + d])) {
        printf("Error:  Hole %d in facet %d has no coordinates.\n", h + 1, f);
        return false;
      }
    }
    hf.end("an index and a hole's three coordinates");
  }
  return true;
}

// Facet f (from 1) of a .smesh file: one polygon, no holes, the marker last.
bool readsmeshfacet(qembraio& io, inputline& line, FILE* infile, const char* infilename,
                    int f, bool markers) {
  qembraio::facet& facet = io.facetlist[f - 1];
  facet.polygonlist = allocarray<qembraio::polygon>(1);
  facet.numberofpolygons = 1;
  linefields lf(line, readvalueline(line, infile, infilename));
  int n = 0;
  lf.integer(&n);
  if (n < 1) {
    printf("Error:  Wrong number of vertex in facet %d\n", f);
    return false;
  }
  qembraio::polygon& poly = facet.polygonlist[0];
  if (!acceptcount(n, infile, infilename, "vertices", (long long)line.length())) throw 1;
  poly.vertexlist = allocarray<int>((std::size_t)n);
  poly.numberofvertices = n;
  // The vertices continue over lines; the marker follows the last one.
  readvertices(lf, infile, poly.vertexlist, n);
  int marker = 0;
  if (lf.integer(&marker) && markers) io.facetmarkerlist[f - 1] = marker;
  lf.end("a facet's vertex count, its vertices and its marker");
  return true;
}

// `count` lines of an index and the reals named in `names`, each required
// ("Error:  <kind> <n> has no <name>.").
bool readrequiredreals(qembraio& io, inputline& line, FILE* infile, const char* infilename,
                       double* list, int count, int width, int required, const char* kind,
                       const char* const* names) {
  for (int i = 0; i < count; i++) {
    linefields f(line, readvalueline(line, infile, infilename));
    readitemindex(f);
    double* item = &list[(std::size_t)i * width];
    for (int j = 0; j < required; j++) {
      if (!f.real(&item[j])) {
        printf("Error:  %s %d has no %s.\n", kind, i + io.firstnumber, names[j]);
        return false;
      }
    }
    // A region's volume bound, when missing, is its attribute.
    if (width > required && !f.real(&item[required])) item[required] = item[required - 1];
    f.end(width > required ? "an index, a region's point, attribute and volume bound"
                           : "an index and a hole's three coordinates");
  }
  return true;
}

const char* const kHoleNames[] = {"x coord", "y coord", "z coord"};
const char* const kRegionNames[] = {"x coordinate", "y coordinate", "z coordinate",
                                    "region attrib"};

// The holes and regions of a 3-D PLC; a list that fails is freed and its
// count set to 0, since the mesher would read its unset entries.
bool readholesregions(qembraio& io, inputline& line, FILE* infile, const char* infilename) {
  int nholes = sectioncount(line, io.readnumberline(line, infile, infilename),
                            "the number of holes");
  refusenegative(nholes, "holes", infilename);
  if (nholes > 0) {
    if (!acceptcount(nholes, infile, infilename, "holes")) throw 1;
    io.holelist = allocarray<double>((std::size_t)nholes * 3);
    io.numberofholes = nholes;
    if (!readrequiredreals(io, line, infile, infilename, io.holelist, nholes, 3, 3, "Hole",
                           kHoleNames)) {
      delete[] io.holelist;
      io.holelist = nullptr;
      io.numberofholes = 0;
      return false;
    }
  }
  int nregions = sectioncount(line, io.readnumberline(line, infile, nullptr),
                              "the number of regions");
  refusenegative(nregions, "regions", infilename);
  if (nregions == 0) return refusetrailingplc(line, infile, infilename);
  if (!acceptcount(nregions, infile, infilename, "regions")) throw 1;
  io.regionlist = allocarray<double>((std::size_t)nregions * 5);
  io.numberofregions = nregions;
  if (readrequiredreals(io, line, infile, infilename, io.regionlist, nregions, 5, 4, "Region",
                        kRegionNames)) {
    return refusetrailingplc(line, infile, infilename);
  }
  delete[] io.regionlist;
  io.regionlist = nullptr;
  io.numberofregions = 0;
  return false;
}

// A 2-D PLC: one facet whose polygons are the segments and whose holes are
// the PLC's (z 0); segment markers and regions are not read.
void readoutline(qembraio& io, inputline& line, FILE* infile, const char* infilename) {
  io.facetlist = allocarray<qembraio::facet>(1);
  io.numberoffacets = 1;
  qembraio::facet& facet = io.facetlist[0];
  int segheader[2] = {0, 0};
  readheaderfields(line, io.readnumberline(line, infile, infilename), segheader, 2,
                   "the number of segments and the marker flag");
  int nsegments = segheader[0];
  refusenegative(nsegments, "segments", infilename);
  if (nsegments > 0) {
    if (!acceptcount(nsegments, infile, infilename, "segments")) throw 1;
    facet.polygonlist = allocarray<qembraio::polygon>((std::size_t)nsegments);
    facet.numberofpolygons = nsegments;
    for (int k = 0; k < nsegments; k++) {
      linefields sf(line, readvalueline(line, infile, infilename));
      readitemindex(sf);
      qembraio::polygon& poly = facet.polygonlist[k];
      poly.vertexlist = allocarray<int>(2);
      poly.numberofvertices = 2;
      // A missing end reads as 0; segment markers are not kept.
      for (int j = 0; j < 2; j++) sf.integer(&poly.vertexlist[j]);
      int marker = 0;
      sf.integer(&marker);
      sf.end("an index, a segment's two ends and its marker");
    }
  } else {
    facet.numberofpolygons = nsegments;
  }
  int nholes = sectioncount(line, io.readnumberline(line, infile, infilename),
                            "the number of holes");
  refusenegative(nholes, "holes", infilename);
  facet.numberofholes = nholes;
  if (nholes <= 0) return;
  if (!acceptcount(nholes, infile, infilename, "holes")) {
    facet.numberofholes = 0;
    throw 1;
  }
  facet.holelist = allocarray<double>((std::size_t)nholes * 3);
  for (int h = 0; h < nholes; h++) {
    linefields hf(line, readvalueline(line, infile, infilename));
    readitemindex(hf);
    // Missing values stay 0.0.
    hf.real(&facet.holelist[h * 3]);
    hf.real(&facet.holelist[h * 3 + 1]);
    hf.end("an index and a hole's two coordinates");
  }
}

// The points of a PLC: in its own file, or (count 0) in name.node.
bool readplcpoints(qembraio& io, inputline& line, FILE* infile, const char* infilename,
                   const char* nodefilename) {
  int markers = 0;
  readpointheader(io, line, io.readnumberline(line, infile, infilename), &markers);
  if (io.numberofpoints >= 1) {
    if (!checkpointheader(io)) return false;
    return readpointlist(io, line, infile, markers, infilename);
  }
  printf("Opening %s.\n", nodefilename);
  filehandle nodefile(openinput(nodefilename));
  if (nodefile == nullptr) {
    printf("File I/O Error:  Cannot access file %s.\n", nodefilename);
    return false;
  }
  inputline nodeline;
  io.mesh_dim = 3;
  io.numberofpointattributes = 0;
  readpointheader(io, nodeline, io.readnumberline(nodeline, nodefile, nodefilename), &markers);
  if (!checkpointheader(io)) return false;
  return readpointlist(io, nodeline, nodefile, markers, nodefilename) &&
         refusetrailingvalues(nodeline, nodefile, nodefilename);
}

// The optional companions, whose results the mesher does not need.
void readcompanions(qembraio& io, const char* filename) {
  io.load_var(filename);
  io.load_mtr(filename);
  io.load_pbc(filename);
}

}  // namespace

bool qembraio::load_poly(const char* filename) {
  static const char* const suffixes[3] = {".node", ".poly", ".smesh"};
  char names[3][QEMBRA_FILENAMESIZE];
  if (!makenames(names, filename, suffixes, 3)) return false;
  const char* nodefilename = names[0];
  const char* polyfilename = names[1];
  const char* smeshfilename = names[2];
  FILE* opened = openinput(polyfilename);
  bool smesh = opened == nullptr;
  if (smesh) opened = openinput(smeshfilename);
  filehandle infile(opened);
  if (infile == nullptr) {
    printf("File I/O Error:  Cannot access file %s and %s.\n", polyfilename, smeshfilename);
    return false;
  }
  const char* infilename = smesh ? smeshfilename : polyfilename;
  printf("Opening %s.\n", infilename);
  mesh_dim = 3;
  numberofpointattributes = 0;
  inputline line;
  if (!readplcpoints(*this, line, infile, infilename, nodefilename)) return false;
  if (mesh_dim == 2) {
    readoutline(*this, line, infile, infilename);
    infile.close();
    readcompanions(*this, filename);
    return true;
  }
  int facetheader[2] = {0, 0};
  readheaderfields(line, readnumberline(line, infile, infilename), facetheader, 2,
                   "the number of facets and the marker flag");
  int nfacets = facetheader[0];
  refusenegative(nfacets, "facets", infilename);
  if (nfacets < 1) return true;
  bool markers = facetheader[1] == 1;
  if (!acceptcount(nfacets, infile, infilename, "facets", 0, kFacetValues)) throw 1;
  facetlist = allocarray<facet>((std::size_t)nfacets);
  numberoffacets = nfacets;
  if (markers) facetmarkerlist = allocarray<int>((std::size_t)nfacets);
  for (int f = 1; f <= nfacets; f++) {
    bool ok = smesh ? readsmeshfacet(*this, line, infile, infilename, f, markers)
                    : readpolyfacet(*this, line, infile, infilename, f, markers);
    if (ok) continue;
    // The failing facet's lists are freed here: only whole facets stay.
    facet& bad = facetlist[f - 1];
    for (int k = 0; k < bad.numberofpolygons; k++) delete[] bad.polygonlist[k].vertexlist;
    delete[] bad.polygonlist;
    delete[] bad.holelist;
    bad = facet();
    numberoffacets = f - 1;
    return false;
  }
  if (!readholesregions(*this, line, infile, infilename)) return false;
  infile.close();
  readcompanions(*this, filename);
  return true;
}

bool qembraio::load_plc(const char* filename, int object) {
  switch (object) {
  case qembrabehavior::INPUTNODES:
    return load_node(filename);
  case qembrabehavior::INPUTOFF:
    return load_off(filename);
  case qembrabehavior::INPUTPLY:
    return load_ply(filename);
  case qembrabehavior::INPUTSTL:
    return load_stl(filename);
  case qembrabehavior::INPUTMEDIT:
    return load_medit(filename);
  default:
    return load_poly(filename);
  }
}

}  // namespace qembra_141
