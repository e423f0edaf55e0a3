// The three-dimensional entries: generation with the selected version, runs
// on generator files, reading and writing them, and the 1.4.3 criterion hook.
#include "gridgen/qembra/qembragen.h"

#include <cmath>
#include <string>

#include "gridgen/qembra/qembrawrap.h"
#include "stdcxx/error.h"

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
  QembraIO out(qembra_version_142, flags, in, add.qio, Ptr<qembra_143::qembraio>());
  Ptr<GridGenIO> result = convert(out);
  if (result) copy_regions(*gg_in, *result);
  return result;
}

// 1.4.1 receives `refpoints` through the conversion, as the added points of
// its input structure.
Ptr<GridGenIO> ggQembra141(Ptr<GridGenIO> gg_in, const char* flags) {
  QembraIO in(qembra_version_141, gg_in);
  QembraIO out(qembra_version_141, flags, in, Ptr<qembra_142::qembraio>(),
               Ptr<qembra_143::qembraio>());
  Ptr<GridGenIO> result = convert(out);
  if (result) copy_regions(*gg_in, *result);
  return result;
}

Ptr<GridGenIO> ggQembra143(Ptr<GridGenIO> gg_in, const char* flags) {
  AddPoints<qembra_143::qembraio> add(*gg_in);
  QembraIO in(qembra_version_143, gg_in);
  QembraIO out(qembra_version_143, flags, in, Ptr<qembra_142::qembraio>(), add.qio);
  Ptr<GridGenIO> result = convert(out);
  if (result) copy_regions(*gg_in, *result);
  return result;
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
  return ggQembra(gg_in, flags);
}

Ptr<GridGenIO> ggQembraF(const char* file, const char* flags) {
  ErrorCallStack ecs("ggQembraF(file=%s,flags=%s)", file, flags);
  QembraIO in(ggQembraVersion(), file);
  QembraIO out(ggQembraVersion(), flags, in, Ptr<qembra_142::qembraio>(),
               Ptr<qembra_143::qembraio>());
  return convert(out);
}

Ptr<GridGenIO> ggLoadQembra(const char* file) {
  QembraIO in(ggQembraVersion(), file);
  return convert(in);
}

void ggDumpQembra(Ptr<GridGenIO> gg, const char* file) {
  QembraIO io(ggQembraVersion(), gg);
  std::string base = file;
  size_t dot = base.rfind('.');
  if (dot != std::string::npos) base.resize(dot);
  auto save = [&](auto& q) {
    q.save_nodes(base.c_str());
    if (gg->cells) {
      q.save_elements(base.c_str());
      q.save_faces(base.c_str());
    } else {
      q.save_poly(base.c_str());
    }
  };
  if (io.qio143) save(*io.qio143);
  if (io.qio142) save(*io.qio142);
  if (io.qio141) save(*io.qio141);
}
