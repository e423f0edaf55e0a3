// The tetrahedral mesh loader: points, tetrahedra with neighbours and
// regions, boundary faces with markers, edges; also the additional points
// and the face list written with shifted indices.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "stdsys/hugepages.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2model.h"
#include "vx2model/vx2names.h"
#include "vx2model/vx2writefile.h"

using qembra_142::qembraio;

namespace {

// Corner numbers outside the points are refused before any record is made.
bool checkcorners(const vx2Loaded& l, const int* list, int count, int stride, int used,
                  const char* what) {
  for (int i = 0; i < count; i++) {
    for (int k = 0; k < used; k++) {
      int n = list[i * stride + k];
      if (l.point(n) == nullptr) {
        vx2printf("Error:  %s %d has corner %d outside the points.\n", what, l.firstnumber + i, n);
        return false;
      }
    }
  }
  return true;
}

bool checkmesh(const qembraio& io, const vx2Loaded& l) {
  int stride = io.numberofcorners == 10 ? 10 : 4;
  return (io.numberoftetrahedra <= 0 ||
          checkcorners(l, io.tetrahedronlist, io.numberoftetrahedra, stride, 4, "Tetrahedron")) &&
         (io.numberoftrifaces <= 0 ||
          checkcorners(l, io.trifacelist, io.numberoftrifaces, 3, 3, "Face")) &&
         (io.numberofedges <= 0 || checkcorners(l, io.edgelist, io.numberofedges, 2, 2, "Edge"));
}

void filltets(const qembraio& io, vx2Loaded& l) {
  l.ntets = io.numberoftetrahedra;
  // Every field is written below: no zeroing pass over the records first.
  l.tets.reset(new vx2Tetrahedron[l.ntets]);
  sysAdviseHugePages(l.tets.get(), sizeof(vx2Tetrahedron) * (size_t)l.ntets);
  int stride = io.numberofcorners == 10 ? 10 : 4;
  int nattr = io.numberoftetrahedronattributes;
  for (int i = 0; i < l.ntets; i++) {
    vx2Tetrahedron& t = l.tets[i];
    for (int k = 0; k < 4; k++) {
      t.n[k] = nullptr;
      t.p[k] = l.point(io.tetrahedronlist[i * stride + k]);
    }
    t.region = 0;
    if (nattr > 0 && io.tetrahedronattributelist != nullptr) {
      t.region = (int)io.tetrahedronattributelist[i * nattr + nattr - 1];
      vx2_table_add(l.regions, t.region);
    }
    t.cent[0] = (t.p[0]->x + t.p[1]->x + t.p[2]->x + t.p[3]->x) / 4;
    t.cent[1] = (t.p[0]->y + t.p[1]->y + t.p[2]->y + t.p[3]->y) / 4;
    t.cent[2] = (t.p[0]->z + t.p[1]->z + t.p[2]->z + t.p[3]->z) / 4;
  }
}

// Whether tetrahedron c has q among its corners.
bool holds(const vx2Tetrahedron& c, const vx2Point* q) {
  return c.p[0] == q || c.p[1] == q || c.p[2] == q || c.p[3] == q;
}

// Neighbours through the tetrahedra around each point (compressed rows in
// tetrahedron order): linear, no sorting. A candidate's corners are compared
// directly, which touches nothing beyond the candidate itself.
void fillneighbours(vx2Loaded& l) {
  int np = l.npoints;
  std::vector<int> start(np + 1, 0);
  std::unique_ptr<int[]> rows(new int[4 * (size_t)l.ntets]);  // all filled below
  sysAdviseHugePages(rows.get(), sizeof(int) * 4 * (size_t)l.ntets);
  auto idx = [&](const vx2Point* p) { return (int)(p - l.points.get()); };
  for (int i = 0; i < l.ntets; i++)
    for (int k = 0; k < 4; k++) start[idx(l.tets[i].p[k]) + 1]++;
  for (int i = 0; i < np; i++) start[i + 1] += start[i];
  std::vector<int> fill(start.begin(), start.end() - 1);
  for (int i = 0; i < l.ntets; i++)
    for (int k = 0; k < 4; k++) rows[fill[idx(l.tets[i].p[k])]++] = i;
  for (int k = 0; k < l.ntets; k++) {
    vx2Tetrahedron& t = l.tets[k];
    int found = 0;
    int p0 = idx(t.p[0]);
    for (int j = start[p0]; j < start[p0 + 1] && found < 3; j++) {
      vx2Tetrahedron& c = l.tets[rows[j]];
      if (rows[j] == k) continue;
      bool h1 = holds(c, t.p[1]), h2 = holds(c, t.p[2]), h3 = holds(c, t.p[3]);
      if (h1 && h2) t.n[3] = &c, found++;
      else if (h1 && h3) t.n[2] = &c, found++;
      else if (h2 && h3) t.n[1] = &c, found++;
    }
    int p1 = idx(t.p[1]);
    for (int j = start[p1]; j < start[p1 + 1]; j++) {
      vx2Tetrahedron& c = l.tets[rows[j]];
      if (rows[j] == k) continue;
      if (holds(c, t.p[2]) && holds(c, t.p[3])) {
        t.n[0] = &c;
        break;
      }
    }
  }
}

void filltriangles(const qembraio& io, vx2Loaded& l) {
  l.ntris = io.numberoftrifaces;
  l.tris.reset(new vx2Triangle[l.ntris]());
  for (int i = 0; i < l.ntris; i++) {
    vx2Triangle& t = l.tris[i];
    for (int k = 0; k < 3; k++) t.p[k] = l.point(io.trifacelist[3 * i + k]);
    t.marker = 0;
    if (io.trifacemarkerlist != nullptr) {
      t.marker = io.trifacemarkerlist[i];
      vx2_table_add(l.markers, t.marker);
    }
    t.cent[0] = (t.p[0]->x + t.p[1]->x + t.p[2]->x) / 3;
    t.cent[1] = (t.p[0]->y + t.p[1]->y + t.p[2]->y) / 3;
    t.cent[2] = (t.p[0]->z + t.p[1]->z + t.p[2]->z) / 3;
    vx2_triangle_normal(t);
  }
  // One marker value shared by every face is a marker all the same: the
  // table keeps it, so that the writers and the marker commands see it.
}

void fillsegments(const qembraio& io, vx2Loaded& l) {
  l.nsegs = io.numberofedges;
  l.segs.reset(new vx2Segment[l.nsegs]());
  for (int i = 0; i < l.nsegs; i++)
    for (int k = 0; k < 2; k++) l.segs[i].p[k] = l.point(io.edgelist[2 * i + k]);
}

void renumber(vx2Loaded& l, const qembraio& io) {
  if (io.numberoftetrahedronattributes > 0 && !l.regions.empty()) {
    std::sort(l.regions.begin(), l.regions.end());
    for (int i = 0; i < l.ntets; i++) l.tets[i].region = vx2_table_index(l.regions, l.tets[i].region);
  }
  if (io.trifacemarkerlist != nullptr && !l.markers.empty()) {
    std::sort(l.markers.begin(), l.markers.end());
    for (int i = 0; i < l.ntris; i++) l.tris[i].marker = vx2_table_index(l.markers, l.tris[i].marker);
  }
}

}  // namespace

