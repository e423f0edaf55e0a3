// Holds on files, and reading a file once its holder is done (see filehold.h).
#include "stdsys/filehold.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "stdsys/inplacejournal.h"
#include "stdsys/writtenpath.h"

namespace {

// The files this process holds. A lock is one per open file, so a second
// hold of this process would wait for the first one for ever; the process
// id tells the entries of a parent from those of this process after a fork.
struct Held {
  dev_t dev;
  ino_t ino;
  pid_t pid;
};
// Never destroyed: holds in objects that live until the program's exit
// are released after every static of this file would be gone.
std::vector<Held>& held_files() {
  static std::vector<Held>* files = new std::vector<Held>;
  return *files;
}

bool held_here(struct stat const& st) {
  for (Held const& h : held_files())
    if (h.dev == st.st_dev && h.ino == st.st_ino && h.pid == getpid()) return true;
  return false;
}

void note_held(int fd, bool on) {
  struct stat st;
  if (fstat(fd, &st) != 0) return;
  std::vector<Held>& files = held_files();
  for (size_t k = 0; k < files.size(); ++k)
    if (files[k].dev == st.st_dev && files[k].ino == st.st_ino && files[k].pid == getpid()) {
      if (!on) files.erase(files.begin() + (long)k);
      return;
    }
  if (on) files.push_back({st.st_dev, st.st_ino, getpid()});
}

bool same_file(struct stat const& a, struct stat const& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Takes the lock `how` on fd, trying again every few milliseconds up to
// wait_ms; false with errno (EWOULDBLOCK when it stayed taken).
bool lock_within(int fd, int how, int wait_ms) {
  int waited = 0;
  while (flock(fd, how | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || waited >= wait_ms) return false;
    usleep(2000);
    waited += 2;
  }
  return true;
}

}  // namespace

std::string filehold_temp_prefix(std::string const& target) {
  size_t slash = target.rfind('/');
  std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  return dir + "." + base + ".saving-";
}

FileHold::~FileHold() { release(); }

FileHold::Outcome FileHold::take(std::string const& fname, int wait_ms) {
  if (held()) return HELD;
  std::string target = wholefile_written_path(fname);
  for (int reopened = 0; reopened < 1000; ++reopened) {
    struct stat st;
    bool existed = stat(target.c_str(), &st) == 0;
    // Only a regular file is held (a FIFO would wait for a writer here).
    if (existed && !S_ISREG(st.st_mode)) return NONE;
    if (existed && held_here(st)) return OWN;
    int fd = open(target.c_str(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return NONE;  // nothing to hold: the write will say why
    if (!lock_within(fd, LOCK_EX, wait_ms)) {
      int const err = errno;
      close(fd);
      return err == EWOULDBLOCK ? BUSY : NONE;
    }
    // The holder before us may have put a new file under the name: the
    // hold must be on the file the name gives now.
    struct stat mine, named;
    if (fstat(fd, &mine) == 0 && stat(target.c_str(), &named) == 0 && same_file(mine, named) &&
        S_ISREG(mine.st_mode)) {
      fd_ = fd;
      path_ = target;
      made_ = !existed && mine.st_size == 0;
      note_held(fd_, true);
      remove_leftovers();
      mend();
      return HELD;
    }
    close(fd);
  }
  return NONE;
}

void FileHold::pass_to(int fd) {
  note_held(fd_, false);
  close(fd_);
  fd_ = fd;
  made_ = false;
  note_held(fd_, true);
}

void FileHold::release() {
  if (fd_ < 0) return;
  // A file made only to be held, and never written, goes again.
  struct stat mine, named;
  if (made_ && fstat(fd_, &mine) == 0 && mine.st_size == 0 && stat(path_.c_str(), &named) == 0 &&
      same_file(mine, named))
    unlink(path_.c_str());
  note_held(fd_, false);
  close(fd_);
  fd_ = -1;
  made_ = false;
}

// What a writer killed in the middle of a write in place left is put into
// the file before the holder reads it. Only a file that ends with a journal
// is locked: an ordinary hold waits for no reader.
void FileHold::mend() {
  if (!inplace_journal_present(fd_)) return;
  int fd = open(path_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return;
  if (inplace_lock_write(fd, 10000)) inplace_journal_mend(fd);
  close(fd);
}

FILE* FileHold::reopen() const {
  if (fd_ < 0) return nullptr;
  // A new open file of the held one: its lock is the hold's, and reading
  // moves no offset of the hold.
  int fd = open(("/proc/self/fd/" + std::to_string(fd_)).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fd = open(path_.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  FILE* f = fdopen(fd, "rb");
  if (!f) close(fd);
  return f;
}

// Under the hold no writer of this file is at work: a new text beside it is
// what a killed run left.
void FileHold::remove_leftovers() {
  std::string prefix = filehold_temp_prefix(path_);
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

FILE* filehold_open_read(std::string const& path, int wait_ms) {
  for (int reopened = 0; reopened < 1000; ++reopened) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return nullptr;
    if (!S_ISREG(st.st_mode)) {
      errno = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
      return nullptr;
    }
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    struct stat mine;
    bool const regular = fstat(fd, &mine) == 0 && S_ISREG(mine.st_mode);
    if (!regular) {
      close(fd);
      errno = ENODEV;
      return nullptr;
    }
    // A writer that replaced the file while it was opened: read its text.
    struct stat named;
    if (stat(path.c_str(), &named) != 0 || !same_file(mine, named)) {
      close(fd);
      continue;
    }
    // The text as it stands between writes in place (a killed writer's, where
    // it left a whole journal), copied under the shared lock only.
    FILE* f = inplace_read_copy(fd, wait_ms);
    int const err = errno;
    close(fd);
    errno = err;
    return f;
  }
  errno = EAGAIN;
  return nullptr;
}

