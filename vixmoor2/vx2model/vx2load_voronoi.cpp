// The Voronoi loaders: the diagram of a mesh computed from its files by the
// generator (vertices, edges, faces as triangles), and a diagram read back
// from the generator's .v.node/.v.edge files (vertices and edges only).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "qembra/predicates/predicates.h"
#include "vx2model/vx2loaded.h"
#include "vx2model/vx2model.h"
#include "vx2model/vx2names.h"

using qembra_142::qembraio;
using qembra_142::qembramesh;

namespace {

typedef qembramesh::triface triface;
typedef qembramesh::face face;
typedef qembramesh::point point;

// A diagram made apart from the model, handed over only when complete.
struct vx2Diagram {
  std::vector<vx2Point> vertices;
  std::vector<vx2Simplex> edges;
  std::unique_ptr<qembramesh::list> faces;
};

const double* xyz(const vx2Point& p) { return &p.x; }

vx2Point makept(const double* c, int marker) {
  vx2Point p;
  p.x = c[0];
  p.y = c[1];
  p.z = c[2];
  p.marker = marker;
  return p;
}

// Walks a rebuilt generator mesh and collects its Voronoi diagram. The
// tetrahedra carry their vertex index in the volume-bound slot and the hull
// subfaces the index of the edge through them in their marker slot.
class voronoiwalk {
public:
  voronoiwalk(qembramesh& m, bool rays, bool quiet, vx2Diagram& d)
      : m_(m), rays_(rays), quiet_(quiet), d_(d) {
    double dx = m.xmax - m.xmin, dy = m.ymax - m.ymin, dz = m.zmax - m.zmin;
    diag_ = std::sqrt(dx * dx + dy * dy + dz * dz);
  }

  void vertices();
  void edges();
  void faces();

private:
  const vx2Point& vertexof(qembramesh::tetrahedron t) const {
    return d_.vertices[(size_t)m_.volumebound(t)];
  }
  vx2Point rayend(const triface& t, const vx2Point& cp, int k) const;
  // The end of the edge through the hull face f, outside the mesh.
  const vx2Point& hullend(const triface& f) const {
    face s;
    qembramesh::tetsubface(f, s);
    return d_.edges[(size_t)m_.shellmark(s)].vp;
  }
  void polygon(const triface& t, int hull, const triface& end, std::vector<vx2Point>& pts);
  void keep(const vx2Point& p, std::vector<vx2Point>& pts) const;
  static bool spansarea(const triface& t, const std::vector<vx2Point>& pts);
  void triangulate(const triface& t, const std::vector<vx2Point>& pts, int facetidx);
  void addtriangle(triface f, const triface& edge, int facetidx);

