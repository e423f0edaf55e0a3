// The drawing of a tetrahedral mesh (draw mode 3): boundary facets, marker
// coloured boundary triangles, edges, segments, vertices, labels and the
// highlighted simplices. Elements the cutting plane crosses are drawn whole,
// never split.
#include <functional>

#include "vx2model/vx2drawsteps.h"
#include "vx2model/vx2loaded.h"
#include "skorvat/glhls.h"

using namespace vx2draw;

namespace {

// Draws the mesh as a series of independent passes over one MeshView, which meshdraw fills with
// the plane, the shrink setting and the chosen lists. The facet and edge passes sort each
// tetrahedron with classify: uncut ones are drawn at once, cut ones wait in the model's cut list
// and are drawn whole afterwards. Each of these passes must empty that list when done, since the
// next one fills it again. Without tetrahedra both fall back on the stored triangles.
struct MeshView {
  vixmoor2& m;
  Plane pl;
  double s;
  bool shrink;
  vx2Tetrahedron* T;
  long nT;
  const vx2Triangle* R;
  long nR;

  // 0 hidden, 1 cut (appended to the cut list), 2 drawn as usual.
  int classify(vx2Tetrahedron* t) const {
    // Counts the corners on the kept side: 4 means uncut, 0 hidden, and 1 to 3 cut by the plane.
    int k = inside_count(pl, t->p, 4);
    if (k == 0) return 0;
    if (k == 4) return 2;
    // No bound is tested here: meshdraw has made room for one entry per tetrahedron, which
    // suffices only if a pass starts with the list empty.
    m.cuttetlist[m.cuttetlistlen++] = t;
    return 1;
  }

  V3 corner(const vx2Tetrahedron& t, int i) const { return shrunk(v3(t.p[i]), t.cent, s, shrink); }

  // Face j of a tetrahedron, in the order F3, F2, F0, F1.
  void tetface(const vx2Tetrahedron& t, int j) const {
    // Row j holds the three corners other than j, so face j lies opposite corner j and n[j] is the
    // neighbour across it.
    static const int kFace[4][3] = {{1, 2, 3}, {2, 0, 3}, {0, 1, 3}, {0, 1, 2}};
    face(corner(t, kFace[j][0]), corner(t, kFace[j][1]), corner(t, kFace[j][2]));
  }

