// Adjacency: creation, the chained assembly of a pattern with diagonal, the
// diagonal index, row sorting, the two printouts, and the incidence algebra.
#include "grid/adjacency.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "array/arrayclone.h"
#include "array/arrayview.h"
#include "stdsys/dprintf.h"
#include "stdsys/memory.h"
#include "stdsys/sysassert.h"

namespace {

// The number of column indices stored in the rows of a (fixed or compressed).
int stored_entries(Adjacency const& a) {
  // Fixed rows hold dja entries each. Compressed rows end at ia[n + 1] - 1, so starts 1, 3, 6 mean
  // 5 entries; with no rows, ia is not read.
  if (a.dja > 0) return a.n * a.dja;
  return a.n > 0 ? a.ia->v[a.n + 1] - 1 : 0;
}

void check_result(Adjacency const& r, bool with_ia) {
  char const* file = vx_source_name(__FILE__);
  ia1Check0(r.ja, file, __LINE__);
  // Fixed-length results have no ia, so their callers pass false.
  if (with_ia) ia1Check0(r.ia, file, __LINE__);
}

}  // namespace

// ---- creation --------------------------------------------------------------

Ptr<Adjacency> adCreateEmpty() { return Ptr<Adjacency>(new Adjacency()); }

// Sets the sizes only; adBeginAssembly() requires that neither array exists yet.
Ptr<Adjacency> adCreate(int n, int m) {
  Ptr<Adjacency> a = adCreateEmpty();
  a->n = n;
  a->m = m;
  return a;
}

Ptr<Adjacency> adCreateV(int n, int m, int nja) {
  Ptr<Adjacency> a = adCreate(n, m);
  a->nja = nja;
  // One start more than rows: ia(n + 1) lies one past the last entry, so row i has ia(i + 1) -
  // ia(i) entries.
  a->ia = ia1Create(n + 1);
  a->ja = ia1Create(nja);
  return a;
}

Ptr<Adjacency> adCreateF(int n, int m, int d) {
  Ptr<Adjacency> a = adCreate(n, m);
  a->dja = d;
  // Row i takes the places (i - 1) * d + 1 to i * d, which makes row starts unnecessary.
  a->nja = n * d;
  a->ja = ia1Create(n * d);
  return a;
}

void adCreateIA(Ptr<Adjacency> a, int k) { a->ia = ia1Create(k); }
void adCreateJA(Ptr<Adjacency> a, int k) { a->ja = ia1Create(k); }

Ptr<Adjacency> adCreateIAJA(Ptr<TArray1<int>> ia, Ptr<TArray1<int>> ja, int m) {
  // The last start only closes the last row: 5 starts make 4 rows. The given arrays are attached,
  // not copied.
  Ptr<Adjacency> a = adCreate(ia->nall() - 1, m);
  a->ia = ia;
  a->ja = ja;
  a->nja = ja->nall();
  return a;
}

// One column per row, with the given array itself serving as ja.
Ptr<Adjacency> adCreateFA1(Ptr<TArray1<int>> arr, int m) {
  Ptr<Adjacency> a = adCreate(arr->nall(), m);
  a->dja = 1;
  a->nja = a->n;
  a->ja = arr;
  return a;
}

Ptr<Adjacency> adCreateFA2(Ptr<TArray2<int>> arr, int m) {
  Ptr<Adjacency> a = adCreate(arr->nrow(), m);
  // Each table row becomes one row of fixed length: a 4 by 3 table gives n = 4 and dja = 3.
  a->dja = arr->ncol();
  a->ja = ia2All(arr);
  a->nja = a->ja->nall();
  return a;
}

// ---- assembly ----------------------------------------------------------------
// While assembling, entry k holds a column in ja(k); ia(k) > 0 links to the
// next entry of the same row and ia(k) = -i ends row i. Entries 1..n are the
// row heads holding the diagonal.

