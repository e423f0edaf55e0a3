// Headers, names, exact reals and opening of grid files.
#include "gridgen/gridfile_common.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "stdcxx/error.h"
#include "stdsys/filehold.h"
#include "stdsys/inputfile.h"
#include "stdsys/wholefile.h"

// The text from ctime_r ends in a newline, so the fallback is a bare newline: either way the
// caller gets a finished line and must not add another.
std::string gfile_creation_time() {
  time_t const now = time(nullptr);
  char buf[64];
  return ctime_r(&now, buf) ? std::string(buf) : std::string("\n");
}

// Seventeen significant digits (one before the point, sixteen after) are enough for an IEEE double
// to read back as the same value; fewer would shift coordinates on a round trip. The array must
// not be null.
void gfile_write_reals(FILE* f, Ptr<TArray2<double>> const& a) {
  for (int i = 1; i <= a->nrow(); ++i) {
    for (int j = 1; j <= a->ncol(); ++j) fprintf(f, " %.16e", (*a)(i, j));
    fputc('\n', f);
  }
}

void gfile_write_reals(FILE* f, Ptr<TArray1<double>> const& a) {
  for (int i = 1; i <= a->nrow(); ++i) fprintf(f, "%.16e\n", (*a)(i));
}

// Position, from 1, of the first entry that is zero (`zero` true) or nonzero (`zero` false): for
// 3, 0, 5 that is 2 and 1 respectively. 0 means no such entry or a null array.
int gfile_find_region0(Ptr<TArray1<int>> const& regions, bool zero) {
  for (int i = 1; regions && i <= regions->nall(); ++i)
    if (((*regions)(i) == 0) == zero) return i;
  return 0;
}

std::string gfile_extension(char const* path) {
  char const* dot = strrchr(path, '.');
  return dot ? std::string(dot + 1) : std::string();
}

// Only the last dot and what follows it are cut; directories stay, so "out/mesh.1.grd" gives
// "out/mesh.1".
std::string gfile_basename(char const* path) {
  char const* dot = strrchr(path, '.');
  return dot ? std::string(path, (size_t)(dot - path)) : std::string(path);
}

void gfile_write_failed(std::string const& path, std::string const& reason, bool opened) {
  if (opened)
    ErrorMsg("grid", true, "file write failed: %s: %s", path.c_str(), reason.c_str());
  else
    ErrorMsg("grid", true, "file write open failed (param 2): %s: %s", path.c_str(),
             reason.c_str());
}

bool gfile_write_set(std::vector<std::string> const& paths,
                     std::vector<std::function<void(FILE*)>> const& bodies) {
  WholeFileFailure failure;
  if (wholefile_write_set(paths, bodies, &failure)) return true;
  gfile_write_failed(failure.path, failure.reason, failure.opened);
  return false;
}

bool gfile_write(char const* path, std::function<void(FILE*)> const& body) {
  return gfile_write_set({path}, {body});
}

// True means the path was refused and the error already reported, so the caller just has to stop.
bool gfile_refuse_nonregular(char const* path) {
  std::string const problem = fileNonRegularProblem(path);
  if (problem.empty()) return false;
  ErrorMsg("grid", true, "%s %s", path, problem.c_str());
  return true;
}

namespace {
// A reader waits this long for a writer in place that holds the lock.
int const gfile_read_wait_ms = 60000;
}  // namespace

FILE* gfile_open_read(char const* path) {
  if (gfile_refuse_nonregular(path)) return nullptr;
  // The text as it stands between writes in place (a killed writer's whole
  // text, where it left one); a directory is said as what it is.
  FILE* f = filehold_open_read(path, gfile_read_wait_ms);
  if (f) return f;
  // Saved at once, since the reporting calls below may overwrite errno.
  int const err = errno;
  if (err == EWOULDBLOCK)
    ErrorMsg("grid", true, "file read open failed: %s: another process kept it locked for writing", path);
  else
    ErrorMsg("grid", true, "file read open failed: %s: %s", path, strerror(err));
  return nullptr;
}
