// Journals of writes in place, kept at the end of their file, and the lock of
// such writes (see inplacejournal.h).
#include "stdsys/inplacejournal.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace {

using u64 = std::uint64_t;
const off_t page = 4096;
const size_t window = 1 << 20;

// The record that closes a journal: it sits alone in the file's last page, so
// that a kill while it is written leaves it whole or not there at all.
struct Record {
  char magic[16];
  u64 oldlen, oldsum, newlen, newsum, base, nseg, segsum, check;
};
const char magic[16] = "vixmoor-journal";

// A checksum fed in pieces whose lengths are multiples of 8 (but the last).
struct Sum {
  u64 h = 0x9e3779b97f4a7c15ull, len = 0;
  void feed(const char* p, size_t n) {
    size_t k = 0;
    for (; k + 8 <= n; k += 8) {
      u64 w;
      std::memcpy(&w, p + k, 8);
      mix(w);
    }
    if (k < n) {
      u64 w = 0;
      std::memcpy(&w, p + k, n - k);
      mix(w ^ ((u64)(n - k) << 59));
    }
    len += n;
  }
  void mix(u64 w) {
    h = (h ^ w) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  u64 value() const {
    u64 v = (h ^ len) * 0xff51afd7ed558ccdull;
    return v ^ (v >> 33);
  }
};

u64 sum_of(const char* p, size_t n) {
  Sum s;
  s.feed(p, n);
  return s.value();
}

u64 record_check(Record const& r) { return sum_of(reinterpret_cast<const char*>(&r), offsetof(Record, check)); }

bool read_at(int fd, char* out, size_t n, off_t at) {
  size_t done = 0;
  while (done < n) {
    ssize_t got = pread(fd, out + done, n - done, at + (off_t)done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) {
      std::memset(out + done, 0, n - done);  // past the end: the hole the journal left
      return true;
    }
    done += (size_t)got;
  }
  return true;
}

// The checksum of [at, at + n) of fd, read a window at a time.
bool range_sum(int fd, off_t at, off_t n, u64& out) {
  std::vector<char> buf(window);
  Sum s;
  for (off_t done = 0; done < n;) {
    size_t const k = (size_t)std::min<off_t>((off_t)window, n - done);
    if (!read_at(fd, buf.data(), k, at + done)) return false;
    s.feed(buf.data(), k);
    done += (off_t)k;
  }
  out = s.value();
  return true;
}

// Sequential reads of fd through a window: each piece asked for is at most a
// page, and lies within the window once it is filled from there.
class Reader {
 public:
  explicit Reader(int fd) : fd_(fd), buf_(window) {}
  const char* at(off_t pos, size_t n) {
    if (pos < start_ || pos + (off_t)n > start_ + (off_t)window || start_ < 0) {
      if (!read_at(fd_, buf_.data(), window, pos)) return nullptr;
      start_ = pos;
    }
    return buf_.data() + (pos - start_);
  }

