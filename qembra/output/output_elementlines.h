// The rows of the .ele and .neigh outputs, the same in every generator
// version: each version walks its own tetrahedra and hands every row to
// these, which fill the exchange structure's lists or write the file.
#include "qembra/qembra_ns.h"
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_OUTPUT_ELEMENTLINES_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_OUTPUT_ELEMENTLINES_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_OUTPUT_ELEMENTLINES_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_OUTPUT_ELEMENTLINES_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_OUTPUT_ELEMENTLINES_H
#else
#define QEMBRA143_OUTPUT_ELEMENTLINES_H
#endif

#include <cstdio>

#include "qembra/io/io_structure.h"

namespace QEMBRA_NS {
namespace exportlines {

// Tetrahedra: `corners` (4 or 10) node numbers and `nattr` attributes a
// row, numbered from `first` in the file. With `out` the lists are
// allocated there and `f` is not used; without, the header goes to `f`.
class elementrows {
 public:
  elementrows(qembraio* out, FILE* f, long count, int corners, int nattr, int first);
  void add(const int* nodes, const double* attributes);

 private:
  qembraio* out_;
  FILE* f_;
  int corners_, nattr_, first_;
  long row_ = 0;
};

// Neighbours: the numbers of the four tetrahedra across the faces opposite
// corners 0 to 3 (-1 outside), the row's own number given by the caller.
class neighborrows {
 public:
  neighborrows(qembraio* out, FILE* f, long count);
  void add(int number, const int* neighbors);

 private:
  qembraio* out_;
  FILE* f_;
  long row_ = 0;
};

}  // namespace exportlines
}  // namespace QEMBRA_NS

#endif
