// Small stars of a point and their constrained fill (see the header).
#include "qembra/recovery/tests/recovery_constrained_fixture.h"

#include <cstdio>

#include "qembra/surface/tests/surface_fixture.h"

namespace QEMBRA_NS {
namespace testing_mesh {

// Without the last point, the fill is the single tetrahedron 0, 1, 2, 3, whose four faces are the
// ones listed, so no flip is needed.
starinput splittetrahedron() {
  return {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.2, 0.2, 0.2}},
          {{0, 1, 2}, {0, 1, 3}, {1, 2, 3}, {0, 2, 3}}};
}

// The circle through base corners 0, 1 and 2 has centre (0, 1.5) and radius 2.5. Corner 3 at (0,
// 1) is only 0.5 from that centre, so face 0, 1, 2 is not Delaunay and must be flipped in.
starinput kitepyramid() {
  return {{{-2, 0, 0}, {0, -1, 0}, {2, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0.3}},
          {{0, 1, 2}, {0, 2, 3}, {0, 1, 4}, {1, 2, 4}, {2, 3, 4}, {3, 0, 4}}};
}

starinput twistedstar() {
  return {{{0.0, 1.0, 0.0},
           {-0.866025, -0.5, 0.0},
           {0.866025, -0.5, 0.0},
           {-0.5, 0.866025, 1.0},
           {-0.5, -0.866025, 1.0},
           {1.0, 0.0, 1.0},
           {0.0, 0.0, 0.5}},
          {{0, 1, 2}, {3, 4, 5}, {0, 1, 4}, {0, 4, 3}, {1, 2, 5}, {1, 5, 4}, {2, 0, 3}, {2, 3, 5}}};
}

std::string recorddump(qembramesh& m) {
  std::string out;
  thrown(
      [&] {
        for (qembramesh::tetrahedron t : livetets(m)) {
          triface h = {t, 0, 0};
          m.printtet(&h);
        }
        for (qembramesh::shellface sh : livesubfacelist(m)) {
          face s = {sh, 0};
          m.printsh(&s);
        }
        std::printf("%ld tetrahedra, %ld subfaces, %ld subsegments, %ld points\n",
                    m.tetpool->livecount, m.subfacepool->livecount, m.subsegpool->livecount,
                    m.pointpool->livecount);
      },
      &out);
  return out;
}

starmesh::starmesh(const starinput& in, const std::string& switches) {
  meshinput d;
  d.points = in.points;
  const int inner = (int)in.points.size() - 1;
  for (const auto& f : in.faces) d.tets.push_back({f[0], f[1], f[2], inner});
  d.triangles = in.faces;
  d.switches = switches;
  bm.reset(new builtmesh(d));
  p = bm->pts[inner];
  for (size_t i = 0; i < in.faces.size(); i++) {
    const auto& f = in.faces[i];
    star.push_back(facehandle(*bm, f[0], f[1], f[2], inner));
  }
  // Stops short of the inner point, so the refill is not offered it: kitepyramid has six points
  // and passes on five.
  for (int i = 0; i < inner; i++) vertices.append(&bm->pts[i]);
}

bool starmesh::fill() {
  for (const auto& t : star) ceiling.append(&t);
  // A copy, so that the call cannot move the handle kept in star, which freestar still needs.
  triface old = star[0];
  return bm->m.constrainedcavity(&old, &floor, &ceiling, &vertices, &fronts, &misfronts, &newtets,
                                 &flipq);
}

// Call this only after a successful fill, since until then the star is the only filling of its
// space. Handles left in ceiling refer to freed records afterwards.
void starmesh::freestar() {
  for (const auto& t : star) bm->m.tetrahedrondealloc(t.tet);
  star.clear();
}

}  // namespace testing_mesh
}  // namespace QEMBRA_NS