void adBeginAssembly(Ptr<Adjacency> ad) {
  STDSYS_ASSERT(ad->n, "ad->n");
  STDSYS_ASSERT(ad->m, "ad->m");
  STDSYS_ASSERT(!(ad->ia), "!(ad->ia)");
  STDSYS_ASSERT(!(ad->ja), "!(ad->ja)");
  STDSYS_ASSERT(ad->nja == 0, "ad->nja==0");
  int const n = ad->n;
  // During assembly nja is the next free index, not a count; the row heads already take 1 to n.
  ad->nja = n + 1;
  ad->ia = ia1Create(2 * n);
  ad->ja = ia1Create(2 * n);
  int* ia = ad->ia->v;
  int* ja = ad->ja->v;
  for (int i = 1; i <= n; ++i) {
    ja[i] = i;
    ia[i] = -i;
  }
}

namespace {

// Makes index t exist in both chained arrays, doubling their size so that
// appending stays linear overall.
void reserve_entry(Adjacency& ad, int t) {
  int const have = ad.ja->nall();
  if (t <= have) return;
  unsigned long ext[2] = {0, (unsigned long)std::max(t, 2 * have)};
  ad.ja->extend(ext);
  ad.ia->extend(ext);
}

}  // namespace

// Appends column j to the chain of row i unless it is there already, at the cost of walking that
// row. With n = 3, setting (1, 3) first stores ja(4) = 3 and ia(4) = -1, links ia(1) = 4 and moves
// nja to 5.
void adSetIJ(Ptr<Adjacency> const& ad, int i, int j) {
  if (i < 1) return;
  int* ja = ad->ja->v;
  int* ia = ad->ia->v;
  if (ja[i] == j) return;
  int l = i;
  while (ia[l] > 0) {
    int const g = ia[l];
    if (ja[g] == j) return;
    l = g;
  }
  int const t = ad->nja;
  reserve_entry(*ad, t);
  // Growing may have replaced the storage, so both pointers are fetched again.
  ja = ad->ja->v;
  ia = ad->ia->v;
  ja[t] = j;
  ia[t] = -i;
  // The old tail l now links to t, which ends the row.
  ia[l] = t;
  ad->nja = ad->nja + 1;
}

// Flattens the chains into compressed rows, the diagonal first in each. With n = 3 and only (1, 3)
// added, ia becomes 1, 3, 4, 5 and ja becomes 1, 3, 2, 3.
void adEndAssembly(Ptr<Adjacency> ad) {
  int const n = ad->n;
  Ptr<TArray1<int>> nia = ia1Create(n + 1);
  Ptr<TArray1<int>> nja = ia1Create(ad->nja - 1);
  int const* ia = ad->ia->v;
  int const* ja = ad->ja->v;
  int* oia = nia->v;
  int* oja = nja->v;
  int j = 1;
  for (int i = 1; i <= n; ++i) {
    oia[i] = j;
    for (int g = i; g > 0; g = ia[g]) {
      // Keeps the writes inside the new ja even if the chains hold more than nja says; the
      // assertion below then compares the totals.
      if (j < ad->nja) oja[j] = ja[g];
      ++j;
    }
  }
  oia[n + 1] = j;
  STDSYS_ASSERT(j == ad->nja, "j==ad->nja");
  // Turns the next free index into the number of entries.
  ad->nja = ad->nja - 1;
  ad->ia = nia;
  ad->ja = nja;
}

// Finds the position in ja of each row's diagonal. It reads ia directly, so the compressed form is
// required, and sorting the rows afterwards makes the positions stale.
Ptr<TArray1<int>> adCreateDiagonalIndex(Ptr<Adjacency> ad) {
  Ptr<TArray1<int>> d = ia1Create(ad->n);
  int const* ia = ad->ia->v;
  int const* ja = ad->ja->v;
  for (int i = 1; i <= ad->n; ++i) {
    d->v[i] = 0;  // a row without its diagonal
    for (int p = ia[i]; p < ia[i + 1]; ++p)
      if (ja[p] == i) {
        d->v[i] = p;
        break;
      }
  }
  return d;
}

