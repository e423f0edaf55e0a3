// A stdio stream that hands on what is written to it one whole line at a
// time: the way to sort or filter what code printing with printf says.
#ifndef STDSYS_LINESTREAM_H
#define STDSYS_LINESTREAM_H

#include <cstdio>
#include <functional>
#include <string>

class LineStream {
 public:
  // Every completed line, its '\n' included, goes to `on_line` as it is
  // written (the stream is line buffered).
  explicit LineStream(std::function<void(const std::string&)> on_line);
  // Closes the stream; a last line without '\n' is handed on then.
  ~LineStream();
  LineStream(const LineStream&) = delete;
  LineStream& operator=(const LineStream&) = delete;
  // The stream, or nullptr when the system could not make one.
  FILE* file() const { return f_; }

 private:
  static ssize_t write(void* self, const char* buf, size_t size);
  std::function<void(const std::string&)> on_line_;
  std::string part_;
  FILE* f_ = nullptr;
};

#endif