  // With all false only faces without a neighbour are drawn, the mesh's outer surface; cut
  // elements pass true because their inner faces come into view.
  void tetfaces(const vx2Tetrahedron& t, bool all) const {
    static const int kOrder[4] = {3, 2, 0, 1};
    for (int j : kOrder)
      if (all || t.n[j] == nullptr) tetface(t, j);
  }
};

void facets(MeshView& v) {
  vixmoor2& m = v.m;
  const vx2GlCalls& gl = vx2gl();
  bool trans = on(m.switch_transparent);
  say(m, "  Draw boundary triangles.\n");
  if (trans) {
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.AlphaFunc(GL_GREATER, 0.1f);
    gl.Enable(GL_BLEND);
    // Without depth writes a translucent triangle does not hide those drawn after it behind it.
    gl.DepthMask(GL_FALSE);
    gl.Color4dv(m.facetcolor);
  } else {
    gl.Color3dv(m.facetcolor);
  }
  gl.Begin(GL_TRIANGLES);
  for (long i = 0; i < v.nT; i++) {
    vx2Tetrahedron& t = v.T[i];
    // classify must stay the first operand: it fills the cut list as a side effect, which is
    // needed even when the markers pass draws the surface.
    if (v.classify(&t) == 2 && !on(m.switch_boundarymarker)) v.tetfaces(t, false);
  }
  if (m.cuttetlistlen > 0) {
    int nmat = length(m.regiontable);
    bool material = on(m.switch_material) && nmat > 0;
    if (!material) gl.Color3dv(m.cutelemcolor);
    for (int i = 0; i < m.cuttetlistlen; i++) {
      // Regions count from 0 and colours from 1, so region 0 takes colour 1 of nmat, as the first
      // material does in the legend.
      if (material) gl.HlsColori(m.cuttetlist[i]->region + 1, nmat);
      v.tetfaces(*m.cuttetlist[i], true);
    }
    // Left filled, the list would be drawn again by the edge pass and could outgrow its slots.
    m.cuttetlistlen = 0;
  }
  if (v.nT == 0)
    storedtriangles(m.trianglelist, m.trianglelistlen, v.pl, v.shrink, v.s, [](const vx2Triangle&) {});
  gl.End();
  if (trans) blend_off();
}

void markers(MeshView& v) {
  vixmoor2& m = v.m;
  const vx2GlCalls& gl = vx2gl();
  bool trans = on(m.switch_transparent);
  say(m, "  Draw %ld triangles with boundary marker.\n", v.nR);
  int n = length(m.boundtable);
  if (trans) {
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.AlphaFunc(GL_GREATER, 0.1f);
    gl.Enable(GL_BLEND);
    gl.DepthMask(GL_FALSE);
  }
  gl.Begin(GL_TRIANGLES);
  storedtriangles(v.R, (int)v.nR, v.pl, v.shrink, v.s, [&](const vx2Triangle& t) {
    if (!trans) {
      gl.HlsColori(t.marker + 1, n);
      return;
    }
    // The remainder picks a third of the hue circle and the quotient a step within it, so
    // consecutive markers differ clearly. Marker 4 of n = 6 gives 1 * 0.333 + 1 / 3 * 0.333, about
    // 0.444. The added 1 keeps the divisor above zero for small n.
    float hls[3] = {(float)((t.marker % 3) * 0.333 + (double)(t.marker / 3) / (n / 3 + 1) * 0.333),
                    0.5f, 0.5f};
    float rgba[4];
    glhlsConvertToRGB(hls, rgba);
    // The conversion supplies the colour; the opacity comes from the model's own setting.
    rgba[3] = (float)m.trans_value;
    gl.Color4fv(rgba);
  });
  gl.End();
  if (trans) blend_off();
}

void edges(MeshView& v) {
  vixmoor2& m = v.m;
  const vx2GlCalls& gl = vx2gl();
  say(m, "  Draw edges.\n");
  gl.Color3dv(m.edgecolor);
  gl.LineWidth(1);
  gl.Begin(GL_LINES);
  // With a filled surface or a region shown, only the edges of outer faces are drawn, not those
  // inside the mesh.
  bool boundary = on(m.switch_facetfill) || on(m.switch_boundarymarker) || on(m.switch_region);
  // std::less orders any two pointers, even into different arrays, where the built-in < promises
  // nothing. A region's tetrahedra may have neighbours outside the region list.
  std::less<const vx2Tetrahedron*> before;
  for (long i = 0; i < v.nT; i++) {
    vx2Tetrahedron& t = v.T[i];
    // Cut tetrahedra are not lost here: classify has just queued them for the loop below.
    if (v.classify(&t) != 2) continue;
    V3 p[4] = {v3(t.p[0]), v3(t.p[1]), v3(t.p[2]), v3(t.p[3])};
    if (boundary) {
      static const int kFace[4][3] = {{1, 2, 3}, {2, 0, 3}, {0, 1, 3}, {0, 1, 2}};
      static const int kOrder[4] = {3, 2, 0, 1};
      for (int j : kOrder) {
        if (t.n[j] != nullptr) continue;
        const int* f = kFace[j];
        line(p[f[0]], p[f[1]]);
        line(p[f[1]], p[f[2]]);
        line(p[f[2]], p[f[0]]);
      }
      continue;
    }
    // Each mesh edge once, through the face whose lower tetrahedron owns it.
    auto owns = [&](int j) { return t.n[j] == nullptr || before(&t, t.n[j]); };
    // Face 3 brings three of the six edges, face 2 two more and face 0 the last; face 1 has no
    // edge of its own left, so it is not asked.
    if (owns(3)) {
      line(p[0], p[1]);
      line(p[1], p[2]);
      line(p[2], p[0]);
    }
    if (owns(2)) {
      line(p[0], p[3]);
      line(p[1], p[3]);
    }
    if (owns(0)) line(p[2], p[3]);
  }
  for (int i = 0; i < m.cuttetlistlen; i++) {
    const vx2Tetrahedron& t = *m.cuttetlist[i];
    V3 p[4] = {v3(t.p[0]), v3(t.p[1]), v3(t.p[2]), v3(t.p[3])};
    line(p[0], p[1]);
    line(p[1], p[2]);
    line(p[2], p[0]);
    line(p[0], p[3]);
    line(p[1], p[3]);
    line(p[2], p[3]);
  }
  m.cuttetlistlen = 0;
  if (v.nT == 0)
    for (int i = 0; i < m.trianglelistlen; i++) {
      const vx2Triangle& t = m.trianglelist[i];
      line(v3(t.p[0]), v3(t.p[1]));
      line(v3(t.p[1]), v3(t.p[2]));
      line(v3(t.p[2]), v3(t.p[0]));
    }
  gl.End();
}

void segments(MeshView& v) {
  vixmoor2& m = v.m;
  const vx2GlCalls& gl = vx2gl();
  say(m, "  Draw %ld segments.\n", (long)m.segmentlistlen);
  gl.Color3dv(m.segcolor);
  gl.LineWidth(1);
  gl.Begin(GL_LINES);
  for (int i = 0; i < m.segmentlistlen; i++) {
    const vx2Segment& sg = m.segmentlist[i];
    // One end on the kept side is enough, and the segment is then drawn in full.
    if (inside_count(v.pl, sg.p, 2) > 0) line(v3(sg.p[0]), v3(sg.p[1]));
  }
  gl.End();
}

void vertices(MeshView& v) {
  vixmoor2& m = v.m;
  const vx2GlCalls& gl = vx2gl();
  say(m, "  Draw %ld vertices.\n", (long)m.pointlistlen);
  gl.Color3dv(m.vertexcolor);
  bool balls = m.switch_vertexball != 0;
  // Only the dots share one Begin and End pair; balls are drawn outside any, so the closing End
  // depends on the same flag.
  if (!balls) {
    gl.PointSize(3);
    gl.Begin(GL_POINTS);
  }
  for (int i = 0; i < m.pointlistlen; i++) {
    const vx2Point& p = m.pointlist[i];
    if (!v.pl.inside(&p)) continue;
    if (balls)
      ball(v3(p), m.vertexballradius, m.vertexballres);
    else
      vertex(v3(p));
  }
  if (!balls) gl.End();
}

void labels(MeshView& v) {
  vixmoor2& m = v.m;
  say(m, "  Draw %ld vertice labels.\n", (long)m.pointlistlen);
  vx2gl().Color3dv(m.textcolor);
  for (int i = 0; i < m.pointlistlen; i++) {
    const vx2Point& p = m.pointlist[i];
    if (v.pl.inside(&p)) label(v3(p), p.marker);
  }
}

}  // namespace

