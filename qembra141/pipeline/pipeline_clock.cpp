// Timing lines of a run: differences of process-clock stamps in seconds.
#include <cstdio>

#include "qembra141/pipeline/pipeline.h"

namespace qembra_141 {
namespace pipeline {

runclock::runclock(const qembrabehavior* b) : b_(b), stamps_{}, count_(0) { stamp(); }

void runclock::stamp() {
  // A run has twelve stamps; a later one replaces the last.
  if (count_ < 12) count_++;
  stamps_[count_ - 1] = std::clock();
}

void runclock::lap(bool show, const char* label) {
  stamp();
  if (show && !b_->quiet) std::printf("%s  %g\n", label, since(count_ - 2));
}

double runclock::since(int from) const {
  // 64-bit difference: the same value as the format's 32-bit one for any
  // run shorter than an hour of processor time, and right beyond.
  return (double)(stamps_[count_ - 1] - stamps_[from]) / (double)CLOCKS_PER_SEC;
}

}  // namespace pipeline
}  // namespace qembra_141
