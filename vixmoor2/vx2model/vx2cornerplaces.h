// The first point at each coordinate triple: how the program tells a
// surface's repeated corners from distinct points (an STL file gives every
// shared corner once for each triangle at it).
#ifndef VX2MODEL_VX2CORNERPLACES_H
#define VX2MODEL_VX2CORNERPLACES_H

#include <array>
#include <cstddef>
#include <unordered_map>

class vx2cornerplaces {
 public:
  explicit vx2cornerplaces(size_t expected) { first_.reserve(expected); }
  // The number given with the first point added at p's coordinates; a new
  // place takes `number`.
  int add(const double* p, int number) { return first_.emplace(key(p), number).first->second; }
  // -1 when no point was added at p's coordinates.
  int find(const double* p) const {
    auto found = first_.find(key(p));
    return found == first_.end() ? -1 : found->second;
  }

 private:
  typedef std::array<double, 3> coords;
  // -0 is 0 here, as it is to the comparison that decides which corners are
  // the same.
  static coords key(const double* p) {
    return coords{p[0] + 0.0, p[1] + 0.0, p[2] + 0.0};
  }
  struct hash {
    size_t operator()(const coords& c) const;
  };
  std::unordered_map<coords, int, hash> first_;
};

#endif
