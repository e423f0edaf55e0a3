// The reader of planar element files (see gridfile_ele2d.h).
#include "gridgen/gridfile_ele2d.h"

#include <string>

#include "gridgen/gridfile_common.h"
#include "gridgen/gridfile_tokens.h"

namespace {

// One row of `m` node numbers after its running number, then `extra`
// numbers of which the first (when there is one) is the row's region.
bool read_rows(GFileTokens& in, char const* section, int n, int m, int extra, Ptr<IArray2>& nodes,
               Ptr<IArray1>& regions) {
  // Asked before the arrays are made, so a refused count allocates nothing. A row is its running
  // number, m nodes and the extras: a triangle with one attribute takes 1 + 3 + 1 = 5 numbers.
  if (!in.fits(n, 1 + m + extra, section)) return false;
  nodes = ia2Create(n, m);
  regions = ia1Create(n);
  // The line each row began on is kept in the reader under its section. Slot 0 stays unused, so
  // that index i is row i.
  std::vector<int>& lines = in.row_lines[section];
  lines.assign(n + 1, 0);
  for (int i = 1; i <= n; ++i) {
    // The running number is passed over, not compared with i: rows are numbered by their position
    // in the file.
    if (!in.skip(1, GFileField{section, "row", i, 0, "running number", n})) return false;
    lines[i] = in.line();
    for (int j = 1; j <= m; ++j)
      if (!in.integer((*nodes)(i, j), GFileField{section, "row", i, j, "node", n})) return false;
    (*regions)(i) = 0;
    // Every extra must be consumed, or the next row would start in the middle of this one. Only
    // the first is kept, cut to an integer (2.0 gives region 2); a row without extras keeps region
    // 0.
    for (int k = 1; k <= extra; ++k) {
      double v;
      if (!in.real(v, GFileField{section, "row", i, m + k, "attribute", n})) return false;
      if (k == 1) (*regions)(i) = int(v);
    }
  }
  return true;
}

struct Opened {
  FILE* f;
  std::string path;
};

// A null f covers both a refused path and a failed open. Both have been reported by then, so
// callers just return false.
Opened open_part(std::string const& base, char const* suffix) {
  std::string const path = base + suffix;
  if (gfile_refuse_nonregular(path.c_str())) return {nullptr, path};
  return {gfile_open_read(path.c_str()), path};
}

bool read_nodes(std::string const& base, Ptr<DArray2>& coord) {
  Opened o = open_part(base, ".node");
  if (!o.f) return false;
  GFileTokens in(o.f, o.path.c_str());
  int n, d, attributes, markers;
  if (!in.count(n, "node") || !in.integer(d, GFileField{"node", nullptr, 0, 2, "dimension"}) ||
      !in.integer(attributes, GFileField{"node", nullptr, 0, 3, "attribute count"}) ||
      !in.integer(markers, GFileField{"node", nullptr, 0, 4, "marker count"}))
    return false;
  if (d != 2) return in.refuse(in.line(), "the nodes have " + std::to_string(d) + " coordinates, not 2");
  if (attributes < 0 || markers < 0) return in.refuse(in.line(), "a negative count of attributes or markers");
  if (!in.fits(n, 1 + d + attributes + markers, "node")) return false;
  coord = da2Create(n, d);
  for (int i = 1; i <= n; ++i) {
    if (!in.skip(1, GFileField{"node", "node", i, 0, "running number", n})) return false;
    for (int j = 1; j <= d; ++j)
      if (!in.real((*coord)(i, j), GFileField{"node", "node", i, j, "coordinate", n})) return false;
    // Attributes and markers are read only to reach the next row. Their field number goes on from
    // the coordinates: with d = 2 the first is field 3.
    for (int k = 1; k <= attributes + markers; ++k) {
      double skipped;
      if (!in.real(skipped, GFileField{"node", "node", i, d + k, "attribute", n})) return false;
    }
  }
  return true;
}

bool read_items(std::string const& base, char const* suffix, char const* section, int m, int nnodes,
                Ptr<IArray2>& nodes, Ptr<IArray1>& regions) {
  Opened o = open_part(base, suffix);
  if (!o.f) return false;
  GFileTokens in(o.f, o.path.c_str());
  // `per` starts as m, so for edges, whose header has no corner count, the comparison below holds
  // without reading anything.
  int n, per = m, extra;
  if (!in.count(n, section)) return false;
  // Triangles name their corner count; edges only their markers.
  if (m == 3 && !in.integer(per, GFileField{section, nullptr, 0, 2, "corner count"})) return false;
  if (per != m) return in.refuse(in.line(), "the rows have " + std::to_string(per) + " corners, not 3");
  if (!in.integer(extra, GFileField{section, nullptr, 0, m == 3 ? 3 : 2, "attribute count"})) return false;
  if (extra < 0) return in.refuse(in.line(), "a negative count of attributes");
  // Node numbers are checked against nnodes only once all rows are in; a failed read skips the
  // check.
  return read_rows(in, section, n, m, extra, nodes, regions) && gfile_check_nodes(in, section, nodes, nnodes);
}

}  // namespace

// The first line that is neither empty nor begun with '#' decides: "4 2 0 0" is planar, "8 3 0 0"
// is not. A missing file gives false without a report, and gReadELE then turns to the generator's
// loader.
bool gfile_ele_is_planar(char const* path) {
  std::string const node = gfile_basename(path) + ".node";
  FILE* f = std::fopen(node.c_str(), "rb");
  if (!f) return false;
  char line[256];
  int n = 0, d = 0;
  bool planar = false;
  while (std::fgets(line, sizeof line, f)) {
    if (line[0] == '#' || line[0] == '\n') continue;
    planar = std::sscanf(line, "%d %d", &n, &d) == 2 && d == 2;
    break;
  }
  std::fclose(f);
  return planar;
}

Ptr<Grid> gfile_read_ele_planar(char const* path) {
  std::string const base = gfile_basename(path);
  Ptr<DArray2> coord;
  Ptr<IArray2> cells, edges;
  Ptr<IArray1> regions, bregions;
  // The nodes must come first: the other two calls take coord->nrow() as their node count, and ||
  // keeps them from running when coord was not read.
  if (!read_nodes(base, coord) ||
      !read_items(base, ".ele", "triangle", 3, coord->nrow(), cells, regions) ||
      !read_items(base, ".edge", "edge", 2, coord->nrow(), edges, bregions))
    return Ptr<Grid>();
  return gCreate(coord, cells, regions, edges, bregions);
}
