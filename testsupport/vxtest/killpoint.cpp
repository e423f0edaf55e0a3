// Killing a child at its n-th positioned write (see killpoint.h).
#include "vxtest/killpoint.h"

#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vxtest {

int run_killed_at_write(int n, std::function<void()> body) {
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(120);
    // Stops the child before the body runs, so that the parent can set its options ahead of the
    // first write.
    raise(SIGSTOP);
    body();
    _exit(0);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return -1;
  // TRACESYSGOOD adds 0x80 to the signal of a system-call stop, telling it from a real SIGTRAP;
  // EXITKILL ends the child should the tracer die.
  ptrace(PTRACE_SETOPTIONS, child, nullptr, (void*)(long)(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
  int writes = 0, pass = 0;
  for (;;) {
    if (ptrace(PTRACE_SYSCALL, child, nullptr, (void*)(long)pass) != 0) return -1;
    pass = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    if (WIFEXITED(status) || WIFSIGNALED(status)) return writes;
    if (!WIFSTOPPED(status)) continue;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      pass = WSTOPSIG(status);  // the child's own signals go on to it
      continue;
    }
    struct __ptrace_syscall_info info = {};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, child, (void*)sizeof info, &info) <= 0) continue;
    // A call stops the child at entry and again at return; counting entries alone counts it once.
    if (info.op != PTRACE_SYSCALL_INFO_ENTRY || info.entry.nr != SYS_pwrite64) continue;
    if (++writes == n) {
      // At its entry stop the write has not run: with n = 3, two were carried out and the third
      // never is.
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return writes;
    }
  }
}

}  // namespace vxtest
