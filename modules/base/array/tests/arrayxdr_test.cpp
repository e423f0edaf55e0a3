// XDR element runs: golden bytes, offsets, appending and restoring.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "array/arrayview.h"
#include "array/arrayxdr.h"
#include "tempdir.h"
#include "vxtest/paths.h"

namespace {

std::string golden(char const* name) { return read_file(vxtest::path("ARRAY_FIXTURES") + "/" + name); }

// Each value spells its own indices, for example 23.5 at (2, 3), so elements written in the wrong
// order change the bytes. The added half is exact in binary.
Ptr<TArray2<double>> matrix_2x3() {
  Ptr<TArray2<double>> a = da2Create(2, 3);
  for (int i = 1; i <= 2; ++i)
    for (int j = 1; j <= 3; ++j) (*a)(i, j) = 10 * i + j + 0.5;
  return a;
}

TEST(ArrayXdr, DumpsMatchGoldenBytes) {
  TempDir dir;
  std::string const p1 = dir.file("i.xdr"), p2 = dir.file("d.xdr"), p3 = dir.file("m.xdr");
  Ptr<TArray1<int>> i = ia1Create(2);
  (*i)(1) = 1, (*i)(2) = -2;
  FILE* f = fopen(p1.c_str(), "w");
  EXPECT_EQ(ia1XDump(i, f), 0);
  // The stream buffers its output, so it has to be closed before the file is read back by name.
  fclose(f);
  EXPECT_EQ(read_file(p1), golden("ia1_1_m2.xdr"));
  Ptr<TArray1<double>> d = da1Create(1);
  (*d)(1) = 1.0;
  EXPECT_EQ(da1XAppend(d, p2.c_str()), 0);
  EXPECT_EQ(read_file(p2), golden("da1_1.xdr"));
  EXPECT_EQ(da2XAppend(matrix_2x3(), p3.c_str()), 0);
  EXPECT_EQ(read_file(p3), golden("da2_2x3.xdr"));
}

TEST(ArrayXdr, AppendOffsetsAndRestore) {
  TempDir dir;
  std::string const path = dir.file("runs.xdr");
  Ptr<TArray1<int>> i = ia1Create(3);
  (*i)(1) = 7, (*i)(2) = -8, (*i)(3) = 9;
  Ptr<TArray1<double>> d = da1Create(2);
  (*d)(1) = 0.25, (*d)(2) = -1e300;
  // An append returns the offset at which its run begins. Three ints of 4 bytes put the doubles at
  // 12, and two doubles of 8 bytes put the end at 28. The empty array adds no bytes but still
  // reports 28.
  EXPECT_EQ(ia1XAppend(i, path.c_str()), 0);
  EXPECT_EQ(da1XAppend(d, path.c_str()), 12);
  EXPECT_EQ(da1XAppend(da1Create(0), path.c_str()), 28);
  EXPECT_EQ(read_file(path), golden("append_28.xdr"));

  Ptr<TArray1<double>> d2 = da1Create(2);
  // Offsets are passed as doubles: the fraction of 12.7 is dropped, which finds the run at 12, and
  // the negative offset below reads from the start of the file.
  EXPECT_TRUE(da1XRestore(d2, path.c_str(), 12.7));
  EXPECT_EQ((*d2)(1), 0.25);
  EXPECT_EQ((*d2)(2), -1e300);
  Ptr<TArray1<int>> i2 = ia1Create(3);
  EXPECT_TRUE(ia1XRestore(i2, path.c_str(), -5));
  EXPECT_EQ((*i2)(2), -8);
  // Loading keeps the extents: a 3x1 array takes the run in storage order.
  Ptr<TArray2<int>> m = ia2Create(3, 1);
  FILE* f = fopen(path.c_str(), "r");
  EXPECT_TRUE(ia2XLoad(m, f, 0));
  fclose(f);
  EXPECT_EQ((*m)(3, 1), 9);
}

TEST(ArrayXdr, DumpThenLoadOnStreams) {
  TempDir dir;
  std::string const path = dir.file("s.xdr");
  // Mode "w+" lets the same stream be written and then read. The 6 bytes of "header" push the run
  // to offset 6, so a load that ignored the offset would read the wrong bytes.
  FILE* f = fopen(path.c_str(), "w+");
  fputs("header", f);
  Ptr<TArray3<double>> a = da3Create(2, 2, 2);
  for (int k = 1; k <= 8; ++k) a->v[k] = k * 1.25;
  double const off = da3XDump(a, f);
  EXPECT_EQ(off, 6);
  Ptr<TArray3<double>> b = da3Create(2, 2, 2);
  // The test doesn't seek between writing and reading; the load has to move the stream back to the
  // offset itself.
  EXPECT_TRUE(da3XLoad(b, f, off));
  fclose(f);
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(b->v[k], a->v[k]);
}

TEST(ArrayXdr, OffsetsBeyondFourGiB) {
  TempDir dir;
  std::string const path = dir.file("big.xdr");
  FILE* f = fopen(path.c_str(), "w+");
  // The cast comes before the shift because 5 << 30 = 5368709120 doesn't fit in a 32-bit int. A
  // double holds this offset exactly, as it does every whole number up to 2^53.
  off_t const far = (off_t)5 << 30;
  ASSERT_EQ(fseeko(f, far, SEEK_SET), 0);  // a sparse file: no disk is used
  Ptr<TArray1<int>> a = ia1Create(2);
  (*a)(1) = 11, (*a)(2) = 12;
  EXPECT_EQ(ia1XDump(a, f), 5368709120.0);
  Ptr<TArray1<int>> b = ia1Create(2);
  EXPECT_TRUE(ia1XLoad(b, f, 5368709120.0));
  fclose(f);
  EXPECT_EQ((*b)(2), 12);
}

TEST(ArrayXdr, PipeHasNoOffset) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  FILE* w = fdopen(fds[1], "w");
  Ptr<TArray1<int>> a = ia1Create(1);
  (*a)(1) = 3;
  // A pipe has no position to report, so the result is -1 although the element is written, as the
  // read below confirms.
  EXPECT_EQ(ia1XDump(a, w), -1);
  // Closing flushes the buffered bytes into the pipe. Without it the read below would wait
  // forever, since this process would still hold the write end open.
  fclose(w);
  unsigned char bytes[4] = {0, 0, 0, 0};
  EXPECT_EQ(read(fds[0], bytes, 4), 4);
  close(fds[0]);
  // XDR puts the most significant byte first, so the 3 is in the last of the four bytes.
  EXPECT_EQ(bytes[3], 3);
}