void vixmoor2::meshdraw() {
  // The values follow the field order of MeshView, so a field moved there must be moved here too.
  MeshView v{*this, Plane(), shrinkfactor, on(switch_shrink), nullptr, 0, nullptr, 0};
  long start = vx2_clock();
  // The cut list needs a slot for every tetrahedron that one block can cut,
  // whichever of the two lists is drawn.
  int need = tetrahedronlistlen > regiontetlistlen ? tetrahedronlistlen : regiontetlistlen;
  if (cuttetlist == nullptr || cuttetlistsize < need) {
    // The old entries need not be copied, since each pass fills the list afresh.
    delete[] cuttetlist;
    cuttetlistsize = need;
    cuttetlist = new vx2Tetrahedron*[need > 0 ? need : 1];
  }
  v.pl = plane_of(*this);
  // Without a region list the whole mesh is drawn, even if the switch is on.
  bool region = on(switch_region) && regiontetlist != nullptr;
  v.T = region ? regiontetlist : tetrahedronlist;
  v.nT = region ? regiontetlistlen : tetrahedronlistlen;
  bool bound = on(switch_bound) && boundtrilist != nullptr;
  v.R = bound ? boundtrilist : trianglelist;
  v.nR = bound ? boundtrilistlen : trianglelistlen;
  cuttetlistlen = 0;

  // With markers on, the facet pass is still needed while the plane cuts, as it alone draws the
  // faces of cut elements.
  if (on(switch_facetfill) && (!on(switch_boundarymarker) || on(switch_cutplane))) facets(v);
  if (on(switch_boundarymarker)) markers(v);
  if (on(switch_edge)) edges(v);
  if (on(switch_segment)) segments(v);
  if (on(switch_vertex)) vertices(v);
  // Left out while highlighting, which labels the corners of its own items.
  if (on(switch_vertexlabel) && switch_highlight == 0) labels(v);
  if (on(switch_highlight)) highlight(*this, 2);
  extras(*this, kMesh);
  if (on(switch_transparent)) overlay(*this, v.R, (int)v.nR, v.pl, false);
  closing(*this, start);
}
