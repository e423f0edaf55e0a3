// The one section reader of the keyword text formats (PartitionedSimplexGrid,
// SimplexGrid, Medit): numbers taken from a token stream as the standard
// conversions read them (a token that is no number, or the end of the
// input, counts as 0), counts checked against what the rest of the file
// can hold before anything is allocated, coordinates that must be finite
// and node numbers that must name nodes of the file.
#ifndef GRIDGEN_GRIDFILE_TOKENS_H
#define GRIDGEN_GRIDFILE_TOKENS_H

#include <string>

#include "grid/grid.h"
#include "stdsys/tokenstream.h"

// A token stream on a file opened for reading, released with its file.
class GFileTokens {
 public:
  GFileTokens(FILE* f, char const* path);
  ~GFileTokens();
  GFileTokens(GFileTokens const&) = delete;
  GFileTokens& operator=(GFileTokens const&) = delete;
  FILE* file;
  struct_tks* tks;
  std::string path;

  // Whether n items of `numbers` numbers each can still follow: each
  // number takes at least two bytes (a digit and a separator). Otherwise
  // the fatal "grid" report "<path>: section <section> declares <n> items,
  // more than the file holds" and false.
  bool fits(long long n, int numbers, char const* section);

 private:
  long long size_ = -1;  // of a regular file; -1: unknown, not checked
};

int gfile_next_int(struct_tks* s);
double gfile_next_real(struct_tks* s);
void gfile_skip(struct_tks* s, int n);

// One section of items: `n` rows (a negative count reads as none) of `m`
// numbers, then the region (when `regions` is given), then `skip` numbers
// the reader ignores. False after a fatal report when the file cannot hold
// them, or, for coordinates, when one is not finite.
bool gfile_read_items(GFileTokens& in, char const* section, int n, int m, int skip,
                      Ptr<IArray2>& nodes, Ptr<IArray1>* regions);
bool gfile_read_coords(GFileTokens& in, char const* section, int n, int d, int skip,
                       Ptr<DArray2>& coord);
// A count, then that many values.
bool gfile_read_list(GFileTokens& in, char const* section, Ptr<IArray1>& list);

// Every node number of `items` names one of the file's `nnodes` nodes;
// otherwise the fatal report "<path>: node <k> in row <i> of section
// <section> outside 1..<nnodes>" and false. Absent items pass.
bool gfile_check_nodes(GFileTokens& in, char const* section, Ptr<IArray2> const& items, int nnodes);

// The next token is `word`; otherwise a fatal "grid" error "expect '<what>'"
// (`what` defaults to the word) and false.
bool gfile_expect(struct_tks* s, const char* word, const char* what = nullptr);

// The sections of a keyword format: `read` takes one section after the
// other until it meets none (or fails), then the keyword `end` must follow.
template <class Read>
bool gfile_read_sections(struct_tks* s, Read read, const char* end) {
  bool ok = true;
  while (ok && read(ok)) {
  }
  return ok && gfile_expect(s, end);
}

// A section the grid cannot do without: false after the fatal report
// "<path>: no <section> section" when it is absent.
void gfile_missing_section(GFileTokens& in, char const* section);
template <class A>
bool gfile_require(GFileTokens& in, Ptr<A> const& a, char const* section) {
  if (a) return true;
  gfile_missing_section(in, section);
  return false;
}

// The sections of a simplex grid file without zones: nodes, cells with
// their regions, boundary faces with theirs.
struct GFileSimplices {
  Ptr<DArray2> coord;
  Ptr<IArray2> cells, bfaces;
  Ptr<IArray1> regions, bregions;
  // The grid of the sections read: nodes and cells are required, node
  // numbers must name nodes, and a file without boundary faces (as peers
  // write meshes of cells only) has an empty list of them. Empty after a
  // fatal report otherwise.
  Ptr<Grid> grid(GFileTokens& in, int d, char const* nodes_section, char const* cells_section,
                 char const* faces_section);
};

#endif
