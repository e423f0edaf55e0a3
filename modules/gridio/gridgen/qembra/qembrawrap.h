// The tetrahedral generator behind one switch: the process-wide choice of
// generator version, and QembraIO, which owns one exchange structure of the
// version it was made for and fills it from generator files, from a
// GridGenIO (arrays lent, not copied) or as the output of one run.
#ifndef GRIDGEN_QEMBRA_QEMBRAWRAP_H
#define GRIDGEN_QEMBRA_QEMBRAWRAP_H

#include <functional>
#include <list>
#include <string>

#include "gridgen/gridgenio.h"
#include "qembra141/qembramesh.h"
#include "qembra142/qembramesh.h"
#include "qembra143/qembramesh.h"
#include "stdcxx/ptr.h"

// An exchange structure held by a Ptr is de-initialised (it frees what it
// still owns) before it is deleted.
template <>
inline void PtrDelete<qembra_141::qembraio>(qembra_141::qembraio* q) {
  q->deinitialize();
  delete q;
}
template <>
inline void PtrDelete<qembra_142::qembraio>(qembra_142::qembraio* q) {
  q->deinitialize();
  delete q;
}
template <>
inline void PtrDelete<qembra_143::qembraio>(qembra_143::qembraio* q) {
  q->deinitialize();
  delete q;
}

enum qembra_version { qembra_version_141 = 141, qembra_version_142 = 142, qembra_version_143 = 143 };

// The selected version, 142 in a new process.
void ggQembraVersion141();
void ggQembraVersion142();
void ggQembraVersion143();
bool ggIsQembraVersion141();
bool ggIsQembraVersion142();
bool ggIsQembraVersion143();
qembra_version ggQembraVersion();

// The 1.4.3 tetrahedron test handed to the generator (qembragen.cpp).
bool tetunsuitable(double* pa, double* pb, double* pc, double* pd, double* elen,
                   double volume);

class QembraIO {
 public:
  // A release record, undoing one thing the wrapper did beside the
  // generator's own bookkeeping: a loan (the field pointing into lent
  // storage is nulled, so the generator never frees that storage) or a
  // table of the wrapper's own (`drop` deletes it and nulls its field).
  // The records die before the exchange structures, also when a
  // constructor stops midway, so nothing is left behind and nothing lent is
  // freed.
  struct ptr_wrapper {
    double** dptr = nullptr;
    int** iptr = nullptr;
    std::function<void()> drop;
    ~ptr_wrapper() {
      if (drop) drop();
      if (iptr) *iptr = nullptr;
      if (dptr) *dptr = nullptr;
    }
  };

  Ptr<qembra_141::qembraio> qio141;
  Ptr<qembra_142::qembraio> qio142;
  Ptr<qembra_143::qembraio> qio143;
  qembra_143::qembraio::polygon* polygonlist143 = nullptr;
  qembra_142::qembraio::polygon* polygonlist142 = nullptr;
  qembra_141::qembraio::polygon* polygonlist141 = nullptr;
  Ptr<GridGenIO> gg;
  int objecttype143 = 0;
  int objecttype142 = 0;
  int objecttype141 = 0;
  // The switches were refused or the run failed; a message was given.
  bool failed = false;
  // Declared last, so released first.
  Ptr<std::list<Ptr<ptr_wrapper>>> owned;

  // Reads generator files; the suffix of `filename` picks the reader. A
  // refusal is reported and sets `failed`; within a script's call it is
  // raised as the script's error unless `raise_refusal` is false.
  QembraIO(qembra_version version, const char* filename, bool raise_refusal = true);
  // One run on `in` (a wrapper of the same version); never throws: refused
  // switches and failed runs are reported and set `failed`.
  QembraIO(qembra_version version, const char* flags, QembraIO& in,
           Ptr<qembra_142::qembraio> addin142, Ptr<qembra_143::qembraio> addin143);
  // The added points of switch i for a run on this input, read from the
  // files beside `filename` (the name less its suffix): 1.4.1 keeps them in
  // its input structure ("<base>-a.node"), 1.4.2 and 1.4.3 take a structure
  // of their own ("<base>.a.node"). A missing file is said and adds none;
  // false after a refusal of the file.
  bool load_added_points(const char* filename, Ptr<qembra_142::qembraio>& addin142,
                         Ptr<qembra_143::qembraio>& addin143);
  // The exchange structure of `gg_in`, its bulk arrays lent. A record to
  // be written (`to_write`) may hold second-order cells: 10 points a row,
  // the corners first, as the generator's switch o2 gives them.
  QembraIO(qembra_version version, Ptr<GridGenIO> gg_in, bool to_write = false);
  ~QembraIO();
  QembraIO(QembraIO const&) = delete;
  QembraIO& operator=(QembraIO const&) = delete;

  void init_qio(qembra_version version);

  // Lends `storage` (the array's storage pointer; its first element is
  // storage + 1) to the field; each field is recorded once.
  template <class T>
  void set_own(T** field, T* storage);
  // A zeroed table of n records (at least one) in `field`, the wrapper's
  // own: released with the loans, before the structures.
  template <class T>
  T* own_table(T*& field, int n) {
    Ptr<ptr_wrapper> w(new ptr_wrapper);
    owned_list().push_back(w);
    w->drop = [&field] { delete[] field, field = nullptr; };
    field = new T[n > 0 ? n : 1]();
    return field;
  }

 private:
  std::list<Ptr<ptr_wrapper>>& owned_list();
};

// A new GridGenIO taking over the point and tetrahedron lists of `qio`; the
// faces with a nonzero marker are copied. Empty, with a message, when the
// structure holds no points or no tetrahedra.
Ptr<GridGenIO> ggCreateQBIO(Ptr<qembra_141::qembraio> qio);
Ptr<GridGenIO> ggCreateQBIO(Ptr<qembra_142::qembraio> qio);
Ptr<GridGenIO> ggCreateQBIO(Ptr<qembra_143::qembraio> qio);

#endif
