// The drawing of a planar graph or PLC (draw modes 1 and 2): facet triangles
// in one colour or by boundary marker, segments, points, labels and the
// highlighted simplices; also the highlight and overlay steps the mesh
// drawing shares.
#include "vx2model/vx2drawsteps.h"
#include "vx2model/vx2loaded.h"

using namespace vx2draw;

namespace {

// Draws the surface triangles, segments, points and labels of a planar graph or PLC, each step
// under its own switch and tested against the cutting plane. plcdraw picks the selected boundary
// triangles or the full list once, and the fill, marker, label and overlay steps all work on that
// choice. Later steps paint over earlier ones, with the translucent overlay near the end.
// highlight and overlay take the model as an argument so that meshdraw can call them too.
void points(vixmoor2& m, const Plane& pl) {
  const vx2GlCalls& gl = vx2gl();
  say(m, "  Draw %ld vertices.\n", (long)m.pointlistlen);
  gl.Color4dv(m.vertexcolor);
  gl.PointSize(3);
  gl.Begin(GL_POINTS);
  for (int i = 0; i < m.pointlistlen; i++)
    if (pl.inside(&m.pointlist[i])) vertex(v3(m.pointlist[i]));
  gl.End();
  // Balls come on top of the dots, in a second loop because they cannot be drawn between Begin and
  // End.
  if (m.switch_vertexball == 0) return;
  for (int i = 0; i < m.pointlistlen; i++)
    if (pl.inside(&m.pointlist[i])) ball(v3(m.pointlist[i]), m.vertexballradius, m.vertexballres);
}

void facetlabels(vixmoor2& m, const vx2Triangle* R, int nR, const Plane& pl) {
  say(m, "  Draw triangle labels.\n");
  int n = length(m.boundtable);
  for (int i = 0; i < nR; i++) {
    const vx2Triangle& t = R[i];
    // Only a triangle wholly on the hidden side loses its label; one corner on the kept side is
    // enough.
    if (inside_count(pl, t.p, 3) == 0) continue;
    vx2gl().HlsColori(t.marker + 1, n);
    // The colour follows the marker's position, while the text shows what boundvalue returns for
    // it.
    label(v3(t.cent), m.boundvalue(t.marker));
  }
}

}  // namespace

void vixmoor2::plcdraw() {
  double s = shrinkfactor;
  bool shrink = on(switch_shrink);
  long start = vx2_clock();
  // The selection counts only if its list exists; otherwise the full triangle list is used.
  bool bound = on(switch_bound) && boundtrilist != nullptr;
  const vx2Triangle* R = bound ? boundtrilist : trianglelist;
  int nR = bound ? boundtrilistlen : trianglelistlen;
  Plane pl = plane_of(*this);
  const vx2GlCalls& gl = vx2gl();

  // The single colour gives way entirely to the marker colours, so the same triangles are not
  // filled twice.
  if (on(switch_facetfill) && switch_boundarymarker == 0) {
    say(*this, "  Draw %ld triangles.\n", (long)nR);
    gl.Color3dv(facetcolor);
    gl.Begin(GL_TRIANGLES);
    storedtriangles(R, nR, pl, shrink, s, [](const vx2Triangle&) {});
    gl.End();
  }
  if (on(switch_boundarymarker)) {
    say(*this, "  Draw %ld triangles with boundary marker.\n", (long)nR);
    int n = length(boundtable);
    gl.Begin(GL_TRIANGLES);
    // The callback sets the colour for each triangle; n is the same count the legend divides its
    // hues by.
    storedtriangles(R, nR, pl, shrink, s,
                    [&](const vx2Triangle& t) { gl.HlsColori(t.marker + 1, n); });
    gl.End();
  }
  if (on(switch_segment)) {
    say(*this, "  Draw segments.\n");
    gl.Color3dv(edgecolor);
    gl.LineWidth(1);
    gl.Begin(GL_LINES);
    for (int i = 0; i < segmentlistlen; i++) {
      const vx2Segment& sg = segmentlist[i];
      if (inside_count(pl, sg.p, 2) > 0) line(v3(sg.p[0]), v3(sg.p[1]));
    }
    gl.End();
  }
  if (on(switch_vertex)) points(*this, pl);
  if (on(switch_vertexlabel)) {
    say(*this, "  Draw vertex labels.\n");
    gl.Color3dv(textcolor);
    for (int i = 0; i < pointlistlen; i++)
      if (pl.inside(&pointlist[i])) label(v3(pointlist[i]), pointlist[i].marker);
  }
  // The marker colours are spread over the table's length, so an empty table gives no labels.
  if (on(switch_facetlabel) && length(boundtable) > 0) facetlabels(*this, R, nR, pl);
  if (on(switch_highlight)) highlight(*this, 1);
  extras(*this, kPlc);
  // The shrink flag is passed on so that the overlay matches the triangles drawn above; meshdraw
  // passes false.
  if (on(switch_transparent)) overlay(*this, R, nR, pl, shrink);
  closing(*this, start);
}

