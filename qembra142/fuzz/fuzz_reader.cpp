// libFuzzer entry for the readers of the exchange structure and for the
// switch parser. QEMBRA_FUZZ_TARGET selects what one binary exercises.
// Inputs that name several files hold them one after another, separated by
// a line "@@@". After every read the structure is walked and written.
// Built once per generator version (QEMBRA_VERSION, 142 when unset): 1.4.1
// has its own structure, switches and readers (qembra141/).
#include "qembra/qembra_ns.h"
#if QEMBRA_VERSION == 141
#include "qembra141/io/behavior.h"
#include "qembra141/qembraio.h"
#else
#include "qembra/io/behavior.h"
#include "qembra/qembraio.h"
#include "qembra/tests/io_walk.h"
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

using QEMBRA_NS::qembraio;

namespace {

std::string g_dir;

std::vector<std::string> splitparts(const uint8_t *data, size_t size) {
  std::string all(reinterpret_cast<const char *>(data), size);
  std::vector<std::string> parts;
  const std::string sep = "\n@@@\n";
  size_t start = 0;
  while (true) {
    size_t pos = all.find(sep, start);
    if (pos == std::string::npos) {
      parts.push_back(all.substr(start));
      break;
    }
    parts.push_back(all.substr(start, pos - start + 1));
    start = pos + sep.size();
  }
  return parts;
}

// Writes the parts to base + suffixes (missing parts leave no file).
std::string writeparts(const uint8_t *data, size_t size,
                       const std::vector<const char *> &suffixes) {
  std::vector<std::string> parts = splitparts(data, size);
  std::string base = g_dir + "/in";
  for (size_t i = 0; i < suffixes.size(); i++) {
    std::string name = base + suffixes[i];
    unlink(name.c_str());
    if (i >= parts.size()) continue;
    FILE *f = fopen(name.c_str(), "wb");
    if (f == nullptr) abort();
    fwrite(parts[i].data(), 1, parts[i].size(), f);
    fclose(f);
  }
  return base;
}

#if QEMBRA_VERSION == 141
// 1.4.1: the writers touch every list they write; the lists no writer
// reads are touched here (under ASan a list shorter than its count shows).
template <class T>
void touch(const T *list, long long count) {
  if (count <= 0) return;
  if (list == nullptr) abort();
  volatile unsigned char sink = reinterpret_cast<const unsigned char *>(list + count)[-1];
  (void)sink;
}

void walkandwrite(qembraio &io, const std::string &out) {
  touch(io.addpointlist, 3LL * io.numberofaddpoints);
  if (io.tetrahedronvolumelist != nullptr) touch(io.tetrahedronvolumelist, io.numberoftetrahedra);
  touch(io.facetconstraintlist, 2LL * io.numberoffacetconstraints);
  touch(io.segmentconstraintlist, 3LL * io.numberofsegmentconstraints);
  touch(io.nodeconstraintlist, 2LL * io.numberofnodeconstraints);
  touch(io.pbcgrouplist, (long long)io.numberofpbcgroups);
  for (int i = 0; i < io.numberofpbcgroups; i++) {
    touch(io.pbcgrouplist[i].pointpairlist, 2LL * io.pbcgrouplist[i].numberofpointpairs);
  }
  io.save_nodes(out.c_str());
  io.save_elements(out.c_str());
  io.save_faces(out.c_str());
  io.save_edges(out.c_str());
  io.save_poly(out.c_str());
}
#else
void walkandwrite(qembraio &io, const std::string &out) {
  std::string broken = qiowalk::walk(io);
  if (!broken.empty()) {
    fprintf(stderr, "inconsistent structure after a read: %s\n", broken.c_str());
    abort();
  }
  qiowalk::writeall(io, out.c_str());
}
#endif

// Runs a reader, then, failed or not, walks what it left and writes it with
// every writer: a count without its list, or a list shorter than its count,
// stops the run here rather than in some later user of the structure.
template <class F>
void runreader(F f) {
  qembraio io;
  io.initialize();
  try {
    f(io);
  } catch (int code) {
    if (code != 1) abort();  // readers throw only 1
  }
  walkandwrite(io, g_dir + "/out");
  io.deinitialize();
  io.deinitialize();
}

void fuzzswitches(const uint8_t *data, size_t size) {
  if (size == 0) return;
  bool stringform = data[0] & 1;
  std::string rest(reinterpret_cast<const char *>(data + 1), size - 1);
  std::vector<std::string> words;
  if (!stringform) words.push_back("qembra");
  size_t start = 0;
  while (start <= rest.size()) {
    size_t pos = rest.find(' ', start);
    if (pos == std::string::npos) pos = rest.size();
    words.push_back(rest.substr(start, pos - start));
    start = pos + 1;
  }
  std::vector<char *> argv;
  for (auto &w : words) argv.push_back(&w[0]);
  argv.push_back(nullptr);
  QEMBRA_NS::qembrabehavior b;
  try {
    b.parse_commandline(stringform ? 0 : (int)words.size(), argv.data());
  } catch (int code) {
    if (code != 0) abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  char tmpl[] = "/tmp/qembrafuzz-XXXXXX";
  if (mkdtemp(tmpl) == nullptr) abort();
  g_dir = tmpl;
  // The readers report on standard output; keep the fuzzer's log readable.
  if (freopen("/dev/null", "w", stdout) == nullptr) abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string target = QEMBRA_FUZZ_TARGET;
  if (target == "switches") {
    fuzzswitches(data, size);
    return 0;
  }
  if (target == "node") {
    std::string b = writeparts(data, size, {".node"});
    runreader([&](qembraio &io) { io.load_node(b.c_str()); });
  } else if (target == "tetmesh") {
    std::string b = writeparts(
        data, size, {".node", ".ele", ".face", ".edge", ".vol", ".mtr", ".pbc"});
    runreader([&](qembraio &io) { io.load_tetmesh(b.c_str()); });
  } else if (target == "poly") {
    std::string b =
        writeparts(data, size, {".poly", ".node", ".var", ".mtr", ".pbc"});
    runreader([&](qembraio &io) { io.load_poly(b.c_str()); });
  } else if (target == "smesh") {
    std::string b = writeparts(data, size, {".smesh", ".node"});
    runreader([&](qembraio &io) { io.load_poly(b.c_str()); });
#if QEMBRA_VERSION == 141
  } else if (target == "addnodes") {
    std::string b = writeparts(data, size, {"-a.node"});
    runreader([&](qembraio &io) { io.load_addnodes(b.c_str()); });
#else
  } else if (target == "voronoi") {
    std::string b = writeparts(data, size, {".v.node", ".v.edge"});
    runreader([&](qembraio &io) { io.load_voronoi(b.c_str()); });
#endif
  } else if (target == "side") {
    // .var and .pbc need no points; .mtr reads against a few.
    std::string b = writeparts(data, size, {".var", ".pbc", ".mtr"});
    runreader([&](qembraio &io) {
      io.numberofpoints = 3;
      io.pointlist = new double[9]();
      io.load_var(b.c_str());
      io.load_pbc(b.c_str());
      io.load_mtr(b.c_str());
    });
  } else if (target == "off") {
    std::string b = writeparts(data, size, {".off"});
    runreader([&](qembraio &io) { io.load_off(b.c_str()); });
  } else if (target == "ply") {
    std::string b = writeparts(data, size, {".ply"});
    runreader([&](qembraio &io) { io.load_ply(b.c_str()); });
  } else if (target == "stl") {
    std::string b = writeparts(data, size, {".stl"});
    runreader([&](qembraio &io) { io.load_stl(b.c_str()); });
  } else if (target == "medit") {
    std::string b = writeparts(data, size, {".mesh"});
    runreader([&](qembraio &io) { io.load_medit(b.c_str()); });
  } else {
    abort();
  }
  return 0;
}
