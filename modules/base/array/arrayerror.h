// How the array module reports what it refuses.
//
// Broken invariants end the program through VX_ASSERT. Refusals
// of bad input (mismatched lengths, strided views where a contiguous run is
// needed, extents out of range, failed file transfers) go through
// array_fail(): by default an ErrorMsg of module "array"; while an
// ArrayErrorCapture is alive (the Lua binding keeps one around every
// command) the text is kept instead and turned into a Lua error by the
// caller. Either way the failing operation returns without touching data.
#ifndef ARRAY_ARRAYERROR_H
#define ARRAY_ARRAYERROR_H

#include <cstdio>
#include <string>

// Reports a refusal; fatal is passed to ErrorMsg when nobody captures.
// Always returns false so that callers can write `return array_fail(...)`.
bool array_fail(bool fatal, char const* fmt, ...) __attribute__((format(printf, 2, 3)));

// The file a stream writes to, as the system names it ("the stream" when it
// cannot tell).
std::string array_stream_name(FILE* f);

// That name, quoted, and the reason of the stream's failed write:
// "\"/tmp/a.ldf\": File too large". Called before anything can change errno.
std::string array_write_failure(FILE* f);

// A refusal that this module used to end with a debug-output message and
// an assertion (views handed to set0/copy_v): the message is printed on
// the debug output; without a capture the program then stops.
void array_refuse(char const* message, char const* func, char const* file, int line);

class ArrayErrorCapture {
 public:
  ArrayErrorCapture();
  ~ArrayErrorCapture();
  ArrayErrorCapture(ArrayErrorCapture const&) = delete;
  ArrayErrorCapture& operator=(ArrayErrorCapture const&) = delete;
  bool failed() const { return !text_.empty(); }
  std::string const& text() const { return text_; }
  void record(std::string const& t);

 private:
  ArrayErrorCapture* outer_;
  std::string text_;
};

#endif
