// Subface and subsegment splits that the surface step provides; until then
// a split that reaches a subface reports an internal error.
#include "qembra142/qembramesh.h"

#include <cstdio>

namespace qembra_142 {

namespace {
[[noreturn]] void notavailable(qembramesh* m, const char* routine) {
  std::printf("Internal error in %s():  Not available in this build.\n", routine);
  m->internalerror();
}
}  // namespace

void qembramesh::splitsubface(point, face*, queue*) { notavailable(this, "splitsubface"); }
void qembramesh::unsplitsubface(face*) { notavailable(this, "unsplitsubface"); }
void qembramesh::splitsubedge(point, face*, queue*) { notavailable(this, "splitsubedge"); }
void qembramesh::unsplitsubedge(face*) { notavailable(this, "unsplitsubedge"); }

}  // namespace qembra_142
