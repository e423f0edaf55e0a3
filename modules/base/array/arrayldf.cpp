#include "array/arrayldf.h"

#include <cctype>
#include <cstring>
#include <string>
#include <type_traits>

#include "array/arrayprint.h"
#include "array/arrayxdr.h"
#include "stdsys/decimal.h"

bool array_lua_name_ok(char const* name) {
  static char const* const keywords[] = {
      "and",  "break", "do",  "else", "elseif", "end",    "false", "for",  "function", "if",   "in",
      "local", "nil",  "not", "or",   "repeat", "return", "then",  "true", "until",    "while"};
  if (!name || !(std::isalpha((unsigned char)name[0]) || name[0] == '_')) return false;
  for (char const* c = name; *c; ++c)
    if (!(std::isalnum((unsigned char)*c) || *c == '_')) return false;
  for (char const* k : keywords)
    if (!std::strcmp(k, name)) return false;
  return true;
}

namespace {

bool name_ok(char const* name) {
  if (array_lua_name_ok(name)) return true;
  return array_fail(false, "data file block: \"%s\" is not a Lua variable name", name ? name : "(null)");
}

bool written(FILE* f) {
  if (!ferror(f)) return true;
  return array_fail(false, "data file block: cannot write %s", array_write_failure(f).c_str());
}

template <class A>
void create_line(FILE* f, char const* name, char t, A const& a) {
  if (a.acs.dim == 1) {
    fprintf(f, "%s=%ca1Create(%d)\n", name, t, a.nrow());
  } else {
    fprintf(f, "%s=%ca2Create(%d,%d)\n", name, t, a.nrow(), a.ncol());
  }
}

template <class A, class D>
bool text_block(Ptr<A> const& a, FILE* f, char const* name, char t, D dump) {
  if (!name_ok(name)) return false;
  create_line(f, name, t, *a);
  fprintf(f, "Data{%s}\n$\n", name);
  dump(a, f);
  fputs("$\n", f);
  return written(f);
}

template <class A, class D>
bool xdr_block(Ptr<A> const& a, FILE* f, char const* name, char t, char const* data_fmt, D dump) {
  if (!name_ok(name)) return false;
  if (a->acs.step != 1)
    return array_fail(true, "data file block: not allowed for 'view' on an array (stride>1)");
  create_line(f, name, t, *a);
  fprintf(f, data_fmt, name);
  if (dump(a, f) < 0 && ferror(f)) return written(f);
  fputs("$\n", f);
  return written(f);
}

}  // namespace

bool da1ADumpLDF(Ptr<TArray1<double>> a, FILE* f, char const* name) {
  return text_block(a, f, name, 'd', da1ADump);
}
bool ia1ADumpLDF(Ptr<TArray1<int>> a, FILE* f, char const* name) {
  return text_block(a, f, name, 'i', ia1ADump);
}
bool da2ADumpLDF(Ptr<TArray2<double>> a, FILE* f, char const* name) {
  return text_block(a, f, name, 'd', da2ADump);
}
bool ia2ADumpLDF(Ptr<TArray2<int>> a, FILE* f, char const* name) {
  return text_block(a, f, name, 'i', ia2ADump);
}
bool da1XDumpLDF(Ptr<TArray1<double>> a, FILE* f, char const* name) {
  return xdr_block(a, f, name, 'd', "Data{%s,encoding='xdr'}\n$\n", da1XDump);
}
bool ia1XDumpLDF(Ptr<TArray1<int>> a, FILE* f, char const* name) {
  return xdr_block(a, f, name, 'i', "Data{%s,encoding='xdr'}\n$\n", ia1XDump);
}
bool da2XDumpLDF(Ptr<TArray2<double>> a, FILE* f, char const* name) {
  return xdr_block(a, f, name, 'd', "Data{%s, encoding='xdr'}\n$\n", da2XDump);
}
bool ia2XDumpLDF(Ptr<TArray2<int>> a, FILE* f, char const* name) {
  return xdr_block(a, f, name, 'i', "Data{%s,encoding='xdr'}\n$\n", ia2XDump);
}

// ---- line handlers -------------------------------------------------------

