// Reading text lines by the one rule of every text reader (see textline.h).
#include "stdsys/textline.h"

#include <cstring>

namespace {

// Unlocks the stream however the line ends (a heap too small to hold it).
struct StreamLock {
  FILE* f;
  explicit StreamLock(FILE* s) : f(s) { flockfile(f); }
  ~StreamLock() { funlockfile(f); }
  StreamLock(StreamLock const&) = delete;
  StreamLock& operator=(StreamLock const&) = delete;
};

// The bytes of one line, up to and with its line end. Gathered in a
// buffer of its own and added to the line in blocks: a byte at a time, the
// string's growth cost more than reading.
TextLine read_bytes(FILE* f, std::string& line) {
  StreamLock lock(f);  // one lock for the line, not one a byte
  char buf[4096];
  std::size_t n = 0;
  int c;
  while ((c = getc_unlocked(f)) != EOF) {
    // The bound counts the line's bytes without its line end.
    if (line.size() + n >= kTextLineMax && c != '\n' && c != '\r') {
      ungetc(c, f);
      line.append(buf, n);
      return TextLine::too_long;
    }
    if (n + 2 > sizeof buf) {
      line.append(buf, n);
      n = 0;
    }
    buf[n++] = (char)c;
    if (c == '\n') break;
    if (c == '\r') {
      // Files of older systems end a line with a return alone.
      int const next = getc_unlocked(f);
      if (next != '\n' && next != EOF) ungetc(next, f);
      buf[n++] = '\n';
      break;
    }
  }
  line.append(buf, n);
  return line.empty() ? TextLine::end : TextLine::line;
}

}  // namespace

TextLine textline_read(FILE* f, std::string& line, bool first) {
  line.clear();
  TextLine const status = read_bytes(f, line);
  if (status == TextLine::end) return status;
  if (first && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
  // The byte-order marks of UTF-16, little- and big-endian: text, but not
  // in the bytes a reader of text takes (every other byte a zero).
  if (first && (line.compare(0, 2, "\xFF\xFE") == 0 || line.compare(0, 2, "\xFE\xFF") == 0))
    return TextLine::utf16;
  if (status == TextLine::line && std::memchr(line.data(), '\0', line.size()) != nullptr)
    return TextLine::zero_byte;
  return status;
}

std::size_t textline_content(std::string const& line) {
  std::size_t n = line.size();
  if (n > 0 && line[n - 1] == '\n') --n;
  if (n > 0 && line[n - 1] == '\r') --n;
  return n;
}

char const* textline_refusal(TextLine status) {
  switch (status) {
    case TextLine::zero_byte:
      return "holds a zero byte; a text file holds none";
    case TextLine::too_long:
      return "is longer than 67108864 bytes; it is not read";
    case TextLine::utf16:
      return "is text in UTF-16; only UTF-8 text is read";
    default:
      return "";
  }
}

TextLine textline_check_text(std::string& text, std::size_t& line) {
  line = 0;
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
  if (text.compare(0, 2, "\xFF\xFE") == 0 || text.compare(0, 2, "\xFE\xFF") == 0) {
    line = 1;
    return TextLine::utf16;
  }
  char const* zero = static_cast<char const*>(std::memchr(text.data(), '\0', text.size()));
  if (zero == nullptr) return TextLine::line;
  // Its line, counted as the reader of lines counts: LF, CRLF and a lone CR
  // each end one.
  line = 1;
  for (char const* p = text.data(); p < zero; ++p)
    if (*p == '\n' || (*p == '\r' && (p + 1 >= zero || p[1] != '\n'))) ++line;
  return TextLine::zero_byte;
}
