// Shared between the sources of the file services.
#ifndef STDSYS_FILE_INTERNAL_H
#define STDSYS_FILE_INTERNAL_H

#include <string>

// The absolute form of a directory: "" when it cannot be entered. The
// working directory is left as it was.
std::string file_absolute_dir(const std::string& dir);
// Stops with the notice when fileInit has not run.
void file_require_init(const char* func);

#endif
