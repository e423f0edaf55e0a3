// Section readers of the keyword text formats.
#include "gridgen/gridfile_tokens.h"

#include <cstdlib>

#include "stdcxx/error.h"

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

// A negative count from a damaged file makes an empty array, not a failed
// allocation.
static int count(int n) { return n < 0 ? 0 : n; }

Ptr<DArray2> gfile_read_reals(struct_tks* s, int n, int m) {
  Ptr<DArray2> a = da2Create(count(n), count(m));
  for (int i = 1; i <= a->nrow(); ++i)
    for (int j = 1; j <= count(m); ++j) (*a)(i, j) = gfile_next_real(s);
  return a;
}

Ptr<IArray2> gfile_read_ints(struct_tks* s, int n, int m) {
  Ptr<IArray2> a = ia2Create(count(n), count(m));
  for (int i = 1; i <= a->nrow(); ++i)
    for (int j = 1; j <= count(m); ++j) (*a)(i, j) = gfile_next_int(s);
  return a;
}

Ptr<IArray1> gfile_read_list(struct_tks* s) {
  Ptr<IArray1> a = ia1Create(count(gfile_next_int(s)));
  for (int i = 1; i <= a->nrow(); ++i) (*a)(i) = gfile_next_int(s);
  return a;
}
