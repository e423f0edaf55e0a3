// How settings files are written: through the one writer of whole files,
// which replaces the old text whole (or writes it in place without cutting
// it short) and passes the hold of the file to the new text.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "luacxx/luacxxp.h"
#include "stdsys/wholefile.h"

bool luacxx_write_file(std::string const& fname, std::string const& text, LuaFileHold* hold,
                       std::string* reason, bool* kept) {
  WholeFileFailure failure;
  bool const written = wholefile_write(
      fname, [&](FILE* f) { return std::fwrite(text.data(), 1, text.size(), f) == text.size(); },
      &failure, hold, true);
  if (kept) *kept = written || failure.kept;
  if (written) return true;
  std::string const why = failure.reason.empty() ? strerror(EIO) : failure.reason;
  fprintf(stderr, "Cannot open file for write: %s: %s\n", fname.c_str(), why.c_str());
  fflush(stderr);
  if (reason) *reason = why;
  return false;
}

std::string luacxx_file_left(std::string const& fname, bool kept, bool existed) {
  if (!kept) return fname + " was written in part";
  return existed ? fname + " keeps what it held" : fname + " is not made";
}
