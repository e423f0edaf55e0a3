// Files written whole: each is written under a temporary name in its own
// folder and renamed over its name only when complete and closed without
// error, so a failed write leaves no partial file and an older file of that
// name stays as it was. A set of files (a mesh split over several) is
// renamed only when every member was written.
#ifndef STDSYS_WHOLEFILE_H
#define STDSYS_WHOLEFILE_H

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

class WholeFile {
 public:
  WholeFile() = default;
  // An output dropped before commit() removes its temporary.
  ~WholeFile();
  WholeFile(const WholeFile&) = delete;
  WholeFile& operator=(const WholeFile&) = delete;

  // Makes the temporary beside path (beside the file a link names, which is
  // then replaced, the link kept); false (see reason()) when none can be
  // made there or an existing path is not writable. A device or pipe is
  // written as it is, every write still checked.
  bool open(const std::string& path);
  FILE* get() const { return file_; }
  // Flushes and closes, checking every write and the close.
  bool finish();
  // Renames the finished temporary over the target.
  bool commit();
  // Removes the temporary, if any.
  void drop();

  bool finished() const { return finished_ && (inplace_ || !temp_.empty()); }
  const std::string& path() const { return path_; }
  const std::string& temp() const { return temp_; }
  // The system's reason of the last failure ("No space left on device").
  const std::string& reason() const { return reason_; }
  int error() const { return errno_; }

 private:
  bool fail(int err);
  bool openinplace();
  std::string path_, target_, temp_, reason_;
  bool inplace_ = false;
  FILE* file_ = nullptr;
  bool finished_ = false;
  int errno_ = 0;
};

// The folder a path names its file in ("." for a bare name).
std::string wholefile_folder(const std::string& path);

// The file that writing `path` changes: symbolic links followed to the file
// they name, also one that does not exist yet (a dangling link is written
// through, never replaced by a plain file).
std::string wholefile_written_path(const std::string& path);

// Why a write failed: which file, the system's reason, and whether the
// file could be made at all (false: no temporary could be made beside it
// or the existing file may not be written).
struct WholeFileFailure {
  std::string path, reason;
  bool opened = false;
};

// Writes a set of files: each body fills its file, all are finished, and
// only then renamed; a member that fails drops the whole set, so no older
// member is replaced. A set of one is a single file.
bool wholefile_write_set(const std::vector<std::string>& paths,
                         const std::vector<std::function<void(FILE*)>>& bodies,
                         WholeFileFailure* failure = nullptr);

// Writes one file whole: body fills it, and returns false when it could
// not (the file is then dropped, failure->reason empty unless a write
// failed). False also
// when the file cannot be made, written or put in its place, *failure
// saying which and why.
bool wholefile_write(const std::string& path, const std::function<bool(FILE*)>& body,
                     WholeFileFailure* failure = nullptr);

// A temporary name beside path, made and kept (empty) so that no other
// writer takes it, for writers that add their own suffixes to a base name.
// Empty on failure, *reason saying why. The caller removes it.
std::string wholefile_temp_base(const std::string& path, std::string* reason = nullptr);

// Renames each temporary over its target; the first failure stops, *failed
// and *reason saying which and why. Targets renamed before it stay renamed.
bool wholefile_rename_set(const std::vector<std::string>& temps,
                          const std::vector<std::string>& targets,
                          std::string* failed = nullptr, std::string* reason = nullptr);

#endif
