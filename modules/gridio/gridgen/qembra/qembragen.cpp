// The three-dimensional entries: generation with the selected version, runs
// on generator files, reading and writing them, and the 1.4.3 criterion hook.
#include "gridgen/qembra/qembragen.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "gridgen/gridfile_common.h"
#include "gridgen/qembra/qembraprinted.h"
#include "gridgen/qembra/qembrawrap.h"
#include "stdcxx/error.h"
#include "stdsys/wholefile.h"

namespace {

// The criterion of the running generation; null between calls.
ggSimplexRef* StaticSimplexRef = nullptr;

struct RefSlot {
  explicit RefSlot(ggSimplexRef* r) { StaticSimplexRef = r; }
  ~RefSlot() { StaticSimplexRef = nullptr; }
};

void copy_regions(GridGenIO const& from, GridGenIO& to) {
  if (from.regionpoints) to.regionpoints = from.regionpoints;
  if (from.regionnumbers) to.regionnumbers = from.regionnumbers;
  if (from.regionvolumes) to.regionvolumes = from.regionvolumes;
}

Ptr<GridGenIO> convert(QembraIO& out) {
  if (out.failed) return Ptr<GridGenIO>();
  if (out.qio143) return ggCreateQBIO(out.qio143);
  if (out.qio142) return ggCreateQBIO(out.qio142);
  if (out.qio141) return ggCreateQBIO(out.qio141);
  return Ptr<GridGenIO>();
}

// An additional-points structure over the storage of `refpoints`; it is
// handed back before release, so its de-initialisation leaves it alone.
template <class IO>
struct AddPoints {
  Ptr<IO> qio;
  explicit AddPoints(GridGenIO const& gg) {
    if (!gg.refpoints) return;
    qio = Ptr<IO>(new IO);
    qio->initialize();
    qio->firstnumber = 1;
    qio->pointlist = gg.refpoints->getVal() + 1;
    qio->numberofpoints = gg.refpoints->nrow();
  }
  ~AddPoints() {
    if (!qio) return;
    qio->pointlist = nullptr;
    qio->numberofpoints = 0;
  }
};

Ptr<GridGenIO> ggQembra142(Ptr<GridGenIO> gg_in, const char* flags) {
  AddPoints<qembra_142::qembraio> add(*gg_in);
  QembraIO in(qembra_version_142, gg_in);
  if (in.failed) return Ptr<GridGenIO>();
  QembraIO out(qembra_version_142, flags, in, add.qio, Ptr<qembra_143::qembraio>());
  Ptr<GridGenIO> result = convert(out);
  if (result) copy_regions(*gg_in, *result);
  return result;
}

// 1.4.1 receives `refpoints` through the conversion, as the added points of
// its input structure.
Ptr<GridGenIO> ggQembra141(Ptr<GridGenIO> gg_in, const char* flags) {
  QembraIO in(qembra_version_141, gg_in);
  if (in.failed) return Ptr<GridGenIO>();
  QembraIO out(qembra_version_141, flags, in, Ptr<qembra_142::qembraio>(),
               Ptr<qembra_143::qembraio>());
  Ptr<GridGenIO> result = convert(out);
  if (result) copy_regions(*gg_in, *result);
  return result;
}

Ptr<GridGenIO> ggQembra143(Ptr<GridGenIO> gg_in, const char* flags) {
  AddPoints<qembra_143::qembraio> add(*gg_in);
  QembraIO in(qembra_version_143, gg_in);
  if (in.failed) return Ptr<GridGenIO>();
  QembraIO out(qembra_version_143, flags, in, Ptr<qembra_142::qembraio>(), add.qio);
  Ptr<GridGenIO> result = convert(out);
  if (result) copy_regions(*gg_in, *result);
  return result;
}

// The generator writes its files under a temporary base name beside the
// targets; what it wrote is read back, since its writers check no write,
// and only a set read back whole is renamed over the targets. So a failed
// write (full disk, size limit) leaves the older files and no partial set.
// The boundary face count, named differently in 1.4.1.
int trifaces(qembra_141::qembraio const& q) { return q.numberoffaces; }
template <class IO>
int trifaces(IO const& q) {
  return q.numberoftrifaces;
}

template <class IO>
bool dumped_whole(IO& q, std::string const& temp, bool mesh, std::string& reason) {
  IO back;
  back.initialize();
  bool read = false;
  {
    QembraPrinted quiet(false);
    try {
      read = mesh ? back.load_tetmesh(temp.c_str()) : back.load_plc(temp.c_str(), 2);
    } catch (int) {
      read = false;
    }
    reason = "incomplete when read back (" + quiet.reason() + ")";
  }
  bool const same = read && back.numberofpoints == q.numberofpoints &&
                    (mesh ? back.numberoftetrahedra == q.numberoftetrahedra &&
                                trifaces(back) == trifaces(q)
                          : back.numberoffacets == q.numberoffacets);
  back.deinitialize();
  return same;
}

// Why the files could not have been written whole: the system's refusal
// of one more byte at the end of one of them (full disk, size limit); empty
// when each takes it.
std::string refused_growth(std::vector<std::string> const& files) {
  for (std::string const& f : files) {
    FILE* h = std::fopen(f.c_str(), "a");
    if (h == nullptr) continue;
    errno = 0;
    bool const failed = std::fputc('\n', h) == EOF || std::fflush(h) != 0;
    int const err = errno;
    std::fclose(h);
    if (failed && err != 0) return std::strerror(err);
  }
  return std::string();
}

template <class IO>
void dump_whole(IO& q, std::string const& base, std::vector<std::string> const& suffixes,
                bool mesh) {
  std::string reason;
  std::string const temp = wholefile_temp_base(base, &reason);
  if (temp.empty()) return gfile_write_failed(base + suffixes[0], reason, false);
  std::vector<std::string> temps, targets;
  for (std::string const& s : suffixes) {
    temps.push_back(temp + s);
    targets.push_back(base + s);
  }
  auto cleanup = [&] {
    for (std::string const& t : temps) unlink(t.c_str());
    unlink(temp.c_str());
  };
  // A target that may not be written, or that is no plain file a rename
  // could replace (a device), refuses the set before anything is written.
  struct stat st;
  for (std::string const& t : targets)
    if (stat(t.c_str(), &st) == 0 && (access(t.c_str(), W_OK) != 0 || !S_ISREG(st.st_mode))) {
      reason = S_ISREG(st.st_mode) ? std::strerror(errno) : "not a plain file";
      cleanup();
      return gfile_write_failed(t, reason, false);
    }
  {
    // The generator announces each file; the announcement names the target.
    QembraPrinted said(false);
    q.save_nodes(temp.c_str());
    if (mesh) {
      q.save_elements(temp.c_str());
      q.save_faces(temp.c_str());
    } else {
      q.save_poly(temp.c_str());
    }
    std::string text = said.text();
    for (size_t at = 0; (at = text.find(temp, at)) != std::string::npos; at += base.size())
      text.replace(at, temp.size(), base);
    std::fputs(text.c_str(), stdout);
  }
  if (!dumped_whole(q, temp, mesh, reason)) {
    std::string const why = refused_growth(temps);
    if (!why.empty()) reason = why;
    cleanup();
    return gfile_write_failed(base + suffixes[0], reason, true);
  }
  std::string failed;
  if (!wholefile_rename_set(temps, targets, &failed, &reason)) {
    cleanup();
    return gfile_write_failed(failed, reason, true);
  }
  unlink(temp.c_str());
}

}  // namespace

