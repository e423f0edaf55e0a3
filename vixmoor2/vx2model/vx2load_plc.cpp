// The PLC loaders: a PLC read by the generator's readers is surface-meshed
// by the generator ("pMQ": pools, points and the surface mesher only) and its
// triangles, grouped by facet, and segments become the model's.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qembra142/qembramesh.h"
#include "stdsys/file.h"
#include "stdsys/textline.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2model.h"
#include "vx2model/vx2names.h"

using qembra_142::qembrabehavior;
using qembra_142::qembraio;
using qembra_142::qembramesh;

namespace {

// The model's point of a mesh point, through the point's index slot.
vx2Point* modelpoint(const qembramesh& m, const vx2Loaded& l, qembramesh::point p) {
  vx2Point* q = l.point(m.pointmark(p));
  if (q == nullptr) {
    std::printf("Error:  A surface point has no input point.\n");
    throw 2;
  }
  return q;
}

// The subfaces of one facet: those reached from `start` across edges that
// carry no subsegment. Every subface met is marked (infected) once.
void collectfacet(const qembramesh& m, qembramesh::face start,
                  std::vector<qembramesh::shellface>& facet) {
  facet.clear();
  qembramesh::infect(start);
  facet.push_back(start.sh);
  for (size_t i = 0; i < facet.size(); i++) {
    qembramesh::face f;
    f.sh = facet[i];
    f.shver = 0;
    for (int e = 0; e < 3; e++) {
      qembramesh::face seg, nb;
      qembramesh::ssubseg(f, seg);
      if (seg.sh == m.dummysh) {
        qembramesh::sneighbor(f, nb);
        if (nb.sh != m.dummysh && nb.sh != nullptr && !qembramesh::infected(nb)) {
          qembramesh::infect(nb);
          facet.push_back(nb.sh);
        }
      }
      qembramesh::snextedge(f);
    }
  }
}

// The facet marker of a subface's facet, through its facet number.
int facetmarker(const qembramesh& m, const qembraio& io, qembramesh::face s) {
  int number = m.shellmark(s);
  if (number < 1 || number > io.numberoffacets) {
    std::printf("Error:  A subface names facet %d of %d.\n", number, io.numberoffacets);
    throw 2;
  }
  return io.facetmarkerlist[number - 1];
}

void filltriangles(qembramesh& m, const qembraio& io, vx2Loaded& l) {
  l.ntris = (int)m.subfacepool->livecount;
  l.tris.reset(new vx2Triangle[l.ntris > 0 ? l.ntris : 1]());
  std::vector<qembramesh::shellface> facet;
  facet.reserve(256);
  int next = 0;
  m.subfacepool->traversalinit();
  qembramesh::shellface sh;
  while ((sh = m.shellfacetraverse(m.subfacepool)) != nullptr) {
    qembramesh::face start;
    start.sh = sh;
    if (qembramesh::infected(start)) continue;
    collectfacet(m, start, facet);
    double cent[3] = {0, 0, 0};
    for (qembramesh::shellface f : facet)
      for (int k = 0; k < 3; k++)
        for (int c = 0; c < 3; c++) cent[c] += f[3 + k][c];
    for (int c = 0; c < 3; c++) cent[c] /= 3.0 * (double)facet.size();
    int marker = 0;
    if (io.facetmarkerlist != nullptr) {
      marker = facetmarker(m, io, start);
      vx2_table_add(l.markers, marker);
    }
    for (qembramesh::shellface f : facet) {
      vx2Triangle& t = l.tris[next++];
      for (int k = 0; k < 3; k++) t.p[k] = modelpoint(m, l, f[3 + k]);
      for (int c = 0; c < 3; c++) t.cent[c] = cent[c];
      vx2_triangle_normal(t);
      t.marker = marker;
    }
  }
  if (io.facetmarkerlist != nullptr && !l.markers.empty()) {
    std::sort(l.markers.begin(), l.markers.end());
    for (int i = 0; i < l.ntris; i++) l.tris[i].marker = vx2_table_index(l.markers, l.tris[i].marker);
  }
}

void fillsegments(qembramesh& m, vx2Loaded& l) {
  l.nsegs = (int)m.subsegpool->livecount;
  l.segs.reset(new vx2Segment[l.nsegs > 0 ? l.nsegs : 1]());
  int next = 0;
  m.subsegpool->traversalinit();
  qembramesh::shellface sh;
  while ((sh = m.shellfacetraverse(m.subsegpool)) != nullptr) {
    vx2Segment& s = l.segs[next++];
    s.p[0] = modelpoint(m, l, sh[3]);
    s.p[1] = modelpoint(m, l, sh[4]);
  }
}

// Surface-meshes the PLC and reads the triangles and segments off the
// generator's mesh; the mesh lives only for the call.
void meshplc(qembraio& io, vx2Loaded& l) {
  qembrabehavior b;
  qembramesh m;
  vx2_start_mesh(m, b, io, "pMQ");
  m.meshsurface();
  filltriangles(m, io, l);
  fillsegments(m, l);
}

void printbox(const vx2Loaded& l, const char* format) {
  vx2printf("  Bounding box:\n");
  const char* axis[3] = {"x", "y", "z"};
  for (int k = 0; k < 3; k++) {
    std::string f = std::string("  ") + axis[k] + format;
    vx2printf(f.c_str(), l.box[2 * k], l.box[2 * k + 1]);
  }
}

}  // namespace

