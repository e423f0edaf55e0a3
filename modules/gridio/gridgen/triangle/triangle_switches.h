// The switch string of triangulate() read into flags, with the refusal of
// every letter the mesher does not honour.
#ifndef GRIDGEN_TRIANGLE_TRIANGLE_SWITCHES_H
#define GRIDGEN_TRIANGLE_TRIANGLE_SWITCHES_H

#include <string>

namespace trimesh {

struct Switches {
  bool poly = false;         // p
  bool convex = false;       // c
  bool refine = false;       // r
  bool quality = false;      // q
  double minangle = 20.0;    // q<deg>, degrees
  bool fixedarea = false;    // a<area>
  double maxarea = 0.0;
  bool vararea = false;      // a
  bool regionattrib = false; // A
  bool usertest = false;     // u
  int keepsegments = 0;      // Y: no new point on boundary segments; YY: on any
  bool quiet = false;        // Q
  bool verbose = false;      // V
};

// Reads `text` (NULL reads as ""); false with the refusal in `error`.
bool parseswitches(const char* text, Switches& sw, std::string& error);

}  // namespace trimesh

#endif