bool tetunsuitable(double* pa, double* pb, double* pc, double* pd, double* elen,
                   double volume) {
  if (!StaticSimplexRef) return false;
  double* corners[4] = {pa, pb, pc, pd};
  // The generator hands squared lengths; criteria compare true lengths.
  double lengths[6];
  for (int e = 0; e < 6; ++e) lengths[e] = std::sqrt(elen[e]);
  return StaticSimplexRef->unsuitable(3, corners, lengths, volume) != 0;
}

Ptr<GridGenIO> ggQembra(Ptr<GridGenIO> gg_in, const char* flags) {
  ErrorCallStack ecs("ggQembra(gg_in,flags=%s)", flags);
  Ptr<GridGenIO> result;
  if (ggIsQembraVersion143()) result = ggQembra143(gg_in, flags);
  if (ggIsQembraVersion142()) result = ggQembra142(gg_in, flags);
  if (ggIsQembraVersion141()) result = ggQembra141(gg_in, flags);
  return result;
}

Ptr<GridGenIO> ggQembra(Ptr<GridGenIO> gg_in, const char* flags, Ptr<ggSimplexRef> ref) {
  RefSlot slot(ref.p);
  Ptr<GridGenIO> result;
  if (!ggRunWithCriterion(ref.p, [&] { result = ggQembra(gg_in, flags); }))
    return Ptr<GridGenIO>();
  return result;
}

Ptr<GridGenIO> ggQembraF(const char* file, const char* flags) {
  ErrorCallStack ecs("ggQembraF(file=%s,flags=%s)", file, flags);
  QembraIO in(ggQembraVersion(), file);
  if (in.failed) return Ptr<GridGenIO>();  // the reader's refusal was reported
  QembraIO out(ggQembraVersion(), flags, in, Ptr<qembra_142::qembraio>(),
               Ptr<qembra_143::qembraio>());
  return convert(out);
}

Ptr<GridGenIO> ggLoadQembra(const char* file) {
  QembraIO in(ggQembraVersion(), file);
  return convert(in);
}

void ggDumpQembra(Ptr<GridGenIO> gg, const char* file) {
  ErrorCallStack ecs("ggDumpQembra(gg,%s)", file);
  QembraIO io(ggQembraVersion(), gg);
  if (io.failed) return;
  std::string base = file;
  size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.resize(dot);
  bool const mesh = bool(gg->cells);
  std::vector<std::string> const suffixes =
      mesh ? std::vector<std::string>{".node", ".ele", ".face"}
           : std::vector<std::string>{".node", ".poly"};
  if (io.qio143) dump_whole(*io.qio143, base, suffixes, mesh);
  if (io.qio142) dump_whole(*io.qio142, base, suffixes, mesh);
  if (io.qio141) dump_whole(*io.qio141, base, suffixes, mesh);
}
