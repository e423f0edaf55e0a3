// Region and boundary-marker selections for the drawing side, and the
// marking of boundary triangles by the cutting plane and a direction.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>
#include <vector>

#include "qembra/geometry/geometry_vec.h"
#include "vx2model/vx2query.h"

namespace vec = qembra_142::vec;
using vx2query::xyz;

namespace {

// The words of a region or marker text.
struct SelectText {
  const char* wrong;    // no token at all
  const char* missing;  // a value not in the table
  const char* beyond;   // a number beyond the int range, which no table holds
  const char* none;     // nothing selected
  const char* total;
};

const SelectText kRegion = {
    "  !! Wrong parameter. Type help(\"show_region\") for help.\n",
    "  No region %d in mesh. Type print(\"regioninfo\") for help.\n",
    "  No region %s in mesh. Type print(\"regioninfo\") for help.\n", "  No region be showed.\n",
    "  Total %ld tets in region: "};
const SelectText kBound = {
    "  !! Wrong parameter. Type help(\"show_bound\") for help.\n",
    "  No boundmark %d. Type print(\"boundinfo\") for help.\n",
    "  No boundmark %s. Type print(\"boundinfo\") for help.\n", "  No boundmark be showed.\n",
    "  Total %ld tris of bound marker: "};

int position(const vixmoor2::list& table, int value) {
  for (int i = 0; i < table.len(); i++)
    if (*static_cast<int*>(table[i]) == value) return i;
  return -1;
}

// The table positions of the values in text (at most 127 characters, tokens
// split at blanks, commas and tabs, numbers as strtol with base 0); false
// when the text has no token.
bool positions(const char* text, const vixmoor2::list& table, const SelectText& say,
               std::vector<int>& out) {
  char buf[128];
  std::strncpy(buf, text != nullptr ? text : "", 127);
  buf[127] = '\0';
  bool any = false;
  char* save = nullptr;
  for (char* t = strtok_r(buf, " ,\t", &save); t != nullptr; t = strtok_r(nullptr, " ,\t", &save)) {
    any = true;
    // A number beyond the int range would wrap to another value, maybe
    // one the table holds, and select what the text does not name.
    errno = 0;
    long const read = std::strtol(t, nullptr, 0);
    if (errno == ERANGE || read < INT_MIN || read > INT_MAX) {
      vx2printf(say.beyond, t);
      continue;
    }
    int value = (int)read;
    int at = position(table, value);
    if (at < 0)
      vx2printf(say.missing, value);
    else
      out.push_back(at);
  }
  if (!any) vx2printf("%s", say.wrong);
  return any;
}

bool selected(const std::vector<int>& sel, int index) {
  for (int s : sel)
    if (s == index) return true;
  return false;
}

void printtotal(const vixmoor2& m, const SelectText& say, long count, const std::vector<int>& sel,
                const vixmoor2::list& table) {
  if (m.quiet) return;
  vx2printf(say.total, count);
  for (int s : sel) vx2printf("%d ", *static_cast<int*>(table[s]));
  vx2printf("\n");
}

// With an empty marker table the triangles hold raw marker values; before
// a marker is added the table is built from them, so that every triangle
// keeps its value once markers are indices again.
void tablefromraw(vixmoor2& m) {
  if (m.boundtable->len() > 0 || m.trianglelistlen == 0) return;
  std::set<int> values;
  for (int i = 0; i < m.trianglelistlen; i++) values.insert(m.trianglelist[i].marker);
  for (int v : values) m.boundtable->append(&v);
  for (int i = 0; i < m.trianglelistlen; i++)
    m.trianglelist[i].marker = position(*m.boundtable, m.trianglelist[i].marker);
}

// The index of marker value v, appended when the table does not hold it.
int markerindex(vixmoor2& m, int v) {
  tablefromraw(m);
  int at = position(*m.boundtable, v);
  if (at >= 0) return at;
  m.boundtable->append(&v);
  return m.boundtable->len() - 1;
}

// Marks the triangles on one side of the cutting plane whose normal lies
// within 30 degrees of the direction (either way), and that `inball` accepts.
void mark(vixmoor2& m, int marker, int side, const double* n,
          const std::function<bool(const double*)>& inball) {
  double len = vec::len(n);
  if (!(len > 0)) {
    vx2printf("  Error:  Wrong parameters.\n");
    return;
  }
  double u[] = {n[0] / len, n[1] / len, n[2] / len};
  double a, b, c, d;
  m.get_plane(&a, &b, &c, &d);
  int index = markerindex(m, marker);
  int count = 0;
  for (int i = 0; i < m.trianglelistlen; i++) {
    vx2Triangle& t = m.trianglelist[i];
    bool below = true, above = true;
    double centroid[3] = {0, 0, 0};
    for (int j = 0; j < 3; j++) {
      double s = a * t.p[j]->x + b * t.p[j]->y + c * t.p[j]->z + d;
      below = below && s <= 0;
      above = above && s > 0;
      for (int k = 0; k < 3; k++) centroid[k] += xyz(t.p[j])[k] / 3;
    }
    if (!(side <= 0 ? below : above)) continue;
    double nt[3];
    if (!vx2query::unitnormal(xyz(t.p[0]), xyz(t.p[1]), xyz(t.p[2]), nt)) continue;
    if (std::fabs(vec::dot(nt, u)) <= 0.86602540378444 || !inball(centroid)) continue;
    t.marker = index;
    count++;
  }
  vx2printf("  %d facets have been marked.\n", count);
}

}  // namespace

