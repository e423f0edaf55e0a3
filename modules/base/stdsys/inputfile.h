// What makes a path given as an input file unreadable as one, said before a
// reader sees it: a reader given a folder or an empty file would only say
// that a count or a header is missing.
#ifndef STDSYS_INPUTFILE_H
#define STDSYS_INPUTFILE_H

#include <string>

// Empty when the path can be read as a file, or when nothing is there (the
// reader names a missing file itself); else why not, to follow the path in
// a sentence: "is a directory, not a file", "is empty", "holds nothing but
// blanks", "is not a regular file (a pipe or a device); it is not read".
std::string fileInputProblem(const char* path);

// Empty unless the path names (through links) something that is neither a
// regular file nor a folder: "is not a regular file (a pipe or a device); it
// is not read". Told without opening it: a FIFO would hold the reader until
// a writer comes, a device such as /dev/zero never ends.
std::string fileNonRegularProblem(const char* path);

#endif