  qembramesh& m_;
  bool rays_, quiet_;
  // A flat tetrahedron has no circumcentre: the faces of such a mesh all go
  // to the triangulation, which refuses the ones without area.
  bool flat_ = false;
  vx2Diagram& d_;
  double diag_;
};

void voronoiwalk::vertices() {
  int first = m_.input->firstnumber;
  d_.vertices.reserve((size_t)m_.tetpool->livecount);
  m_.tetpool->traversalinit();
  while (qembramesh::tetrahedron t = m_.tetrahedrontraverse()) {
    double cent[3] = {0, 0, 0};
    for (int i = 0; i < 4; i++) m_.setpoint2tet(qembramesh::tetcorner(t, i), qembramesh::encode(t, 0));
    m_.circumsphere(qembramesh::tetcorner(t, 0), qembramesh::tetcorner(t, 1),
                    qembramesh::tetcorner(t, 2), qembramesh::tetcorner(t, 3), cent, nullptr);
    if (qembra_142::orient3d(qembramesh::tetcorner(t, 0), qembramesh::tetcorner(t, 1),
                             qembramesh::tetcorner(t, 2), qembramesh::tetcorner(t, 3)) == 0.0)
      flat_ = true;
    m_.setvolumebound(t, (double)d_.vertices.size());
    d_.vertices.push_back(makept(cent, first + (int)d_.vertices.size()));
  }
  m_.setvolumebound(m_.dummytet, -1.0);
  if (!quiet_) vx2printf("  Voronoi vertices: %ld.\n", (long)d_.vertices.size());
}

// Inside the hull the edge stops at the face's circumcentre; otherwise it
// leaves along the outer normal, one bounding-box diagonal long.
vx2Point voronoiwalk::rayend(const triface& t, const vx2Point& cp, int k) const {
  point o = qembramesh::org(t), d = qembramesh::dest(t), a = qembramesh::apex(t);
  double end[3];
  if (qembra_142::orient3d(o, d, a, xyz(cp)) < 0) {
    m_.circumsphere(o, d, a, nullptr, end, nullptr);
  } else {
    double n[3], len;
    m_.facenormal(d, o, a, n, &len);
    for (int i = 0; i < 3; i++) end[i] = xyz(cp)[i] + (len > 0 ? n[i] / len : 0.0) * diag_;
  }
  return makept(end, -k);
}

void voronoiwalk::edges() {
  long faces = (4 * m_.tetpool->livecount + m_.hullfacecount) / 2;
  d_.edges.reserve((size_t)faces);
  m_.foreachface([&](const triface& t, bool hull) {
    if (hull && !rays_) return;
    vx2Simplex e = {};
    e.cp = vertexof(t.tet);
    int k = (int)d_.edges.size();
    if (!hull) {
      triface n;
      qembramesh::tetneighbor(t, n);
      e.vp = vertexof(n.tet);
    } else {
      face s;
      qembramesh::tetsubface(t, s);
      if (s.sh == m_.dummysh) {
        vx2printf("Internal error in load_voronoi3d():  A hull face has no subface.\n");
        throw 2;
      }
      e.vp = rayend(t, e.cp, k);
      m_.setshellmark(s, k);
    }
    d_.edges.push_back(e);
  });
  if (!quiet_) vx2printf("  Voronoi edges: %ld.\n", (long)d_.edges.size());
}

// Points closer than a millionth of the diagonal to the last one kept add
// nothing to the polygon.
void voronoiwalk::keep(const vx2Point& p, std::vector<vx2Point>& pts) const {
  if (!pts.empty()) {
    const vx2Point& q = pts.back();
    double dx = p.x - q.x, dy = p.y - q.y, dz = p.z - q.z;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) < 1e-6 * diag_) return;
  }
  pts.push_back(p);
}

// The Voronoi vertices of the tetrahedra around the edge in turning order;
// a hull edge starts and ends at the outer ends of its two hull faces.
void voronoiwalk::polygon(const triface& t, int hull, const triface& end,
                          std::vector<vx2Point>& pts) {
  triface spin = end;
  if (hull > 0) {
    keep(hullend(end), pts);
    qembramesh::reverseedge(spin);
  }
  keep(vertexof(spin.tet), pts);
  qembramesh::tetrahedron last = spin.tet;
  long steps = 0, limit = 2 * m_.tetpool->livecount + 4;
  while (m_.nextface(spin)) {
    if (++steps > limit) {
      vx2printf("Internal error in load_voronoi3d():  The walk around an edge does not end.\n");
      throw 2;
    }
    if (hull == 0 && spin.tet == end.tet && spin.loc == end.loc) break;
    if (spin.tet != last) keep(vertexof(spin.tet), pts);
    last = spin.tet;
  }
  if (hull == 0) return;
  vx2Point first = pts.front();
  keep(hullend(spin), pts);
  triface e = t;
  face seg;
  m_.tsspivot(&e, &seg);
  point o = qembramesh::org(t), d = qembramesh::dest(t);
  if (seg.sh != m_.dummysh && qembra_142::orient3d(xyz(first), xyz(pts.back()), o, d) < 0) {
    double mid[3] = {(o[0] + d[0]) / 2, (o[1] + d[1]) / 2, (o[2] + d[2]) / 2};
    keep(makept(mid, 0), pts);
  }
}

void voronoiwalk::addtriangle(triface f, const triface& edge, int facetidx) {
  vx2VoroSubface s = {};
  s.p1 = makept(qembramesh::org(f), 0);
  s.p2 = makept(qembramesh::dest(f), 0);
  s.p3 = makept(qembramesh::apex(f), 0);
  for (int i = 0; i < 3; i++) {
    // The side face through o beyond a hull edge of the small mesh: that
    // edge bounds the Voronoi face.
    triface side = f;
    qembramesh::nextfaceinside(side);
    triface n;
    qembramesh::tetneighbor(side, n);
    s.isridge[i] = n.tet == m_.dummytet ? 1 : 0;
    qembramesh::nextedge(f);
  }
  point a = qembramesh::org(edge), b = qembramesh::dest(edge);
  s.lcell = m_.pointmark(a);
  s.rcell = m_.pointmark(b);
  s.facetidx = facetidx;
  for (int i = 0; i < 3; i++) s.cent[i] = (a[i] + b[i]) / 2;
  double u[3] = {s.p1.x - s.p2.x, s.p1.y - s.p2.y, s.p1.z - s.p2.z};
  double v[3] = {s.p1.x - s.p3.x, s.p1.y - s.p3.y, s.p1.z - s.p3.z};
  s.norm[0] = u[1] * v[2] - u[2] * v[1];
  s.norm[1] = u[2] * v[0] - u[0] * v[2];
  s.norm[2] = u[0] * v[1] - u[1] * v[0];
  d_.faces->append(&s);
}

