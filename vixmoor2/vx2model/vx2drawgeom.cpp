// The drawing of drawn geometry (draw mode 4) and the object drawings every
// mode shares: additional points, vectors and strings.
#include "vx2model/vx2drawsteps.h"
#include "vx2model/vx2loaded.h"

using namespace vx2draw;

namespace {

// State shared by the passes of one geometry drawing. n is the length of dsimlist taken once at
// the start, so the loops and the size of the cut array agree.
struct GeomView {
  vixmoor2& m;
  Plane pl;
  double s;
  bool shrink;
  int n;

  vx2Simplex* at(int i) const { return item<vx2Simplex>(m.dsimlist, i); }
  // Reads p[0] to p[k] directly, without the fallback of corner(), so callers check k first.
  int inside(const vx2Simplex* x) const { return inside_count(pl, x->p, x->k + 1); }
  // Moves corner i towards the centre cp: with s 0.8, a corner 10 away from it lands 8 away.
  V3 pt(const vx2Simplex* x, int i, bool shr) const {
    double c[3] = {x->cp.x, x->cp.y, x->cp.z};
    return shrunk(v3(x->p[i]), c, s, shr);
  }

  // Emits vertices only, so a GL_TRIANGLES block must be open. Any k other than 2 is taken as a
  // tetrahedron; both branches give the same four faces in a different order.
  void faces(const vx2Simplex* x) const {
    auto f = [&](int a, int b, int c) {
      face(pt(x, a, shrink), pt(x, b, shrink), pt(x, c, shrink));
    };
    if (x->k == 2) {
      f(0, 1, 2);
    } else if (!shrink) {
      f(0, 1, 3), f(1, 2, 3), f(2, 0, 3), f(0, 1, 2);
    } else {
      f(0, 1, 2), f(0, 1, 3), f(1, 2, 3), f(2, 0, 3);
    }
  }

  void edges(const vx2Simplex* x, bool shr) const {
    auto e = [&](int a, int b) { line(pt(x, a, shr), pt(x, b, shr)); };
    if (x->k == 1) e(0, 1);
    if (x->k == 2) e(1, 2), e(2, 0), e(0, 1);
    if (x->k == 3) e(0, 3), e(1, 3), e(2, 3), e(1, 2), e(2, 0), e(0, 1);
  }
};

// Simplices wholly inside the plane are drawn at once, those it crosses are collected and drawn
// afterwards in their own colour. A tetrahedron with 0 corners inside is skipped, with 1 to 3 it
// is cut, with 4 it is whole.
void geomfaces(GeomView& v) {
  vixmoor2& m = v.m;
  say(m, "  Draw faces of simplexes.\n");
  vx2gl().Color3dv(m.facetcolor);
  vx2gl().Begin(GL_TRIANGLES);
  for (int i = 0; i < v.n; i++) {
    vx2Simplex* x = v.at(i);
    if (x->k != 2 && x->k != 3) continue;
    int k = v.inside(x);
    if (k == 0) continue;
    if (k < x->k + 1) {
      // No bounds check here: geomdraw() has made room for n entries and zeroed the count, and
      // each simplex is added at most once.
      m.cutsimlist[m.cutsimlistlen++] = x;
      continue;
    }
    v.faces(x);
  }
  if (m.cutsimlistlen > 0) {
    vx2gl().Color3dv(m.cutelemcolor);
    for (int i = 0; i < m.cutsimlistlen; i++) v.faces(m.cutsimlist[i]);
    m.cutsimlistlen = 0;
  }
  vx2gl().End();
}

// One corner inside is enough to draw all edges of a simplex. The segment form ignores shrinking.
void geomedges(GeomView& v, bool segment) {
  vixmoor2& m = v.m;
  if (segment) {
    say(m, "  Draw edges and vertices.\n");
    vx2gl().Color3dv(m.segcolor);
    vx2gl().LineWidth((float)m.seglinewidth);
  } else {
    say(m, " Draw edges of simplexes.\n");
    vx2gl().Color3dv(m.edgecolor);
    vx2gl().LineWidth(1);
  }
  vx2gl().Begin(GL_LINES);
  for (int i = 0; i < v.n; i++) {
    vx2Simplex* x = v.at(i);
    // The test of k comes first, as a created point may have no corner record for inside() to
    // read.
    if (x->k >= 1 && x->k <= 3 && v.inside(x) > 0) v.edges(x, v.shrink && !segment);
  }
  vx2gl().End();
}

void geomvertices(GeomView& v) {
  vixmoor2& m = v.m;
  vx2gl().Color3dv(m.vertexcolor);
  bool balls = m.switch_vertexball != 0;
  // A ball pushes a matrix, which GL forbids between Begin and End, so the block is opened for
  // plain points only.
  if (!balls) {
    vx2gl().PointSize(4);
    vx2gl().Begin(GL_POINTS);
  }
  for (int i = 0; i < v.n; i++) {
    vx2Simplex* x = v.at(i);
    // A corner shared by several simplices is drawn once for each.
    for (int j = 0; j <= x->k && j < 4; j++) {
      const vx2Point* p = corner(x, j);
      if (!v.pl.inside(p)) continue;
      if (balls)
        ball(v3(p), m.vertexballradius, m.vertexballres);
      else
        vertex(v3(p));
    }
  }
  if (!balls) vx2gl().End();
}

void geomlabels(GeomView& v) {
  say(v.m, "  Draw vertex labels.\n");
  vx2gl().Color3dv(v.m.textcolor);
  for (int i = 0; i < v.n; i++) {
    vx2Simplex* x = v.at(i);
    for (int j = 0; j <= x->k && j < 4; j++)
      if (v.pl.inside(corner(x, j))) label(v3(corner(x, j)), corner(x, j)->marker);
  }
}

}  // namespace