void vixmoor2::show_region(const char* text) {
  std::vector<int> sel;
  if (!positions(text, *regiontable, kRegion, sel)) return;
  if (sel.empty()) {
    vx2printf("%s", kRegion.none);
    return;
  }
  if (regiontetlist == nullptr) regiontetlist = new vx2Tetrahedron[tetrahedronlistlen];
  regiontetlistlen = 0;
  for (int i = 0; i < tetrahedronlistlen; i++) {
    if (!selected(sel, tetrahedronlist[i].region)) continue;
    vx2Tetrahedron& t = regiontetlist[regiontetlistlen++];
    t = tetrahedronlist[i];
    // Faces towards unselected regions are shown as boundary.
    for (auto& n : t.n)
      if (n != nullptr && !selected(sel, n->region)) n = nullptr;
  }
  printtotal(*this, kRegion, regiontetlistlen, sel, *regiontable);
}

// Markers no triangle carries select nothing: the list is left empty (and
// released, since an existing list is never empty).
void vixmoor2::show_bound(const char* text) {
  std::vector<int> sel;
  if (!positions(text, *boundtable, kBound, sel)) return;
  if (sel.empty()) {
    vx2printf("%s", kBound.none);
    return;
  }
  if (boundtrilist == nullptr && trianglelistlen > 0) boundtrilist = new vx2Triangle[trianglelistlen];
  boundtrilistlen = 0;
  for (int i = 0; i < trianglelistlen; i++)
    if (selected(sel, trianglelist[i].marker)) boundtrilist[boundtrilistlen++] = trianglelist[i];
  if (boundtrilistlen == 0) {
    delete[] boundtrilist;
    boundtrilist = nullptr;
    renew(st_bound);
  }
  printtotal(*this, kBound, boundtrilistlen, sel, *boundtable);
}

void vixmoor2::set_boundmarker(int m, int side, double nx, double ny, double nz) {
  double n[] = {nx, ny, nz};
  mark(*this, m, side, n, [](const double*) { return true; });
}

void vixmoor2::set_boundmarkerinball(int m, int side, double nx, double ny, double nz, double cx,
                                     double cy, double cz, double radius) {
  double n[] = {nx, ny, nz}, c[] = {cx, cy, cz};
  mark(*this, m, side, n, [&](const double* p) { return vec::dist(p, c) < radius; });
}