void adSortRows(Ptr<Adjacency> ad) {
  // The flag alone decides; the order is not checked again.
  if (ad->sorted) return;
  int* ja = ad->ja ? ad->ja->v : nullptr;
  for (int i = 1; i <= ad->n; ++i) {
    AdRow r = adRow(*ad, i);
    // Sorts within the row only, so the row starts stay valid.
    std::sort(ja + r.first, ja + r.first + r.len);
  }
  ad->sorted = 1;
}

// ---- printouts -------------------------------------------------------------

namespace {

char const* const frame76 =
    "----------------------------------------------------------------------------\n";

}  // namespace

// Rows are reached through adRow(), so fixed and compressed patterns print alike.
void adPrint(Ptr<Adjacency> ad) {
  dbgDebug(1);
  dbgPrintf0("%s", frame76);
  dbgDebug(1);
  dbgPrintf0("ad= %p ia=%p ja=%p\n", (void*)ad.get(), (void*)ad->ia.get(), (void*)ad->ja.get());
  dbgDebug(1);
  dbgPrintf0("n=%d m=%d nja=%d dja=%d\n", ad->n, ad->m, ad->nja, ad->dja);
  for (int i = 1; i <= ad->n; ++i) {
    dbgDebug(1);
    dbgPrintf0("%4d:", i);
    AdRow r = adRow(*ad, i);
    for (int k = 0; k < r.len; ++k) {
      dbgDebug(1);
      dbgPrintf0(" %d", ad->ja->v[r.first + k]);
    }
    dbgDebug(1);
    dbgPrintf0("\n");
  }
  dbgDebug(1);
  dbgPrintf0("%s", frame76);
}

void adPrintPat(Ptr<Adjacency> ad) {
  int const m = ad->m;
  // Room for m columns, two borders and the terminating zero; if the allocation fails, nothing is
  // printed.
  char* line = static_cast<char*>(memAllocation(nullptr, (unsigned long)m + 3, MEM_MALLOC, __FILE__, __LINE__));
  if (!line) return;
  std::fill(line, line + m + 2, '-');
  line[m + 2] = 0;
  dbgDebug(1);
  dbgPrintf0("%s\n", line);
  for (int i = 1; i <= ad->n; ++i) {
    std::fill(line + 1, line + m + 1, ' ');
    line[0] = line[m + 1] = '|';
    AdRow r = adRow(*ad, i);
    for (int k = 0; k < r.len; ++k) {
      int const c = ad->ja->v[r.first + k];
      // Column c lands on line[c] because the left border takes index 0. Columns outside 1 to m
      // are skipped, as they would hit a border or memory beyond the line.
      if (c >= 1 && c <= m) line[c] = '*';
    }
    dbgDebug(1);
    dbgPrintf0("%s\n", line);
  }
  std::fill(line, line + m + 2, '-');
  dbgDebug(1);
  dbgPrintf0("%s\n", line);
  memAllocation(line, 0, MEM_FREE, __FILE__, __LINE__);
}

// ---- algebra -----------------------------------------------------------------