 private:
  int fd_;
  std::vector<char> buf_;
  off_t start_ = -1;
};

// Where the old text can be half new after a kill: pages, cut also at the old
// and new lengths, so that each piece is written whole or not at all.
std::vector<off_t> pieces(off_t oldlen, off_t newlen) {
  off_t const base = std::max(oldlen, newlen);
  std::vector<off_t> at;
  for (off_t k = 0; k < base; k += page) at.push_back(k);
  if (oldlen < base) at.push_back(oldlen);
  if (newlen < base) at.push_back(newlen);
  at.push_back(base);
  std::sort(at.begin(), at.end());
  at.erase(std::unique(at.begin(), at.end()), at.end());
  return at;
}

off_t round_up(off_t n) { return (n + page - 1) / page * page; }

off_t record_at(off_t base, off_t newlen, u64 nseg) { return round_up(base + newlen + (off_t)(8 * nseg)); }

// Whether a whole record stands at the offset at of fd.
bool record_at_offset(int fd, Record& r, off_t at) {
  if (!read_at(fd, reinterpret_cast<char*>(&r), sizeof r, at)) return false;
  if (std::memcmp(r.magic, magic, sizeof magic) != 0 || r.check != record_check(r)) return false;
  u64 const most = (u64)1 << 50;
  return r.oldlen < most && r.newlen < most && r.nseg < most && r.base == std::max(r.oldlen, r.newlen) &&
         record_at((off_t)r.base, (off_t)r.newlen, r.nseg) == at;
}

// The record of fd, at its end or followed by `tail` bytes appended to the
// file since (within the last window: what an append by hand adds).
bool find_record(int fd, Record& r, off_t& size, off_t& tail) {
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  size = st.st_size;
  off_t const rs = (off_t)sizeof(Record);
  tail = 0;
  if (size < rs) return false;
  if ((size - rs) % page == 0 && record_at_offset(fd, r, size - rs)) return true;
  off_t const last = (size - rs) / page * page;
  for (off_t at = last; at >= 0 && at > size - rs - (off_t)window; at -= page)
    if (at != size - rs && record_at_offset(fd, r, at)) return tail = size - at - rs, true;
  return false;
}

// What a record stands for: the new text (its copy at base), the old text,
// or, for a file changed by other means, the text before the record.
enum Take { FORWARD, BACK, CHANGED };

// Each piece of the old text is as it was, or (before the new length) as the
// new text has it.
bool only_old_or_new(int fd, Record const& r, std::vector<u64> const& sums) {
  std::vector<off_t> const at = pieces((off_t)r.oldlen, (off_t)r.newlen);
  if (at.size() - 1 != sums.size()) return false;
  Reader head(fd), copy(fd);
  for (size_t i = 0; i + 1 < at.size(); ++i) {
    size_t const n = (size_t)(at[i + 1] - at[i]);
    const char* h = head.at(at[i], n);
    if (h == nullptr) return false;
    if (sum_of(h, n) == sums[i]) continue;
    if (at[i] >= (off_t)r.newlen) return false;
    const char* c = copy.at((off_t)r.base + at[i], n);
    if (c == nullptr || std::memcmp(h, c, n) != 0) return false;
  }
  return true;
}

Take judge(int fd, Record const& r, off_t& textlen) {
  std::vector<u64> sums(r.nseg);
  u64 copysum = 0, oldsum = 0;
  bool const whole = read_at(fd, reinterpret_cast<char*>(sums.data()), 8 * sums.size(), (off_t)(r.base + r.newlen)) &&
                     sum_of(reinterpret_cast<const char*>(sums.data()), 8 * sums.size()) == r.segsum &&
                     range_sum(fd, (off_t)r.base, (off_t)r.newlen, copysum) && copysum == r.newsum;
  if (whole && only_old_or_new(fd, r, sums)) return textlen = (off_t)r.newlen, FORWARD;
  // Not whole: the writer was stopped before it changed a byte of the text.
  if (!whole && range_sum(fd, 0, (off_t)r.oldlen, oldsum) && oldsum == r.oldsum) return textlen = (off_t)r.oldlen, BACK;
  // Changed by other means: what stands before the record, without the
  // hole's zeros at its end.
  textlen = (off_t)r.base;
  char c = 0;
  while (textlen > 0 && read_at(fd, &c, 1, textlen - 1) && c == 0) --textlen;
  return CHANGED;
}

double now_ms() {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return (double)t.tv_sec * 1e3 + (double)t.tv_nsec / 1e6;
}

// The gate a waiting writer closes and every new reader passes; the text's
// lock lies before it. Record locks reach past the end of a file.
const off_t gate = (off_t)1 << 62;

// Takes the lock `type` on [start, start + len) of fd (of its open file, so
// that no other descriptor's close drops it), trying again up to wait_ms.
bool lock_within(int fd, short type, off_t start, off_t len, double until) {
  struct flock l = {};
  l.l_type = type;
  l.l_whence = SEEK_SET;
  l.l_start = start;
  l.l_len = len;
  while (fcntl(fd, F_OFD_SETLK, &l) != 0) {
    if (errno == EINTR) continue;
    if (errno != EACCES && errno != EAGAIN) return false;
    if (now_ms() >= until) {
      errno = EWOULDBLOCK;
      return false;
    }
    usleep(1000);
  }
  return true;
}

bool unlock(int fd, off_t start, off_t len) {
  struct flock l = {};
  l.l_type = F_UNLCK;
  l.l_whence = SEEK_SET;
  l.l_start = start;
  l.l_len = len;
  return fcntl(fd, F_OFD_SETLK, &l) == 0;
}

bool lock_read(int fd, int wait_ms) {
  double const until = now_ms() + wait_ms;
  if (!lock_within(fd, F_RDLCK, gate, 1, until)) return false;
  bool const ok = lock_within(fd, F_RDLCK, 0, gate, until);
  int const err = errno;
  unlock(fd, gate, 1);
  errno = err;
  return ok;
}

bool copy_range(int from, int to, off_t at, off_t n) {
  while (n > 0) {
    ssize_t k = sendfile(to, from, &at, (size_t)std::min<off_t>(n, (off_t)1 << 30));
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      if (k == 0) errno = EIO;
      return false;
    }
    n -= k;
  }
  return true;
}

