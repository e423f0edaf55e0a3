// Writing and reading "PartitionedSimplexGrid 1.0" files.
#include "gridgen/gridfile_psg.h"

#include "array/arrayprint.h"
#include "gridgen/gridfile_common.h"
#include "gridgen/gridfile_tokens.h"
#include "stdcxx/error.h"

namespace {

// A missing array is written as an empty one.
void write_list(FILE* f, char const* key, Ptr<IArray1> const& a) {
  fprintf(f, "%s\n%d\n", key, a ? a->nrow() : 0);
  if (a) ia1ADump(a, f);
}

void write_body(FILE* f, Ptr<Grid> const& g) {
  int const d = g->coord->ncol();
  fprintf(f, "PartitionedSimplexGrid 1.0\n");
  fprintf(f, "# Created by gfile of vandok2 %s\n", GFILE_VERSION);
  fprintf(f, "# Creation date: %s", gfile_creation_time().c_str());
  fprintf(f, "DIMENSION\n%d\n", d);
  fprintf(f, "NODES\n%d %d\n", g->coord->nrow(), d);
  gfile_write_reals(f, g->coord);
  Ptr<IArray2> const& cells = gCellNodes(g);
  fprintf(f, "CELLNODES\n%d\n", cells ? cells->nrow() : 0);
  if (cells) ia2ADump(cells, f);
  write_list(f, "ZONECELLS", g->zone_cells);
  write_list(f, "ZONEREGIONS", g->zone_regions);
  Ptr<IArray2> const& bfaces = gBFaceNodes(g);
  fprintf(f, "BFACENODES\n%d\n", bfaces ? bfaces->nrow() : 0);
  if (bfaces) ia2ADump(bfaces, f);
  write_list(f, "BZONEBFACES", g->bzone_bfaces);
  write_list(f, "BZONEBREGIONS", g->bzone_bregions);
  write_list(f, "PARTITIONNODES", g->partition_nodes);
  write_list(f, "PARTITIONZONE", g->partition_zone);
  write_list(f, "PARTITIONBZONE", g->partition_bzone);
  write_list(f, "COLORPARTITION", g->color_partition);
  fprintf(f, "END\n");
}

// The arrays of the file; a section that does not appear stays empty.
struct PsgSections {
  Ptr<DArray2> coord;
  Ptr<IArray2> cells, bfaces;
  Ptr<IArray1> zone_cells, zone_regions, bzone_bfaces, bzone_bregions;
  Ptr<IArray1> partition_nodes, partition_zone, partition_bzone, color_partition;
};

// The lists of the file by keyword.
struct PsgList {
  char const* keyword;
  Ptr<IArray1> PsgSections::*list;
};
PsgList const psg_lists[] = {{"ZONECELLS", &PsgSections::zone_cells},
                             {"ZONEREGIONS", &PsgSections::zone_regions},
                             {"BZONEBFACES", &PsgSections::bzone_bfaces},
                             {"BZONEBREGIONS", &PsgSections::bzone_bregions},
                             {"PARTITIONZONE", &PsgSections::partition_zone},
                             {"PARTITIONNODES", &PsgSections::partition_nodes},
                             {"PARTITIONBZONE", &PsgSections::partition_bzone},
                             {"COLORPARTITION", &PsgSections::color_partition}};

// The grid's arrays as its checks name them, and their sections.
std::vector<GFileArraySection> const psg_arrays = {
    {"zone_cells", "ZONECELLS"},         {"zone_regions", "ZONEREGIONS"},
    {"cell_regions", "ZONEREGIONS"},     {"bzone_bfaces", "BZONEBFACES"},
    {"bzone_bregions", "BZONEBREGIONS"}, {"bface_bregions", "BZONEBREGIONS"},
    {"color_partition", "COLORPARTITION"}, {"partition_zone", "PARTITIONZONE"}};

// One section if the next token names one; false when none does (`ok`
// false: it named one that could not be read).
bool read_section(GFileTokens& in, int& d, PsgSections& a, bool& ok) {
  struct_tks* s = in.tks;
  if (tksTry(s, "DIMENSION")) {
    ok = gfile_read_dimension(in, "DIMENSION", 1, 3, d);
  } else if (tksTry(s, "NODES")) {
    ok = gfile_read_nodes(in, d, a.coord);
  } else if (tksTry(s, "CELLNODES")) {
    ok = gfile_need_dimension(in, "CELLNODES", "DIMENSION", d) &&
         gfile_read_items(in, "CELLNODES", d + 1, 0, a.cells, nullptr);
  } else if (tksTry(s, "BFACENODES")) {
    ok = gfile_need_dimension(in, "BFACENODES", "DIMENSION", d) &&
         gfile_read_items(in, "BFACENODES", d, 0, a.bfaces, nullptr);
  } else {
    for (PsgList const& l : psg_lists)
      if (tksTry(s, l.keyword)) {
        ok = gfile_read_list(in, l.keyword, a.*l.list);
        return true;
      }
    return gfile_unused_section(in, "END", ok);
  }
  return true;
}

// A list of starts: item runs from 1 on, ascending, the entry after the
// last run one past the `items`; `runs` of them when it is 0 or more.
bool starts(GFileTokens& in, char const* section, Ptr<IArray1> const& a, int items, int runs) {
  IArray1 const& s = *a;
  int const n = s.nall();
  auto refuse = [&](std::string const& why) {
    return in.refuse(in.section_lines[section], std::string("section ") + section + " " + why);
  };
  if (runs >= 0 && n != runs + 1)
    return refuse("holds " + std::to_string(n) + " starts for " + std::to_string(runs) + " runs");
  if (n < 1 || s(1) != 1 || s(n) != items + 1)
    return refuse("does not run from 1 to " + std::to_string(items + 1) + ", one past its " +
                  std::to_string(items) + " items");
  for (int k = 2; k <= n; ++k)
    if (s(k) < s(k - 1)) return refuse("descends at entry " + std::to_string(k));
  return true;
}

// The partitions: all three lists or none (the grid is then one partition),
// each holding a start per partition over the nodes, zones and boundary
// zones; the colours start runs of partitions.
bool partitions(GFileTokens& in, PsgSections& a) {
  int const given = !!a.partition_nodes + !!a.partition_zone + !!a.partition_bzone;
  if (given != 0 && given != 3)
    return in.refuse(in.line(), "PARTITIONNODES, PARTITIONZONE and PARTITIONBZONE come together");
  int const parts = given ? a.partition_zone->nall() - 1 : 1;
  if (given && (!starts(in, "PARTITIONZONE", a.partition_zone, a.zone_regions->nall(), -1) ||
                !starts(in, "PARTITIONNODES", a.partition_nodes, a.coord->nrow(), parts) ||
                !starts(in, "PARTITIONBZONE", a.partition_bzone, a.bzone_bregions->nall(), parts)))
    return false;
  return !a.color_partition || starts(in, "COLORPARTITION", a.color_partition, parts, -1);
}

// The sections no partitioned grid can do without, node numbers that name
// nodes of the file, and zones and partitions that cover what they split.
// A grid without boundary faces gets empty lists of them and of their
// zones; boundary faces need their zones.
bool complete(GFileTokens& in, int d, PsgSections& a) {
  int const n = a.coord ? a.coord->nrow() : 0;
  if (!gfile_require(in, a.coord, "NODES") || !gfile_require(in, a.cells, "CELLNODES") ||
      !gfile_require(in, a.zone_cells, "ZONECELLS") ||
      !gfile_require(in, a.zone_regions, "ZONEREGIONS") ||
      !gfile_not_empty(in, "NODES", a.coord->nrow()) ||
      !gfile_not_empty(in, "CELLNODES", a.cells->nrow()) ||
      !gfile_check_nodes(in, "CELLNODES", a.cells, n) ||
      !gfile_check_nodes(in, "BFACENODES", a.bfaces, n))
    return false;
  if (a.bfaces && a.bfaces->nrow() > 0) {
    if (!gfile_require(in, a.bzone_bfaces, "BZONEBFACES") ||
        !gfile_require(in, a.bzone_bregions, "BZONEBREGIONS"))
      return false;
  } else {
    a.bfaces = ia2Create(0, d < 1 ? 1 : d);
    if (!a.bzone_bfaces) {
      a.bzone_bfaces = ia1Create(1);
      (*a.bzone_bfaces)(1) = 1;
    }
    if (!a.bzone_bregions) a.bzone_bregions = ia1Create(0);
  }
  return starts(in, "ZONECELLS", a.zone_cells, a.cells->nrow(), a.zone_regions->nall()) &&
         starts(in, "BZONEBFACES", a.bzone_bfaces, a.bfaces->nrow(), a.bzone_bregions->nall()) &&
         partitions(in, a);
}

}  // namespace

void gWritePSG(Ptr<Grid> g, const char* path) {
  ErrorCallStack ecs("gWritePSG(g,%s)", path);
  gfile_write(path, [&](FILE* f) { write_body(f, g); });
}

Ptr<Grid> gReadPSG(const char* path) {
  ErrorCallStack ecs("gReadPSG(%s)", path);
  FILE* f = gfile_open_read(path);
  if (!f) return Ptr<Grid>();
  GFileTokens in(f, path);
  int d = 0;
  PsgSections a;
  if (!in.expect("PartitionedSimplexGrid") || !in.expect("1.0", "PartitionedSimplexGrid 1.0") ||
      !gfile_read_sections(in, [&](bool& ok) { return read_section(in, d, a, ok); }, "END") ||
      !complete(in, d, a))
    return Ptr<Grid>();
  return gfile_usable(in,
                      gCreateP(a.coord, a.cells, a.zone_cells, a.zone_regions, a.bfaces,
                               a.bzone_bfaces, a.bzone_bregions, a.partition_nodes, a.partition_zone,
                               a.partition_bzone, a.color_partition),
                      psg_arrays);
}
