// Renaming the faces of a self-intersection check by the input's corners:
// each point is known by the first input point at its coordinates (its
// place), and a face by the three places of its corners.
#include "vx2model/vx2facecorners.h"

#include <algorithm>
#include <map>
#include <utility>

#include "vx2model/vx2cornerplaces.h"

namespace vx2facecorners {

namespace {

const double* at(const double* list, int i) { return list + 3 * (size_t)i; }

// The input's places: the first input number at each coordinate triple.
class places {
 public:
  places(const double* points, const input& in) : first_(in.first), byplace_((size_t)in.count) {
    same_.reserve((size_t)in.count);
    for (int i = 0; i < in.count; i++) same_.push_back(byplace_.add(at(points, i), i + in.first));
  }
  // -1 for a number that names no input point.
  int of(int number) const {
    const long i = (long)number - first_;
    return i >= 0 && i < (long)same_.size() ? same_[(size_t)i] : -1;
  }
  int of(const double* p) const { return byplace_.find(p); }

 private:
  int first_;
  vx2cornerplaces byplace_;
  std::vector<int> same_;
};

// The places sorted; false when two coincide or one is none.
bool key(corners c, corners& k) {
  k = c;
  std::sort(k.begin(), k.end());
  return k[0] >= 0 && k[0] != k[1] && k[1] != k[2];
}

}  // namespace

input take(const qembra_142::qembraio& in) {
  input t;
  t.first = in.firstnumber;
  t.count = in.pointlist != nullptr && in.numberofpoints > 0 ? in.numberofpoints : 0;
  t.triangles.assign((size_t)(in.numberoffacets > 0 ? in.numberoffacets : 0), corners{-1, -1, -1});
  for (size_t f = 0; f < t.triangles.size(); f++) {
    const qembra_142::qembraio::facet& fc = in.facetlist[f];
    if (fc.numberofpolygons != 1 || fc.polygonlist == nullptr) continue;
    if (fc.polygonlist[0].numberofvertices != 3) continue;
    const int* v = fc.polygonlist[0].vertexlist;
    t.triangles[f] = corners{v[0], v[1], v[2]};
  }
  return t;
}

void renumber(const double* points, const input& in, qembra_142::qembraio& out) {
  if (out.numberoftrifaces <= 0 || out.pointlist == nullptr || in.count == 0) return;
  const places place(points, in);
  // The input triangles at each place, in file order, and how many of
  // them faces have taken.
  std::map<corners, std::pair<std::vector<size_t>, size_t>> triangles;
  corners k;
  for (size_t f = 0; f < in.triangles.size(); f++) {
    const corners& c = in.triangles[f];
    if (key(corners{place.of(c[0]), place.of(c[1]), place.of(c[2])}, k)) {
      triangles[k].first.push_back(f);
    }
  }
  for (int i = 0; i < out.numberoftrifaces; i++) {
    int* face = out.trifacelist + 3 * (size_t)i;
    corners p;
    for (int j = 0; j < 3; j++) {
      const int v = face[j] - out.firstnumber;
      p[j] = v >= 0 && v < out.numberofpoints ? place.of(at(out.pointlist, v)) : -1;
    }
    auto found = key(p, k) ? triangles.find(k) : triangles.end();
    if (found == triangles.end()) {
      for (int j = 0; j < 3; j++) face[j] = p[j] >= 0 ? p[j] : face[j];
      continue;
    }
    auto& [list, taken] = found->second;
    const corners& own = in.triangles[list[std::min(taken, list.size() - 1)]];
    if (taken < list.size()) taken++;
    for (int j = 0; j < 3; j++) {
      face[j] = *std::find_if(own.begin(), own.end(), [&](int v) { return place.of(v) == p[j]; });
    }
  }
}

}  // namespace vx2facecorners