void vixmoor2::geomdraw() {
  GeomView v{*this, Plane(), shrinkfactor, on(switch_shrink), length(dsimlist)};
  long start = vx2_clock();
  v.pl = plane_of(*this);
  // Sized to the simplices drawn now: scripts add simplices at any time.
  if (cutsimlist == nullptr || cutsimlistsize < v.n) {
    delete[] cutsimlist;
    cutsimlistsize = v.n;
    cutsimlist = new vx2Simplex*[v.n > 0 ? v.n : 1];
  }
  cutsimlistlen = 0;
  if (on(switch_facetfill)) geomfaces(v);
  // With both switches on, only the segment pass runs.
  if (on(switch_edge) && !on(switch_segment)) geomedges(v, false);
  if (on(switch_segment)) geomedges(v, true);
  if (on(switch_vertex)) geomvertices(v);
  if (on(switch_vertexlabel)) geomlabels(v);
  extras(*this, kGeom);
  closing(*this, start);
}

void vixmoor2::addpointdraw() {
  say(*this, "  Draw additional points.\n");
  Plane pl = plane_of(*this);
  if (on(switch_vertex)) {
    say(*this, "  Draw %ld additional points.\n", (long)addpointlistlen);
    vx2gl().Color3dv(vertexcolor);
    vx2gl().PointSize(3);
    vx2gl().Begin(GL_POINTS);
    for (int i = 0; i < addpointlistlen; i++)
      if (pl.inside(&addpointlist[i])) vertex(v3(addpointlist[i]));
    vx2gl().End();
  }
  if (on(switch_vertexlabel)) {
    say(*this, "  Draw labels for additional points.\n");
    vx2gl().Color3dv(textcolor);
    for (int i = 0; i < addpointlistlen; i++)
      if (pl.inside(&addpointlist[i])) label(v3(addpointlist[i]), addpointlist[i].marker);
  }
}

// A vector is a simplex record with its tail in cp and its head in vp; it is
// drawn whole as long as one end is inside.
void vixmoor2::vectordraw() {
  Plane pl = plane_of(*this);
  vx2gl().Color3d(0.2, 0.2, 1);
  vx2gl().LineWidth(1);
  vx2gl().Begin(GL_LINES);
  for (int i = 0; i < length(vectlist); i++) {
    // This list holds the records themselves, while item() reads dsimlist as a list of pointers.
    const vx2Simplex* x = static_cast<const vx2Simplex*>((*vectlist)[i]);
    if (pl.inside(&x->cp) || pl.inside(&x->vp)) line(v3(x->cp), v3(x->vp));
  }
  vx2gl().End();
}

void vixmoor2::stringdraw() {
  vx2gl().Color3dv(textcolor);
  for (int i = 0; i < length(stringlist); i++) {
    const vx2String* x = static_cast<const vx2String*>((*stringlist)[i]);
    // GL fixes the text's colour when the raster position is set, so the colour must be chosen
    // before this. Strings are not tested against the cutting plane.
    vx2gl().RasterPos3f((float)x->startp.x, (float)x->startp.y, (float)x->startp.z);
    vx2gl().Text(x->s);
  }
}
