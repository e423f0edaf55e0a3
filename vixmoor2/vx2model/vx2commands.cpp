// The command vocabularies `set`, `print` and `clear`: exact words, the
// model's answers and what each word changes.
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vx2model/vx2lookupindex.h"
#include "vx2model/vx2model.h"
#include "vx2model/vx2names.h"

namespace {

// The tokens of a value split at commas, blanks and tabs, empty ones
// skipped; each is cut to 99 characters, as a token buffer holds.
std::vector<std::string> tokens(const char* value) {
  std::vector<std::string> out = vx2names::fields(value, ", \t");
  for (std::string& t : out)
    if (t.size() > 99) t.resize(99);
  return out;
}

// Integers with the base taken from the text (0x hexadecimal, 0 octal);
// a text that does not start with a number reads as 0.
long readint(const std::string& s) { return std::strtol(s.c_str(), nullptr, 0); }
double readreal(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// "on" 1, "off" 0, anything else leaves the switch alone and says so.
void setstate(unsigned int& sw, const std::string& state) {
  if (state == "on")
    sw = 1;
  else if (state == "off")
    sw = 0;
  else
    vx2printf("  !! Unknown state \"%s\": give on or off. The switch is not changed.\n", state.c_str());
}

// A value with fewer tokens than its word needs changes nothing; the
// example says what it takes.
bool enough(const std::vector<std::string>& t, size_t need, const char* example) {
  if (t.size() >= need) return true;
  vx2printf("  !! Too few values. Nothing is changed.\n  Example: %s\n", example);
  return false;
}

// The colour a `set("color", ...)` name selects; null for an unknown name.
double* colorbyname(vixmoor2& m, const std::string& name) {
  struct Entry {
    const char* name;
    double* color;
  };
  const Entry table[] = {
      {"seg", m.segcolor},         {"highlight", m.highlightcolor},
      {"edge", m.edgecolor},       {"facet", m.facetcolor},
      {"vertex", m.vertexcolor},   {"cutelem", m.cutelemcolor},
      {"trans", m.transcolor},     {"sph", m.sphcolor},
      {"cyl", m.cylcolor},         {"vorovertex", m.vorovertexcolor},
      {"voroedge", m.voroedgecolor}, {"voroface", m.vorofacecolor},
      {"vorocell", m.vorocellcolor},
  };
  for (const Entry& e : table)
    if (name == e.name) return e.color;
  return nullptr;
}

const char* kColorExample = "set(\"color\", \"seg, 0, 1, 0\")";

// The name is looked up first: a colour that is not changed is not said to be.
void setcolor(vixmoor2& m, const std::vector<std::string>& t) {
  double* c = t.empty() ? nullptr : colorbyname(m, t[0]);
  if (c == nullptr) {
    vx2printf("  Unknow color name.\n  Example: %s\n", kColorExample);
    return;
  }
  if (!enough(t, 4, kColorExample)) return;
  double r = readreal(t[1]), g = readreal(t[2]), b = readreal(t[3]);
  double a = t.size() > 4 ? readreal(t[4]) : 0;
  if (!m.quiet)
    vx2printf("  Changed %s color to [rgba](%g, %g, %g, %g).\n", t[0].c_str(), r, g, b, a);
  c[0] = r;
  c[1] = g;
  c[2] = b;
  c[3] = a;
}

const char* kVoronoiExample = "  Example: set(\"voronoi\", \"vertex on[off]\")\n";

void setvoronoi(vixmoor2& m, const std::vector<std::string>& t) {
  if (t.size() < 2) {
    vx2printf("  !! Too few values. Nothing is changed.\n%s", kVoronoiExample);
    return;
  }
  struct Entry {
    const char* name;
    unsigned int* sw;
  };
  const Entry table[] = {
      {"vertex", &m.switch_vorovertex}, {"edge", &m.switch_voroedge},
      {"face", &m.switch_voroface},     {"faceclr", &m.switch_vorofaceclr},
      {"cell", &m.switch_vorocell},
  };
  for (const Entry& e : table) {
    if (t[0] == e.name) {
      setstate(*e.sw, t[1]);
      return;
    }
  }
  vx2printf("%s", kVoronoiExample);
}

// An int read as readint does; a number beyond the int range is refused
// (false, said with what it was for) rather than wrapped to another value.
bool readint_of(const std::string& s, const char* what, int& out) {
  errno = 0;
  long v = std::strtol(s.c_str(), nullptr, 0);
  if (errno == ERANGE || v > INT_MAX || v < INT_MIN) {
    vx2printf("  !! %s %s is out of range. Nothing is changed.\n", what, s.c_str());
    return false;
  }
  out = (int)v;
  return true;
}

void setverbose(vixmoor2& m, const char* value) {
  int v;
  if (readint_of(value, "verbose", v)) m.verbose = v;
}

void setdraw(vixmoor2& m, const std::string& v) {
  if (v == "pslg") m.objectkind = 1;
  else if (v == "plc") m.objectkind = 2;
  else if (v == "mesh") m.objectkind = 3;
  else if (v == "geom") m.objectkind = 4;
  else if (v == "liftmap") m.switch_liftmap = m.switch_liftmap == 0 ? 1 : 0;
  else if (v == "projmap") m.switch_projmap = m.switch_projmap == 0 ? 1 : 0;
  else vx2printf("  !! Unknown parameter. Type help(\"set\") for help.\n");
}

}  // namespace

namespace {

// A missing command word (or value) is named with the command it was given to.
bool given(const char* command, const char* word, const char* what) {
  if (word != nullptr) return true;
  vx2printf("  !! %s: no %s given. Type help(\"%s\") for help.\n", command, what, command);
  return false;
}

}  // namespace

void vixmoor2::set(const char* word, const char* value) {
  if (!given("set", word, "command word") || !given("set", value, "value")) return;
  if (!quiet) vx2printf("Set vixmoor2::%s to be %s\n", word, value);
  std::string w = word;
  if (w == "quiet") {
    quiet = readint(value) > 0 ? 1 : 0;
  } else if (w == "verbose") {
    setverbose(*this, value);
  } else if (w == "draw") {
    setdraw(*this, value);
  } else if (w == "color") {
    setcolor(*this, tokens(value));
  } else if (w == "voronoi") {
    setvoronoi(*this, tokens(value));
  } else if (w == "vertball") {
    std::vector<std::string> t = tokens(value);
    if (!enough(t, 2, "set(\"vertball\", \"on 0.1 10\")")) return;
    int res = vertexballres;
    if (t.size() > 2 && !readint_of(t[2], "vertball resolution", res)) return;
    setstate(switch_vertexball, t[0]);
    vertexballradius = readreal(t[1]);
    vertexballres = res;
  } else if (w == "switch") {
    std::vector<std::string> t = tokens(value);
    if (!enough(t, 2, "set(\"switch\", \"facetfill on[off]\")")) return;
    if (t[0] == "facetfill")
      setstate(switch_facetfill, t[1]);
    else
      vx2printf("  Example: set(\"switch\", \"facetfill on[off]\")\n");
  } else {
    vx2printf("  !! Unknown command: %s. Type help(\"set\") for help.\n", word);
  }
}

namespace {

// A sorted table with the number of records whose index names each entry:
// the empty-table line, or the size line, the heading and one row per entry.
struct TableText {
  const char* empty;
  const char* size;
  const char* heading;
  const char* rule;
};

void printtable(const vixmoor2::list& table, const std::vector<int>& indices, const TableText& t) {
  if (table.len() == 0) {
    vx2printf("%s", t.empty);
    return;
  }
  vx2printf(t.size, table.len());
  std::vector<long> count(table.len(), 0);
  for (int i : indices)
    if (i >= 0 && i < table.len()) count[i]++;
  vx2printf("%s", t.heading);
  vx2printf("%s", t.rule);
  for (int i = 0; i < table.len(); i++)
    vx2printf("  %4d  |  %4d     %5ld\n", i + 1, *(int*)table[i], count[i]);
}

const TableText kRegionText = {"  No region information.\n", "  %d regions in regiontable:\n",
                               "  index | region no.  num. of tets\n",
                               "  --------------------------------\n"};
const TableText kBoundText = {"  No boundary marker information.\n", "  %d boundary marks:\n",
                              "  index | bound marker   num. of tris\n",
                              "  -----------------------------------\n"};

}  // namespace

void vixmoor2::print(const char* word) {
  if (!given("print", word, "command word")) return;
  std::string w = word;
  if (w == "regioninfo") {
    std::vector<int> idx;
    for (int i = 0; i < tetrahedronlistlen; i++) idx.push_back(tetrahedronlist[i].region);
    printtable(*regiontable, idx, kRegionText);
  } else if (w == "boundinfo") {
    std::vector<int> idx;
    for (int i = 0; i < trianglelistlen; i++) idx.push_back(trianglelist[i].marker);
    printtable(*boundtable, idx, kBoundText);
  } else if (w == "spherelist") {
    if (dsphlist->len() == 0) {
      vx2printf("  No sphere & circle information.\n");
      return;
    }
    vx2printf("Current spheres & circles: # name (comment)\n");
    for (int i = 0; i < dsphlist->len(); i++) {
      vx2Sphere* s = *(vx2Sphere**)(*dsphlist)[i];
      vx2printf("  %-3d %s (%s)\n", i + 1, s->name, s->comment);
    }
  } else {
    vx2printf("  !! Unknown command: %s. Type help(\"print\") for help.\n", word);
  }
}

void vixmoor2::clear(const char* word) {
  if (!given("clear", word, "command word")) return;
  std::string w = word;
  if (w == "all") {
    if (!quiet) vx2printf("Clear all lists.\n");
    clear_all();
  } else if (w == "geom") {
    if (!quiet) vx2printf("Clear geometry/highlighting lists.\n");
    clear_geom();
  } else if (w == "voronoi") {
    if (!quiet) vx2printf("Clear Voronoi diagram.\n");
    clear_voronoi_data();
    vpointlistlen = vedgelistlen = 0;
    switch_vorovertex = switch_voroedge = switch_voroface = switch_vorofaceclr = 0;
    switch_vorocell = 0;
    readobj();
  } else if (w == "region") {
    if (!quiet) vx2printf("Clear region tets list.\n");
    delete[] regiontetlist;
    regiontetlist = nullptr;
    regiontetlistlen = 0;
    renew(st_region);
    switch_region = 0;
  } else if (w == "bound") {
    if (!quiet) vx2printf("Clear bound tris list.\n");
    delete[] boundtrilist;
    boundtrilist = nullptr;
    boundtrilistlen = 0;
    renew(st_bound);
    switch_bound = switch_liftmap = switch_projmap = switch_vector = switch_transparent = 0;
  } else if (w == "string") {
    stringlist->clear();
  } else {
    vx2printf("  !! Unknown command: %s. Type help(\"clear\") for help.\n", word);
    return;
  }
  // The viewer's entries that depend on what the model holds (Sphere...,
  // Cylinder...) follow the lists just emptied.
  sig_changed();
}

void vixmoor2::clear_geom() {
  release_plists();
  simpool->restart();
  sphpool->restart();
  cylpool->restart();
  renew(st_geom);
  addcorners.clear();
  dsimlist->clear();
  dsphlist->clear();
  dcyllist->clear();
  vectlist->clear();
  stringlist->clear();
  delete[] cutsimlist;
  cutsimlist = nullptr;
  cutsimlistlen = 0;
}

// The shown Voronoi cells own their arrays; releasing them empties the list.
void vixmoor2::clear_vcells() {
  int n = vcelllist->len();
  for (int i = 0; i < n; i++) {
    vx2VoroCell* c = (vx2VoroCell*)(*vcelllist)[i];
    delete[] c->flist;
    delete[] c->hlist;
  }
  vcelllist->clear();
  if (!quiet) vx2printf("  Clear %d visualized Voronoi Cell.\n", n);
  switch_vorocell = 0;
}

void vixmoor2::clear_voronoi_data() {
  delete[] vpointlist;
  vpointlist = nullptr;
  delete[] vedgelist;
  vedgelist = nullptr;
  renew(st_voronoi);
  delete vfacelist;
  vfacelist = nullptr;
  if (vcelllist != nullptr) {
    clear_vcells();
    delete vcelllist;
    vcelllist = nullptr;
  }
  vpointlistlen = vedgelistlen = 0;
}

void vixmoor2::clear_all() {
  stale_object = false;
  filename[0] = '\0';
  delete[] pointlist;
  delete[] segmentlist;
  delete[] trianglelist;
  delete[] tetrahedronlist;
  pointlist = nullptr;
  segmentlist = nullptr;
  trianglelist = nullptr;
  tetrahedronlist = nullptr;
  segmentlistlen = pointlistlen = tetrahedronlistlen = trianglelistlen = 0;
  renew(st_points);
  renew(st_mesh);
  clear_voronoi_data();
  delete[] regiontetlist;
  delete[] boundtrilist;
  regiontetlist = nullptr;
  boundtrilist = nullptr;
  regiontetlistlen = boundtrilistlen = 0;
  renew(st_region);
  renew(st_bound);
  delete[] addpointlist;
  addpointlist = nullptr;
  addpointlistlen = 0;
  renew(st_add);
  delete[] cuttetlist;
  cuttetlist = nullptr;
  cuttetlistlen = 0;
  regiontable->clear();
  boundtable->clear();
  clear_geom();
  delete[] pointmarks;
  pointmarks = nullptr;
  // An empty model has no box and no numbering; the old ones would frame
  // the view and number additional points after a mesh that is gone.
  firstnumber = 0;
  xmin = xmax = ymin = ymax = zmin = zmax = 0;
  reset_switches();
  objectkind = 0;
  lookups().prepare();
  readobj();
}

// The command is bound for scripts written for it, but this program has no
// star-triangle drawing: the call says so instead of seeming to work.
void vixmoor2::show_startriang(int, double) {
  vx2printf("  !! show_startriang is not available: nothing is drawn.\n");
}