namespace {

// Reports what a line could not give; the result tells a missing value (1)
// from one that has no element to go to (2).
int const missing = 1, surplus = 2;

template <class A>
int lost(A const* a, int line, char const* why, int result = missing) {
  array_fail(false, "data block of %s, row %d: %s", a->vtype, line, why);
  return result;
}

// A vector's line holds one value: a second one ("1,5" split at the comma,
// "1 2") would otherwise be lost.
char const* const one_value = "more values than one on a line of a vector";

// The element from the whole token, which must be a decimal number of the
// element's kind; otherwise the element is 0 and the token is refused as a
// missing value, naming the column of a matrix (0: a vector's line).
template <class A, class T>
bool convert(A const* a, int line, int column, T& v, char const* tok) {
  std::errc const e = decimal_read(tok, v);
  if (e == std::errc()) return true;
  v = T();
  std::string why = decimal_refusal(tok, e, std::is_integral<T>::value);
  if (column > 0) why += " (column " + std::to_string(column) + ")";
  lost(a, line, why.c_str());
  return false;
}

// Widens a matrix from c0 to c1 columns in place: the rows written so far
// move to their places under the new row length (they would otherwise
// appear shifted); new columns of old rows are 0.
template <class T>
void spread_rows(TArray2<T>* a, int rows, int c0, int c1) {
  T* v = a->v;
  for (int i = rows; i >= 1; --i) {
    for (int j = c1; j > c0; --j) v[(long)(i - 1) * c1 + j] = T();
    for (int j = c0; j >= 1; --j) v[(long)(i - 1) * c1 + j] = v[(long)(i - 1) * c0 + j];
  }
}

// Row `line` from the tokens; the columns the line holds no value for are
// 0, never what the storage held before, and so are the columns from a
// refused token on. False after that refusal.
template <class T>
bool store_row(TArray2<T>* a, int line, int ntok, char const** tok) {
  int const n = ntok < a->ncol() ? ntok : a->ncol();
  int c = 1;
  bool read = true;
  for (; c <= n && read; ++c) read = convert(a, line, c, (*a)(line, c), tok[c - 1]);
  for (; c <= a->ncol(); ++c) (*a)(line, c) = T();
  return read;
}

template <class T>
void clear_row(TArray1<T>* a, int i) {
  (*a)(i) = T();
}
template <class T>
void clear_row(TArray2<T>* a, int i) {
  for (int c = 1; c <= a->ncol(); ++c) (*a)(i, c) = T();
}

}  // namespace

template <class T>
int tamLineHandlerV(TArray1<T>* a, int line, int ntok, char const** tok) {
  if (line < 1 || ntok < 1) return lost(a, line, "no value");
  unsigned long n[2] = {0, (unsigned long)line};
  if (!a->extend(n)) return lost(a, line, "the array cannot grow; line dropped");
  if (!convert(a, line, 0, (*a)(line), tok[0])) return missing;
  return ntok > 1 ? lost(a, line, one_value, surplus) : 0;
}

template <class T>
int tamLineHandlerF(TArray1<T>* a, int line, int ntok, char const** tok) {
  if (line < 1 || line > a->nrow()) return lost(a, line, "more lines than the array has rows", surplus);
  if (ntok < 1) return lost(a, line, "no value");
  if (!convert(a, line, 0, (*a)(line), tok[0])) return missing;
  return ntok > 1 ? lost(a, line, one_value, surplus) : 0;
}

template <class T>
int tamLineHandlerV(TArray2<T>* a, int line, int ntok, char const** tok) {
  if (line < 1 || ntok < 1) return lost(a, line, "no value");
  if (a->acs.step != 1) return lost(a, line, "not allowed for 'view' on an array (stride>1)");
  int const rows = a->nrow(), c0 = a->ncol();
  unsigned long n[3] = {0, (unsigned long)line, (unsigned long)ntok};
  if (!a->extend(n)) return lost(a, line, "the array cannot grow; line dropped");
  int const c1 = a->ncol();
  if (c1 > c0 && rows > 0) spread_rows(a, rows, c0, c1);
  if (!store_row(a, line, ntok, tok)) return missing;
  if (ntok < c1) return lost(a, line, "fewer values than the array has columns");
  return 0;
}

template <class T>
int tamLineHandlerF(TArray2<T>* a, int line, int ntok, char const** tok) {
  if (line < 1 || line > a->nrow()) return lost(a, line, "more lines than the array has rows", surplus);
  if (!store_row(a, line, ntok, tok)) return missing;
  if (ntok < a->ncol()) return lost(a, line, "fewer values than the array has columns");
  if (ntok > a->ncol()) return lost(a, line, "more values than the array has columns", surplus);
  return 0;
}

template <class A>
int tamLineDoneF(A* a, int nlines) {
  int const rows = a->nrow();
  if (nlines > rows) {
    array_fail(false, "data block of %s: %d rows for %d", a->vtype, nlines, rows);
    return surplus;
  }
  // Rows of no values are blank lines, which the reader skips: a block of
  // such an array is whole without a line.
  if (nlines == rows || (nlines == 0 && a->nall() == 0)) return 0;
  for (int i = nlines + 1; i <= rows; ++i) clear_row(a, i);
  array_fail(false, "data block of %s: %d of %d rows", a->vtype, nlines, rows);
  return missing;
}

template int tamLineDoneF(TArray1<double>*, int);
template int tamLineDoneF(TArray2<double>*, int);
template int tamLineDoneF(TArray1<int>*, int);
template int tamLineDoneF(TArray2<int>*, int);
template int tamLineHandlerV(TArray1<double>*, int, int, char const**);
template int tamLineHandlerF(TArray1<double>*, int, int, char const**);
template int tamLineHandlerV(TArray2<double>*, int, int, char const**);
template int tamLineHandlerF(TArray2<double>*, int, int, char const**);
template int tamLineHandlerV(TArray1<int>*, int, int, char const**);
template int tamLineHandlerF(TArray1<int>*, int, int, char const**);
template int tamLineHandlerV(TArray2<int>*, int, int, char const**);
template int tamLineHandlerF(TArray2<int>*, int, int, char const**);
