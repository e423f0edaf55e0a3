// The Voronoi diagram of a mesh, the lifting map of its triangles onto a
// paraboloid and their projection onto a plane behind the model.
#include <cmath>

#include "vx2model/vx2drawsteps.h"

using namespace vx2draw;

namespace {

// The list's entries carry no type of their own, so the cast holds only while vfacelist stores
// vx2VoroSubface. The index counts from 0 and is not checked here; callers keep it in range.
const vx2VoroSubface& subface(const vixmoor2& m, int i) {
  return *static_cast<const vx2VoroSubface*>((*m.vfacelist)[i]);
}

void voroface(const vx2VoroSubface& f, double s, bool shrink) {
  face(shrunk(v3(f.p1), f.cent, s, shrink), shrunk(v3(f.p2), f.cent, s, shrink),
       shrunk(v3(f.p3), f.cent, s, shrink));
}

void voroedges(vixmoor2& m, const Plane& pl) {
  say(m, "  Draw Voronoi edges.\n");
  vx2gl().Color3dv(m.voroedgecolor);
  vx2gl().LineWidth(1);
  vx2gl().Begin(GL_LINES);
  for (int i = 0; i < m.vedgelistlen; i++) {
    const vx2Simplex& e = m.vedgelist[i];
    // One end inside keeps the whole edge, so an edge that crosses the plane sticks out past it
    // instead of being cut there.
    if (pl.inside(&e.cp) || pl.inside(&e.vp)) line(v3(e.cp), v3(e.vp));
  }
  vx2gl().End();
}

void vorovertices(vixmoor2& m, const Plane& pl) {
  say(m, "  Draw %ld Voronoi points.\n", (long)m.vpointlistlen);
  vx2gl().Color3dv(m.vorovertexcolor);
  vx2gl().PointSize(4);
  vx2gl().Begin(GL_POINTS);
  for (int i = 0; i < m.vpointlistlen; i++)
    if (pl.inside(&m.vpointlist[i])) vertex(v3(m.vpointlist[i]));
  vx2gl().End();
}

void vorofaces(vixmoor2& m, const Plane& pl) {
  say(m, "  Draw Voronoi faces.\n");
  bool plain = m.switch_vorofaceclr == 0;
  // Blending has to be switched before Begin, since GL accepts no such state change between Begin
  // and End.
  if (plain) blend_on();
  vx2gl().Color4dv(m.vorofacecolor);
  vx2gl().Begin(GL_TRIANGLES);
  for (int i = 0; i < length(m.vfacelist); i++) {
    const vx2VoroSubface& f = subface(m, i);
    if (pl.on && !pl.inside(&f.p1) && !pl.inside(&f.p2) && !pl.inside(&f.p3)) continue;
    // Triangles with the same facetidx share a colour. With 8 points, facetidx 0 takes colour 1 of
    // a series of 9.
    if (!plain) vx2gl().HlsColori(f.facetidx + 1, m.pointlistlen + 1);
    voroface(f, m.shrinkfactor, on(m.switch_shrink));
  }
  vx2gl().End();
  if (plain) blend_off();
  vx2gl().Color3d(0, 0, 0);
}

// The faces of a cell that lie in the face list.
template <class F>
void cellfaces(const vixmoor2& m, const vx2VoroCell& c, F f) {
  // The first entry is the count and the face indices follow it. With ten faces in the list, {3,
  // 5, -1, 7} visits faces 5 and 7 and passes over -1.
  if (c.flist == nullptr) return;
  for (int j = 1; j <= c.flist[0]; j++)
    if (c.flist[j] >= 0 && c.flist[j] < length(m.vfacelist)) f(subface(m, c.flist[j]));
}

// The blended faces come last, so that they mix with the balls and ridges already drawn. No
// cutting plane is applied: cells are drawn whole.
void vorocells(vixmoor2& m) {
  say(m, "  Draw Voronoi cells.\n");
  int n = length(m.vcelllist);
  auto cell = [&](int i) -> const vx2VoroCell& {
    return *static_cast<const vx2VoroCell*>((*m.vcelllist)[i]);
  };
  vx2gl().Color4dv(m.sphcolor);
  for (int i = 0; i < n; i++) {
    // Cells are numbered from firstnumber: with firstnumber 1, cell 5 is pointlist[4]. A cell
    // outside the range loses only its ball; its ridges and faces are still drawn.
    int k = cell(i).cell - m.firstnumber;
    if (k >= 0 && k < m.pointlistlen) ball(v3(m.pointlist[k]), cell(i).r, 10);
  }
  vx2gl().Color4dv(m.cylcolor);
  vx2gl().LineWidth(1);
  vx2gl().Begin(GL_LINES);
  for (int i = 0; i < n; i++)
    cellfaces(m, cell(i), [](const vx2VoroSubface& f) {
      // Sides without the flag are left out. Ridges use the unshrunk corners, so with shrinking on
      // the faces draw back from them.
      if (f.isridge[0]) line(v3(f.p1), v3(f.p2));
      if (f.isridge[1]) line(v3(f.p2), v3(f.p3));
      if (f.isridge[2]) line(v3(f.p3), v3(f.p1));
    });
  vx2gl().End();
  blend_on();
  vx2gl().Color4dv(m.vorocellcolor);
  vx2gl().Begin(GL_TRIANGLES);
  for (int i = 0; i < n; i++)
    cellfaces(m, cell(i),
              [&](const vx2VoroSubface& f) { voroface(f, m.shrinkfactor, on(m.switch_shrink)); });
  vx2gl().End();
  blend_off();
  vx2gl().Color3d(0, 0, 0);
}

}  // namespace

