// The queue of bad tetrahedra written as a script that draws each one in the
// viewer ("bad-dump.lua" in the working directory).
#include <cmath>
#include <cstdio>

#include "qembra/io/io_internal.h"
#include "qembra/qembramesh.h"

namespace QEMBRA_NS {

// A record still describes its tetrahedron when the tetrahedron is alive and
// the handle's corners are the four points stored with it.
bool qembramesh::badtetcurrent(const badface* b) const {
  const triface& t = b->tt;
  if (t.tet == nullptr || isdead(t.tet)) return false;
  return org(t) == b->forg && dest(t) == b->fdest && apex(t) == b->fapex && oppo(t) == b->foppo;
}

bool qembramesh::dumpbadtets() {
  std::printf("  Writing bad tets to file bad-dump.lua.\n");
  ioutil::outputfile out;
  if (!out.open("bad-dump.lua")) return false;
  long live = badtetpool != nullptr ? badtetpool->livecount : 0;
  std::fprintf(out, "-- %ld remaining bad tets (> %g degree).\n", live, behavior->maxdihedral);
  if (badtetpool != nullptr) {
    badtetpool->traversalinit();
    while (badface* b = badfacetraverse(badtetpool)) {
      if (!badtetcurrent(b)) continue;
      std::fprintf(out, "p:draw_tet(%d, %d, %d, %d) -- %g\n", pointmark(b->forg),
                   pointmark(b->fdest), pointmark(b->fapex), pointmark(b->foppo),
                   std::acos(b->key) * 180.0 / M_PI);
    }
  }
  return out.close();
}

}  // namespace QEMBRA_NS
