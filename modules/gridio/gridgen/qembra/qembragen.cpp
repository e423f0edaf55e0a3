// The three-dimensional entries: generation with the selected version, runs
// on generator files, reading and writing them, and the 1.4.3 criterion hook.
#include "gridgen/qembra/qembragen.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "gridgen/gridfile_common.h"
#include "gridgen/qembra/qembraprinted.h"
#include "gridgen/qembra/qembrawrap.h"
#include "stdcxx/error.h"
#include "stdsys/wholefile.h"

// The faces of the record's tetrahedra that only one of them has (with the
// conversions, qembraconvert.cpp, which keep them in a record).
std::vector<std::array<int, 3>> ggHullFaces(TArray2<int> const& cells);

namespace {

// The criterion of the running generation; null between calls.
ggSimplexRef* StaticSimplexRef = nullptr;

void copy_regions(GridGenIO const& from, GridGenIO& to) {
  if (from.regionpoints) to.regionpoints = from.regionpoints;
  if (from.regionnumbers) to.regionnumbers = from.regionnumbers;
  if (from.regionvolumes) to.regionvolumes = from.regionvolumes;
}

// Points without facets or tetrahedra, as read: with -p every tetrahedron
// of their hull is outside, as no facet bounds a volume.
template <class IO>
bool facetless(Ptr<IO> const& in) {
  return in && in->numberofpoints > 0 && in->numberoffacets <= 0 && in->numberoftetrahedra <= 0;
}

bool facetless(QembraIO const& in) {
  return facetless(in.qio143) || facetless(in.qio142) || facetless(in.qio141);
}

template <class IO>
int point_count(Ptr<IO> const& in) {
  return in ? in->numberofpoints : 0;
}

// The points read, before a run leaves the input's count behind.
int point_count(QembraIO const& in) {
  return point_count(in.qio143) + point_count(in.qio142) + point_count(in.qio141);
}

// The empty mesh of a points-only file under p (`n` points) is refused in
// one report naming the file, also under Q, where the generator says
// nothing: the caller gets nil, and must learn why and what would mesh the
// points.
void refuse_facetless(const char* file, int n) {
  int const version = ggIsQembraVersion141() ? 1 : ggIsQembraVersion143() ? 3 : 2;
  ErrorMsg("qembrawrap", false,
           "qembra version 1.4.%d: %s gives %d points and no facets: switch p meshes the volume "
           "that facets bound, and nothing bounds one (switches without p mesh the points' "
           "convex hull where they span a volume)",
           version, file, n);
}

template <class IO>
bool no_tetrahedra(Ptr<IO> const& out) {
  return out && out->numberoftetrahedra <= 0;
}

bool no_tetrahedra(QembraIO const& out) {
  return no_tetrahedra(out.qio143) || no_tetrahedra(out.qio142) || no_tetrahedra(out.qio141);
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

// The generator names, writes and commits its files itself, each through
// the one writer (mode, owner and links kept, written in place where no
// replacement can be made); a set gathers them, so that none is put in
// place before all can be, and a failed write (full disk, size limit)
// names the file and the reason and leaves every older file as it was.
template <class IO>
bool dump_set(IO& q, std::string const& base, std::vector<std::string> const& suffixes, bool mesh,
              WholeFileFailure& failure) {
  WholeFileSet set;
  {
    QembraPrinted said(false);
    q.save_nodes(base.c_str());
    if (mesh) {
      q.save_elements(base.c_str());
      q.save_faces(base.c_str());
    } else {
      q.save_poly(base.c_str());
    }
    // Taken first: it gives stdout back.
    std::string const text = said.text();
    std::fputs(text.c_str(), stdout);
  }
  if (set.failed(&failure)) return false;
  // A file the generator refused to start (a list it lacks) is missing.
  std::vector<std::string> const written = set.paths();
  for (std::string const& s : suffixes)
    if (std::find(written.begin(), written.end(), base + s) == written.end()) {
      failure = WholeFileFailure{base + s, "not written by the generator", false, true};
      return false;
    }
  return set.commit(&failure);
}

// The set is gone (its temporaries removed) before a failure is reported,
// which may end the process.
template <class IO>
void dump_whole(IO& q, std::string const& base, std::vector<std::string> const& suffixes,
                bool mesh) {
  // A target that is no plain file (a device) refuses the set before
  // anything is written.
  struct stat st;
  for (std::string const& s : suffixes)
    if (stat((base + s).c_str(), &st) == 0 && !S_ISREG(st.st_mode))
      return gfile_write_failed(base + s, "not a regular file", false);
  WholeFileFailure failure;
  if (!dump_set(q, base, suffixes, mesh, failure))
    gfile_write_failed(failure.path, failure.reason, failure.opened);
}

// The record to dump: `gg` itself, or a copy whose boundary faces are
// completed by the hull faces it lacks, with marker 0. A record made by a
// run keeps only the faces with a marker, so the boundary of a mesh whose
// facets carry marker 0 would be written without a face.
Ptr<GridGenIO> with_whole_boundary(Ptr<GridGenIO> const& gg) {
  if (!gg->cells || gg->cells->ncol() != 4 || (gg->facets && gg->facets->ncol() != 3) ||
      (gg->facets && (!gg->facetregions || gg->facetregions->nrow() != gg->facets->nrow())))
    return gg;
  std::set<std::array<int, 3>> given;
  int const nf = gg->facets ? gg->facets->nrow() : 0;
  for (int r = 1; r <= nf; ++r) {
    std::array<int, 3> key = {(*gg->facets)(r, 1), (*gg->facets)(r, 2), (*gg->facets)(r, 3)};
    std::sort(key.begin(), key.end());
    given.insert(key);
  }
  std::vector<std::array<int, 3>> added;
  for (std::array<int, 3> const& f : ggHullFaces(*gg->cells)) {
    std::array<int, 3> key = f;
    std::sort(key.begin(), key.end());
    if (given.count(key) == 0) added.push_back(f);
  }
  if (added.empty()) return gg;
  Ptr<GridGenIO> whole(new GridGenIO(*gg));
  int const n = nf + (int)added.size();
  whole->facets = ia2Create(n, 3);
  whole->facetregions = ia1Create(n);
  for (int r = 1; r <= nf; ++r) {
    for (int k = 1; k <= 3; ++k) (*whole->facets)(r, k) = (*gg->facets)(r, k);
    (*whole->facetregions)(r) = (*gg->facetregions)(r);
  }
  for (size_t i = 0; i < added.size(); ++i) {
    int const r = nf + 1 + (int)i;
    for (int k = 0; k < 3; ++k) (*whole->facets)(r, k + 1) = added[i][k];
    (*whole->facetregions)(r) = 0;
  }
  return whole;
}

// The base name of `file`: less its suffix, which is found in the file's
// own name only ("my.dir/mesh" has none).
std::string dump_base(std::string base) {
  size_t const dot = base.rfind('.');
  size_t const slash = base.rfind('/');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.resize(dot);
  return base;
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
  ggSimplexRefSlot const slot(StaticSimplexRef, ref.p);
  Ptr<GridGenIO> result;
  // The generator reads arrays that the criterion's script cannot free.
  Ptr<GridGenIO> const lent = gg_in ? ggSharedRecord(*gg_in) : gg_in;
  if (!ggRunWithCriterion(ref.p, [&] { result = ggQembra(lent, flags); }))
    return Ptr<GridGenIO>();
  return result;
}

Ptr<GridGenIO> ggQembraF(const char* file, const char* flags) {
  ErrorCallStack ecs("ggQembraF(file=%s,flags=%s)", file, flags);
  // A refusal is reported and gives nil, which a script may test to go on.
  QembraIO in(ggQembraVersion(), file, false);
  if (in.failed) return Ptr<GridGenIO>();
  bool const only_points = facetless(in);
  int const points = point_count(in);
  // Switch i inserts the points of the input's own added-points file; no
  // letter of a switch's number is an i.
  Ptr<qembra_142::qembraio> addin142;
  Ptr<qembra_143::qembraio> addin143;
  if (std::strchr(flags, 'i') != nullptr && !in.load_added_points(file, addin142, addin143))
    return Ptr<GridGenIO>();
  // Switch m takes every point's size from the input's .mtr file (1.4.1's
  // m writes sizes instead).
  bool const no_sizes = (in.qio142 && !in.qio142->pointmtrlist) || (in.qio143 && !in.qio143->pointmtrlist);
  if (std::strchr(flags, 'm') != nullptr && no_sizes) {
    ErrorMsg("ggQembraF", false, "switch m takes the sizes at the points from %s.mtr, which cannot be read",
             gfile_basename(file).c_str());
    return Ptr<GridGenIO>();
  }
  QembraIO out(ggQembraVersion(), flags, in, addin142, addin143);
  if (!out.failed && only_points && no_tetrahedra(out)) {
    // Switch p carves the points' hull away. Switch d makes no tetrahedra
    // of any input; without p or d only degenerate points (all coplanar,
    // say) give none, which the generator says also under Q.
    if (std::strchr(flags, 'p') != nullptr && std::strchr(flags, 'd') == nullptr)
      refuse_facetless(file, points);
    return Ptr<GridGenIO>();
  }
  return convert(out);
}

Ptr<GridGenIO> ggLoadQembra(const char* file) {
  QembraIO in(ggQembraVersion(), file);
  return convert(in);
}

void ggDumpQembra(Ptr<GridGenIO> gg, const char* file) {
  ErrorCallStack ecs("ggDumpQembra(gg,%s)", file);
  Ptr<GridGenIO> const whole = with_whole_boundary(gg);
  QembraIO io(ggQembraVersion(), whole, true);
  if (io.failed) return;
  std::string const base = dump_base(file);
  bool const mesh = bool(gg->cells);
  std::vector<std::string> const suffixes =
      mesh ? std::vector<std::string>{".node", ".ele", ".face"}
           : std::vector<std::string>{".node", ".poly"};
  if (io.qio143) dump_whole(*io.qio143, base, suffixes, mesh);
  if (io.qio142) dump_whole(*io.qio142, base, suffixes, mesh);
  if (io.qio141) dump_whole(*io.qio141, base, suffixes, mesh);
}
