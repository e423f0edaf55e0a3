// Writing files under a temporary name in their folder and renaming them
// when complete.
#include "stdsys/wholefile.h"

#include "stdsys/filehold.h"
#include "stdsys/inplacejournal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

WholeFile::~WholeFile() { drop(); }

void WholeFile::drop() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  std::free(text_);
  text_ = nullptr;
  textlen_ = 0;
  if (holdfd_ >= 0) close(holdfd_);
  holdfd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  temp_.clear();
}

bool WholeFile::fail(int err, bool kept) {
  errno_ = err != 0 ? err : EIO;
  reason_ = std::strerror(errno_);
  kept_ = kept;
  drop();
  return false;
}

bool WholeFile::open(const std::string& path, FileHold* hold, bool sync) {
  drop();
  path_ = path;
  target_ = hold != nullptr && hold->held() ? hold->path() : path;
  hold_ = hold != nullptr && hold->held() ? hold : nullptr;
  sync_ = sync;
  finished_ = false;
  kept_ = true;
  how_ = REPLACE;
  errno_ = 0;
  reason_.clear();
  struct stat st;
  if (lstat(target_.c_str(), &st) == 0 && stat(target_.c_str(), &st) != 0) {
    // A link to a file still to be made: the file it names is made.
    target_ = wholefile_written_path(target_);
    return opentemp(nullptr);
  }
  if (stat(target_.c_str(), &st) != 0) return opentemp(nullptr);
  // An existing target that may not be written is not replaced either,
  // although its folder would allow the rename.
  if (access(target_.c_str(), W_OK) != 0) return fail(errno);
  // A device or pipe cannot be renamed over: it is written as it is.
  if (!S_ISREG(st.st_mode)) return openstream();
  // A link stays a link: the file it names is replaced.
  char* real = realpath(target_.c_str(), nullptr);
  if (real == nullptr) return fail(errno);
  target_ = real;
  std::free(real);
  return opentemp(&st);
}

namespace {

// Gives the new file the mode and owner of the old one (a new file the
// mode fopen would give). 0: done; 1: the owner cannot be carried over;
// 2: only the group cannot (the user's own file in a group the user is not
// in); -1: failed, errno saying why.
int take_attributes(int fd, struct stat const* old) {
  if (old == nullptr) return fchmod(fd, newfilemode()) == 0 ? 0 : -1;
  struct stat now;
  if (fstat(fd, &now) != 0) return -1;
  int result = 0;
  if (now.st_uid != old->st_uid || now.st_gid != old->st_gid) {
    if (fchown(fd, old->st_uid, old->st_gid) != 0) {
      if (now.st_uid != old->st_uid) return 1;
      result = 2;
    }
  }
  // After fchown, which may clear bits.
  return fchmod(fd, old->st_mode & 07777) == 0 ? result : -1;
}

bool cannot_make_here(int err) { return err == EACCES || err == EPERM; }

// Whether a file of len bytes is within this process's size limit.
bool within_size_limit(size_t len) {
  struct rlimit lim;
  return getrlimit(RLIMIT_FSIZE, &lim) != 0 || lim.rlim_cur == RLIM_INFINITY || (rlim_t)len <= lim.rlim_cur;
}

}  // namespace

bool WholeFile::opentemp(struct stat const* old) {
  std::string temp = hold_ != nullptr ? filehold_temp_prefix(target_) + "XXXXXX"
                                      : wholefile_folder(target_) + temp_prefix;
  int fd = mkostemp(&temp[0], O_CLOEXEC);
  if (fd < 0) {
    // A folder that takes no new file from this user: its file is written
    // where it is.
    if (old != nullptr && cannot_make_here(errno)) {
      how_ = INPLACE;
      file_ = open_memstream(&text_, &textlen_);
      return file_ != nullptr || fail(errno);
    }
    return fail(errno);
  }
  temp_ = temp;
  int const taken = take_attributes(fd, old);
  if (taken != 0) {
    int const err = errno;
    close(fd);
    unlink(temp_.c_str());
    temp_.clear();
    if (taken < 0) return fail(err);
    // Another user's file that this user may write, or a group this user
    // cannot give: replacing it would make it this user's, or lock the
    // group's other writers out. Written in place, owner and group stay.
    how_ = INPLACE;
    file_ = open_memstream(&text_, &textlen_);
    return file_ != nullptr || fail(errno);
  }
  if (hold_ != nullptr) holdfd_ = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  file_ = fdopen(fd, "w");
  if (file_ == nullptr) {
    int err = errno;
    close(fd);
    return fail(err);
  }
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
  return true;
}