// Whether the polygon, in its plane, has area: three of its points off one
// line, so that with the lifting point they span a volume. Beside a flat
// stretch of the hull two hull faces may end their rays at one circumcentre
// and the tetrahedra between share theirs: such a face is a line, has no
// area and nothing to triangulate.
bool voronoiwalk::spansarea(const triface& t, const std::vector<vx2Point>& pts) {
  const double* lift = qembramesh::org(t);
  size_t j = 1;
  auto same = [&](const vx2Point& q) { return q.x == pts[0].x && q.y == pts[0].y && q.z == pts[0].z; };
  while (j < pts.size() && same(pts[j])) j++;
  for (size_t k = j + 1; k < pts.size(); k++)
    if (qembra_142::orient3d(xyz(pts[0]), xyz(pts[j]), xyz(pts[k]), lift) != 0.0) return true;
  return false;
}

// The planar polygon lifted by one point at the edge's origin: the faces of
// its Delaunay tetrahedra opposite that point triangulate the polygon.
void voronoiwalk::triangulate(const triface& t, const std::vector<vx2Point>& pts, int facetidx) {
  qembramesh::list ptlist(sizeof(point), nullptr, 256, 128);
  qembramesh::list newtets(sizeof(triface), nullptr, 256, 128);
  qembramesh::queue flipque((int)sizeof(qembramesh::badface), 256);
  std::vector<point> made;
  auto release = [&] {
    for (int i = 0; i < newtets.len(); i++) {
      triface* n = static_cast<triface*>(newtets[i]);
      qembramesh::uninfect(*n);
      m_.tetrahedrondealloc(n->tet);
    }
    for (point p : made) m_.pointdealloc(p);
  };
  try {
    for (size_t i = 0; i <= pts.size(); i++) {
      point p;
      m_.makepoint(&p);
      made.push_back(p);
      const double* c = i < pts.size() ? xyz(pts[i]) : qembramesh::org(t);
      for (int k = 0; k < 3; k++) p[k] = c[k];
      ptlist.append(&p);
    }
    point lift = made.back();
    m_.delaunizecavvertices(nullptr, &ptlist, nullptr, &newtets, &flipque);
    for (int i = 0; i < newtets.len(); i++) {
      triface f = *static_cast<triface*>(newtets[i]);
      for (f.loc = 0; f.loc < 4; f.loc++) {
        f.ver = 0;
        if (qembramesh::oppo(f) == lift) addtriangle(f, t, facetidx);
      }
    }
  } catch (int) {
    release();
    throw;
  }
  release();
}

void voronoiwalk::faces() {
  d_.faces.reset(new qembramesh::list(sizeof(vx2VoroSubface), nullptr, 8000, 128));
  int facetidx = 0;
  std::vector<vx2Point> pts;
  m_.foreachedge([&](const triface& t, int hull, const triface& end) {
    if (hull > 0 && !rays_) return;
    pts.clear();
    polygon(t, hull, end, pts);
    if (pts.size() > 2 && (flat_ || spansarea(t, pts))) triangulate(t, pts, facetidx);
    facetidx++;
  });
  if (!quiet_) vx2printf("  Voronoi faces: %d.\n", d_.faces->len());
}

// Rebuilds the mesh ("raQ") and walks it; the generator's mesh lives only for
// the call, also when it throws.
void buildvoronoi(qembraio& io, bool rays, bool quiet, vx2Diagram& d) {
  qembra_142::qembrabehavior b;
  qembramesh m;
  vx2_start_mesh(m, b, io, "raQ");
  m.reconstructmesh();
  voronoiwalk w(m, rays, quiet, d);
  w.vertices();
  w.edges();
  w.faces();
}