// A run that ends inside an element is refused, and that element and the
// ones after it are 0 (no half-new double, nothing left as it was).
TEST(ArrayXdr, RunEndingEarlyLeavesNoHalfElement) {
  TempDir dir;
  std::string const path = dir.file("torn.xdr");
  FILE* f = fopen(path.c_str(), "w");
  // The length is given explicitly because the data contains zero bytes, at which a string
  // function would stop.
  fwrite("\x40\x08\0\0\0\0\0\0\x40\x10\0\0", 1, 12, f);  // 3.0 and half of 4.0
  fclose(f);
  Ptr<TArray1<double>> d = da1Create(3);
  (*d)(1) = 7, (*d)(2) = 8, (*d)(3) = 9;
  ArrayErrorCapture cap;
  EXPECT_FALSE(da1XRestore(d, path.c_str(), 0));
  // The array held 7, 8, 9 before the call, so the zeros below must have been stored by the failed
  // restore. The whole element ahead of the break is kept.
  EXPECT_EQ((*d)(1), 3);
  EXPECT_EQ((*d)(2), 0);
  EXPECT_EQ((*d)(3), 0);
}

// Each failure is refused with a message naming the file, and what it is
// when it is no file (an open of a FIFO would wait for a writer).
TEST(ArrayXdr, FailuresAreReported) {
  TempDir dir;
  std::string const path = dir.file("short.xdr");
  FILE* f = fopen(path.c_str(), "w");
  fwrite("\0\0\0\1\0\0", 1, 6, f);  // one int and half of the next
  fclose(f);
  std::string const fifo = dir.file("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // Nothing here creates this file. The strided view case also counts its existence as a failure,
  // so the refusal has to come before the append opens the file.
  std::string const view = dir.file("view.xdr");
  Ptr<TArray1<int>> a = ia1Create(2);
  Ptr<TArray2<double>> m = matrix_2x3();
  struct {
    char const* what;
    // Restores return a bool, while appends return an offset with -1 for failure, so the append
    // cases compare with -1 to fit this form. The lambdas capture local variables, which rules out
    // plain function pointers.
    std::function<bool()> call;  // true when the call did not fail
    std::string message;
  } const cases[] = {
      {"truncated run", [&] { return ia1XRestore(a, path.c_str(), 0); }, "the file ends before the 2 elements"},
      {"missing file", [&] { return ia1XRestore(a, dir.file("none").c_str(), 0); },
       "XRestore: cannot open \"" + dir.file("none") + "\" for reading: No such file or directory"},
      {"unwritable file", [&] { return ia1XAppend(a, dir.file("no/such/dir").c_str()) != -1; },
       "XAppend: cannot open \"" + dir.file("no/such/dir") + "\" for appending: No such file or directory"},
      {"strided view",
       [&] { return da1XAppend(da2Col(m, 2), view.c_str()) != -1 || access(view.c_str(), F_OK) == 0; },
       "XAppend: not allowed for 'view'"},
      {"restore from a folder", [&] { return ia1XRestore(a, dir.path().c_str(), 0); },
       "XRestore: \"" + dir.path() + "\" is a folder, not a file"},
      {"restore from a FIFO", [&] { return ia1XRestore(a, fifo.c_str(), 0); },
       "XRestore: \"" + fifo + "\" is a FIFO, not a file"},
      {"restore from a device", [&] { return ia1XRestore(a, "/dev/zero", 0); },
       "XRestore: \"/dev/zero\" is a character device, not a file"},
      {"append to a folder", [&] { return ia1XAppend(a, dir.path().c_str()) != -1; },
       "XAppend: \"" + dir.path() + "\" is a folder, not a file"},
      {"append to a FIFO nobody reads", [&] { return ia1XAppend(a, fifo.c_str()) != -1; },
       "XAppend: \"" + fifo + "\" is a FIFO, not a file"},
  };
  for (auto const& c : cases) {
    ArrayErrorCapture cap;
    EXPECT_FALSE(c.call()) << c.what;
    // The expected text only has to occur somewhere in the report, so words around it may change
    // freely.
    EXPECT_NE(cap.text().find(c.message), std::string::npos) << c.what << ": " << cap.text();
  }
}

}  // namespace
