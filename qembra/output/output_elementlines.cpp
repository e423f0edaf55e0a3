// The rows of the .ele and .neigh outputs, shared by every version.
#include "qembra/output/output_elementlines.h"

#include "qembra/io/io_internal.h"

namespace QEMBRA_NS {
namespace exportlines {

// The lists are sized for count rows, or the header printed, before any row exists, so the caller
// must know the count ahead of its walk and then call add once per row.
elementrows::elementrows(qembraio* out, FILE* f, long count, int corners, int nattr, int first)
    : out_(out), f_(f), corners_(corners), nattr_(nattr), first_(first) {
  if (out_ == nullptr) {
    std::fprintf(f_, "%ld  %d  %d\n", count, corners, nattr);
    return;
  }
  out_->tetrahedronlist = ioutil::allocarray<int>((size_t)count * corners);
  if (nattr > 0) out_->tetrahedronattributelist = ioutil::allocarray<double>((size_t)count * nattr);
  out_->numberoftetrahedra = (int)count;
  out_->numberofcorners = corners;
  out_->numberoftetrahedronattributes = nattr;
}

void elementrows::add(const int* nodes, const double* attributes) {
  if (out_ != nullptr) {
    // Rows lie end to end and row_ counts from 0 whatever first_ is: with 10 corners, node 3 of
    // row 2 goes to entry 2 * 10 + 3 = 23.
    for (int i = 0; i < corners_; i++) out_->tetrahedronlist[(size_t)row_ * corners_ + i] = nodes[i];
    for (int i = 0; i < nattr_; i++) {
      out_->tetrahedronattributelist[(size_t)row_ * nattr_ + i] = attributes[i];
    }
  } else {
    std::fprintf(f_, "%5d   %5d %5d %5d %5d", first_ + (int)row_, nodes[0], nodes[1], nodes[2],
                 nodes[3]);
    if (corners_ == 10) {
      std::fprintf(f_, "  %5d %5d %5d %5d %5d %5d", nodes[4], nodes[5], nodes[6], nodes[7],
                   nodes[8], nodes[9]);
    }
    // Seventeen significant digits let a reader get back exactly the same double.
    for (int i = 0; i < nattr_; i++) std::fprintf(f_, "    %.17g", attributes[i]);
    std::fprintf(f_, "\n");
  }
  row_++;
}

neighborrows::neighborrows(qembraio* out, FILE* f, long count) : out_(out), f_(f) {
  if (out_ != nullptr) {
    out_->neighborlist = ioutil::allocarray<int>((size_t)count * 4);
  } else {
    std::fprintf(f_, "%ld  %d\n", count, 4);
  }
}

// The number appears only in the file's line; in the list a row is known by its position alone, so
// rows must come in the order of the element output.
void neighborrows::add(int number, const int* n) {
  if (out_ != nullptr) {
    for (int i = 0; i < 4; i++) out_->neighborlist[row_ * 4 + i] = n[i];
  } else {
    std::fprintf(f_, "%4d    %4d  %4d  %4d  %4d\n", number, n[0], n[1], n[2], n[3]);
  }
  row_++;
}

}  // namespace exportlines
}  // namespace QEMBRA_NS