Ptr<Adjacency> adTranspose(Ptr<Adjacency> a) {
  // A counting sort by column: count the entries per column, turn the counts into starts, then
  // place the row numbers. Rows are visited in ascending order, so each row of the result is
  // ascending. Every column of a must lie in 1 to m, because it indexes ia.
  Ptr<Adjacency> t = adCreate(a->m, a->n);
  int const total = stored_entries(*a);
  t->nja = total;
  t->ia = ia1Create(a->m + 1);
  t->ja = ia1Create(total);
  int* ia = t->ia->v;
  int* ja = t->ja->v;
  int const* aj = a->ja ? a->ja->v : nullptr;
  std::fill(ia + 1, ia + a->m + 2, 0);
  for (int i = 1; i <= a->n; ++i) {
    AdRow r = adRow(*a, i);
    for (int k = 0; k < r.len; ++k) ++ia[aj[r.first + k]];
  }
  // Counts to starts; each nonempty row's last slot holds its fill cursor.
  int start = 1;
  for (int j = 1; j <= a->m; ++j) {
    int const count = ia[j];
    ia[j] = start;
    start += count;
    if (count > 0) ja[start - 1] = ia[j];
  }
  // Must be set before the fill, which finds the last slot of row j through ia[j + 1].
  ia[a->m + 1] = start;
  for (int i = 1; i <= a->n; ++i) {
    AdRow r = adRow(*a, i);
    for (int k = 0; k < r.len; ++k) {
      int const j = aj[r.first + k];
      int const last = ia[j + 1] - 1;
      int const cursor = ja[last];
      // The cursor moves on before the entry is stored. For the last entry both are the same slot,
      // and the entry has to win. With rows {1, 2} and {2}, row 2 of the result starts with cursor
      // 2 in ja[3] and ends as 1, 2.
      ja[last] = cursor + 1;
      ja[cursor] = i;
    }
  }
  check_result(*t, true);
  return t;
}

namespace {

// Per-call scratch of the products: a stamp per column (offset by the
// smallest column B holds) finds repeats within one row in constant time.
// The counting product also keeps the distinct columns of a row, in order
// of first appearance, with how often each was reached.
class Candidates {
 public:
  // Parallel arrays: counts[x] belongs to cols[x]. Both hold one row, until the next collect().
  std::vector<int> cols;
  std::vector<int> counts;

  explicit Candidates(Adjacency const& b) {
    int const total = stored_entries(b);
    int lo = INT_MAX, hi = INT_MIN;
    int const* bj = b.ja ? b.ja->v : nullptr;
    // The span of columns is taken from the entries, so the stamps need not start at column 1.
    for (int k = 1; k <= total; ++k) {
      lo = std::min(lo, bj[k]);
      hi = std::max(hi, bj[k]);
    }
    // An empty B still gets one stamp, which keeps the size computation in range.
    if (total == 0) lo = hi = 0;
    lo_ = lo;
    stamp_.assign((size_t)((long)hi - lo + 1), 0u);
  }

  // Calls first(d) for every column d above `above` reached from row i of A
  // through B, once, at its first appearance; again(d) at every repeat.
  template <class First, class Again>
  void walk(Adjacency const& a, Adjacency const& b, int i, long above, First first, Again again) {
    // A new epoch makes all earlier stamps stale without clearing them. Counting starts at 1, so
    // the initial zeros read as unseen.
    unsigned const epoch = ++epoch_;
    unsigned* const stamp = stamp_.data();
    int const lo = lo_;
    int const* aj = a.ja->v;
    int const* bj = b.ja->v;
    AdRow const r = adRow(a, i);
    for (int k = 0; k < r.len; ++k) {
      // Each column of A is used as a row number of B and must be a valid one.
      AdRow const s = adRow(b, aj[r.first + k]);
      int const* d = bj + s.first;
      for (int l = 0; l < s.len; ++l) {
        if (d[l] <= above) continue;
        unsigned& seen = stamp[d[l] - lo];
        if (seen == epoch) {
          again(d[l]);
        } else {
          seen = epoch;
          first(d[l]);
        }
      }
    }
  }

  // The distinct columns of row i with their counts, for the counting product.
  void collect(Adjacency const& a, Adjacency const& b, int i) {
    cols.clear();
    counts.clear();
    // Allocated at the first collect(), so the Boolean products do without it. Old slots need no
    // clearing: a column's first appearance writes its slot before a repeat reads it.
    if (slot_.size() != stamp_.size()) slot_.assign(stamp_.size(), 0);
    int* const slot = slot_.data();
    int const lo = lo_;
    walk(a, b, i, LONG_MIN, [&](int d) {
      slot[d - lo] = (int)cols.size();
      cols.push_back(d);
      counts.push_back(1);
    }, [&](int d) { ++counts[(size_t)slot[d - lo]]; });
  }

