// Text output of arrays: the framed block printout on the debug output and
// the plain text dumps into a file.
#ifndef ARRAY_ARRAYPRINT_H
#define ARRAY_ARRAYPRINT_H

#include <cstdio>

#include "array/array.h"

// Print format of the block printout. index_format and the element types'
// data_format are printf formats; the other text fields are printed as they
// stand.
class ArrayFormat {
 public:
  char rule[50];
  char comment[50];
  char index_open[50];
  char index_format[50];
  char index_sep[50];
  char index_close[50];
  char data_sep[50];
  int row_break;
  int index_len;

  ArrayFormat();
  virtual ~ArrayFormat() {}
  virtual void data_print(int pos) = 0;
  virtual int data_length() = 0;
};

// The part every element-type format shares: the element format, its
// printed width (measured once) and the elements.
template <class T>
class ArrayFormatOf : public ArrayFormat {
 public:
  char data_format[50];
  int data_len = 0;
  T const* data;
  explicit ArrayFormatOf(T const* d) : data(d) {}
  int data_length() override { return data_len; }
};

class ArrayFormatI : public ArrayFormatOf<int> {
 public:
  explicit ArrayFormatI(int const* d);
  void data_print(int pos) override;
};

class ArrayFormatD : public ArrayFormatOf<double> {
 public:
  explicit ArrayFormatD(double const* d);
  void data_print(int pos) override;
};

class ArrayFormatZ : public ArrayFormatOf<double_complex> {
 public:
  explicit ArrayFormatZ(double_complex const* d);
  void data_print(int pos) override;
};

// Prints the block first[1..rank] .. last[1..rank] of a with the format F.
template <class T>
void print_block_(TArray<T>* a, Ptr<ArrayFormat> const& F, char const* name, int perline,
                  int const* first, int const* last);

void da1PrintBlock(Ptr<TArray1<double>> const& a, char const* name, int perline, int i1, int i2);
void ia1PrintBlock(Ptr<TArray1<int>> const& a, char const* name, int perline, int i1, int i2);
void da2PrintBlock(Ptr<TArray2<double>> const& a, char const* name, int perline, int i1, int i2,
                   int j1, int j2);
void ia2PrintBlock(Ptr<TArray2<int>> const& a, char const* name, int perline, int i1, int i2,
                   int j1, int j2);

// Text dumps: one value a line (rank 1) or one row a line (rank 2). Return
// the file position after writing, or -1 after a write error (reported).
double da1ADump(Ptr<TArray1<double>> a, FILE* f);
double ia1ADump(Ptr<TArray1<int>> a, FILE* f);
double da2ADump(Ptr<TArray2<double>> a, FILE* f);
double ia2ADump(Ptr<TArray2<int>> a, FILE* f);

#endif
