// File and directory services.
//
// fileInit records, once, where the program runs from: the working
// directory, the executable, the resource directory ("Resources" beside the
// executable's directory, else the source tree's) and the application
// directory. The rest builds the per-user preference directory, finds
// resource files, splits paths, keeps a registry of data files and creates
// or renames with the system's error texts. Returned strings belong to this
// module and stay valid until the next call of the same operation.
#ifndef STDSYS_FILE_H
#define STDSYS_FILE_H

#include <list>
#include <string>

void fileInit(int argc, const char** argv);
// fileInit with the program file given (rather than read from the system);
// for start-up through a wrapper and for tests.
void fileInitWith(int argc, const char** argv, const char* program);
// Forgets what fileInit recorded (tests only).
void fileInitReset();

const char* fileBinFile();
const char* fileBinDir();
const char* fileResDir();
const char* fileAppDir();
int fileTerminal();
int fileTerminal(int argc, const char** argv);
bool fileUserArgs(int argc, const char** argv);

const char* fileWrkDir();
bool fileWrkDir(const char* path);
bool fileWrkDir(std::string path);

// The resource file's path when it can be read, null otherwise.
const char* fileResFile(const char* name);
void filePrefVers(const char* v);
const char* filePrefVers();
// Builds and creates the preference directory; null when HOME is not set.
const char* filePrefDir();
const char* filePrefFile(const char* name);
// Whether the preference directory can hold settings: made if missing (not
// the home directory itself) and writable. `dir` is the directory (empty
// without HOME), `why` the system's reason when it cannot be used.
bool filePrefDirUsable(std::string& dir, std::string& why);
// For a program that found its preference directory unusable: from now on
// there is none, and filePrefFile gives "" (no file), so that settings are
// neither read from nor written to the working directory instead.
void filePrefNone();

bool fileExist(const char* path);
const char* fileBaseename(const char* path);
const char* fileDirname(const char* path);
const char* fileExt(const char* path);
bool fileIsAbsolute(const char* path);
const char* fileDelimiter();
// A fresh temporary file, already created (empty) so that nobody else can
// take the name.
const char* fileTmpnam();
bool fileMkdir(const char* path);
bool fileRename(const char* from, const char* to);

// Null-terminated string arrays for starting other programs.
char** file_argv_create0(int n);
void file_argv_insert(char** slot, const char* s);
void file_argv_destroy(char** argv);

struct FileRegisEntry {
  std::string path;
  std::string name;  // after the last "/"
  std::string dir;   // absolute directory part; "" when none
  std::string ext;
  bool exists;
};

class FileRegis {
 public:
  std::list<FileRegisEntry> entries;
  bool registered(const char* path) const;
  std::list<FileRegisEntry>::const_iterator find_first_ext(const char* ext) const;
  const FileRegisEntry* nth_ext(const char* ext, int i) const;
  std::string absfilename(const char* ext, int i) const;
  std::string absdirname(const char* ext, int i) const;
};

void fileRegister(const char* path);
const char* fileRegisAbsFilename(const char* ext, int i);
const char* fileRegisAbsDirname(const char* ext, int i);
const char* fileRegisAbsDirnameLast();
void fileRegisRemoveExt(const char* ext);
void fileRegisClear();

#endif