bool WholeFile::openstream() {
  // A FIFO without a reader refuses at once instead of holding the run.
  int fd = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file_ = fdopen(fd, "w");
  if (file_ == nullptr) {
    int err = errno;
    close(fd);
    return fail(err);
  }
  how_ = STREAM;
  return true;
}

bool WholeFile::finish() {
  if (file_ == nullptr) return false;
  errno = 0;
  int err = 0;
  if (std::fflush(file_) != 0 || std::ferror(file_)) err = errno != 0 ? errno : EIO;
  // A device or pipe has nothing to sync.
  if (err == 0 && sync_ && how_ == REPLACE && fsync(fileno(file_)) != 0) err = errno;
  if (std::fclose(file_) != 0 && err == 0) err = errno != 0 ? errno : EIO;
  file_ = nullptr;
  if (err != 0) return fail(err, how_ != STREAM);
  finished_ = true;
  return true;
}

// The new text goes in through the file's journal (inplacejournal.h), under
// the lock of writers in place, after what a killed writer left is taken.
bool WholeFile::writeinplace() {
  int fd = ::open(target_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    int const err = errno != 0 ? errno : ENODEV;
    close(fd);
    return fail(err);
  }
  bool kept = true;
  bool const locked = inplace_lock_write(fd, 10000);
  int err = errno;
  bool const ok = locked && inplace_journal_mend(fd) && inplace_rewrite(fd, text_, textlen_, &kept);
  if (locked) err = errno;
  if (close(fd) != 0 && ok) return fail(errno, false);
  if (!ok) {
    bool const text_fits = within_size_limit(textlen_);
    fail(err, kept);
    if (!locked && err == EWOULDBLOCK) reason_ = "other processes kept the file busy";
    if (kept && err == EFBIG && text_fits)
      reason_ += ": the new text fits the size limit, but not with the journal a write in place adds to the file";
    return false;
  }
  std::free(text_);
  text_ = nullptr;
  textlen_ = 0;
  return true;
}

bool WholeFile::commit() {
  if (!finished()) return false;
  if (how_ == STREAM) return true;
  if (how_ == INPLACE) return writeinplace();
  // Nobody else knows the new file yet: it is held before it takes the name.
  if (holdfd_ >= 0) flock(holdfd_, LOCK_EX);
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
    // A file that is a mount point cannot be replaced: written in place.
    if (errno == EBUSY) return tempinplace();
    return fail(errno);
  }
  temp_.clear();
  if (holdfd_ >= 0) {
    hold_->pass_to(holdfd_);
    holdfd_ = -1;
  }
  return true;
}

// The finished temporary's text, written in place instead; the hold stays on
// the file, which keeps its name.
bool WholeFile::tempinplace() {
  FILE* t = std::fopen(temp_.c_str(), "rb");
  if (t == nullptr) return fail(errno);
  FILE* mem = open_memstream(&text_, &textlen_);
  char buf[65536];
  size_t n = 0;
  while (mem != nullptr && (n = std::fread(buf, 1, sizeof buf, t)) > 0)
    if (std::fwrite(buf, 1, n, mem) != n) break;
  bool const read = mem != nullptr && !std::ferror(t) && n == 0;
  int const err = errno;
  std::fclose(t);
  if (mem == nullptr || std::fclose(mem) != 0 || !read) return fail(read ? errno : err);
  if (holdfd_ >= 0) close(holdfd_);
  holdfd_ = -1;
  unlink(temp_.c_str());
  temp_.clear();
  how_ = INPLACE;
  return writeinplace();
}

bool wholefile_write_set(const std::vector<std::string>& paths,
                         const std::vector<std::function<void(FILE*)>>& bodies,
                         WholeFileFailure* failure) {
  std::vector<WholeFile> files(paths.size());
  auto failed = [&](WholeFile const& f, bool opened) {
    if (failure != nullptr) *failure = WholeFileFailure{f.path(), f.reason(), opened, f.kept()};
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
                     WholeFileFailure* failure, FileHold* hold, bool sync) {
  WholeFile f;
  auto failed = [&](std::string const& reason, bool opened) {
    if (failure != nullptr) *failure = WholeFileFailure{path, reason, opened, f.kept()};
    return false;
  };
  if (!f.open(path, hold, sync)) return failed(f.reason(), false);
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
