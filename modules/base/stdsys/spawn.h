// Programs started without a shell: the lookup of a program on PATH and a
// program whose standard output we read through a pipe.
#ifndef STDSYS_SPAWN_H
#define STDSYS_SPAWN_H

#include <sys/types.h>

#include <cstdio>
#include <string>
#include <vector>

// The path of an executable named by word (a name with a "/" is taken as
// it stands, any other is looked up on PATH); "" when there is none.
std::string wFindExecutable(std::string const& word);

// Starts the program at path with the arguments (argv[0] included), its
// descriptor child_fd (0: standard input, 1: standard output) one end of a
// new pipe; *parent_fd is the other end. The program's id, or -1 (nothing
// left open) when it could not start.
pid_t sysSpawnPiped(std::string const& path, std::vector<std::string> const& argv, int child_fd,
                    int* parent_fd);

// A started program and the read end of its standard output.
struct sysReadPipe {
  FILE* stream = nullptr;  // null when the program could not start
  pid_t pid = -1;
};

// Starts the program at path with the arguments (argv[0] included); its
// standard output is the pipe's stream. No shell sees the arguments.
sysReadPipe sysReadPipeOpen(std::string const& path, std::vector<std::string> const& argv);
// Closes the stream and waits for the program: its exit status, or -1 when
// it did not start or did not exit normally.
int sysReadPipeClose(sysReadPipe& p);

#endif
