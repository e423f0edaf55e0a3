// The GRUMMP converter: a generator PLC becomes a three-dimensional .bdry
// geometry file (points, and every polygon of every facet with its marker).
#include <string>

#include "vx2model/vx2convert.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2model.h"
#include "vx2model/vx2names.h"
#include "vx2model/vx2writefile.h"

namespace {

// The polygons a .bdry file holds: one line each, every polygon of every
// facet, so a facet of several polygons loses none.
int polygons(const qembra_142::qembraio& io) {
  int n = 0;
  for (int i = 0; i < io.numberoffacets; i++) n += io.facetlist[i].numberofpolygons;
  return n;
}

// A polygon's boundary condition is its facet's marker where the PLC gives
// markers, else 1.
void writebdry(FILE* f, const qembra_142::qembraio& io) {
  std::fprintf(f, "# GRUMMP 3D geometry (.bdry) file.\n");
  std::fprintf(f, "# Converted by Vixmoor: conv_plc2grummp(\"fn.poly\").\n\n");
  std::fprintf(f, "%d  %d\n", io.numberofpoints, polygons(io));
  std::fprintf(f, "#\n# Vertex coordinates.\n#\n");
  for (int i = 0; i < io.numberofpoints; i++)
    std::fprintf(f, "%.17g  %.17g  %.17g\n", io.pointlist[3 * i], io.pointlist[3 * i + 1],
                 io.pointlist[3 * i + 2]);
  std::fprintf(f, "#\n# The geometry description\n#\n");
  int shift = io.firstnumber == 1 ? 1 : 0;
  for (int i = 0; i < io.numberoffacets; i++) {
    const qembra_142::qembraio::facet& fc = io.facetlist[i];
    int const b = io.facetmarkerlist != nullptr ? io.facetmarkerlist[i] : 1;
    for (int j = 0; j < fc.numberofpolygons; j++) {
      const qembra_142::qembraio::polygon& p = fc.polygonlist[j];
      std::fprintf(f, "polygon b %d r 1 %d ", b, p.numberofvertices);
      for (int k = 0; k < p.numberofvertices; k++) std::fprintf(f, "%d ", p.vertexlist[k] - shift);
      std::fprintf(f, "\n");
    }
  }
}

}  // namespace

// Nothing is written unless the PLC was read and loaded: a .bdry file of a
// PLC that could not be read would pass an empty geometry off as the input.
bool vixmoor2::conv_plc2grummp(const char* name) {
  if (name == nullptr || name[0] == '\0') {
    vx2printf("Error:  No input file.\n");
    return false;
  }
  vx2names::plcname n = vx2names::splitplc(name);
  if (!n.poly && !n.smesh) {
    vx2printf("Error:  %s is not a .poly or .smesh file: only a PLC with facets converts to "
              ".bdry.\n", name);
    return false;
  }
  const std::string& base = n.base;
  vx2io io;
  if (!vx2_guard([&] { return vx2_read_plc(io, name); })) {
    vx2printf("Error:  No PLC be loaded.\n");
    return false;
  }
  if (!load_plc_io(&io)) return false;
  std::string out = base + ".bdry";
  return vx2query::writefile(out, [&](FILE* f) {
    vx2printf("  Open file %s.\n", out.c_str());
    writebdry(f, io);
  });
}
