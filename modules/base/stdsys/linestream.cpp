// A stdio stream handing on whole lines (see linestream.h).
#include "stdsys/linestream.h"

#include <cstring>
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

// Only the bytes just written are searched for a line end: the part line
// held from earlier writes has none, and searching it again on every write
// would make a long line cost the square of its length.
ssize_t LineStream::write(void* self, const char* buf, size_t size) {
  LineStream& s = *static_cast<LineStream*>(self);
  const char* end = buf + size;
  while (const void* found = std::memchr(buf, '\n', static_cast<size_t>(end - buf))) {
    const char* nl = static_cast<const char*>(found);
    std::string line;
    line.swap(s.part_);  // a receiver that writes to this stream starts a line of its own
    line.append(buf, static_cast<size_t>(nl + 1 - buf));
    buf = nl + 1;
    s.on_line_(line);
  }
  s.part_.append(buf, static_cast<size_t>(end - buf));
  return (ssize_t)size;
}
