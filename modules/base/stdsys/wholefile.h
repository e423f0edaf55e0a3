// Files written whole, the one writer of every file the program replaces:
// each is written under a temporary name in its own folder, gets the mode
// and owner of the file it replaces, and is renamed over its name only when
// complete and closed without error, so a failed write leaves no partial
// file and an older file of that name stays as it was. A set of files (a
// mesh split over several) is put in place only when every member was
// written and can be put in place (its size limit, space and name decided
// for all first), so a failure leaves every older member as it was.
//
// Where no replacement can be made (a folder that takes no new file from
// this user, a file of another owner that this user may write, a group this
// user cannot give, a file that is a mount point), the file is written in
// place through its journal (inplacejournal.h), so that owner, group and
// mode stay and a kill leaves the old text or the new one: the room is
// reserved first (the old text untouched), and what cannot be reserved is
// refused with the old text kept. Readers (filehold.h) never see a file half
// written.
//
// A name of one of this process's open descriptors (/dev/stdout, /dev/fd/N,
// /proc/self/fd/N, or a link to one) is written into that open stream at
// its position (appended where it was opened so), never renamed over.
// A run stopped by SIGINT, SIGTERM or SIGHUP removes its temporaries first
// (where nobody else handles the signal).
#ifndef STDSYS_WHOLEFILE_H
#define STDSYS_WHOLEFILE_H

#include <signal.h>
#include <sys/stat.h>

#include <cstdio>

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
  // Whether commit() can put the finished text in place, decided without
  // changing the target: a text in place must fit the size limit of the
  // process and the disk (its space is reserved), a replacement must have
  // a file's name to take. False (see reason()) drops the text.
  bool ready();
  // Whether the target already holds exactly the finished text.
  bool same_text() const;
  // Renames the finished temporary over the target (writes the text in
  // place, where it is written so; nothing, when the file holds it).
  // While a WholeFileSet gathers, the finished file passes to the set.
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
  friend class WholeFileSet;
  bool fail(int err, bool kept = true);
  void take(WholeFile& other);
  bool openany();
  bool openstream();
  bool opendescriptor(int fd);
  void forget_temp();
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
  bool opened_ = false;
  bool kept_ = true;
  int tempslot_ = -1;  // where the temporary is known to the signal clean-up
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

// Holds back SIGINT, SIGTERM and SIGHUP while it lives, and lets one that
// came meanwhile stop the run when it ends: a signal between two members
// put in place would stop the run with some new and the others old.
class WholeFileStopsHeld {
 public:
  WholeFileStopsHeld();
  ~WholeFileStopsHeld();
  WholeFileStopsHeld(const WholeFileStopsHeld&) = delete;
  WholeFileStopsHeld& operator=(const WholeFileStopsHeld&) = delete;

 private:
  sigset_t before_;
};

// Puts a set of finished files in place: every member is decided first
// (WholeFile::ready), and none is put in place before all can be; a
// refusal drops the whole set, so every older member stays as it was.
bool wholefile_commit_set(const std::vector<WholeFile*>& files, WholeFileFailure* failure = nullptr);

// Gathers the files that writers finish while it lives (writers that name
// and commit their files themselves, each one a member of a set): their
// commits wait, and commit() puts them all in place together or none.
// Sets do not nest: the innermost gathers.
class WholeFileSet {
 public:
  WholeFileSet();
  // Drops every member not put in place.
  ~WholeFileSet();
  WholeFileSet(const WholeFileSet&) = delete;
  WholeFileSet& operator=(const WholeFileSet&) = delete;
  // The names of the members gathered so far, in their order.
  std::vector<std::string> paths() const;
  // The first member that failed while the set gathered (opened, written).
  bool failed(WholeFileFailure* failure) const;
  // Ends the gathering; puts the members in place as wholefile_commit_set.
  bool commit(WholeFileFailure* failure = nullptr);

 private:
  friend class WholeFile;
  void end();
  std::vector<WholeFile*> files_;
  WholeFileFailure first_;
  bool failed_ = false, ended_ = false;
  WholeFileSet* outer_ = nullptr;
};

// Writes a set of files: each body fills its file, all are finished, and
// only then put in place (wholefile_commit_set); a member that fails drops
// the whole set, so no older member is replaced. A set of one is a single
// file.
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

#endif
