// Timing lines of a run: process-clock differences in seconds.
#include <cstdio>

#include "qembra/pipeline/pipeline.h"

namespace QEMBRA_NS {
namespace pipeline {

runclock::runclock(const qembrabehavior* b) : b_(b), start_(std::clock()), last_(start_) {}

double runclock::since(clock_t from) const {
  return (double)(unsigned long)(std::clock() - from) / (double)CLOCKS_PER_SEC;
}

void runclock::lap(const char* label) {
  if (!b_->quiet) std::printf("%s  %g\n", label, since(last_));
  last_ = std::clock();
}

void runclock::mark() { last_ = std::clock(); }

}  // namespace pipeline
}  // namespace QEMBRA_NS
