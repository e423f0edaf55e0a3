// Directory creation and renaming, with the system's error texts.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "stdcxx/error.h"
#include "stdsys/file.h"

namespace {

// Creates directories and renames files, and ends in an error text from a fixed table when the
// system refuses. Both functions pass the errno of the failed call to stop_on, which never
// returns: it throws while errors are being raised to a script and otherwise exits with status 1.
// EEXIST is the one error that comes back to the caller, as true from fileMkdir and as false from
// fileRename.
struct ErrorText {
  int error;
  const char* mkdir;   // null: not a documented error of mkdir
  const char* rename;
};

const char* const path_loop =
    "A loop exists in symbolic links encountered during resolution of the path "
    "argument.";

// One row per errno, with a column for each call. A null column means that the call has no text
// for this error, which stop_on treats like an errno without a row.
const ErrorText texts[] = {
    {EPERM, nullptr,
     "The S_ISVTX flag is set on the directory containing the file referred to "
     "by old and the caller is not the file owner, nor is the caller the "
     "directory owner, nor does the caller have appropriate privileges; or new "
     "refers to an existing file, the S_ISVTX flag is set on the directory "
     "containing this file, and the caller is not the file owner, nor is the "
     "caller the directory owner, nor does the caller have appropriate "
     "privileges."},
    {ENOENT,
     "A component of the path prefix specified by path does not name an "
     "existing directory or path is an empty string.",
     "The link named by old does not name an existing file, or either old or "
     "new points to an empty string."},
    {EIO, nullptr, "A physical I/O error has occurred."},
    {EACCES,
     "Search permission is denied on a component of the path prefix, or write "
     "permission is denied on the parent directory of the directory to be "
     "created.",
     "A component of either path prefix denies search permission; or one of "
     "the directories containing old or new denies write permissions; or, "
     "write permission is required and is denied for a directory pointed to by "
     "the old or new arguments."},
    {EBUSY, nullptr,
     "The directory named by old or new is currently in use by the system or "
     "another process, and the implementation considers this an error."},
    {EXDEV, nullptr,
     "The links named by new and old are on different file systems and the "
     "implementation does not support links between file systems."},
    {ENOTDIR, "A component of the path prefix is not a directory.",
     "A component of either path prefix is not a directory; or the old "
     "argument names a directory and new argument names a non-directory file."},
    {EISDIR, nullptr,
     "The new argument points to a directory and the old argument points to a "
     "file that is not a directory."},
    {EINVAL, nullptr,
     "The new directory pathname contains a path prefix that names the old "
     "directory."},
    {ENOSPC,
     "The file system does not contain enough space to hold the contents of "
     "the new directory or to extend the parent directory of the new "
     "directory.",
     "The directory that would contain new cannot be extended."},
    {EROFS, "The parent directory resides on a read-only file system.",
     "The requested operation requires writing in a directory on a read-only "
     "file system."},
    {EMLINK, "The link count of the parent directory would exceed {LINK_MAX}.",
     "The file named by old is a directory, and the link count of the parent "
     "directory of new would exceed {LINK_MAX}."},
    {ELOOP, path_loop, path_loop},
    {ENAMETOOLONG,
     "The length of the path argument exceeds {PATH_MAX} or a pathname "
     "component is longer than {NAME_MAX}.",
     "The length of the old or new argument exceeds {PATH_MAX} or a pathname "
     "component is longer than {NAME_MAX}."},
    {ENOTEMPTY, nullptr,
     "The link named by new is a directory that is not an empty directory."},
};

// Prints the error's text when it has one, then ends the program as a
// failure. While a bound command runs (ErrorRaiseScope) the same text is
// thrown instead, as the calling script's error; an error without a text
// of its own is named by the system's.
[[noreturn]] void stop_on(int error, bool for_mkdir) {
  const char* found = nullptr;
  for (const ErrorText& t : texts) {
    const char* text = for_mkdir ? t.mkdir : t.rename;
    // The text is tested together with the number: EIO after mkdir meets its row, but the null
    // column leaves found null.
    if (t.error == error && text) found = text;
  }
  // Thrown before anything is printed, so the text reaches the script once and the process goes
  // on.
  if (ErrorRaising())
    throw ErrorFatal{std::string("error from stdsys: ") + (found ? found : std::strerror(error))};
  // An error without a text prints nothing here; only the exit status tells of it.
  if (found) std::fprintf(stderr, "error from %s: %s\n", "stdsys", found);
  std::fflush(stdout);
  std::exit(1);
}

}  // namespace

bool fileMkdir(const char* path) {
  // Only the last component is created: a missing parent gives ENOENT and goes to stop_on. EEXIST
  // counts as success, so the call can be repeated for the same path.
  if (mkdir(path, 0755) == 0 || errno == EEXIST) return true;
  stop_on(errno, true);
}

bool fileRename(const char* from, const char* to) {
  if (std::rename(from, to) == 0) return true;
  // An existing target file is replaced by rename and counts as success. EEXIST is one of two
  // answers a system may give for a target directory that is not empty; the other, ENOTEMPTY, goes
  // to stop_on.
  if (errno == EEXIST) return false;
  stop_on(errno, false);
}