void vixmoor2::voronoidraw() {
  Plane pl = plane_of(*this);
  if (on(switch_voroedge)) voroedges(*this, pl);
  if (on(switch_vorovertex)) vorovertices(*this, pl);
  if (on(switch_voroface)) vorofaces(*this, pl);
  if (on(switch_vorocell)) vorocells(*this);
  if (length(stringlist) > 0) stringdraw();
}

void vixmoor2::liftmapdraw() {
  say(*this, "  Draw lifting map.\n");
  double s = shrinkfactor;
  bool shrink = on(switch_shrink);
  Plane pl = plane_of(*this);
  double cx = xmin + (xmax - xmin) * 0.5, cy = ymin + (ymax - ymin) * 0.5;
  // Raises the lowest point of the paraboloid above z = 0. For a box of 4 by 4 from the origin, h
  // is 1: the centre (2, 2) lifts to 1 and the corner (0, 0) to 4 + 4 + 1 = 9. A point's own z
  // plays no part.
  double h = ((xmax - xmin) + (ymax - ymin)) * 0.125;
  auto lift = [&](const vx2Point* p) {
    return V3{{p->x, p->y, (p->x - cx) * (p->x - cx) + (p->y - cy) * (p->y - cy) + h}};
  };
  // The plane is tested against the lifted corners, so it cuts the picture as shown and not the
  // mesh beneath it.
  auto visible = [&](const V3* q) {
    return pl.inside(q[0]) || pl.inside(q[1]) || pl.inside(q[2]);
  };
  if (on(switch_facetfill)) {
    vx2gl().Color3d(0.4, 0.8, 0.4);
    vx2gl().Begin(GL_TRIANGLES);
    for (int i = 0; i < trianglelistlen; i++) {
      const vx2Triangle& t = trianglelist[i];
      V3 q[3] = {lift(t.p[0]), lift(t.p[1]), lift(t.p[2])};
      if (!visible(q)) continue;
      V3 n = vx2draw::facenormal(q[0], q[1], q[2], false);
      // The stored centroid's z belongs to the unlifted triangle, so the height to shrink towards
      // is the mean of the lifted corners.
      double c[3] = {t.cent[0], t.cent[1], (q[0].x[2] + q[1].x[2] + q[2].x[2]) / 3};
      face(n.x, shrunk(q[0], c, s, shrink), shrunk(q[1], c, s, shrink), shrunk(q[2], c, s, shrink));
    }
    vx2gl().End();
  }
  if (on(switch_edge)) {
    vx2gl().Color3dv(segcolor);
    vx2gl().LineWidth(1);
    vx2gl().Begin(GL_LINES);
    for (int i = 0; i < trianglelistlen; i++) {
      const vx2Triangle& t = trianglelist[i];
      V3 q[3] = {lift(t.p[0]), lift(t.p[1]), lift(t.p[2])};
      if (!visible(q)) continue;
      line(q[0], q[1]);
      line(q[1], q[2]);
      line(q[2], q[0]);
    }
    vx2gl().End();
  }
}

