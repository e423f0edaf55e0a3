// Output files written under a temporary name and renamed when complete,
// the batch road's owner line, and output names that fit their buffers.
#include "vx2model/vx2writefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "vx2model/vx2model.h"

namespace vx2query {

namespace {

std::string& ownerline() {
  static std::string line;
  return line;
}

// Whether the file ends with the owner line; a file that cannot be read
// does not.
bool ownedby(const std::string& path, const std::string& line) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::string want = line + "\n";
  std::string tail(want.size(), '\0');
  bool same = fseeko(f, -(off_t)want.size(), SEEK_END) == 0 &&
              std::fread(&tail[0], 1, tail.size(), f) == tail.size() && tail == want;
  std::fclose(f);
  return same;
}

write_failure& lastfailure() {
  static write_failure last;
  return last;
}

// Printed as before, and kept for the command that called the writer.
void failed(const std::string& text) {
  vx2printf("Error:  %s.\n", text.c_str());
  ++lastfailure().count;
  lastfailure().text = text;
}

void notreplaced(const std::string& path) { failed(path + " exists and is not replaced"); }

void unable(const std::string& path, const std::string& reason) {
  failed("Unable to write file " + path + ": " + reason);
}

// An existing target may be replaced only by what wrote it (whether it
// could have been written in place, the shared writer checks). `mustmatch`:
// the owner cannot be told from the file, so the new text must equal it.
bool replaceable(const std::string& path, bool signed_format, bool& mustmatch) {
  mustmatch = false;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return true;
  // A link to no file yet names no file to replace: the writer makes the
  // file it names, the link kept.
  if (stat(path.c_str(), &st) != 0 && errno == ENOENT) return true;
  // A FIFO or a device is never one of the program's files; reading it to
  // tell its owner would wait for a writer, or never end. (A folder the
  // writer names itself.)
  if (stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    failed(path + " is not a regular file, and is not replaced");
    return false;
  }
  if (!ownerline().empty()) {
    if (!signed_format) {
      mustmatch = true;
    } else if (!ownedby(path, ownerline())) {
      notreplaced(path);
      return false;
    }
  }
  return true;
}

}  // namespace

write_failure const& last_write_failure() { return lastfailure(); }

outfile::~outfile() { drop(); }

void outfile::drop() { file_.drop(); }

bool outfile::open(const std::string& path, bool signed_format) {
  drop();
  path_ = path;
  signed_ = signed_format;
  if (!replaceable(path, signed_format, mustmatch_)) return false;
  if (!file_.open(path)) {
    unable(path, file_.reason());
    return false;
  }
  return true;
}

bool outfile::finish() {
  if (file_.get() == nullptr) return false;
  if (signed_ && !ownerline().empty()) std::fprintf(file_.get(), "%s\n", ownerline().c_str());
  if (!file_.finish()) {
    unable(path_, file_.reason());
    return false;
  }
  return true;
}

bool outfile::replaces() {
  if (!file_.finished()) return false;
  // The gathered text is compared whether it would replace the file or be
  // written into it.
  if (mustmatch_ && !file_.same_text()) {
    notreplaced(path_);
    drop();
    return false;
  }
  return true;
}

bool outfile::ready() {
  if (!replaces()) return false;
  if (!file_.ready()) {
    unable(path_, file_.reason());
    return false;
  }
  return true;
}

bool outfile::commit() { return ready() && put(); }

bool outfile::put() {
  if (!file_.commit()) {
    unable(path_, file_.reason());
    return false;
  }
  return true;
}

bool commit_all(std::initializer_list<outfile*> outs) {
  for (outfile* o : outs)
    if (!o->ready()) {
      for (outfile* other : outs) other->drop();
      return false;
    }
  WholeFileStopsHeld whole;
  for (outfile* o : outs)
    if (!o->put()) return false;
  return true;
}

bool writefile(const std::string& path, const std::function<void(FILE*)>& body,
               bool signed_format) {
  outfile out;
  if (!out.open(path, signed_format)) return false;
  body(out.get());
  return out.finish() && out.commit();
}

void set_owner(const std::string& line) { ownerline() = line; }
const std::string& owner() { return ownerline(); }

bool no_output_name() {
  failed("No output file name");
  return false;
}

bool pathfor(const char* base, const char* suffix, std::string& out) {
  if (base == nullptr || base[0] == '\0') return no_output_name();
  if (std::strlen(base) + std::strlen(suffix) > 1023) {
    vx2printf("  !! File name too long: %.40s...\n", base);
    ++lastfailure().count;
    lastfailure().text = "File name too long: " + std::string(base, 40) + "...";
    return false;
  }
  out = std::string(base) + suffix;
  return true;
}

}  // namespace vx2query
