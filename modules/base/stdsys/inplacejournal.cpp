// Journals of writes in place (see inplacejournal.h).
#include "stdsys/inplacejournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cstdio>

namespace {

const char* const magic = "vixmoor-inplace 2";

// The birth time of the open file fd, where the file system keeps one (0
// otherwise): a journal names its file by device and inode, which a file
// made after the writer's file was removed may get again.
std::string birth(int fd) {
  struct statx sx;
  if (statx(fd, "", AT_EMPTY_PATH, STATX_BTIME, &sx) != 0 || (sx.stx_mask & STATX_BTIME) == 0) return "0.0";
  return std::to_string((long long)sx.stx_btime.tv_sec) + "." + std::to_string((unsigned)sx.stx_btime.tv_nsec);
}

std::uint64_t checksum(const char* p, size_t n) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (size_t k = 0; k < n; ++k) {
    h ^= (unsigned char)p[k];
    h *= 1099511628211ull;
  }
  return h;
}

bool read_all(int fd, std::string& out) {
  out.clear();
  char buf[65536];
  off_t at = 0;
  for (;;) {
    ssize_t n = pread(fd, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    out.append(buf, (size_t)n);
    at += n;
  }
}

std::string header(size_t size, std::uint64_t sum, std::string const& born) {
  return std::string(magic) + " " + std::to_string(size) + " " + std::to_string(sum) + " " + born + "\n";
}

// Whether the maker of a journal may write the file itself: root, the
// file's owner, a member of a group that may write it (the journal carries
// that group only where its maker belongs to it), or anyone for a file
// anyone may write.
bool maker_may_write(struct stat const& journal, struct stat const& file) {
  return journal.st_uid == 0 || journal.st_uid == file.st_uid ||
         ((file.st_mode & S_IWGRP) != 0 && journal.st_gid == file.st_gid) || (file.st_mode & S_IWOTH) != 0;
}

// The whole text of the journal of the file `file`; false when it is not
// whole, or was left by a user who may not write the file (anyone may make
// a file under the system's temporary folder).
bool journal_text(std::string const& journal, int filefd, struct stat const& file, std::string& text) {
  std::string all;
  int fd = open(journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  struct stat st;
  bool const trusted = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && maker_may_write(st, file);
  bool const got = trusted && read_all(fd, all);
  close(fd);
  size_t const end = all.find('\n');
  if (!got || end == std::string::npos || all.compare(0, std::strlen(magic), magic) != 0) return false;
  unsigned long long size = 0, sum = 0;
  char born[64] = "";
  if (std::sscanf(all.c_str() + std::strlen(magic), " %llu %llu %63s", &size, &sum, born) != 3) return false;
  if (all.size() - end - 1 != size || birth(filefd) != born) return false;
  text = all.substr(end + 1);
  return checksum(text.data(), text.size()) == sum;
}

}  // namespace

bool inplace_write_at(int fd, const char* data, size_t size, off_t at) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = pwrite(fd, data + done, size - done, at + (off_t)done);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = ENOSPC;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

std::string inplace_journal_path(int fd) {
  struct stat st;
  if (fstat(fd, &st) != 0) return std::string();
  const char* dir = std::getenv("TMPDIR");
  std::string base = dir != nullptr && *dir ? dir : "/tmp";
  return base + "/.vixmoor-inplace-" + std::to_string((unsigned long long)st.st_dev) + "-" +
         std::to_string((unsigned long long)st.st_ino);
}

bool inplace_journal_write(int fd, const char* text, size_t size) {
  std::string const path = inplace_journal_path(fd);
  if (path.empty()) return false;
  // Those who may read the file may read its journal, no one else.
  struct stat file;
  if (fstat(fd, &file) != 0) return false;
  int j = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (j < 0) return false;
  struct stat st;
  if (fstat(j, &st) != 0 || st.st_uid != geteuid() || fchmod(j, file.st_mode & 0644) != 0) {
    close(j);
    errno = EPERM;
    return false;
  }
  // A group writer's journal carries the file's group, so that readers
  // trust it; this fails, harmlessly, for a user outside that group.
  if (st.st_gid != file.st_gid && fchown(j, (uid_t)-1, file.st_gid) != 0) errno = 0;
  std::string const head = header(size, checksum(text, size), birth(fd));
  bool ok = inplace_write_at(j, head.data(), head.size(), 0) && inplace_write_at(j, text, size, (off_t)head.size()) &&
            fsync(j) == 0;
  int const err = errno;
  close(j);
  if (!ok) {
    unlink(path.c_str());
    errno = err;
  }
  return ok;
}

void inplace_journal_drop(int fd) {
  std::string const path = inplace_journal_path(fd);
  if (!path.empty()) unlink(path.c_str());
}

bool inplace_journal_pending(int fd, std::string& text) {
  std::string const path = inplace_journal_path(fd);
  struct stat st, file;
  if (path.empty() || lstat(path.c_str(), &st) != 0 || fstat(fd, &file) != 0) return false;
  std::string now;
  if (!journal_text(path, fd, file, text) || (read_all(fd, now) && now == text)) {
    unlink(path.c_str());  // cut before the file was touched, or done
    return false;
  }
  return true;
}

FILE* inplace_journal_open(int fd) {
  std::string text;
  if (!inplace_journal_pending(fd, text)) return nullptr;
  FILE* f = tmpfile();
  if (f == nullptr) return nullptr;
  if (std::fwrite(text.data(), 1, text.size(), f) != text.size() || std::fflush(f) != 0) {
    std::fclose(f);
    return nullptr;
  }
  std::rewind(f);
  return f;
}

bool inplace_journal_apply(int fd) {
  std::string text;
  if (!inplace_journal_pending(fd, text)) return true;
  if (!inplace_write_at(fd, text.data(), text.size(), 0)) return false;
  if (ftruncate(fd, (off_t)text.size()) != 0 || fsync(fd) != 0) return false;
  inplace_journal_drop(fd);
  return true;
}
