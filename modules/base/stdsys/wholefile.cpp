// Writing files under a temporary name in their folder and renaming them
// when complete.
#include "stdsys/wholefile.h"

#include "stdsys/filehold.h"
#include "stdsys/inplacejournal.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// The temporaries of this run, for the clean-up of a stopped run: fixed
// slots, so that the signal handler reads them without taking a lock or
// memory.
struct TempSlot {
  volatile sig_atomic_t used;
  char path[PATH_MAX];
};
TempSlot temp_slots[32];
int const stop_signals[] = {SIGINT, SIGTERM, SIGHUP};

void remove_temps_and_stop(int sig) {
  for (TempSlot& t : temp_slots)
    if (t.used) unlink(t.path);
  signal(sig, SIG_DFL);
  raise(sig);
}

// A stopping signal nobody handles (nor ignores) removes the temporaries.
void watch_stop_signals() {
  for (int sig : stop_signals) {
    struct sigaction now;
    if (sigaction(sig, nullptr, &now) != 0 || now.sa_handler != SIG_DFL ||
        (now.sa_flags & SA_SIGINFO) != 0)
      continue;
    struct sigaction act {};
    act.sa_handler = remove_temps_and_stop;
    sigemptyset(&act.sa_mask);
    for (int other : stop_signals) sigaddset(&act.sa_mask, other);
    sigaction(sig, &act, nullptr);
  }
}

// -1 when every slot is taken: that temporary is then only removed by
// the run itself.
int remember_temp(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int k = 0; k < (int)(sizeof temp_slots / sizeof temp_slots[0]); ++k) {
    TempSlot& t = temp_slots[k];
    if (t.used) continue;
    std::memcpy(t.path, path.c_str(), path.size() + 1);
    t.used = 1;
    watch_stop_signals();
    return k;
  }
  return -1;
}

// The descriptor of this process that a name stands for: /dev/stdin,
// /dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N (or this process's
// number for self), or a link to one of them; -1 for any other name.
int descriptor_named(const std::string& name) {
  std::string const own = "/proc/" + std::to_string(getpid()) + "/fd/";
  std::string at = name;
  for (int depth = 0; depth < 40; ++depth) {
    static const char* const std_names[] = {"/dev/stdin", "/dev/stdout", "/dev/stderr"};
    for (int k = 0; k < 3; ++k)
      if (at == std_names[k]) return k;
    for (std::string const& dir : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                   std::string("/proc/thread-self/fd/"), own}) {
      if (at.compare(0, dir.size(), dir) != 0 || at.size() == dir.size()) continue;
      std::string const n = at.substr(dir.size());
      if (n.find_first_not_of("0123456789") != std::string::npos || n.size() > 9) return -1;
      return std::atoi(n.c_str());
    }
    char buf[PATH_MAX];
    ssize_t len = readlink(at.c_str(), buf, sizeof buf - 1);
    if (len <= 0) return -1;
    std::string to(buf, static_cast<size_t>(len));
    at = to[0] == '/' || at.find('/') == std::string::npos ? to : wholefile_folder(at) + "/" + to;
  }
  return -1;
}

// Whether the open file fd holds exactly `size` bytes equal to data (or,
// with data null, to the file other).
bool holds_text(int fd, const char* data, size_t size, int other) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || (off_t)size != st.st_size) return false;
  size_t const chunk = 1 << 16;
  std::vector<char> mine(chunk), theirs(data == nullptr ? chunk : 0);
  for (off_t at = 0; at < (off_t)size;) {
    size_t const want = std::min(chunk, (size_t)((off_t)size - at));
    if (pread(fd, mine.data(), want, at) != (ssize_t)want) return false;
    if (data == nullptr && pread(other, theirs.data(), want, at) != (ssize_t)want) return false;
    if (std::memcmp(mine.data(), data != nullptr ? data + at : theirs.data(), want) != 0) return false;
    at += (off_t)want;
  }
  return true;
}

// The set that gathers commits now, if any.
WholeFileSet* gathering = nullptr;

}  // namespace

WholeFile::~WholeFile() { drop(); }

