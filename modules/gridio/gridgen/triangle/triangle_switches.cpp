// Reading of the switch string: letters, the numbers after q and a, and the
// refusal naming the first letter the mesher cannot honour.
#include "triangle/triangle_switches.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace trimesh {

namespace {

// A number follows q or a only when a digit or a point comes next; strtod
// then also takes an exponent ("1e-05").
bool readnumber(const char*& p, double& value) {
  if (!std::isdigit((unsigned char)p[1]) && p[1] != '.') return false;
  char* end = nullptr;
  value = std::strtod(p + 1, &end);
  if (end == p + 1) return false;
  p = end - 1;
  return true;
}

bool refuse(const std::string& letter, std::string& error) {
  error = "triangulate: switch '" + letter + "' is not supported";
  return false;
}

}  // namespace

bool parseswitches(const char* text, Switches& sw, std::string& error) {
  sw = Switches();
  error.clear();
  if (!text) return true;
  for (const char* p = text; *p; p++) {
    double v = 0.0;
    switch (*p) {
      case '-': break;  // "-pq" reads as "pq"
      case 'p': sw.poly = true; break;
      case 'c': sw.convex = true; break;
      case 'r': sw.refine = true; break;
      case 'q':
        sw.quality = true;
        if (readnumber(p, v)) sw.minangle = v;
        break;
      case 'a':
        if (readnumber(p, v)) {
          sw.fixedarea = true;
          sw.maxarea = v;
        } else {
          sw.vararea = true;
        }
        break;
      case 'A': sw.regionattrib = true; break;
      case 'u': sw.usertest = true; break;
      case 'Q': sw.quiet = true; break;
      case 'V': sw.verbose = true; break;
      case 'Y': sw.keepsegments = std::min(2, sw.keepsegments + 1); break;
      case 'L': break;
      case 'o':
        return refuse(p[1] == '2' ? "o2" : "o", error);
      default:
        return refuse(std::string(1, *p), error);
    }
  }
  return true;
}

}  // namespace trimesh
