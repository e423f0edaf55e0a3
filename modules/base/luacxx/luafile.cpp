// How settings files are written and held: a new text replaces the old one
// whole, and one process at a time reads, merges and writes a file.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "luacxx/luacxxp.h"
#include "stdsys/wholefile.h"

namespace {

// A new text is written under this name beside the file it replaces; the
// name tells a leftover of a killed run from every other file.
std::string temp_prefix(std::string const& target) {
  size_t slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  return dir + "." + base + ".saving-";
}

std::string written_file(std::string const& fname) { return wholefile_written_path(fname); }

// The new file gets the permissions and the owner of the one it replaces, or
// the permissions a newly created file would get. False when the owner cannot
// be carried over.
bool take_attributes(int fd, struct stat const* old) {
  if (!old) {
    mode_t mask = umask(0);
    umask(mask);
    return fchmod(fd, 0666 & ~mask) == 0;
  }
  struct stat now;
  if (fstat(fd, &now) != 0) return false;
  if ((now.st_uid != old->st_uid || now.st_gid != old->st_gid) &&
      fchown(fd, old->st_uid, old->st_gid) != 0)
    return false;
  return fchmod(fd, old->st_mode & 07777) == 0;  // after fchown, which may clear bits
}

bool write_all(int fd, std::string const& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Writes into the existing file: a device or FIFO, or a file whose folder
// takes no new file. Opening does not wait for a FIFO reader (settings are
// saved at exit, where waiting would hang the program).
bool write_in_place(std::string const& target, std::string const& text) {
  int fd = open(target.c_str(), O_WRONLY | O_TRUNC | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  bool ok = write_all(fd, text);
  if (ok && fsync(fd) != 0 && errno != EINVAL && errno != EROFS) ok = false;  // a FIFO or device has nothing to sync
  int err = errno;
  ok = close(fd) == 0 && ok;
  if (!ok && errno == 0) errno = err;
  return ok;
}

// A new file beside the target, fully written and synced before it takes the
// target's name, so that a kill leaves either the old text or the new one.
// A hold on the old file passes to the new one before the name does.
// 0: replaced; 1: the replacement cannot be made here (a folder we may not
// add to, an owner we cannot give), the caller writes in place; -1: failed,
// errno saying why.
int replace_file(std::string const& target, struct stat const* old, std::string const& text, LuaFileHold* hold) {
  std::string tmp = temp_prefix(target) + "XXXXXX";
  int fd = mkostemp(&tmp[0], O_CLOEXEC);
  if (fd < 0) return old && (errno == EACCES || errno == EPERM) ? 1 : -1;
  if (!take_attributes(fd, old)) {
    close(fd);
    unlink(tmp.c_str());
    return old ? 1 : -1;
  }
  bool ok = write_all(fd, text) && fsync(fd) == 0;
  if (ok && hold && hold->held()) flock(fd, LOCK_EX);  // nobody else knows the new file yet
  if (ok && rename(tmp.c_str(), target.c_str()) == 0) {
    if (hold && hold->held()) hold->pass_to(fd);
    else close(fd);
    return 0;
  }
  int err = errno;
  close(fd);
  unlink(tmp.c_str());
  errno = err;
  return -1;
}

bool cannot_write(std::string const& fname, int err, std::string* reason) {
  std::string why = strerror(err != 0 ? err : EIO);
  printf("Cannot open file for write: %s: %s\n", fname.c_str(), why.c_str());
  fflush(stdout);
  if (reason) *reason = why;
  return false;
}

}  // namespace

// ---------------------------------------------------------------- hold

LuaFileHold::~LuaFileHold() { release(); }

LuaFileHold::Outcome LuaFileHold::take(std::string const& fname, int wait_ms) {
  if (held()) return HELD;
  std::string target = written_file(fname);
  int waited = 0;
  for (int reopened = 0; reopened < 1000; ++reopened) {
    struct stat st;
    bool existed = stat(target.c_str(), &st) == 0;
    // Only a regular file is held (a FIFO would wait for a writer here).
    if (existed && !S_ISREG(st.st_mode)) return NONE;
    int fd = open(target.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return NONE;  // nothing to hold: the write will say why
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno != EWOULDBLOCK || waited >= wait_ms) {
        close(fd);
        return errno == EWOULDBLOCK ? BUSY : NONE;
      }
      usleep(20000);
      waited += 20;
    }
    // The holder before us may have put a new file under the name: the
    // hold must be on the file the name gives now.
    struct stat mine, named;
    if (fstat(fd, &mine) == 0 && stat(target.c_str(), &named) == 0 && mine.st_dev == named.st_dev &&
        mine.st_ino == named.st_ino && S_ISREG(mine.st_mode)) {
      fd_ = fd;
      path_ = target;
      made_ = !existed && mine.st_size == 0;
      remove_leftovers();
      return HELD;
    }
    close(fd);
  }
  return NONE;
}

void LuaFileHold::pass_to(int fd) {
  close(fd_);
  fd_ = fd;
  made_ = false;
}

void LuaFileHold::release() {
  if (fd_ < 0) return;
  // A file made only to be held, and never written, goes again.
  struct stat mine, named;
  if (made_ && fstat(fd_, &mine) == 0 && mine.st_size == 0 && stat(path_.c_str(), &named) == 0 &&
      mine.st_ino == named.st_ino && mine.st_dev == named.st_dev)
    unlink(path_.c_str());
  close(fd_);
  fd_ = -1;
  made_ = false;
}

// Under the hold no writer of this file is at work: a new text beside it is
// what a killed run left.
void LuaFileHold::remove_leftovers() {
  std::string prefix = temp_prefix(path_);
  std::string dir = wholefile_folder(path_);
  std::string base = prefix.substr(prefix.rfind('/') + 1);
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (struct dirent* e = readdir(d)) {
    std::string name = e->d_name;
    if (name.size() == base.size() + 6 && name.compare(0, base.size(), base) == 0)
      unlink((dir + "/" + name).c_str());
  }
  closedir(d);
}

// ---------------------------------------------------------------- writing

bool luacxx_write_file(std::string const& fname, std::string const& text, LuaFileHold* hold,
                       std::string* reason) {
  std::string target = hold && hold->held() ? hold->path() : written_file(fname);
  struct stat st;
  bool exists = stat(target.c_str(), &st) == 0;
  int replaced = exists && !S_ISREG(st.st_mode) ? 1 : replace_file(target, exists ? &st : nullptr, text, hold);
  if (replaced == 0) return true;
  int err = errno;
  if (replaced == 1) {
    if (write_in_place(target, text)) return true;
    err = errno;
  }
  return cannot_write(fname, err, reason);
}
