// Steps that several mode drawings share: the messages, the further drawings
// after a mode's own items, the strings and the time report, the highlighted
// simplices and the translucent overlay, and the view boxes that come from
// the model's geometry and selection.
#ifndef VX2MODEL_VX2DRAWSTEPS_H
#define VX2MODEL_VX2DRAWSTEPS_H

#include "vx2model/vx2drawkit.h"

namespace vx2draw {

// A drawing message: printed, without a channel prefix, only while verbose.
void say(const vixmoor2& m, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Which further drawings a mode runs after its own items.
enum Mode { kPlc, kMesh, kGeom };

// Additional points, lifting and projection maps, vectors, spheres,
// cylinders and (mesh only) the Voronoi diagram, each under its condition.
void extras(vixmoor2& m, Mode mode);

// The strings, then the time since `start` while verbose.
void closing(vixmoor2& m, long start);

// The drawn simplices as highlighted items, lines `width` wide.
void highlight(vixmoor2& m, float width);

// The colour "trans" over the triangles, blended; with the plane on, a
// triangle with all corners cut away is skipped.
void overlay(vixmoor2& m, const vx2Triangle* tris, int n, const Plane& pl, bool shrink);

// The triangles with their stored normals: with the plane on, a triangle
// with all corners cut away is skipped. `colour` runs before each triangle.
template <class F>
void storedtriangles(const vx2Triangle* tris, int n, const Plane& pl, bool shrink, double s,
                     F colour) {
  for (int i = 0; i < n; i++) {
    const vx2Triangle& t = tris[i];
    if (inside_count(pl, t.p, 3) == 0) continue;
    colour(t);
    face(t.norm, shrunk(v3(t.p[0]), t.cent, s, shrink), shrunk(v3(t.p[1]), t.cent, s, shrink),
         shrunk(v3(t.p[2]), t.cent, s, shrink));
  }
}

// The box of the drawn geometry (mode 4) or of the selection (rules 3, 4):
// false when neither gives one.
bool geometry_box(vixmoor2& m, double* min, double* max);
bool selection_box(vixmoor2& m, double* min, double* max);

}  // namespace vx2draw

#endif