// Copies [at, at + n) of fd to the offset `to`, a window at a time (the
// source lies after the target).
bool move_down(int fd, off_t at, off_t n, off_t to = 0) {
  std::vector<char> buf(window);
  for (off_t done = 0; done < n;) {
    size_t const k = (size_t)std::min<off_t>((off_t)window, n - done);
    if (!read_at(fd, buf.data(), k, at + done) || !inplace_write_at(fd, buf.data(), k, to + done)) return false;
    done += (off_t)k;
  }
  return true;
}

// The checksums of the pieces of the old text of fd (zeros past its end up to
// the larger length) and of the old text.
bool old_sums(int fd, off_t oldlen, off_t newlen, std::vector<u64>& sums, u64& oldsum) {
  std::vector<off_t> const at = pieces(oldlen, newlen);
  Reader head(fd);
  sums.clear();
  for (size_t i = 0; i + 1 < at.size(); ++i) {
    size_t const n = (size_t)(at[i + 1] - at[i]);
    const char* h = head.at(at[i], n);
    if (h == nullptr) return false;
    sums.push_back(sum_of(h, n));
  }
  return range_sum(fd, 0, oldlen, oldsum);
}

bool cut(int fd, off_t len) { return ftruncate(fd, len) == 0 && fsync(fd) == 0; }

