// The framed block printout of arrays and their plain text dumps.
#include "array/arrayprint.h"

#include <sys/types.h>

#include <cstring>

#include "array/arraydbg.h"
#include "array/arraylib.h"

namespace {

// Text fields are printed as they stand: a "%" in one is text, not a
// conversion reading arguments that were never passed.
void put(char const* text) {
  dbgDebug(1);
  dbgPrintf0("%s", text);
}

// Here fmt is interpreted, so its conversions must match the arguments in number and type. Fields
// meant as plain text go through put.
template <class... A>
void putf(char const* fmt, A... args) {
  dbgDebug(1);
  dbgPrintf0(fmt, args...);
}

void copy_field(char* dst, char const* src) {
  // strncpy writes no terminator when the source fills the count, so the last byte of the 50 is
  // set by hand. Longer text is cut to 49 characters.
  std::strncpy(dst, src, 49);
  dst[49] = 0;
}

int len(char const* s) { return (int)std::strlen(s); }

void rule_line(ArrayFormat& F, long long width) {
  put(F.comment);
  // An empty rule would give a step of 0 and an endless loop, hence the minimum of 1. The rule
  // text is printed whole, so "--" over a width of 5 gives 6 hyphens.
  int const step = len(F.rule) > 0 ? len(F.rule) : 1;
  for (long long c = 1; c <= width; c += step) put(F.rule);
}

}  // namespace

ArrayFormat::ArrayFormat() : row_break(1) {
  copy_field(rule, "--");
  copy_field(comment, "# ");
  copy_field(index_open, "[ ");
  copy_field(index_format, "%5d");
  copy_field(index_sep, ", ");
  copy_field(index_close, " ] ");
  copy_field(data_sep, "  ");
  // Measures the printed width with a sample number, here 5. Code that changes index_format must
  // measure again, or the rule lines no longer match the block.
  index_len = snprintf(nullptr, 0, index_format, 123);
}

ArrayFormatI::ArrayFormatI(int const* d) : ArrayFormatOf<int>(d) {
  copy_field(data_format, "%11d");
  data_len = snprintf(nullptr, 0, data_format, 123);
}
void ArrayFormatI::data_print(int pos) { putf(data_format, data[pos]); }

ArrayFormatD::ArrayFormatD(double const* d) : ArrayFormatOf<double>(d) {
  copy_field(data_format, "%+11e");
  // The sample prints as +1.234000e+02, 13 characters, so the minimum width of 11 in the format
  // does not decide the result.
  data_len = snprintf(nullptr, 0, data_format, 123.4);
}
void ArrayFormatD::data_print(int pos) { putf(data_format, data[pos]); }

ArrayFormatZ::ArrayFormatZ(double_complex const* d) : ArrayFormatOf<double_complex>(d) {
  copy_field(data_format, "(%+8e,%+8e)");
  // Two numbers of 13 characters with parentheses and comma make 29.
  data_len = snprintf(nullptr, 0, data_format, 123.4, 123.4);
}
void ArrayFormatZ::data_print(int pos) { putf(data_format, data[pos].real(), data[pos].imag()); }

