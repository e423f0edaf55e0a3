// The files a run reads a sample from (see plcsamples.h).
#include <fstream>
#include <sstream>

#include "qembrasamples/plcsamples.h"

namespace qembra_samples {

namespace {

// Turns a sample into text and writes it to disk: points, facets, holes and regions as .node and
// .poly, periodic pairs as .pbc, and the polygons alone as STL or OFF. The text functions build
// the whole file in memory, and writefile puts it on disk and reports success. Coordinates go
// through streams of 17 significant digits, enough for a double to read back unchanged.
std::ostringstream numbers() {
  std::ostringstream t;
  t.precision(17);
  return t;
}

void pointlines(std::ostream& t, const plcsample& s) {
  t << s.plc.points.size() << " 3 0 0\n";
  for (size_t i = 0; i < s.plc.points.size(); i++) {
    const auto& p = s.plc.points[i];
    t << i + s.plc.firstnumber << " " << p[0] << " " << p[1] << " " << p[2] << "\n";
  }
}

bool writefile(const std::string& name, const std::string& text) {
  std::ofstream f(name, std::ios::binary);
  f << text;
  // Closing flushes the buffer, so a failure in that last write still shows in the returned state.
  f.close();
  return (bool)f;
}

}  // namespace

std::string nodetext(const plcsample& s) {
  std::ostringstream t = numbers();
  pointlines(t, s);
  return t.str();
}

std::string polytext(const plcsample& s, bool withpoints, const std::vector<double>& regionbounds) {
  std::ostringstream t = numbers();
  const int first = s.plc.firstnumber;
  if (withpoints) {
    pointlines(t, s);
  } else {
    // A count of zero points leaves them to the .node file that writesample puts beside this one.
    t << "0 3 0 0\n";
  }
  const bool marked = !s.plc.markers.empty();
  t << s.plc.facets.size() << (marked ? " 1\n" : " 0\n");
  for (size_t f = 0; f < s.plc.facets.size(); f++) {
    const plcfacet& facet = s.plc.facets[f];
    t << facet.polygons.size() << " " << facet.holes.size();
    // Needs a marker for each facet whenever the list is not empty.
    if (marked) t << " " << s.plc.markers[f];
    t << "\n";
    for (const auto& pg : facet.polygons) {
      t << pg.size();
      for (int v : pg) t << " " << v;
      t << "\n";
    }
    for (size_t h = 0; h < facet.holes.size(); h++) {
      // A facet's holes count from 1 whatever firstnumber is, unlike the volume holes and regions
      // below.
      t << h + 1 << " " << facet.holes[h][0] << " " << facet.holes[h][1] << " "
        << facet.holes[h][2] << "\n";
    }
  }
  t << s.holes.size() << "\n";
  for (size_t h = 0; h < s.holes.size(); h++) {
    t << h + first << " " << s.holes[h][0] << " " << s.holes[h][1] << " " << s.holes[h][2]
      << "\n";
  }
  t << s.regions.size() << "\n";
  for (size_t r = 0; r < s.regions.size(); r++) {
    const auto& g = s.regions[r];
    // A given bound replaces the region's own fifth value by position; regions past the end of the
    // list keep theirs, so an empty list changes nothing.
    const double bound = r < regionbounds.size() ? regionbounds[r] : g[4];
    t << r + first << " " << g[0] << " " << g[1] << " " << g[2] << " " << g[3] << " " << bound
      << "\n";
  }
  return t.str();
}

// Each periodic pair maps its first facet one unit up in z onto the second.
std::string pbctext(const plcsample& s) {
  std::ostringstream t;
  t << s.zperiodic.size() << "\n";
  for (const auto& pair : s.zperiodic) {
    // The last matrix column is the shift: (x, y, 0) goes to (x, y, 1).
    t << pair[0] << " " << pair[1] << "\n[\n1 0 0 0\n0 1 0 0\n0 0 1 1\n0 0 0 1\n]\n0\n";
  }
  return t.str();
}

bool writesample(const plcsample& s, const std::string& stem) {
  // Stops at the first failure, so a false result can leave the earlier files on disk.
  bool written = writefile(stem + ".node", nodetext(s)) && writefile(stem + ".poly", polytext(s, false));
  if (!s.zperiodic.empty()) written = written && writefile(stem + ".pbc", pbctext(s));
  return written;
}

bool writestl(const plcsample& s, const std::string& name) {
  std::ostringstream t = numbers();
  t << "solid " << s.name << "\n";
  for (const plcfacet& f : s.plc.facets) {
    for (const auto& pg : f.polygons) {
      // The normal is left zero, so only the vertex order gives the orientation. Each polygon
      // becomes one loop and should be a triangle, as trianglecube makes them.
      t << "  facet normal 0 0 0\n    outer loop\n";
      for (int v : pg) {
        // The number must lie from firstnumber up to firstnumber plus the point count less one.
        const auto& p = s.plc.points[v - s.plc.firstnumber];
        t << "      vertex " << p[0] << " " << p[1] << " " << p[2] << "\n";
      }
      t << "    endloop\n  endfacet\n";
    }
  }
  t << "endsolid " << s.name << "\n";
  return writefile(name, t.str());
}

bool writeoff(const plcsample& s, const std::string& name) {
  std::ostringstream t = numbers();
  size_t polygons = 0;
  // The header comes before the faces and needs their count, which exceeds the facet count when a
  // facet has several polygons.
  for (const plcfacet& f : s.plc.facets) polygons += f.polygons.size();
  t << "OFF\n" << s.plc.points.size() << " " << polygons << " 0\n";
  for (const auto& p : s.plc.points) t << p[0] << " " << p[1] << " " << p[2] << "\n";
  for (const plcfacet& f : s.plc.facets) {
    for (const auto& pg : f.polygons) {
      t << pg.size();
      // OFF counts vertices from 0: with firstnumber 1, vertex 8 is written as 7.
      for (int v : pg) t << " " << v - s.plc.firstnumber;
      t << "\n";
    }
  }
  return writefile(name, t.str());
}

}  // namespace qembra_samples