// Every edge must start at a listed vertex and end at one or be a ray.
bool checkvoronoiends(const qembraio& io) {
  int n = io.numberofvpoints;
  for (int i = 0; i < io.numberofvedges; i++) {
    const qembraio::voroedge& e = io.vedgelist[i];
    int a = e.vertex1 - io.firstnumber, b = e.vertex2 - io.firstnumber;
    if (a < 0 || a >= n || (e.vertex2 >= 0 && (b < 0 || b >= n))) {
      vx2printf("Error:  Voronoi edge %d has an end outside the vertices.\n", i + io.firstnumber);
      return false;
    }
  }
  return true;
}

}  // namespace

// The Voronoi lists and switches as `clear("voronoi")` leaves them.
void vixmoor2::reset_voronoi() {
  clear_voronoi_data();
  switch_vorovertex = switch_voroedge = switch_voroface = switch_vorofaceclr = 0;
  switch_vorocell = 0;
}

// The diagram is that of the file named; only an empty name falls back on
// the file of the diagram made before.
bool vixmoor2::load_voronoi3d(const char* name, int flag) {
  if (name != nullptr && name[0] != '\0') {
    std::strncpy(filename, name, sizeof filename - 1);
    filename[sizeof filename - 1] = '\0';
  }
  reset_voronoi();
  std::string base = vx2names::copyname(filename);
  if (!vx2names::cutsuffix(base, ".node") && !vx2names::cutsuffix(base, ".ele"))
    vx2names::cutsuffix(base, ".face");
  vx2io io;
  if (!vx2_guard([&] { return io.load_tetmesh(base.c_str()); })) {
    vx2printf("Error:  No mesh be loaded.\n");
    return false;
  }
  if (io.numberoftetrahedra <= 0) {
    vx2printf("Error:  %s has no tetrahedra: a Voronoi diagram is made of a tetrahedral mesh.\n",
              base.c_str());
    return false;
  }
  vx2Diagram d;
  if (!vx2_guard([&] {
        buildvoronoi(io, flag != 0, quiet != 0, d);
        return true;
      }))
    return false;
  vpointlistlen = (int)d.vertices.size();
  vpointlist = new vx2Point[vpointlistlen > 0 ? vpointlistlen : 1];
  std::copy(d.vertices.begin(), d.vertices.end(), vpointlist);
  vedgelistlen = (int)d.edges.size();
  vedgelist = new vx2Simplex[vedgelistlen > 0 ? vedgelistlen : 1];
  std::copy(d.edges.begin(), d.edges.end(), vedgelist);
  vfacelist = d.faces.release();
  vcelllist = new list(sizeof(vx2VoroCell), nullptr, 256, 128);
  switch_vorovertex = vpointlistlen > 0 ? 1 : 0;
  switch_voroedge = vedgelistlen > 0 ? 1 : 0;
  switch_voroface = vfacelist->len() > 0 ? 1 : 0;
  writeobj();
  return true;
}

bool vixmoor2::load_voronoi2d(const char* name) {
  reset_voronoi();
  std::string base = vx2names::copyname(name);
  if (!vx2names::cutsuffix(base, ".v.node")) vx2names::cutsuffix(base, ".v.ele");
  vx2io io;
  if (!(vx2_guard([&] { return io.load_voronoi(base.c_str()); }) && checkvoronoiends(io))) {
    vx2printf("Error:  No Voronoi diagram be loaded.\n");
    return false;
  }
  vpointlistlen = io.numberofvpoints > 0 ? io.numberofvpoints : 0;
  vpointlist = new vx2Point[vpointlistlen > 0 ? vpointlistlen : 1];
  for (int i = 0; i < vpointlistlen; i++)
    vpointlist[i] = makept(&io.vpointlist[3 * i], firstnumber + i);
  if (!quiet) vx2printf("  Voronoi vertices: %ld.\n", (long)vpointlistlen);
  switch_vorovertex = vpointlistlen > 0 ? 1 : 0;
  vedgelistlen = io.vedgelist != nullptr && io.numberofvedges > 0 ? io.numberofvedges : 0;
  vedgelist = new vx2Simplex[vedgelistlen > 0 ? vedgelistlen : 1]();
  for (int i = 0; i < vedgelistlen; i++) {
    const qembraio::voroedge& e = io.vedgelist[i];
    vedgelist[i].cp = vpointlist[e.vertex1 - io.firstnumber];
    vedgelist[i].vp = e.vertex2 < 0 ? makept(e.vnormal, 0) : vpointlist[e.vertex2 - io.firstnumber];
  }
  if (!quiet) vx2printf("  Voronoi edges: %ld.\n", (long)vedgelistlen);
  switch_voroedge = vedgelistlen > 0 ? 1 : 0;
  return true;
}
