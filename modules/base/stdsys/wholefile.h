// Files written whole, the one writer of every file the program replaces:
// each is written under a temporary name in its own folder, gets the mode
// and owner of the file it replaces, and is renamed over its name only when
// complete and closed without error, so a failed write leaves no partial
// file and an older file of that name stays as it was. A set of files (a
// mesh split over several) is renamed only when every member was written.
//
// Where no replacement can be made (a folder that takes no new file from
// this user, a file of another owner that this user may write, a group this
// user cannot give, a file that is a mount point), the file is written in
// place through its journal (inplacejournal.h), so that owner, group and
// mode stay and a kill leaves the old text or the new one: the room is
// reserved first (the old text untouched), and what cannot be reserved is
// refused with the old text kept. Readers (filehold.h) never see a file half
// written.
#ifndef STDSYS_WHOLEFILE_H
#define STDSYS_WHOLEFILE_H

#include <cstdio>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "stdsys/writtenpath.h"

class FileHold;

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
  // written as it is (opened without waiting for a reader), every write
  // still checked. With a hold on the file, the new file is held before it
  // takes the name and the hold passes to it. `sync`: the text is on the
  // disk before it takes the name.
  bool open(const std::string& path, FileHold* hold = nullptr, bool sync = false);
  FILE* get() const { return file_; }
  // Flushes and closes, checking every write and the close.
  bool finish();
  // Renames the finished temporary over the target (writes the text in
  // place, where it is written so).
  bool commit();
  // Removes the temporary, if any.
  void drop();

  bool finished() const { return finished_ && (how_ != REPLACE || !temp_.empty()); }
  const std::string& path() const { return path_; }
  const std::string& temp() const { return temp_; }
  // The system's reason of the last failure ("No space left on device").
  const std::string& reason() const { return reason_; }
  int error() const { return errno_; }
  // After a failure: the file under the name holds what it held before
  // (or, when there was none, none was made).
  bool kept() const { return kept_; }

 private:
  bool fail(int err, bool kept = true);
  bool openstream();
  bool opentemp(struct stat const* old);
  bool writeinplace();
  bool tempinplace();
  std::string path_, target_, temp_, reason_;
  enum { REPLACE, STREAM, INPLACE } how_ = REPLACE;
  FILE* file_ = nullptr;
  char* text_ = nullptr;  // the in-place text, gathered before it is written
  size_t textlen_ = 0;
  FileHold* hold_ = nullptr;
  int holdfd_ = -1;  // the new file, kept open to pass the hold to
  bool sync_ = false;
  bool finished_ = false;
  bool kept_ = true;
  int errno_ = 0;
};

// Why a write failed: which file, the system's reason, and whether the
// file could be made at all (false: no temporary could be made beside it
// or the existing file may not be written).
struct WholeFileFailure {
  std::string path, reason;
  bool opened = false;
  bool kept = true;  // the file holds what it held (or was never made)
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
                     WholeFileFailure* failure = nullptr, FileHold* hold = nullptr, bool sync = false);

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
