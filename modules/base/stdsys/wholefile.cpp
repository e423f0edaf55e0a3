// Writing files under a temporary name in their folder and renaming them
// when complete.
#include "stdsys/wholefile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// Every temporary of the program carries this prefix, so that a leftover
// of a killed run is recognised as one.
const char* const temp_prefix = "/.vixmoor-out.XXXXXX";

// The permissions a newly created file gets, as fopen would give them.
mode_t newfilemode() {
  mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

void set(std::string* out, const std::string& value) {
  if (out != nullptr) *out = value;
}

}  // namespace

std::string wholefile_folder(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string wholefile_written_path(const std::string& path) {
  std::string at = path;
  for (int depth = 0; depth < 40; ++depth) {
    char buf[PATH_MAX];
    ssize_t n = readlink(at.c_str(), buf, sizeof buf - 1);
    if (n <= 0) return at;
    std::string to(buf, static_cast<size_t>(n));
    at = to[0] == '/' || at.find('/') == std::string::npos ? to : wholefile_folder(at) + "/" + to;
  }
  return at;
}

WholeFile::~WholeFile() { drop(); }

void WholeFile::drop() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

bool WholeFile::fail(int err) {
  errno_ = err != 0 ? err : EIO;
  reason_ = std::strerror(errno_);
  drop();
  return false;
}

bool WholeFile::open(const std::string& path) {
  drop();
  path_ = path;
  target_ = path;
  finished_ = false;
  inplace_ = false;
  errno_ = 0;
  reason_.clear();
  struct stat st;
  if (lstat(path.c_str(), &st) == 0 && stat(path.c_str(), &st) != 0) {
    // A link to a file still to be made: the file it names is made.
    target_ = wholefile_written_path(path);
  } else if (stat(path.c_str(), &st) == 0) {
    // An existing target that may not be written is not replaced either,
    // although its folder would allow the rename.
    if (access(path.c_str(), W_OK) != 0) return fail(errno);
    // A device or pipe cannot be renamed over: it is written as it is.
    if (!S_ISREG(st.st_mode)) return openinplace();
    // A link stays a link: the file it names is replaced.
    char* real = realpath(path.c_str(), nullptr);
    if (real == nullptr) return fail(errno);
    target_ = real;
    std::free(real);
  }
  std::string temp = wholefile_folder(target_) + temp_prefix;
  int fd = mkstemp(&temp[0]);
  if (fd < 0) return fail(errno);
  temp_ = temp;
  fchmod(fd, newfilemode());
  file_ = fdopen(fd, "w");
  if (file_ == nullptr) {
    int err = errno;
    close(fd);
    return fail(err);
  }
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
  return true;
}

bool WholeFile::openinplace() {
  file_ = std::fopen(path_.c_str(), "w");
  if (file_ == nullptr) return fail(errno);
  inplace_ = true;
  return true;
}

bool WholeFile::finish() {
  if (file_ == nullptr) return false;
  errno = 0;
  int err = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) err = errno != 0 ? errno : EIO;
  if (std::fclose(file_) != 0 && err == 0) err = errno != 0 ? errno : EIO;
  file_ = nullptr;
  if (err != 0) return fail(err);
  finished_ = true;
  return true;
}

bool WholeFile::commit() {
  if (!finished()) return false;
  if (inplace_) return true;
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) return fail(errno);
  temp_.clear();
  return true;
}

bool wholefile_write_set(const std::vector<std::string>& paths,
                         const std::vector<std::function<void(FILE*)>>& bodies,
                         WholeFileFailure* failure) {
  std::vector<WholeFile> files(paths.size());
  auto failed = [&](WholeFile const& f, bool opened) {
    if (failure != nullptr) *failure = WholeFileFailure{f.path(), f.reason(), opened};
    return false;
  };
  for (size_t k = 0; k < paths.size(); ++k) {
    WholeFile& f = files[k];
    if (!f.open(paths[k])) return failed(f, false);
    bodies[k](f.get());
    if (!f.finish()) return failed(f, true);
  }
  for (WholeFile& f : files)
    if (!f.commit()) return failed(f, true);
  return true;
}

bool wholefile_write(const std::string& path, const std::function<bool(FILE*)>& body,
                     WholeFileFailure* failure) {
  WholeFile f;
  auto failed = [&](std::string const& reason, bool opened) {
    if (failure != nullptr) *failure = WholeFileFailure{path, reason, opened};
    return false;
  };
  if (!f.open(path)) return failed(f.reason(), false);
  errno = 0;
  bool const filled = body(f.get());
  // A write that failed inside the body left its reason: the stream keeps
  // only that it failed, and closing would say no more than EIO.
  int const err = std::ferror(f.get()) ? errno : 0;
  bool const closed = f.finish();
  if (err != 0) return failed(std::strerror(err), true);
  if (!filled) return failed(closed ? std::string() : f.reason(), true);
  if (!closed || !f.commit()) return failed(f.reason(), true);
  return true;
}

std::string wholefile_temp_base(const std::string& path, std::string* reason) {
  std::string temp = wholefile_folder(path) + temp_prefix;
  int fd = mkstemp(&temp[0]);
  if (fd < 0) {
    set(reason, std::strerror(errno));
    return std::string();
  }
  close(fd);
  return temp;
}

bool wholefile_rename_set(const std::vector<std::string>& temps,
                          const std::vector<std::string>& targets, std::string* failed,
                          std::string* reason) {
  for (size_t k = 0; k < temps.size(); ++k)
    if (std::rename(temps[k].c_str(), targets[k].c_str()) != 0) {
      set(failed, targets[k]);
      set(reason, std::strerror(errno));
      return false;
    }
  return true;
}