template <class T>
void print_block_(TArray<T>* a, Ptr<ArrayFormat> const& Fp, char const* name, int perline,
                  int const* first, int const* last) {
  MemAccess2 const& m = a->acs;
  if (!(1 <= m.dim && m.dim <= 2))
    vx_assert_fail("1<=acs.dim && acs.dim<=2", "print_block_", __FILE__, __LINE__);
  ArrayFormat& F = *Fp;
  int const rank = m.dim;
  // Index d (1-based) runs from lo[d] to hi[d]; stride[d] is its stride.
  int lo[3], hi[3], cur[3], stride[3];
  // An element lies at offset plus the sum of index times stride. With offset -4 and strides 4 and
  // 1, element (2,3) is at -4 + 8 + 3 = 7.
  long pos = m.offset;
  bool empty = false;
  for (int d = 1; d <= rank; ++d) {
    // Clips the request to the array: 0 to 99 on 10 elements becomes 1 to 10.
    lo[d] = first[d] > 1 ? first[d] : 1;
    hi[d] = last[d] < m.n[d - 1] ? last[d] : m.n[d - 1];
    stride[d] = m.stride[d - 1];
    cur[d] = lo[d];
    pos += (long)lo[d] * stride[d];
    if (lo[d] > hi[d]) empty = true;  // nothing inside the array to print
  }
  // The rule is as wide as the widest value line: a count per line beyond
  // what one line of the block holds would only print hyphens. A line holds
  // a row where rows break lines, else the whole block.
  long long widest = empty ? 1 : (long long)hi[1] - lo[1] + 1;
  // Rows of a single column do not break lines, matching the hi > lo test in the loop below. Five
  // such rows count as 5 values, which perline then limits.
  if (!empty && rank == 2) {
    long long const row = (long long)hi[2] - lo[2] + 1;
    widest = row > 1 && F.row_break ? row : widest * row;
  }
  long long const shown = perline < widest ? perline : widest;
  // In 64 bits: values per line come from scripts and may be any int.
  long long const W = len(F.index_open) + len(F.index_close) - len(F.comment) +
                      (rank - 1) * len(F.index_sep) + (shown - 1) * len(F.data_sep) +
                      rank * F.index_len + shown * F.data_length();

  // For a double vector at 4 values a line, W is 2 + 3 - 2 + 3*2 + 5 + 4*13 = 66. The comment's 2
  // characters are taken off because rule_line prints them in front of the counted width.
  rule_line(F, W);
  putf("\n%s  %s %s \n", F.comment, a->ctype.name, name ? name : "");
  // Divides by powers of 1024, so 1536 bytes appear as 1.50 KB.
  double size = (double)a->memsize();
  char const* unit = "B";
  if (size >= 1048576.0) {
    size /= 1048576.0, unit = "MB";
  } else if (size >= 1024.0) {
    size /= 1024.0, unit = "KB";
  }
  putf("%s  n= %d  size=%5.2f %s\n", F.comment, m.vdim, size, unit);
  putf("%s  ptr= %p  val= %p \n", F.comment, (void*)a, (void*)a->v);
  putf("%s  aclass= ...\n", F.comment);
  rule_line(F, W);

  // k is the place of the next value on its output line; 1 means that a new line and its prefix
  // are due first.
  int k = 1;
  while (!empty && cur[1] <= hi[1]) {
    if (k == 1) {
      put("\n");
      if (static_array_print_test_raw) {
        put("VANDOK-TEST-RAW: ");
      } else {
        put(F.index_open);
        for (int d = 1; d < rank; ++d) {
          putf(F.index_format, cur[d]);
          put(F.index_sep);
        }
        putf(F.index_format, cur[rank]);
        put(F.index_close);
      }
    }
    F.data_print((int)pos);
    // The value that fills the line gets no separator; the next one starts a new line.
    if (k < perline) {
      put(F.data_sep);
      ++k;
    } else {
      k = 1;
    }
    ++cur[rank];
    pos += stride[rank];
    // Does nothing for rank 1, where cur[1] simply runs past hi[1] and ends the outer loop.
    for (int j = rank; j >= 2; --j) {
      if (cur[j] > hi[j]) {
        cur[j] = lo[j];
        ++cur[j - 1];
        // Steps back over the printed run and on to the next row. With the strides above and
        // columns 2 to 3, pos is 4 after (1,3); adding 4 - 2*1 gives 6, the place of (2,2).
        pos += stride[j - 1] - (long)(hi[j] - lo[j] + 1) * stride[j];
        // Forces a new line at the end of a row, even when fewer than perline values were printed.
        if (hi[j] > lo[j] && F.row_break) k = 1;
      }
    }
  }
  put("\n");
  rule_line(F, W);
  put("\n");
}

namespace {
Ptr<ArrayFormat> format_for(int const* v) { return Ptr<ArrayFormat>(new ArrayFormatI(v)); }
Ptr<ArrayFormat> format_for(double const* v) { return Ptr<ArrayFormat>(new ArrayFormatD(v)); }
Ptr<ArrayFormat> format_for(double_complex const* v) { return Ptr<ArrayFormat>(new ArrayFormatZ(v)); }
}  // namespace

