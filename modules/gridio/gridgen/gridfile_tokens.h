// The section readers of the keyword text formats (PartitionedSimplexGrid,
// SimplexGrid, Medit): numbers taken from a token stream as the standard
// conversions read them, so a token that is no number, or the end of the
// input, counts as 0.
#ifndef GRIDGEN_GRIDFILE_TOKENS_H
#define GRIDGEN_GRIDFILE_TOKENS_H

#include "grid/grid.h"
#include "stdsys/tokenstream.h"

int gfile_next_int(struct_tks* s);
double gfile_next_real(struct_tks* s);
void gfile_skip(struct_tks* s, int n);

// n rows of m values, row by row.
Ptr<DArray2> gfile_read_reals(struct_tks* s, int n, int m);
Ptr<IArray2> gfile_read_ints(struct_tks* s, int n, int m);
// A count, then that many values.
Ptr<IArray1> gfile_read_list(struct_tks* s);

// The next token is `word`; otherwise a fatal "grid" error "expect '<what>'"
// (`what` defaults to the word) and false.
bool gfile_expect(struct_tks* s, const char* word, const char* what = nullptr);

// The sections of a keyword format: `read` takes one section after the
// other until it meets none, then the keyword `end` must follow.
template <class Read>
bool gfile_read_sections(struct_tks* s, Read read, const char* end) {
  while (read()) {
  }
  return gfile_expect(s, end);
}

// A token stream on a file opened for reading, released with its file.
class GFileTokens {
 public:
  GFileTokens(FILE* f) : file(f), tks(tksCreate(f)) {}
  ~GFileTokens() {
    tksDestroy(tks);
    fclose(file);
  }
  GFileTokens(GFileTokens const&) = delete;
  GFileTokens& operator=(GFileTokens const&) = delete;
  FILE* file;
  struct_tks* tks;
};

#endif