 private:
  // Smallest column of B, subtracted from a column to index stamp_ and slot_.
  int lo_ = 0;
  unsigned epoch_ = 0;
  // The epoch in which each column was last seen.
  std::vector<unsigned> stamp_;
  // The position in cols of each column of the current row.
  std::vector<int> slot_;
};

// The Boolean products: count the distinct columns of every row, allocate
// once, then fill the same walk's columns straight into ja.
Ptr<Adjacency> boolean_product(Adjacency const& a, Adjacency const& b, bool upper) {
  Ptr<Adjacency> r = adCreate(a.n, b.m);
  r->ia = ia1Create(a.n + 1);
  int* ia = r->ia->v;
  Candidates c(b);
  auto none = [](int) {};
  ia[1] = 1;
  for (int i = 1; i <= a.n; ++i) {
    int n = 0;
    // With upper set, only columns greater than i pass, which also drops the diagonal; LONG_MIN
    // lets every column through.
    c.walk(a, b, i, upper ? i : LONG_MIN, [&n](int) { ++n; }, none);
    ia[i + 1] = ia[i] + n;
  }
  r->nja = ia[a.n + 1] - 1;
  r->ja = ia1Create(r->nja);
  int* ja = r->ja->v;
  for (int i = 1; i <= a.n; ++i) {
    int* out = ja + ia[i];
    // Repeats the walk of the counting pass with the same threshold, so it yields exactly the
    // number of columns counted for the row.
    c.walk(a, b, i, upper ? i : LONG_MIN, [&out](int d) { *out++ = d; }, none);
  }
  check_result(*r, true);
  return r;
}

// The counting product: the columns reached exactly p times.
Ptr<Adjacency> counting_product(Adjacency const& a, Adjacency const& b, int p) {
  Ptr<Adjacency> r = adCreate(a.n, b.m);
  r->ia = ia1Create(a.n + 1);
  int* ia = r->ia->v;
  Candidates c(b);
  auto kept = [&c, p]() {
    int n = 0;
    for (int x : c.counts) n += x == p;
    return n;
  };
  ia[1] = 1;
  for (int i = 1; i <= a.n; ++i) {
    // If row i of A is {1, 2} and B has rows {1, 3} and {3}, column 1 is reached once and column 3
    // twice; p = 2 keeps only column 3.
    c.collect(a, b, i);
    ia[i + 1] = ia[i] + kept();
  }
  r->nja = ia[a.n + 1] - 1;
  r->ja = ia1Create(r->nja);
  int* ja = r->ja->v;
  for (int i = 1; i <= a.n; ++i) {
    // The scratch holds one row at a time, so each row is collected again for the fill.
    c.collect(a, b, i);
    int k = ia[i];
    for (size_t x = 0; x < c.cols.size(); ++x)
      if (c.counts[x] == p) ja[k++] = c.cols[x];
  }
  check_result(*r, true);
  return r;
}

}  // namespace

// Columns appear in the order they are first reached, not sorted.
Ptr<Adjacency> adMultiply(Ptr<Adjacency> a, Ptr<Adjacency> b) { return boolean_product(*a, *b, false); }

Ptr<Adjacency> adUMultiply(Ptr<Adjacency> a, Ptr<Adjacency> b) { return boolean_product(*a, *b, true); }

Ptr<Adjacency> adPnMultiply(Ptr<Adjacency> a, Ptr<Adjacency> b, int p) {
  // A count below 1 is never reached; the empty rows need no search.
  return counting_product(*a, *b, p < 1 ? INT_MAX : p);
}