void WholeFile::forget_temp() {
  if (tempslot_ >= 0) temp_slots[tempslot_].used = 0;
  tempslot_ = -1;
  temp_.clear();
}

void WholeFile::drop() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  std::free(text_);
  text_ = nullptr;
  textlen_ = 0;
  if (holdfd_ >= 0) close(holdfd_);
  holdfd_ = -1;
  if (!temp_.empty()) unlink(temp_.c_str());
  forget_temp();
}

bool WholeFile::fail(int err, bool kept) {
  errno_ = err != 0 ? err : EIO;
  reason_ = std::strerror(errno_);
  kept_ = kept;
  drop();
  if (gathering != nullptr && !gathering->failed_) {
    gathering->failed_ = true;
    gathering->first_ = WholeFileFailure{path_, reason_, opened_, kept_};
  }
  return false;
}

// Takes over another's finished file, which is left empty.
void WholeFile::take(WholeFile& other) {
  drop();
  path_ = other.path_;
  target_ = other.target_;
  temp_ = other.temp_;
  how_ = other.how_;
  text_ = other.text_;
  textlen_ = other.textlen_;
  hold_ = other.hold_;
  holdfd_ = other.holdfd_;
  sync_ = other.sync_;
  finished_ = other.finished_;
  opened_ = other.opened_;
  kept_ = other.kept_;
  tempslot_ = other.tempslot_;
  other.temp_.clear();
  other.text_ = nullptr;
  other.textlen_ = 0;
  other.holdfd_ = -1;
  other.tempslot_ = -1;
  other.finished_ = false;
}

bool WholeFile::open(const std::string& path, FileHold* hold, bool sync) {
  drop();
  path_ = path;
  target_ = hold != nullptr && hold->held() ? hold->path() : path;
  hold_ = hold != nullptr && hold->held() ? hold : nullptr;
  sync_ = sync;
  finished_ = false;
  opened_ = false;
  kept_ = true;
  how_ = REPLACE;
  errno_ = 0;
  reason_.clear();
  bool const made = openany();
  opened_ = made;
  return made;
}