namespace vx2draw {

void highlight(vixmoor2& m, float width) {
  const vx2GlCalls& gl = vx2gl();
  int n = length(m.dsimlist);
  say(m, "  Draw highlight items.\n");
  gl.LineWidth(width);
  gl.Color3dv(m.segcolor);
  gl.Begin(GL_LINES);
  for (int i = 0; i < n; i++) {
    const vx2Simplex* x = item<vx2Simplex>(m.dsimlist, i);
    // Points are left to the next loop, and a k outside 1 to 3 is skipped. The loops below draw 1
    // line for k = 1, 3 for k = 2 and 3 + 2 + 1 = 6 for k = 3.
    if (x->k < 1 || x->k > 3) continue;
    // From the highest corner down: k-th corner to each lower one, then the
    // lower simplex's edges the same way.
    for (int a = x->k; a >= 1; a--)
      for (int b = a - 1; b >= 0; b--) line(v3(x->p[a]), v3(x->p[b]));
  }
  gl.End();
  gl.Color3dv(m.vertexcolor);
  gl.PointSize(4);
  gl.Begin(GL_POINTS);
  for (int i = 0; i < n; i++) {
    const vx2Simplex* x = item<vx2Simplex>(m.dsimlist, i);
    if (x->k == 0) vertex(v3(corner(x, 0)));
  }
  gl.End();
  // Labels wait for a loop of their own, since text cannot be placed between Begin and End. Single
  // points are labelled whatever the label switch says.
  for (int i = 0; i < n; i++) {
    const vx2Simplex* x = item<vx2Simplex>(m.dsimlist, i);
    if (x->k == 0) label(v3(corner(x, 0)), corner(x, 0)->marker);
  }
  if (on(m.switch_shrink)) {
    gl.Color3dv(m.highlightcolor);
    gl.Begin(GL_TRIANGLES);
    // A triangle uses only the first row, so that row must stay corners 0, 1, 2; a tetrahedron
    // uses all four.
    static const int kFaces[4][3] = {{0, 1, 2}, {3, 0, 1}, {3, 1, 2}, {3, 2, 0}};
    for (int i = 0; i < n; i++) {
      const vx2Simplex* x = item<vx2Simplex>(m.dsimlist, i);
      int faces = x->k == 2 ? 1 : x->k == 3 ? 4 : 0;
      // Faces shrink towards the stored centre, so whoever builds a simplex must fill cp, or its
      // faces drift towards the origin.
      double c[3] = {x->cp.x, x->cp.y, x->cp.z};
      for (int f = 0; f < faces; f++) {
        const int* q = kFaces[f];
        face(shrunk(v3(x->p[q[0]]), c, m.shrinkfactor, true),
             shrunk(v3(x->p[q[1]]), c, m.shrinkfactor, true),
             shrunk(v3(x->p[q[2]]), c, m.shrinkfactor, true));
      }
    }
    gl.End();
  }
  if (on(m.switch_vertexlabel))
    for (int i = 0; i < n; i++) {
      const vx2Simplex* x = item<vx2Simplex>(m.dsimlist, i);
      if (x->k < 1 || x->k > 3) continue;
      for (int a = x->k; a >= 0; a--) label(v3(x->p[a]), x->p[a]->marker);
    }
}

void overlay(vixmoor2& m, const vx2Triangle* tris, int n, const Plane& pl, bool shrink) {
  blend_on();
  vx2gl().Color4dv(m.transcolor);
  vx2gl().Begin(GL_TRIANGLES);
  storedtriangles(tris, n, pl, shrink, m.shrinkfactor, [](const vx2Triangle&) {});
  vx2gl().End();
  blend_off();
  // Leaves black as the current colour, so that the translucent one does not carry over into later
  // steps.
  vx2gl().Color3d(0, 0, 0);
}

}  // namespace vx2draw
