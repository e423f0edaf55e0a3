// The registry of data files, by extension.
#include <cstring>

#include "stdsys/file.h"
#include "stdsys/file_internal.h"

// Keeps the registered data files in order of registration and finds them again by extension,
// counting from 0. Registering splits a path into directory and name, and the lookups put the two
// together again. Results are handed out as pointers into static strings, so a pointer holds only
// until the next call that fills the same string; both directory lookups fill the same one.
static FileRegis static_filename_regis;
static std::string static_absdirname;
static std::string static_absfilename;

// Splits a path into the absolute form of its directory part and its name.
static void split(const char* path, std::string& dir, std::string& name) {
  const char* slash = std::strrchr(path, '/');
  // The slash stays with the directory: "data/a.x" gives "data/" and "a.x".
  std::string part = slash ? std::string(path, slash - path + 1) : "";
  dir = part.empty() ? "" : file_absolute_dir(part);
  name = slash ? slash + 1 : path;
}

bool FileRegis::registered(const char* path) const {
  std::string dir, name;
  split(path, dir, name);
  for (const FileRegisEntry& e : entries)
    if ((e.dir == dir && e.name == name) || e.path == path) return true;
  return false;
}

std::list<FileRegisEntry>::const_iterator FileRegis::find_first_ext(
    const char* ext) const {
  auto e = entries.begin();
  while (e != entries.end() && e->ext != ext) ++e;
  return e;
}

const FileRegisEntry* FileRegis::nth_ext(const char* ext, int i) const {
  if (i < 0) return nullptr;
  // The count drops only on entries whose extension matches, so with i = 1 the first match lowers
  // it to 0 and the second is returned.
  for (auto e = find_first_ext(ext); e != entries.end(); ++e)
    if (e->ext == ext && i-- == 0) return &*e;
  return nullptr;
}

std::string FileRegis::absfilename(const char* ext, int i) const {
  const FileRegisEntry* e = nth_ext(ext, i);
  return e ? e->dir + "/" + e->name : "";
}

std::string FileRegis::absdirname(const char* ext, int i) const {
  const FileRegisEntry* e = nth_ext(ext, i);
  return e ? e->dir : "";
}

void fileRegister(const char* path) {
  file_require_init("fileRegister");
  if (static_filename_regis.registered(path)) return;
  FileRegisEntry e;
  e.path = path;
  // Existence is noted as of registration; a missing file is registered all the same.
  e.exists = fileExist(path);
  split(path, e.dir, e.name);
  e.ext = fileExt(path);
  static_filename_regis.entries.push_back(e);
}

const char* fileRegisAbsFilename(const char* ext, int i) {
  file_require_init("fileRegisAbsFilename");
  static_absfilename = static_filename_regis.absfilename(ext, i);
  return static_absfilename.c_str();
}

const char* fileRegisAbsDirname(const char* ext, int i) {
  file_require_init("fileRegisAbsDirname");
  static_absdirname = static_filename_regis.absdirname(ext, i);
  return static_absdirname.c_str();
}

const char* fileRegisAbsDirnameLast() {
  const auto& entries = static_filename_regis.entries;
  // back() needs a non-empty list, hence the test.
  static_absdirname = entries.empty() ? "" : entries.back().dir;
  return static_absdirname.c_str();
}

void fileRegisRemoveExt(const char* ext) {
  static_filename_regis.entries.remove_if(
      [ext](const FileRegisEntry& e) { return e.ext == ext; });
}

void fileRegisClear() {
  static_filename_regis.entries.clear();
  static_absdirname.clear();
}
