// Array blocks in data files: the writers that put an array into a data
// file as a block that recreates it, and the handlers that fill an array
// from the lines or the XDR run of such a block.
#ifndef ARRAY_ARRAYLDF_H
#define ARRAY_ARRAYLDF_H

#include <cstdio>

#include "array/array.h"

// True when name can stand as a variable in the Lua source of a data file:
// an identifier that is not a Lua keyword.
bool array_lua_name_ok(char const* name);

// Text blocks ("Data{N}") and XDR blocks ("Data{N,encoding='xdr'}"). A name
// that is no Lua identifier, or an XDR block of a strided view, is refused
// (reported) before anything is written; false then and after write errors.
bool da1ADumpLDF(Ptr<TArray1<double>> a, FILE* f, char const* name);
bool ia1ADumpLDF(Ptr<TArray1<int>> a, FILE* f, char const* name);
bool da2ADumpLDF(Ptr<TArray2<double>> a, FILE* f, char const* name);
bool ia2ADumpLDF(Ptr<TArray2<int>> a, FILE* f, char const* name);
bool da1XDumpLDF(Ptr<TArray1<double>> a, FILE* f, char const* name);
bool ia1XDumpLDF(Ptr<TArray1<int>> a, FILE* f, char const* name);
bool da2XDumpLDF(Ptr<TArray2<double>> a, FILE* f, char const* name);
bool ia2XDumpLDF(Ptr<TArray2<int>> a, FILE* f, char const* name);

// Line handlers on the array itself (the data-file binding casts its user
// data and calls these). V forms grow the array with the lines, F forms keep
// its shape. Each value is its whole token read as a decimal number of the
// element's kind (stdsys/decimal.h); a token that is not is refused as
// "data block of <type>, row <n>: '<token>' is not a number (column <c>)"
// ("not an integer", "out of range"; no column for a vector). What a line
// cannot give is reported with result 1: fewer values than the array has
// columns, a refused token, a line the array cannot take. Values without an
// element to go to are reported with result 2: a line beyond the rows of an
// F form, more values than columns, more than one on a vector's line. The
// columns a line holds no value for, and those from a refused token on, are
// 0. Read through the data-file reader, a report comes after the file and
// the line it was found on: "<file>: line <n>: data block of ...".
template <class T>
int tamLineHandlerV(TArray1<T>* a, int line, int ntok, char const** tok);
template <class T>
int tamLineHandlerF(TArray1<T>* a, int line, int ntok, char const** tok);
template <class T>
int tamLineHandlerV(TArray2<T>* a, int line, int ntok, char const** tok);
template <class T>
int tamLineHandlerF(TArray2<T>* a, int line, int ntok, char const** tok);

// The end of an F block that passed nlines lines: 0 when they were the
// array's rows, 1 (reported) when rows are missing, which are then set to 0,
// 2 (reported) when there were more lines than the array has rows.
template <class A>
int tamLineDoneF(A* a, int nlines);

#endif