bool vixmoor2::load_mesh_io(qembraio* io) {
  long start = vx2_clock();
  vx2Loaded l;
  l.kind = 3;
  vx2_load_points(*io, l);
  if (!checkmesh(*io, l)) return false;
  if (io->numberoftetrahedra > 0) {
    filltets(*io, l);
    fillneighbours(l);
  }
  if (io->numberoftrifaces > 0) filltriangles(*io, l);
  if (io->numberofedges > 0) fillsegments(*io, l);
  renumber(l, *io);
  if (objectkind != 0 || pointlist != nullptr) clear("all");
  if (!quiet) {
    vx2printf("Loading tetrahedral mesh from 'qembraio'.\n");
    vx2printf("  mesh nodes: %ld.\n", (long)l.npoints);
    vx2printf("  mesh elements: %ld.\n", (long)l.ntets);
    if (l.ntris > 0) vx2printf("  boundary faces: %ld.\n", (long)l.ntris);
    if (l.nsegs > 0) vx2printf("  boundary segments: %ld.\n", (long)l.nsegs);
    if (io->numberoftetrahedronattributes > 0 && !l.regions.empty())
      vx2printf("  number of regions: %d.\n", (int)l.regions.size());
    if (io->trifacemarkerlist != nullptr) {
      vx2printf("  number of boundaries: %d.\n", (int)l.markers.size());
      vx2printf("  Bounding box:\n");
      vx2printf("  x: [%g  %g]\n", l.box[0], l.box[1]);
      vx2printf("  y: [%g  %g]\n", l.box[2], l.box[3]);
      vx2printf("  z: [%g  %g]\n", l.box[4], l.box[5]);
    }
  }
  if (verbose) vx2printf("  Time elapsed: %g seconds.\n", vx2_seconds_since(start));
  take(l);
  return true;
}