// The message is the lifting map's own words, as the program has always
// printed it.
void vixmoor2::projmapdraw() {
  say(*this, "  Draw lifting map.\n");
  double s = shrinkfactor;
  bool shrink = on(switch_shrink);
  double pa, pb, pc, pd;
  // Only the direction is used; the offset pd is not read, and the plane's position comes from the
  // bounding box below.
  get_plane(&pa, &pb, &pc, &pd);
  if (!on(switch_facetfill)) return;
  double len = std::sqrt(pa * pa + pb * pb + pc * pc);
  // A plane without a direction projects nothing.
  if (!(len > 0)) return;
  double n[3] = {pa / len, pb / len, pc / len};
  double L = xmax - xmin;
  if (ymax - ymin > L) L = ymax - ymin;
  if (zmax - zmin > L) L = zmax - zmin;
  // For a box from 0 to 4 on each axis and n = (0, 0, 1), O is (2, 2, -1).
  double O[3] = {xmin + (xmax - xmin) * 0.5 - 0.75 * L * n[0],
                 ymin + (ymax - ymin) * 0.5 - 0.75 * L * n[1],
                 zmin + (zmax - zmin) * 0.5 - 0.75 * L * n[2]};
  auto project = [&](const vx2Point* p) {
    V3 q = v3(p);
    // Because n has unit length, t is the signed distance from the plane. With that O, the point
    // (1, 3, 4) has t = 5 and lands on (1, 3, -1).
    double t = (q.x[0] - O[0]) * n[0] + (q.x[1] - O[1]) * n[1] + (q.x[2] - O[2]) * n[2];
    for (int i = 0; i < 3; i++) q.x[i] -= t * n[i];
    return q;
  };
  vx2gl().Color3d(0.4, 0.8, 0.4);
  vx2gl().Begin(GL_TRIANGLES);
  for (int i = 0; i < trianglelistlen; i++) {
    const vx2Triangle& t = trianglelist[i];
    V3 m = vx2draw::facenormal(v3(t.p[0]), v3(t.p[1]), v3(t.p[2]), false);
    double mlen = std::sqrt(m.x[0] * m.x[0] + m.x[1] * m.x[1] + m.x[2] * m.x[2]);
    // The length test comes first, so a triangle without area never reaches the division.
    // Triangles facing away from n or edge-on to it are dropped, leaving one side of a closed
    // surface.
    if (!(mlen > 0) || (m.x[0] * n[0] + m.x[1] * n[1] + m.x[2] * n[2]) / mlen <= 0) continue;
    V3 q[3] = {project(t.p[0]), project(t.p[1]), project(t.p[2])};
    double c[3];
    for (int j = 0; j < 3; j++) c[j] = (q[0].x[j] + q[1].x[j] + q[2].x[j]) / 3;
    face(n, shrunk(q[0], c, s, shrink), shrunk(q[1], c, s, shrink), shrunk(q[2], c, s, shrink));
  }
  vx2gl().End();
}
