// Where a write of a path lands: the folder of its file, and the file that
// symbolic links lead to.
#ifndef STDSYS_WRITTENPATH_H
#define STDSYS_WRITTENPATH_H

#include <string>

// The folder a path names its file in ("." for a bare name).
std::string wholefile_folder(const std::string& path);

// The file that writing `path` changes: symbolic links followed to the file
// they name, also one that does not exist yet (a dangling link is written
// through, never replaced by a plain file).
std::string wholefile_written_path(const std::string& path);

#endif
