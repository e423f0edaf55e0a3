// The section reader of the keyword text formats.
#include "gridgen/gridfile_tokens.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>

#include "stdcxx/error.h"

namespace {

// A count from a damaged file below zero reads as none.
int count(int n) { return n < 0 ? 0 : n; }

// The token stream reads whole lines ahead of what it hands out.
long long const read_ahead = TKS_LINESIZE;

}  // namespace

GFileTokens::GFileTokens(FILE* f, char const* p) : file(f), tks(tksCreate(f)), path(p) {
  struct stat st;
  if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode)) size_ = st.st_size;
}

GFileTokens::~GFileTokens() {
  tksDestroy(tks);
  fclose(file);
}

bool GFileTokens::fits(long long n, int numbers, char const* section) {
  if (size_ < 0 || n <= 0) return true;
  long long const left = size_ - ftello(file) + read_ahead;
  if (n * (long long)(numbers < 1 ? 1 : numbers) * 2 <= left) return true;
  ErrorMsg("grid", true, "%s: section %s declares %lld items, more than the file holds",
           path.c_str(), section, n);
  return false;
}

int gfile_next_int(struct_tks* s) {
  char const* t = tksGetToken(s);
  return t ? atoi(t) : 0;
}

double gfile_next_real(struct_tks* s) {
  char const* t = tksGetToken(s);
  return t ? atof(t) : 0.0;
}

bool gfile_expect(struct_tks* s, const char* word, const char* what) {
  if (tksExpect(s, word)) return true;
  ErrorMsg("grid", true, "expect '%s'", what ? what : word);
  return false;
}

void gfile_skip(struct_tks* s, int n) {
  for (int k = 0; k < n; ++k) tksGetToken(s);
}

bool gfile_read_items(GFileTokens& in, char const* section, int n, int m, int skip,
                      Ptr<IArray2>& nodes, Ptr<IArray1>* regions) {
  n = count(n);
  if (!in.fits(n, m + (regions ? 1 : 0) + skip, section)) return false;
  nodes = ia2Create(n, count(m));
  if (regions) *regions = ia1Create(n);
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= count(m); ++j) (*nodes)(i, j) = gfile_next_int(in.tks);
    if (regions) (**regions)(i) = gfile_next_int(in.tks);
    gfile_skip(in.tks, skip);
  }
  return true;
}

bool gfile_read_coords(GFileTokens& in, char const* section, int n, int d, int skip,
                       Ptr<DArray2>& coord) {
  n = count(n);
  if (!in.fits(n, d + skip, section)) return false;
  coord = da2Create(n, count(d));
  for (int i = 1; i <= n; ++i) {
    for (int j = 1; j <= count(d); ++j) {
      double const x = gfile_next_real(in.tks);
      if (!std::isfinite(x)) {
        ErrorMsg("grid", true, "%s: coordinate %d of node %d in section %s is not finite",
                 in.path.c_str(), j, i, section);
        return false;
      }
      (*coord)(i, j) = x;
    }
    gfile_skip(in.tks, skip);
  }
  return true;
}

bool gfile_read_list(GFileTokens& in, char const* section, Ptr<IArray1>& list) {
  int const n = count(gfile_next_int(in.tks));
  if (!in.fits(n, 1, section)) return false;
  list = ia1Create(n);
  for (int i = 1; i <= n; ++i) (*list)(i) = gfile_next_int(in.tks);
  return true;
}

bool gfile_check_nodes(GFileTokens& in, char const* section, Ptr<IArray2> const& items,
                       int nnodes) {
  for (int i = 1; items && i <= items->nrow(); ++i)
    for (int j = 1; j <= items->ncol(); ++j) {
      int const k = (*items)(i, j);
      if (k >= 1 && k <= nnodes) continue;
      ErrorMsg("grid", true, "%s: node %d in row %d of section %s outside 1..%d", in.path.c_str(), k,
               i, section, nnodes);
      return false;
    }
  return true;
}

void gfile_missing_section(GFileTokens& in, char const* section) {
  ErrorMsg("grid", true, "%s: no %s section", in.path.c_str(), section);
}

Ptr<Grid> GFileSimplices::grid(GFileTokens& in, int d, char const* nodes_section,
                               char const* cells_section, char const* faces_section) {
  if (!gfile_require(in, coord, nodes_section) || !gfile_require(in, cells, cells_section))
    return Ptr<Grid>();
  int const n = coord->nrow();
  if (!gfile_check_nodes(in, cells_section, cells, n) ||
      !gfile_check_nodes(in, faces_section, bfaces, n))
    return Ptr<Grid>();
  if (!bfaces) {
    bfaces = ia2Create(0, d < 1 ? 1 : d);
    bregions = ia1Create(0);
  }
  return gCreate(coord, cells, regions, bfaces, bregions);
}
