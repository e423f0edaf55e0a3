// The bad-element pools of a refinement stage: whatever a failed repair
// or a stop leaves behind goes with the guard, so no pool outlives the
// stage and no subsegment or subface keeps a link to a freed entry.
#ifndef QEMBRA141_REFINE_REFINE_POOLS_H
#define QEMBRA141_REFINE_REFINE_POOLS_H

#include "qembra/refine/refine_waitingslots.h"
#include "qembra141/qembramesh.h"

namespace qembra_141 {

class stagepools {
public:
  typedef qembramesh Q;
  explicit stagepools(Q& mesh) : m(mesh) {}
  ~stagepools() {
    freetets();
    clearwaitingslots(m, m.badsubpool);
    clearwaitingslots(m, m.badsegpool);
    delete m.badsubpool;
    delete m.badsegpool;
    m.badsegorder.forget();
    m.badsubpool = m.badsegpool = nullptr;
    for (int q = 0; q < 3; q++) {
      m.encsubfronts[q] = nullptr;
      m.encsubtails[q] = &m.encsubfronts[q];
    }
  }
  stagepools(const stagepools&) = delete;
  stagepools& operator=(const stagepools&) = delete;

  void makesegs() {
    m.badsegpool = newpool(4092);
    m.badsegorder.forget();
  }
  void makesubs() {
    m.badsubpool = newpool(4092);
    for (int q = 0; q < 3; q++) {
      m.encsubfronts[q] = nullptr;
      m.encsubtails[q] = &m.encsubfronts[q];
    }
  }
  void maketets() {
    m.badtetpool = newpool(8188);
    resetbuckets();
  }
  void freetets() {
    delete m.badtetpool;
    m.badtetpool = nullptr;
    resetbuckets();
  }

private:
  static Q::memorypool* newpool(int perblock) {
    return new Q::memorypool((int)sizeof(Q::badface), perblock, WORD_POINTER, 8);
  }
  void resetbuckets() {
    for (int q = 0; q < 64; q++) {
      m.badtetfronts[q] = nullptr;
      m.badtettails[q] = &m.badtetfronts[q];
    }
  }
  Q& m;
};

}  // namespace qembra_141

#endif
