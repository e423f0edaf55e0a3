// Internal errors of a run: the one way a failed check of the generator is
// raised (the line naming it, the request for a report, the integer 2
// thrown), and the hold that keeps the line back while crossing input
// facets may be what broke the check.
#include "qembra/qembra_ns.h"
// One guard per version: the versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_MESH_INTERNAL_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_MESH_INTERNAL_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_MESH_INTERNAL_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_MESH_INTERNAL_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_MESH_INTERNAL_H
#else
#define QEMBRA143_MESH_INTERNAL_H
#endif

#include <string>

namespace QEMBRA_NS {

// Prints the line `format` makes ("Internal error in f():  ...\n"), then
// the request for a report, and throws 2. While an internalhold is alive
// on this thread, the line is kept by it and nothing is printed. There is
// no form without a line: every check says what it found.
[[noreturn]] void internalerror(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Holds the line of an internal error raised in its lifetime instead of
// printing it, so that the caller can look for a cause in the input first.
// Holds nest; the innermost keeps the line.
class internalhold {
 public:
  internalhold();
  ~internalhold();
  internalhold(const internalhold&) = delete;
  internalhold& operator=(const internalhold&) = delete;
  // Stops holding; the line held, empty when none was raised.
  std::string end();

 private:
  friend void internalerror(const char* format, ...);
  internalhold* outer;
  bool holding = true;
  std::string line;
};

// Runs `step` under a hold. An internal error raised in it is handed to
// `explain` (which throws) once the hold is over; anything else thrown
// passes unchanged.
template <class Step, class Explain>
void holdinternalerrors(Step step, Explain explain) {
  internalhold hold;
  try {
    step();
  } catch (int code) {
    const std::string line = hold.end();
    if (code == 2 && !line.empty()) explain(line);
    throw;
  }
}

}  // namespace QEMBRA_NS

#endif