namespace {

// The base name of a mesh: ".node", else ".ele", else ".face", else ".edge"
// is cut.
std::string meshbase(const char* name) {
  std::string base = vx2names::copyname(name);
  if (!vx2names::cutsuffix(base, ".node") && !vx2names::cutsuffix(base, ".ele") &&
      !vx2names::cutsuffix(base, ".face"))
    vx2names::cutsuffix(base, ".edge");
  return base;
}

}  // namespace

// The mesh files of a base the model can read: its .node and .ele files no
// folder, no empty file, and the points three-dimensional.
static bool meshfiles_usable(const std::string& base) {
  return vx2_input_usable(base + ".node") && vx2_input_usable(base + ".ele") &&
         vx2_node_file_3d(base + ".node");
}

bool vixmoor2::load_mesh(const char* name) {
  std::string base = meshbase(name);
  vx2io io;
  bool ok = meshfiles_usable(base) &&
            vx2_guard([&] { return io.load_tetmesh(base.c_str()); }) && load_mesh_io(&io);
  if (!ok) vx2printf("Error:  No mesh be loaded.\n");
  return after_load(ok);
}

bool vixmoor2::shiftfaceindices(const char* meshname, const char* outname, int shift, int marker) {
  std::string base = meshbase(meshname);
  vx2io io;
  if (!(meshfiles_usable(base) && vx2_guard([&] { return io.load_tetmesh(base.c_str()); }) &&
        load_mesh_io(&io))) {
    vx2printf("Error:  No mesh be loaded.\n");
    return false;
  }
  std::string out = vx2names::copyname(outname);
  return vx2query::writefile(out, [&](FILE* f) {
    vx2printf("Writing %s\n", out.c_str());
    std::fprintf(f, "%d  1\n", io.numberoftrifaces);
    for (int i = 0; i < io.numberoftrifaces; i++) {
      const int* c = io.trifacelist + 3 * i;
      // In 64 bits: a shift from a script may carry an index past the int range.
      std::fprintf(f, "3   %4lld  %4lld  %4lld    %d\n", (long long)c[0] + shift,
                   (long long)c[1] + shift, (long long)c[2] + shift, marker);
    }
    vx2printf("  %d faces shifted.\n", io.numberoftrifaces);
  });
}

bool vixmoor2::load_addpoint_io(qembraio* io) {
  delete[] addpointlist;
  addpointlist = nullptr;
  addpointlistlen = 0;
  renew(vixmoor2::st_add);
  if (!quiet) vx2printf("Loading %d additional points.\n", io->numberofpoints);
  if (io->numberofpoints <= 0) return true;
  addpointlist = new vx2Point[io->numberofpoints];
  addpointlistlen = io->numberofpoints;
  for (int i = 0; i < addpointlistlen; i++) {
    addpointlist[i].x = io->pointlist[3 * i];
    addpointlist[i].y = io->pointlist[3 * i + 1];
    addpointlist[i].z = io->pointlist[3 * i + 2];
    addpointlist[i].marker = firstnumber + i;
  }
  return true;
}
