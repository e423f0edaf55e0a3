// Writing output files whole: each is written under a temporary name in its
// own folder and renamed over its name only when complete, so a failed
// conversion leaves no half-written file and an older file of that name stays.
#ifndef VX2MODEL_VX2WRITEFILE_H
#define VX2MODEL_VX2WRITEFILE_H

#include <cstdio>
#include <functional>
#include <initializer_list>
#include <string>

#include "stdsys/wholefile.h"

namespace vx2query {

// The writers' failures so far, and the text of the last ("Unable to write
// file out/a.node: File too large"), so that a command can raise it.
struct write_failure {
  unsigned count = 0;
  std::string text;
};
write_failure const& last_write_failure();

// One output file. open() makes the temporary, finish() closes it checked,
// commit() renames it over the target; an output dropped before commit()
// removes its temporary.
class outfile {
 public:
  outfile() = default;
  ~outfile();
  outfile(const outfile&) = delete;
  outfile& operator=(const outfile&) = delete;

  // False, with its message, when the target may not be replaced (see
  // set_owner) or no temporary can be made beside it. A format that holds
  // no comment (`signed` false) gets no owner line.
  bool open(const std::string& path, bool signed_format = true);
  FILE* get() const { return file_.get(); }
  // Appends the owner's line, flushes and closes; a failed write prints
  // "Error:  Unable to write file <path>: <reason>.".
  bool finish();
  // Whether the finished temporary may replace the target: false, with the
  // refusal, when the target must hold the same text and does not.
  bool replaces();
  // Whether the finished file can be put in place: replaces(), and then
  // the size limit, the space and the target decided without touching it
  // (WholeFile::ready); false after the message.
  bool ready();
  // Puts the finished file in place.
  bool commit();
  const std::string& path() const { return path_; }

 private:
  friend bool commit_all(std::initializer_list<outfile*> outs);
  bool put();  // commit() once ready
  void drop();
  std::string path_;
  WholeFile file_;
  bool signed_ = true;
  bool mustmatch_ = false;  // replaces a file only when it holds the same
};

// Commits outputs of one run together: every refusal is decided (ready)
// before the first is put in place, so a refused run leaves every old file
// as it was.
bool commit_all(std::initializer_list<outfile*> outs);

// Opens, fills, finishes and commits one file; true only when it reached
// its name whole.
bool writefile(const std::string& path, const std::function<void(FILE*)>& body,
               bool signed_format = true);

// The batch road's owner line ("# Written by vixmoor -s from tet.off."):
// while one is set, every output ends with it, and an existing file is
// replaced only when it ends with the same line, that is when the same
// switch wrote it from the same input. A format that holds no comment
// replaces an existing file only when that holds the very text written, so
// nothing is lost either way. Empty (the default): files are replaced as
// asked, with no line added.
void set_owner(const std::string& line);
const std::string& owner();

// base + suffix, refused (with a message) when the path would not fit the
// 1024-byte name buffers the program's files are named in.
bool pathfor(const char* base, const char* suffix, std::string& out);

// "Error:  No output file name.": the save asked for cannot be made, and is
// kept as the writers' last failure like a file that cannot be written.
bool no_output_name();

}  // namespace vx2query

#endif
