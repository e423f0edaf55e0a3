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

void failed(const std::string& path, int err) {
  vx2printf("Error:  Unable to write file %s: %s.\n", path.c_str(), std::strerror(err));
}

// The folder a path names its file in ("." for a bare name).
std::string folder(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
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

void notreplaced(const std::string& path) {
  vx2printf("Error:  %s exists and is not replaced.\n", path.c_str());
}

// Whether two files hold the same bytes.
bool samefiles(const std::string& a, const std::string& b) {
  FILE* f = std::fopen(a.c_str(), "rb");
  FILE* g = std::fopen(b.c_str(), "rb");
  bool same = f != nullptr && g != nullptr;
  char x[65536], y[65536];
  while (same) {
    size_t n = std::fread(x, 1, sizeof x, f), m = std::fread(y, 1, sizeof y, g);
    same = n == m && std::memcmp(x, y, n) == 0;
    if (n == 0) break;
  }
  if (f != nullptr) std::fclose(f);
  if (g != nullptr) std::fclose(g);
  return same;
}

// An existing target may be replaced only by what wrote it, and only when
// it could have been written in place. `mustmatch`: the owner cannot be
// told from the file, so the new text must equal it.
bool replaceable(const std::string& path, bool signed_format, bool& mustmatch) {
  mustmatch = false;
  struct stat st;
  if (lstat(path.c_str(), &st) != 0) return true;
  if (!ownerline().empty()) {
    if (!signed_format) {
      mustmatch = true;
    } else if (!ownedby(path, ownerline())) {
      notreplaced(path);
      return false;
    }
  }
  if (!S_ISDIR(st.st_mode) && access(path.c_str(), W_OK) != 0) {
    failed(path, errno);
    return false;
  }
  return true;
}

// The permissions a newly created file gets, as fopen would give them.
mode_t newfilemode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

outfile::~outfile() { drop(); }

void outfile::drop() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

bool outfile::open(const std::string& path, bool signed_format) {
  drop();
  path_ = path;
  finished_ = false;
  signed_ = signed_format;
  if (!replaceable(path, signed_format, mustmatch_)) return false;
  std::string temp = folder(path) + "/.vixmoor-out.XXXXXX";
  int fd = mkstemp(&temp[0]);
  if (fd < 0) {
    failed(path, errno);
    return false;
  }
  temp_ = temp;
  fchmod(fd, newfilemode());
  file_ = fdopen(fd, "w");
  if (file_ == nullptr) {
    int err = errno;
    close(fd);
    failed(path, err);
    drop();
    return false;
  }
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
  return true;
}

bool outfile::finish() {
  if (file_ == nullptr) return false;
  if (signed_ && !ownerline().empty()) std::fprintf(file_, "%s\n", ownerline().c_str());
  errno = 0;
  int err = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) err = errno != 0 ? errno : EIO;
  if (std::fclose(file_) != 0 && err == 0) err = errno != 0 ? errno : EIO;
  file_ = nullptr;
  if (err != 0) {
    failed(path_, err);
    drop();
    return false;
  }
  finished_ = true;
  return true;
}

bool outfile::replaces() {
  if (!finished_ || temp_.empty()) return false;
  if (mustmatch_ && !samefiles(temp_, path_)) {
    notreplaced(path_);
    drop();
    return false;
  }
  return true;
}

bool outfile::commit() {
  if (!replaces()) return false;
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
    failed(path_, errno);
    drop();
    return false;
  }
  temp_.clear();
  return true;
}

bool commit_all(std::initializer_list<outfile*> outs) {
  for (outfile* o : outs)
    if (!o->replaces()) return false;
  for (outfile* o : outs)
    if (!o->commit()) return false;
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

bool pathfor(const char* base, const char* suffix, std::string& out) {
  if (base == nullptr || base[0] == '\0') {
    vx2printf("Error:  No output file name.\n");
    return false;
  }
  if (std::strlen(base) + std::strlen(suffix) > 1023) {
    vx2printf("  !! File name too long: %.40s...\n", base);
    return false;
  }
  out = std::string(base) + suffix;
  return true;
}

}  // namespace vx2query
