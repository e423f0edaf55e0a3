// A stdio stream handing on whole lines (see linestream.h).
#include "stdsys/linestream.h"

#include <utility>

LineStream::LineStream(std::function<void(const std::string&)> on_line) : on_line_(std::move(on_line)) {
  cookie_io_functions_t io{};
  io.write = &LineStream::write;
  f_ = fopencookie(this, "w", io);
  if (f_ != nullptr) std::setvbuf(f_, nullptr, _IOLBF, 0);
}

LineStream::~LineStream() {
  if (f_ != nullptr) std::fclose(f_);
  if (!part_.empty()) on_line_(part_);
}

ssize_t LineStream::write(void* self, const char* buf, size_t size) {
  LineStream& s = *static_cast<LineStream*>(self);
  s.part_.append(buf, size);
  size_t start = 0, nl;
  while ((nl = s.part_.find('\n', start)) != std::string::npos) {
    s.on_line_(s.part_.substr(start, nl + 1 - start));
    start = nl + 1;
  }
  s.part_.erase(0, start);
  return (ssize_t)size;
}
