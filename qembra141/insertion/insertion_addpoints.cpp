// Insertion of the additional points of -i: each is located, inserted by a
// split of the tetrahedron, face or edge that holds it, and followed by
// flips; a point on a vertex or outside the mesh is dropped.
#include "qembra141/qembramesh.h"

#include <cstdio>

namespace qembra_141 {

// The first live tetrahedron holding p, the faces of the hull taken with
// the coplanarity tolerance; the handle names its face 0.
bool qembramesh::bruteforcelocate(const double* p, triface* searchtet) {
  const double eps = behavior->coplanartol;
  tetpool->traversalinit();
  while (tetrahedron t = tetrahedrontraverse()) {
    bool holds = true;
    for (int loc = 0; loc < 4 && holds; loc++) {
      triface f = {t, loc, 0}, n;
      const double ori = orient3d(org(f), dest(f), apex(f), p);
      if (ori <= 0.0) continue;
      sym(f, n);
      holds = eps > 0.0 && n.tet == dummytet && iscoplanar(org(f), dest(f), apex(f), p, ori, eps);
    }
    if (holds) {
      *searchtet = triface{t, 0, 0};
      return true;
    }
  }
  return false;
}

void qembramesh::insertaddpoints() {
  if (!behavior->quiet) std::printf("Insert additional points into mesh.\n");
  queue flipqueue((int)sizeof(badface), 256);
  recenttet = triface{dummytet, 0, 0};
  const double eps = behavior->coplanartol;
  const int attribs = input->numberofpointattributes;

  for (int i = 0; i < input->numberofaddpoints; i++) {
    point newpoint;
    makepoint(&newpoint);
    for (int k = 0; k < 3; k++) newpoint[k] = input->addpointlist[3 * i + k];
    if (input->addpointattributelist != nullptr) {
      for (int j = 0; j < attribs; j++) {
        newpoint[3 + j] = input->addpointattributelist[attribs * i + j];
      }
    }

    triface searchtet = recenttet;
    locateresult loc = locate(newpoint, &searchtet);
    if (loc != ONVERTEX && loc != OUTSIDE) loc = adjustlocate(newpoint, &searchtet, loc, eps);
    if (loc == OUTSIDE) {
      if (bruteforcelocate(newpoint, &searchtet)) {
        loc = adjustlocate(newpoint, &searchtet, OUTSIDE, eps);
        if (loc == OUTSIDE) {
          internalerror(
              "Internal error in insertaddpoints():  A point held by a tetrahedron\n"
              "  is located outside of it.\n");
        }
      } else {
        // The next search starts from the hull again (locate enters through
        // the dummy's link of the handle's face, so that face is 0).
        searchtet = triface{nullptr, 0, 0};
      }
    }

    face seg;
    switch (loc) {
      case INTETRAHEDRON:
        setpointtype(newpoint, VOLUME_VERTEX);
        splittetrahedron(newpoint, &searchtet, &flipqueue);
        break;
      case ONFACE:
        setpointtype(newpoint, carriessubface(searchtet) ? FACET_STEINER : VOLUME_STEINER);
        splittetface(newpoint, &searchtet, &flipqueue);
        break;
      case ONEDGE:
        seg = face{dummysh, 0};
        if (behavior->withshells) tsspivot(&searchtet, &seg);
        if (seg.sh != dummysh) {
          setpointtype(newpoint, SEGMENT_STEINER);
          setpoint2sh(newpoint, encode(seg.sh, seg.shver));
        } else {
          setpointtype(newpoint, carriessubface(searchtet) ? FACET_STEINER : VOLUME_VERTEX);
        }
        splittetedge(newpoint, &searchtet, &flipqueue);
        break;
      default:
        break;
    }
    recenttet = searchtet;
    if (loc == ONVERTEX || loc == OUTSIDE) {
      if (!behavior->quiet) {
        const char* what = loc == ONVERTEX ? "falls on a vertex" : "lies outside the mesh";
        std::printf("Warning: Point (%.17g, %.17g, %.17g) %s.\n", newpoint[0], newpoint[1],
                    newpoint[2], what);
      }
      pointdealloc(newpoint);
      continue;
    }
    flip(&flipqueue, nullptr);
  }
}

}  // namespace qembra_141