template <class T>
void TArray<T>::print_block(char const* name, int perline, int const* first, int const* last) {
  // The overload of format_for is chosen by the pointer's element type, so a further element type
  // needs its own overload as well as the instantiations below.
  Ptr<ArrayFormat> F = format_for(static_cast<T const*>(v));
  print_block_(this, F, name, perline, first, last);
}

template <class T>
void TArray<T>::print_rows(int first, int last) {
  // Index 0 is a filler, as print_block_ counts dimensions from 1. The column entries matter for
  // rank 2 alone.
  int const f[3] = {0, first, 1};
  int const l[3] = {0, last, ncol()};
  if (acs.dim == 1) print_block("", 1, f, l);
  if (acs.dim == 2) print_block("", ncol(), f, l);
}

// The template bodies live in this source file, so other sources can link just the element types
// instantiated here.
template void TArray<int>::print_block(char const*, int, int const*, int const*);
template void TArray<double>::print_block(char const*, int, int const*, int const*);
template void TArray<double_complex>::print_block(char const*, int, int const*, int const*);
template void TArray<int>::print_rows(int, int);
template void TArray<double>::print_rows(int, int);
template void TArray<double_complex>::print_rows(int, int);
template void print_block_(TArray<int>*, Ptr<ArrayFormat> const&, char const*, int, int const*, int const*);
template void print_block_(TArray<double>*, Ptr<ArrayFormat> const&, char const*, int, int const*, int const*);
template void print_block_(TArray<double_complex>*, Ptr<ArrayFormat> const&, char const*, int, int const*,
                           int const*);

void da1PrintBlock(Ptr<TArray1<double>> const& a, char const* name, int perline, int i1, int i2) {
  // Two entries are enough for rank 1, since print_block_ reads index 1 up to the rank.
  int const f[2] = {0, i1}, l[2] = {0, i2};
  a->print_block(name, perline, f, l);
}
void ia1PrintBlock(Ptr<TArray1<int>> const& a, char const* name, int perline, int i1, int i2) {
  int const f[2] = {0, i1}, l[2] = {0, i2};
  a->print_block(name, perline, f, l);
}
void da2PrintBlock(Ptr<TArray2<double>> const& a, char const* name, int perline, int i1, int i2,
                   int j1, int j2) {
  int const f[3] = {0, i1, j1}, l[3] = {0, i2, j2};
  a->print_block(name, perline, f, l);
}
void ia2PrintBlock(Ptr<TArray2<int>> const& a, char const* name, int perline, int i1, int i2,
                   int j1, int j2) {
  int const f[3] = {0, i1, j1}, l[3] = {0, i2, j2};
  a->print_block(name, perline, f, l);
}

// ---- text dumps -----------------------------------------------------------

namespace {
double position_after(FILE* f) {
  // The stream's error flag stays set once a write has failed, so one test here covers the
  // unchecked writes of the loops before it.
  if (ferror(f)) {
    array_fail(false, "text dump: cannot write %s", array_write_failure(f).c_str());
    return -1;
  }
  return (double)ftello(f);
}
}  // namespace

double da1ADump(Ptr<TArray1<double>> a, FILE* f) {
  // Sixteen decimals give 17 significant digits, enough for an IEEE double to be read back
  // unchanged.
  for (int i = 1; i <= a->nrow(); ++i) fprintf(f, "%.16e\n", (*a)(i));
  return position_after(f);
}

double ia1ADump(Ptr<TArray1<int>> a, FILE* f) {
  for (int i = 1; i <= a->nrow(); ++i) fprintf(f, "%d\n", (*a)(i));
  return position_after(f);
}

double da2ADump(Ptr<TArray2<double>> a, FILE* f) {
  for (int i = 1; i <= a->nrow(); ++i) {
    // The blank goes before each value, so a row starts with one and has none at its end.
    for (int j = 1; j <= a->ncol(); ++j) fprintf(f, " %.16e", (*a)(i, j));
    fputs("\n", f);
  }
  return position_after(f);
}

double ia2ADump(Ptr<TArray2<int>> a, FILE* f) {
  for (int i = 1; i <= a->nrow(); ++i) {
    for (int j = 1; j <= a->ncol(); ++j) fprintf(f, " %d", (*a)(i, j));
    fputs("\n", f);
  }
  return position_after(f);
}
