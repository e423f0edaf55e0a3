// The version switch and the wrapper's life: creating the exchange
// structure, reading generator files, one run, and the order of release.
#include "gridgen/qembra/qembrawrap.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gridgen/qembra/qembraprinted.h"
#include "stdcxx/error.h"
#include "stdsys/inputfile.h"

namespace {

qembra_version current_qembra_version = qembra_version_142;

// Generator files by suffix, compared case-sensitively; the first match wins.
struct SuffixKind {
  const char* suffix;
  int kind;
};
const SuffixKind suffix_table[] = {{".node", 1}, {".poly", 2}, {".smesh", 2}, {".off", 3},
                                   {".ply", 4},  {".stl", 5},  {".mesh", 6},  {".ele", 7}};

bool ends_with(std::string const& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// The files a name stands for are read through links in a private folder,
// so that the reader sees only those of them the name means: a mesh its
// node, element and boundary face files (an edge or volume file of the same
// base may be left from another mesh; a planar grid's boundary is written
// as .edge), a .poly or .smesh name that file with its .node and side files
// (the reader would take a .poly standing beside a .smesh for it).
// `shown` is the base name the reader was given.
template <class Read>
bool read_linked(std::string const& name, std::vector<const char*> const& suffixes,
                 std::string& shown, Read read) {
  char const* tmp = std::getenv("TMPDIR");
  std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/vixmoor-read.XXXXXX";
  if (mkdtemp(&folder[0]) == nullptr) {
    shown = name;  // no private folder: the files are read where they are
    return read(name);
  }
  std::string absolute = name;
  if (absolute.empty() || absolute[0] != '/') {
    char* cwd = getcwd(nullptr, 0);
    if (cwd != nullptr) absolute = std::string(cwd) + "/" + name;
    std::free(cwd);
  }
  shown = folder + "/m";
  for (char const* sfx : suffixes)
    if (access((absolute + sfx).c_str(), F_OK) == 0)
      (void)!symlink((absolute + sfx).c_str(), (shown + sfx).c_str());
  auto cleanup = [&] {
    for (char const* sfx : suffixes) unlink((shown + sfx).c_str());
    rmdir(folder.c_str());
  };
  bool ok = false;
  try {
    ok = read(shown);
  } catch (...) {
    cleanup();
    throw;
  }
  cleanup();
  return ok;
}

// The input kind of a mesh file (.ele), which the three versions number
// alike.
constexpr int kMeshKind = qembra_142::INPUT_MESH;

// Reads what `base` (the name less `suffix`) stands for with the reader of
// `objecttype`.
template <class IO>
bool read_kind(IO& qio, std::string const& base, const char* suffix, int objecttype,
               std::string& shown) {
  if (objecttype == kMeshKind)
    return read_linked(base, {".node", ".ele", ".face"}, shown,
                       [&](std::string const& b) { return qio.load_tetmesh(b.c_str()); });
  bool const plc = std::strcmp(suffix, ".poly") == 0 || std::strcmp(suffix, ".smesh") == 0;
  if (!plc) return qio.load_plc(base.c_str(), objecttype);
  if (access((base + suffix).c_str(), F_OK) != 0) {
    std::printf("File I/O Error:  Cannot access file %s%s.\n", base.c_str(), suffix);
    return false;
  }
  return read_linked(base, {suffix, ".node", ".var", ".mtr", ".pbc"}, shown,
                     [&](std::string const& b) { return qio.load_plc(b.c_str(), objecttype); });
}

// Reads the files `name` stands for; false when the reader refused them,
// `reason` then holding the reader's own message. What the reader prints
// still reaches the output, naming the files as the caller did.
template <class IO>
bool read_files(IO& qio, std::string name, int& objecttype, std::string& reason) {
  objecttype = 0;
  const char* suffix = "";
  for (SuffixKind const& s : suffix_table) {
    if (!ends_with(name, s.suffix)) continue;
    name.resize(name.size() - std::strlen(s.suffix));
    objecttype = s.kind;
    suffix = s.suffix;
    break;
  }
  bool ok = false;
  std::string shown = name;
  std::string text;
  std::string const problem = *suffix ? fileInputProblem((name + suffix).c_str()) : "";
  if (!problem.empty()) {
    reason = name + suffix + " " + problem;  // said once, in the caller's report
    return false;
  }
  {
    QembraPrinted said(false);
    try {
      ok = read_kind(qio, name, suffix, objecttype, shown);
    } catch (int) {  // the reader refused the file after its message
      ok = false;
    }
    text = said.text();
    reason = said.reason();
  }
  for (std::string* t : {&text, &reason})
    for (size_t at = 0; shown != name && (at = t->find(shown, at)) != std::string::npos;
         at += name.size())
      t->replace(at, shown.size(), name);
  std::fputs(text.c_str(), stdout);
  return ok;
}

// Whether the parsed switches take the input as a PLC (p, d).
bool takes_plc(qembra_141::qembrabehavior const& b) { return b.plcinput != 0; }
template <class Behavior>
bool takes_plc(Behavior const& b) {
  return b.plc != 0;
}

// Parses `flags` and runs the generator on `in` (`lent`: filled from a
// record); false after a message when the switches are refused, refused
// for what the record lent, or the run fails. Switches that ask for the
// help or the version get just that text: nothing is meshed, nothing refused.
template <class Behavior, class IO, class Run>
bool run_version(int version, std::string const& flags, int objecttype, IO const& in, bool lent, Run run) {
  bool const facets_lent = lent && in.facetlist != nullptr, cells_lent = lent && in.tetrahedronlist != nullptr;
  Behavior b;
  std::string buf = flags;
  char* argv[] = {&buf[0]};
  bool parsed = false;
  try {
    parsed = b.parse_commandline(0, argv);
  } catch (int code) {
    if (code == 0)  // the parser printed the text asked for
      return false;
  }
  if (!parsed) {
    std::string text = "qembra version 1.4." + std::to_string(version % 10) +
                       ": switches \"" + flags + "\" refused";
    ErrorMsg("qembrawrap", text.c_str(), false);
    return false;
  }
  // The result is a record, not files: switch I (no iteration number in
  // the names) has no name to keep, and must not drop the points with it.
  b.noiteration = 0;
  // Rebuilding a given mesh (switch r), the generator frees the input's
  // facet list and markers, which a record only lends: its faces must come
  // as the face list of its cells.
  if (b.reconstruct && facets_lent) {
    ErrorMsg("qembrawrap",
             cells_lent ? "record: switch r takes the faces of the cells as facets of 3 columns, not as facet polygons"
                        : "record: switch r rebuilds a mesh from its cells, and this record has none",
             ErrorRaising());
    return false;
  }
  // A mesh file read under p would go in as its points alone (its faces
  // are no facets), to give an empty mesh after a warning that no facet
  // bounds a volume: refused, as the generator refuses p on a mesh file.
  if (objecttype == kMeshKind && takes_plc(b) && !b.reconstruct) {
    ErrorMsg("qembrawrap", false,
             "qembra version 1.4.%d: switches \"%s\" refused: switch p takes a PLC, and the input is a "
             "mesh (.ele), which switch r rebuilds",
             version % 10, flags.c_str());
    return false;
  }
  b.inputkind = static_cast<decltype(b.inputkind)>(objecttype);
  try {
    run(&b);
  } catch (int code) {
    ErrorMsg("qembrawrap", false, "qembra version 1.4.%d: tetrahedralize failed with code=%d",
             version % 10, code);
    return false;
  }
  return true;
}

}  // namespace

void ggQembraVersion141() { current_qembra_version = qembra_version_141; }
void ggQembraVersion142() { current_qembra_version = qembra_version_142; }
void ggQembraVersion143() { current_qembra_version = qembra_version_143; }
bool ggIsQembraVersion141() { return current_qembra_version == qembra_version_141; }
bool ggIsQembraVersion142() { return current_qembra_version == qembra_version_142; }
bool ggIsQembraVersion143() { return current_qembra_version == qembra_version_143; }
qembra_version ggQembraVersion() { return current_qembra_version; }

void QembraIO::init_qio(qembra_version version) {
  ErrorCallStack ecs("QembraIO::init_qio(qembra_version)");
  switch (version) {
    case qembra_version_142:
      qio142 = Ptr<qembra_142::qembraio>(new qembra_142::qembraio);
      qio142->initialize();
      qio142->firstnumber = 1;
      break;
    case qembra_version_143:
      qio143 = Ptr<qembra_143::qembraio>(new qembra_143::qembraio);
      qio143->initialize();
      qio143->firstnumber = 1;
      qio143->tetunsuitable = tetunsuitable;
      break;
    case qembra_version_141:
      qio141 = Ptr<qembra_141::qembraio>(new qembra_141::qembraio);
      qio141->initialize();
      qio141->firstnumber = 1;
      break;
    default:
      ErrorMsg("grid", "unknown qembra version\n", true);
  }
}

QembraIO::QembraIO(qembra_version version, const char* filename, bool raise_refusal) {
  std::string name = filename;
  ErrorCallStack ecs("QembraIO::QembraIO(qembra_version,%s)", name.c_str());
  init_qio(version);
  std::string reason;
  bool read = true;
  if (version == qembra_version_143) read = read_files(*qio143, name, objecttype143, reason);
  if (version == qembra_version_142) read = read_files(*qio142, name, objecttype142, reason);
  if (version == qembra_version_141) read = read_files(*qio141, name, objecttype141, reason);
  if (read) return;
  failed = true;
  ErrorMsg("qembrawrap", raise_refusal && ErrorRaising(), "unable to read %s: %s", name.c_str(),
           reason.empty() ? "the files were refused" : reason.c_str());
}

QembraIO::QembraIO(qembra_version version, const char* flags, QembraIO& in,
                   Ptr<qembra_142::qembraio> addin142, Ptr<qembra_143::qembraio> addin143) {
  std::string sw = flags;
  ErrorCallStack ecs("QembraIO::QembraIO(vers,flags=%s,in,addin142,143)", sw.c_str());
  init_qio(version);
  if (version == qembra_version_143) {
    objecttype143 = in.objecttype143;
    failed = !run_version<qembra_143::qembrabehavior, qembra_143::qembraio>(
        143, sw, objecttype143, *in.qio143, bool(in.gg), [&](qembra_143::qembrabehavior* b) {
          qembra_143::tetrahedralize(b, in.qio143.p, qio143.p, addin143.p, nullptr);
        });
  }
  if (version == qembra_version_142) {
    objecttype142 = in.objecttype142;
    failed = !run_version<qembra_142::qembrabehavior, qembra_142::qembraio>(
        142, sw, objecttype142, *in.qio142, bool(in.gg), [&](qembra_142::qembrabehavior* b) {
          qembra_142::tetrahedralize(b, in.qio142.p, qio142.p, addin142.p, nullptr);
        });
  }
  if (version == qembra_version_141) {
    // 1.4.1 takes its added points from its input structure.
    objecttype141 = in.objecttype141;
    failed = !run_version<qembra_141::qembrabehavior, qembra_141::qembraio>(
        141, sw, objecttype141, *in.qio141, bool(in.gg), [&](qembra_141::qembrabehavior* b) {
          qembra_141::tetrahedralize(b, in.qio141.p, qio141.p, nullptr);
        });
  }
}

bool QembraIO::load_added_points(const char* filename, Ptr<qembra_142::qembraio>& addin142,
                                 Ptr<qembra_143::qembraio>& addin143) {
  std::string base = filename;
  for (SuffixKind const& s : suffix_table)
    if (ends_with(base, s.suffix)) {
      base.resize(base.size() - std::strlen(s.suffix));
      break;
    }
  try {
    if (qio141) qio141->load_addnodes(base.c_str());
    if (qio142) {
      addin142 = Ptr<qembra_142::qembraio>(new qembra_142::qembraio);
      addin142->initialize();
      if (!qembra_142::loadaddpoints(*addin142, base.c_str())) return false;
    }
    if (qio143) {
      addin143 = Ptr<qembra_143::qembraio>(new qembra_143::qembraio);
      addin143->initialize();
      if (!qembra_143::loadaddpoints(*addin143, base.c_str())) return false;
    }
  } catch (int) {  // the reader refused the file after its message
    return false;
  }
  return true;
}

QembraIO::~QembraIO() {
  // Loans and own tables back before the lending record and the structures
  // go: the facet records point at polygons and holes owned by others, so
  // the generator's de-initialisation must not walk them.
  owned = Ptr<std::list<Ptr<ptr_wrapper>>>();
  gg = Ptr<GridGenIO>();
  qio143 = Ptr<qembra_143::qembraio>();
  qio142 = Ptr<qembra_142::qembraio>();
  qio141 = Ptr<qembra_141::qembraio>();
}