bool WholeFile::openany() {
  // An open stream of this process is written where it stands.
  int const fd = descriptor_named(path_);
  if (fd >= 0) return opendescriptor(fd);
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
  tempslot_ = remember_temp(temp_);
  int const taken = take_attributes(fd, old);
  if (taken != 0) {
    int const err = errno;
    close(fd);
    unlink(temp_.c_str());
    forget_temp();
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

bool WholeFile::opendescriptor(int fd) {
  int const flags = fcntl(fd, F_GETFL);
  if (flags < 0) return fail(errno);
  if ((flags & O_ACCMODE) == O_RDONLY) return fail(EBADF);
  // What this process printed before comes first.
  std::fflush(nullptr);
  int const mine = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (mine < 0) return fail(errno);
  file_ = fdopen(mine, "w");  // "w" neither cuts the file nor changes how it is opened
  if (file_ == nullptr) {
    int err = errno;
    close(mine);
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

bool WholeFile::same_text() const {
  if (!finished() || how_ == STREAM) return false;
  int const fd = ::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  bool same = false;
  if (how_ == INPLACE) {
    same = holds_text(fd, text_ != nullptr ? text_ : "", textlen_, -1);
  } else {
    int const temp = ::open(temp_.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    same = temp >= 0 && fstat(temp, &st) == 0 && holds_text(fd, nullptr, (size_t)st.st_size, temp);
    if (temp >= 0) close(temp);
  }
  close(fd);
  return same;
}

bool WholeFile::ready() {
  if (!finished()) return false;
  if (how_ == STREAM) return true;
  struct stat st;
  if (how_ == REPLACE) {
    // A folder of the name cannot be renamed over.
    if (stat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return fail(EISDIR);
    return true;
  }
  int const fd = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return fail(errno);
  int err = 0;
  struct rlimit lim;
  bool const limited = getrlimit(RLIMIT_FSIZE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY;
  // The size limit holds for the text as a whole, as it does for a
  // replacement, also where the file holds that text already; a text that
  // differs needs the room of its journal too (inplacejournal.h).
  bool const same = same_text();
  bool const known = fstat(fd, &st) == 0;
  off_t const room = known && !same ? inplace_rewrite_room(st.st_size, textlen_) : 0;
  if (!known)
    err = errno;
  else if (!S_ISREG(st.st_mode))
    err = ENODEV;
  else if (limited && (rlim_t)textlen_ > lim.rlim_cur)
    err = EFBIG;
  else if (limited && (rlim_t)room > lim.rlim_cur)
    err = EFBIG;
  else if (!same && room > st.st_size && fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, room) != 0 &&
           errno != EOPNOTSUPP && errno != ENOSYS)
    err = errno;
  close(fd);
  return err == 0 || fail(err);
}

bool WholeFile::commit() {
  if (!finished()) return false;
  if (gathering != nullptr && !gathering->ended_) {
    WholeFile* kept = new WholeFile;
    kept->take(*this);
    gathering->files_.push_back(kept);
    return true;
  }
  if (how_ == STREAM) return true;
  if (how_ == INPLACE) {
    // The file holds the text already: nothing to write (nor to journal).
    if (same_text()) {
      drop();
      return true;
    }
    return writeinplace();
  }
  // Nobody else knows the new file yet: it is held before it takes the name.
  if (holdfd_ >= 0) flock(holdfd_, LOCK_EX);
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
    // A file that is a mount point cannot be replaced: written in place.
    if (errno == EBUSY) return tempinplace();
    return fail(errno);
  }
  forget_temp();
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
  forget_temp();
  how_ = INPLACE;
  return writeinplace();
}

WholeFileStopsHeld::WholeFileStopsHeld() {
  sigset_t stops;
  sigemptyset(&stops);
  for (int sig : stop_signals) sigaddset(&stops, sig);
  pthread_sigmask(SIG_BLOCK, &stops, &before_);
}

WholeFileStopsHeld::~WholeFileStopsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

bool wholefile_commit_set(const std::vector<WholeFile*>& files, WholeFileFailure* failure) {
  auto failed = [&](WholeFile const& f) {
    if (failure != nullptr) *failure = WholeFileFailure{f.path(), f.reason(), true, f.kept()};
    for (WholeFile* g : files) g->drop();
    return false;
  };
  for (WholeFile* f : files)
    if (!f->ready()) return failed(*f);
  WholeFileStopsHeld whole;
  for (WholeFile* f : files)
    if (!f->commit()) return failed(*f);
  return true;
}

WholeFileSet::WholeFileSet() : outer_(gathering) { gathering = this; }

WholeFileSet::~WholeFileSet() {
  end();
  for (WholeFile* f : files_) delete f;
}

void WholeFileSet::end() {
  if (ended_) return;
  ended_ = true;
  gathering = outer_;
}

std::vector<std::string> WholeFileSet::paths() const {
  std::vector<std::string> names;
  for (WholeFile const* f : files_) names.push_back(f->path());
  return names;
}

bool WholeFileSet::failed(WholeFileFailure* failure) const {
  if (failed_ && failure != nullptr) *failure = first_;
  return failed_;
}

bool WholeFileSet::commit(WholeFileFailure* failure) {
  end();
  if (failed(failure)) return false;
  return wholefile_commit_set(files_, failure);
}

bool wholefile_write_set(const std::vector<std::string>& paths,
                         const std::vector<std::function<void(FILE*)>>& bodies,
                         WholeFileFailure* failure) {
  std::vector<WholeFile> files(paths.size());
  std::vector<WholeFile*> members;
  auto failed = [&](WholeFile const& f, bool opened) {
    if (failure != nullptr) *failure = WholeFileFailure{f.path(), f.reason(), opened, f.kept()};
    return false;
  };
  for (size_t k = 0; k < paths.size(); ++k) {
    WholeFile& f = files[k];
    if (!f.open(paths[k])) return failed(f, false);
    bodies[k](f.get());
    if (!f.finish()) return failed(f, true);
    members.push_back(&f);
  }
  return wholefile_commit_set(members, failure);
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