// Replaces each entry by a full a by a block: with a = 2, the entry (1, 3) gives rows 1 and 2 the
// columns 5 and 6.
Ptr<Adjacency> adBlowup(Ptr<Adjacency> p, int a) {
  // Returns p itself, not a copy, so later changes to the result also change p.
  if (a == 1) return p;
  STDSYS_ASSERT(p->n == p->m, "p->n==p->m");
  Ptr<Adjacency> r = adCreate(a * p->n, a * p->m);
  r->nja = a * a * stored_entries(*p);
  r->ia = ia1Create(r->n + 1);
  r->ja = ia1Create(r->nja);
  int* ia = r->ia->v;
  int* ja = r->ja->v;
  int const* pj = p->ja ? p->ja->v : nullptr;
  int k = 1;
  for (int i = 1; i <= p->n; ++i) {
    AdRow row = adRow(*p, i);
    for (int s = 1; s <= a; ++s) {
      ia[(i - 1) * a + s] = k;
      for (int e = 0; e < row.len; ++e)
        for (int c = 1; c <= a; ++c) ja[k++] = (pj[row.first + e] - 1) * a + c;
    }
  }
  ia[r->n + 1] = k;
  // Ascending columns expand to ascending blocks, so the flag carries over.
  r->sorted = p->sorted;
  return r;
}

// Lists the elements on each face, where nb holds the neighbours of each element and a is its
// number of faces. A neighbour pair makes one face, numbered from the lower element; each of the a
// - r.len places left makes a face with one element. Two neighbours with a = 3 give 5 faces and 6
// entries. No row may be longer than a, and neighbours must be listed on both sides.
Ptr<Adjacency> adCreateFaces(Ptr<Adjacency> nb, int a) {
  int const* nj = nb->ja ? nb->ja->v : nullptr;
  int faces = 0, entries = 0;
  for (int i = 1; i <= nb->n; ++i) {
    AdRow r = adRow(*nb, i);
    for (int k = 0; k < r.len; ++k)
      if (nj[r.first + k] > i) ++faces, entries += 2;
    faces += a - r.len;
    entries += a - r.len;
  }
  Ptr<Adjacency> f = adCreate(faces, nb->n);
  f->nja = entries;
  f->ia = ia1Create(faces + 1);
  f->ja = ia1Create(entries);
  int* ia = f->ia->v;
  int* ja = f->ja->v;
  ia[1] = 1;
  int face = 0, k = 1;
  for (int i = 1; i <= nb->n; ++i) {
    AdRow r = adRow(*nb, i);
    for (int e = 0; e < r.len; ++e) {
      int const j = nj[r.first + e];
      if (j <= i) continue;
      ja[k++] = i;
      ja[k++] = j;
      // Stores the start of the following face, which also closes the current one.
      ia[++face + 1] = k;
    }
    for (int b = r.len; b < a; ++b) {
      ja[k++] = i;
      ia[++face + 1] = k;
    }
  }
  check_result(*f, true);
  return f;
}

// Makes one row per neighbour pair, lower number first: the pairs 1-2 and 2-3 give 1, 2, 2, 3. A
// pair listed only in the row of its higher element is not found.
Ptr<Adjacency> adCreateEdges(Ptr<Adjacency> nb) {
  int const* nj = nb->ja ? nb->ja->v : nullptr;
  int edges = 0;
  for (int i = 1; i <= nb->n; ++i) {
    AdRow r = adRow(*nb, i);
    for (int k = 0; k < r.len; ++k) edges += nj[r.first + k] > i;
  }
  // Every edge has exactly two ends, so the fixed form fits and no ia is built.
  Ptr<Adjacency> e = adCreateF(edges, nb->n, 2);
  int* ja = e->ja->v;
  int k = 1;
  for (int i = 1; i <= nb->n; ++i) {
    AdRow r = adRow(*nb, i);
    for (int l = 0; l < r.len; ++l) {
      int const j = nj[r.first + l];
      if (j <= i) continue;
      ja[k++] = i;
      ja[k++] = j;
    }
  }
  check_result(*e, false);
  return e;
}