bool vixmoor2::load_plc_io(qembraio* io) {
  long start = vx2_clock();
  vx2Loaded l;
  l.kind = 2;
  bool meshed = vx2_guard([&] {
    vx2_load_points(*io, l);
    if (io->numberoffacets > 0) meshplc(*io, l);
    return true;
  });
  if (!meshed) return false;
  if (objectkind != 0 || pointlist != nullptr) clear("all");
  if (!quiet) {
    vx2printf("Loading PLC from 'qembraio'.\n");
    vx2printf("  Vertices:  %d\n", l.npoints);
    if (io->numberoffacets > 0) vx2printf("  Facets:    %d\n", io->numberoffacets);
    if (io->numberofholes != 0) vx2printf("  Holes:     %d\n", io->numberofholes);
    if (io->numberofregions != 0) vx2printf("  Regions:   %d\n", io->numberofregions);
  }
  if (io->numberoffacets <= 0) {
    if (!quiet) printbox(l, "[%g  %g]\n");
    take(l);
    return true;
  }
  if (!quiet && io->facetmarkerlist != nullptr && !l.markers.empty())
    vx2printf("  Boundary markers: %d\n", (int)l.markers.size());
  if (!quiet) {
    if (verbose) {
      vx2printf("  number of subface:  %ld\n", (long)l.ntris);
      vx2printf("  number of segments:   %ld\n", (long)l.nsegs);
    }
    printbox(l, ": [%g  %g]\n");
  }
  if (verbose) vx2printf("  Time elapsed: %g seconds.\n", vx2_seconds_since(start));
  take(l);
  return true;
}

bool vixmoor2::load_plc(const char* name) {
  if (name == nullptr || name[0] == '\0') {
    vx2printf("Error:  No input file.\n");
    return false;
  }
  vx2io io;
  return after_load(vx2_guard([&] { return vx2_read_plc(io, name); }) && load_plc_io(&io));
}

bool vx2_read_plc(vx2io& io, const char* name) {
  vx2names::plcname n = vx2names::splitplc(name);
  const char* base = n.base.c_str();
  std::string const file = n.base + (n.smesh ? ".smesh" : n.poly ? ".poly" : ".node");
  // The generator's reader would take a .smesh beside a missing .poly.
  if (n.poly && !fileExist(file.c_str())) {
    vx2printf("File I/O Error:  Cannot access file %s.\n", file.c_str());
    return false;
  }
  if (!vx2_input_usable(file) || !vx2_plc_file_3d(name)) return false;
  if (n.smesh) return io.load_smesh(base);
  return n.poly ? io.load_poly(base) : io.load_node(base);
}

namespace {

// Whether the header of a PLY file (up to "end_header") names a binary
// format; a file that cannot be read is left to the reader's own message.
bool binaryply(const char* name) {
  FILE* f = std::fopen(name, "rb");
  if (f == nullptr) return false;
  // Whole lines, as the reader takes them: a long comment is never cut
  // into a piece that looks like a format line.
  std::string line;
  bool binary = false;
  for (int i = 0; i < 1000 && textline_read(f, line, i == 0) == TextLine::line; i++) {
    if (line.compare(0, 10, "end_header") == 0) break;
    if (line.compare(0, 13, "format binary") == 0) binary = true;
  }
  std::fclose(f);
  return binary;
}

}  // namespace

bool vx2_read_ply(vx2io& io, const char* name) {
  if (binaryply(name)) {
    vx2printf("Error:  %s is a binary PLY file; only ASCII PLY is read (save it as "
              "\"format ascii 1.0\" where it was made).\n", name);
    return false;
  }
  return io.load_ply(name);
}

// Reads a surface file with one of the generator's readers; a failed read
// or mesh prints the loader's line after the generator's.
bool vixmoor2::load_plc_file(const char* name, bool (qembraio::*reader)(const char*)) {
  std::string n = vx2names::copyname(name);
  vx2io io;
  bool ok = vx2_input_usable(n) && vx2_guard([&] { return (io.*reader)(n.c_str()); }) &&
            load_plc_io(&io);
  if (!ok) vx2printf("Error:  No object be loaded.\n");
  return after_load(ok);
}

bool vixmoor2::load_off(const char* name) { return load_plc_file(name, &qembraio::load_off); }
bool vixmoor2::load_ply(const char* name) {
  std::string n = vx2names::copyname(name);
  vx2io io;
  bool ok = vx2_input_usable(n) && vx2_guard([&] { return vx2_read_ply(io, n.c_str()); }) &&
            load_plc_io(&io);
  if (!ok) vx2printf("Error:  No object be loaded.\n");
  return ok;
}
// An STL file gives a corner once for each triangle at it; the model takes
// each repeated corner once, as the conversions write it, so every writer
// of the model (from a script too) writes the surface as `-s` would.
bool vixmoor2::load_stl(const char* name) {
  std::string n = vx2names::copyname(name);
  vx2io io;
  bool ok = vx2_input_usable(n) && vx2_guard([&] { return io.load_stl(n.c_str()); }) &&
            vx2_points_in_range(io, n.c_str());
  if (ok) {
    vx2_merge_repeated_corners(io);
    ok = vx2_facets_bound_something(io, n.c_str()) && load_plc_io(&io);
  }
  if (!ok) vx2printf("Error:  No object be loaded.\n");
  return after_load(ok);
}
bool vixmoor2::load_medit(const char* name) { return load_plc_file(name, &qembraio::load_medit); }
