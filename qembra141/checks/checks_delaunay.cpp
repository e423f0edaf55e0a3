// The Delaunay check: every interior face (with subfaces in force, every
// one without a subface) locally Delaunay; the faces that are not are
// printed with the flip that would remove them, or queued.
#include <cstdio>

#include "qembra141/checks/checks_faces.h"

namespace qembra_141 {

namespace {
// The names of the face categories, by value.
const char* const kCategory[8] = {"T23",           "T32",           "T22",          "T44",
                                  "UNFLIPABLE",    "FORBIDDENFACE", "FORBIDDENEDGE", "NONCONVEX"};
}  // namespace

void qembramesh::checkdelaunay(double eps, queue* flipqueue) {
  if (!behavior->quiet) std::printf("  Checking Delaunay property of the mesh...\n");
  int horrors = 0;
  const bool skip = respectsubfaces != 0 && subfacepool != nullptr;
  checks::eachinteriorface(*this, skip, [&](const triface& t, point q) {
    const point o = org(t), d = dest(t), a = apex(t), p = oppo(t);
    const double sign = insphere(d, o, a, p, q);
    if (sign <= 0.0) return;
    if (eps > 0.0 && iscospheric(d, o, a, p, q, sign, eps)) return;
    horrors++;
    if (flipqueue != nullptr) {
      badface entry = {};
      entry.tt = t;
      entry.forg = o;
      entry.fdest = d;
      entry.fapex = a;
      flipqueue->push(&entry);
      return;
    }
    std::printf("  !! Non-locally Delaunay face (%d, %d, %d) ", pointmark(o), pointmark(d),
                pointmark(a));
    triface probe = t;
    const int category = (int)categorizeface(probe);
    if (category >= 0 && category < 8) std::printf("\"%s\"", kCategory[category]);
    std::printf("\n");
  });
  if (flipqueue != nullptr) return;
  if (horrors > 0) {
    std::printf("  !! !! !! !! %d obscenities viewed with horror.\n", horrors);
  } else if (!behavior->quiet) {
    std::printf("  The mesh is %s.\n", respectsubfaces ? "constrained Delaunay" : "Delaunay");
  }
}

}  // namespace qembra_141
