// Holding a file against other writers and readers: one process at a time
// reads, merges and writes a file it holds (an exclusive lock on the file the
// name gives, through links); a reader of a held file waits for the holder's
// whole text. The kernel drops the hold of a killed process.
#ifndef STDSYS_FILEHOLD_H
#define STDSYS_FILEHOLD_H

#include <cstdio>
#include <string>

class FileHold {
public:
  // NONE: nothing to hold (no regular file can be there); OWN: this process
  // holds the file already, through another hold (a window of this run).
  enum Outcome { HELD, BUSY, NONE, OWN };
  FileHold() = default;
  ~FileHold();
  FileHold(FileHold const&) = delete;
  FileHold& operator=(FileHold const&) = delete;

  // Waits up to wait_ms for another process that holds the file; a hold of
  // this process is answered at once (OWN). A missing file is made empty to
  // be held, and removed again if nothing is written into it. Leftover texts
  // of killed writers of the file are removed once it is held.
  Outcome take(std::string const& fname, int wait_ms);
  void release();
  bool held() const { return fd_ >= 0; }
  // Made by take (the file did not exist before).
  bool made() const { return made_; }
  // The file held (links followed).
  std::string const& path() const { return path_; }
  // The writer's: the hold moves to the new file under the name.
  void pass_to(int fd);
  // Reads the file held from its start, without a second lock.
  FILE* reopen() const;

private:
  void remove_leftovers();
  void mend();
  int fd_ = -1;
  bool made_ = false;
  std::string path_;
};

// The name a new text of `target` is written under beside it before it
// takes the name: what a hold recognises as a killed writer's leftover.
std::string filehold_temp_prefix(std::string const& target);

// Opens a regular file for reading once no text is being written into it
// in place, waiting up to wait_ms for the whole text; null with errno
// (EWOULDBLOCK while the write goes on) otherwise. The stream reads a copy of
// the text (inplacejournal.h), made under a lock held only while it is made.
// A hold alone keeps no reader waiting. A FIFO or device is never opened
// (ENODEV).
FILE* filehold_open_read(std::string const& path, int wait_ms);

#endif
