// What the grid file writers and readers share: the version and creation
// time of the headers, reals that read back exactly, the extension and base
// name of a path, writing files whole and opening them with the layer's refusals.
#ifndef GRIDGEN_GRIDFILE_COMMON_H
#define GRIDGEN_GRIDFILE_COMMON_H

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "array/array.h"

// The toolbox version the headers name.
#define GFILE_VERSION "0.44"

// The current local time in ctime form; the text ends with its own newline.
std::string gfile_creation_time();

// Reals as text that reads back as the same doubles: 17 significant digits,
// " %.16e" each (a blank before every value), one row a line; a list one
// "%.16e" a line.
void gfile_write_reals(FILE* f, Ptr<TArray2<double>> const& a);
void gfile_write_reals(FILE* f, Ptr<TArray1<double>> const& a);

// Region 0 holds the items outside every region. The entry of the first
// item of `regions` that is (`zero` true) or is not (false) in region 0;
// 0 when there is none.
int gfile_find_region0(Ptr<TArray1<int>> const& regions, bool zero);

// The text after the last '.' of the whole path; empty without a '.'.
std::string gfile_extension(char const* path);
// The path up to its last '.'; the whole path without a '.'.
std::string gfile_basename(char const* path);

// Refuses, as the mesh readers do, a path that names a pipe or a device
// (through links), before anything opens it: a FIFO would hold the read
// until a writer comes, a device such as /dev/zero never ends. True when
// it was refused (a raising "grid" report).
bool gfile_refuse_nonregular(char const* path);

// Writes path whole through body: under a temporary name in its folder,
// renamed over path only when every write and the close succeeded, so a
// failed write leaves an older file as it was. A failure is the fatal
// report (module "grid") "file write open failed (param 2): <path>: <reason>"
// when the file cannot be made, "file write failed: <path>: <reason>" when
// writing it failed; false when the report did not end the process.
bool gfile_write(char const* path, std::function<void(FILE*)> const& body);
// The same for a set of files that belong together: none is replaced
// unless all were written.
bool gfile_write_set(std::vector<std::string> const& paths,
                     std::vector<std::function<void(FILE*)>> const& bodies);
// Reports a failed write of path as gfile_write does.
void gfile_write_failed(std::string const& path, std::string const& reason, bool opened);
// Opens path for reading; on failure (a directory among them) reports the
// fatal error "file read open failed: <path>: <reason>" and returns null.
FILE* gfile_open_read(char const* path);

#endif