// Whether a file of n bytes would pass this process's size limit, which a
// copy of the text in a file of its own would meet as well.
bool beyond_size_limit(off_t n) {
  struct rlimit lim;
  return getrlimit(RLIMIT_FSIZE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY && (rlim_t)n > lim.rlim_cur;
}

// A stream of [from, from + len) of fd followed by [tailat, tailat + tail),
// copied in a file in memory.
FILE* memfd_copy(int fd, off_t from, off_t len, off_t tailat, off_t tail) {
  int const copy = memfd_create("text", MFD_CLOEXEC);
  if (copy < 0) return nullptr;
  bool const ok = copy_range(fd, copy, from, len) && copy_range(fd, copy, tailat, tail) &&
                  lseek(copy, 0, SEEK_SET) == 0;
  int const err = errno;
  FILE* f = ok ? fdopen(copy, "rb") : nullptr;
  if (f == nullptr) {
    close(copy);
    errno = ok ? errno : err;
  }
  return f;
}

// The same in a buffer, which no size limit bounds (the stream has no
// descriptor).
FILE* memory_copy(int fd, off_t from, off_t len, off_t tailat, off_t tail) {
  // A byte more: the stream closes what it holds with a zero byte.
  FILE* f = fmemopen(nullptr, (size_t)(len + tail) + 1, "w+");
  if (f == nullptr) return nullptr;
  std::vector<char> buf(window);
  bool ok = true;
  for (auto const& part : {std::make_pair(from, len), std::make_pair(tailat, tail)})
    for (off_t done = 0; ok && done < part.second;) {
      size_t const k = (size_t)std::min<off_t>((off_t)window, part.second - done);
      ok = read_at(fd, buf.data(), k, part.first + done) && std::fwrite(buf.data(), 1, k, f) == k;
      done += (off_t)k;
    }
  if (ok && std::fflush(f) == 0 && std::fseek(f, 0, SEEK_SET) == 0) return f;
  int const err = errno;
  std::fclose(f);
  errno = err != 0 ? err : EIO;
  return nullptr;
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

bool inplace_journal_present(int fd) {
  Record r;
  off_t size = 0, tail = 0;
  return find_record(fd, r, size, tail);
}

bool inplace_lock_write(int fd, int wait_ms) {
  double const until = now_ms() + wait_ms;
  return lock_within(fd, F_WRLCK, gate, 1, until) && lock_within(fd, F_WRLCK, 0, gate, until);
}

bool inplace_journal_mend(int fd) {
  Record r;
  off_t size = 0, tail = 0, len = 0;
  if (!find_record(fd, r, size, tail)) return true;
  Take const t = judge(fd, r, len);
  if (t == FORWARD && !move_down(fd, (off_t)r.base, len)) return false;
  // What was appended after the record follows the text it was appended to.
  if (tail > 0 && !move_down(fd, size - tail, tail, len)) return false;
  return cut(fd, len + tail);
}

off_t inplace_rewrite_room(off_t oldlen, size_t size) {
  off_t const newlen = (off_t)size, base = std::max(oldlen, newlen);
  return record_at(base, newlen, (u64)(pieces(oldlen, newlen).size() - 1)) + (off_t)sizeof(Record);
}

bool inplace_rewrite(int fd, const char* text, size_t size, bool* kept) {
  *kept = true;
  struct stat st;
  if (fstat(fd, &st) != 0) return false;
  off_t const oldlen = st.st_size, newlen = (off_t)size, base = std::max(oldlen, newlen);
  std::vector<u64> sums;
  Record r = {};
  std::memcpy(r.magic, magic, sizeof magic);
  if (!old_sums(fd, oldlen, newlen, sums, r.oldsum)) return false;
  r.oldlen = (u64)oldlen;
  r.newlen = (u64)newlen;
  r.newsum = sum_of(text, size);
  r.base = (u64)base;
  r.nseg = sums.size();
  r.segsum = sum_of(reinterpret_cast<const char*>(sums.data()), 8 * sums.size());
  r.check = record_check(r);
  off_t const at = record_at(base, newlen, r.nseg), end = at + (off_t)sizeof r;
  // The room for the journal and the new text, before a byte is changed.
  struct rlimit lim;
  if (getrlimit(RLIMIT_FSIZE, &lim) == 0 && lim.rlim_cur != RLIM_INFINITY && (rlim_t)end > lim.rlim_cur) {
    errno = EFBIG;
    return false;
  }
  if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, end) != 0 && errno != EOPNOTSUPP && errno != ENOSYS) return false;
  // The record first: until the copy of the new text is whole behind it, it
  // stands for the old text.
  bool const journaled = inplace_write_at(fd, reinterpret_cast<const char*>(&r), sizeof r, at) &&
                         inplace_write_at(fd, reinterpret_cast<const char*>(sums.data()), 8 * sums.size(),
                                          base + newlen) &&
                         inplace_write_at(fd, text, size, base) && fdatasync(fd) == 0;
  if (!journaled) {
    int const err = errno;
    if (ftruncate(fd, oldlen) != 0) *kept = false;
    errno = err;
    return false;
  }
  // From here a kill leaves the journal of the new text.
  *kept = false;
  if (!inplace_write_at(fd, text, size, 0)) return false;
  return cut(fd, newlen);
}

FILE* inplace_read_copy(int fd, int wait_ms) {
  if (!lock_read(fd, wait_ms)) return nullptr;
  Record r;
  off_t size = 0, tail = 0, from = 0, len = 0;
  if (find_record(fd, r, size, tail))
    from = judge(fd, r, len) == FORWARD ? (off_t)r.base : 0;
  else
    len = size;
  FILE* f = beyond_size_limit(len + tail) ? memory_copy(fd, from, len, size - tail, tail)
                                          : memfd_copy(fd, from, len, size - tail, tail);
  int const err = errno;
  unlock(fd, 0, gate);
  errno = err;
  return f;
}
