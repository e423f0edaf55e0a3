#include "stdcxx/sig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Receiver {
  std::string log;
  Slot<Receiver> sl_plain{this, &Receiver::on_plain};
  Slot1<Receiver, int> sl_int{this, &Receiver::on_int};
  Slot2<Receiver, int, int> sl_pair{this, &Receiver::on_pair};
  Slot1<Receiver, bool&> sl_veto{this, &Receiver::on_veto};
  void on_plain() { log += "p "; }
  void on_int(int a) { log += "i" + std::to_string(a) + " "; }
  void on_pair(int a, int b) {
    log += "(" + std::to_string(a) + "," + std::to_string(b) + ") ";
  }
  void on_veto(bool& ok) { ok = false; }
};

struct Named {
  std::string name;
  std::string* log;
  Slot<Named> sl{this, &Named::on_call};
  Named(const char* n, std::string* l) : name(n), log(l) {}
  void on_call() { *log += name; }
};

TEST(SignalTest, SlotsRunInConnectionOrderAndMultiplicityIsCounted) {
  std::string log;
  Named a("a", &log), b("b", &log), c("c", &log);
  Signal s;
  s.connect(a.sl);
  s.connect(b.sl);
  s.connect(c.sl);
  s.connect(a.sl);  // counted; does not move a
  s();
  EXPECT_EQ(log, "abc");
  s.disconnect(a.sl);
  log.clear();
  s();
  EXPECT_EQ(log, "abc");  // one connect of a remains
  s.disconnect(a.sl);
  log.clear();
  s();
  EXPECT_EQ(log, "bc");
  EXPECT_FALSE(a.sl.isconnected());
  s.rotateconnections();
  log.clear();
  s();
  EXPECT_EQ(log, "cb");
}

TEST(SignalTest, ForcedDisconnectIgnoresMultiplicity) {
  std::string log;
  Named a("a", &log);
  Signal s;
  s.connect(a.sl);
  s.connect(a.sl);
  s.disconnect(a.sl, true);
  EXPECT_FALSE(s.isconnected());
}

TEST(SignalTest, WhileBlockedConnectAddsAndDisconnectAndFindSeeNothing) {
  std::string log;
  Named a("a", &log);
  Signal s;
  s.connect(a.sl);
  {
    Ptr<int> token = s.block();
    EXPECT_TRUE(s.isblocked());
    EXPECT_EQ(s.find(a.sl), nullptr);
    s.disconnect(a.sl);
    s.connect(a.sl);  // a second connection, not a count
    s();
    EXPECT_EQ(log, "");
  }
  EXPECT_FALSE(s.isblocked());
  s();
  EXPECT_EQ(log, "aa");
  EXPECT_NE(s.find(a.sl), nullptr);
}

TEST(SignalTest, FreshEndpointIsNeitherBlockedNorConnected) {
  Signal s;
  EXPECT_FALSE(s.isblocked());
  EXPECT_FALSE(s.isconnected());
  EXPECT_FALSE(s.blockoncall());
  s();  // nothing to do
  s.oneshot();
}

TEST(SignalTest, DisconnectWorksOnlyInTheDirectionOfTheConnect) {
  std::string log;
  Named a("a", &log);
  Signal s;
  s.connect(a.sl);
  a.sl.disconnect(s);
  EXPECT_TRUE(s.isconnected());
  a.sl.disconnect();
  EXPECT_FALSE(s.isconnected());
  EXPECT_FALSE(a.sl.isconnected());
}

TEST(SignalTest, DestroyingEitherEndpointCutsTheConnection) {
  std::string log;
  Signal s;
  {
    Named a("a", &log);
    s.connect(a.sl);
    EXPECT_TRUE(s.isconnected());
  }
  EXPECT_FALSE(s.isconnected());
  Named b("b", &log);
  {
    Signal t;
    t.connect(b.sl);
  }
  EXPECT_FALSE(b.sl.isconnected());
}

TEST(SignalTest, ArgumentsAreDroppedForEndpointsTakingFewer) {
  Receiver r;
  Signal1<int> s1;
  s1.connect(r.sl_plain);
  s1.connect(r.sl_int);
  s1(7);
  Signal2<int, int> s2;
  s2.connect(r.sl_plain);
  s2.connect(r.sl_int);
  s2.connect(r.sl_pair);
  s2(1, 2);
  EXPECT_EQ(r.log, "p i7 p i1 (1,2) ");
}

TEST(SignalTest, ReferenceArgumentsLetSlotsAnswer) {
  Receiver r;
  Signal1<bool&> ask;
  ask.connect(r.sl_veto);
  bool ok = true;
  ask(ok);
  EXPECT_FALSE(ok);
}

TEST(SignalTest, SignalsChain) {
  std::string log;
  Named a("a", &log);
  Signal first, second;
  first.connect(second);
  second.connect(a.sl);
  first();
  EXPECT_EQ(log, "a");
}

TEST(SignalTest, OneshotTakesConnectionsInTurn) {
  std::string log;
  Named a("a", &log), b("b", &log), c("c", &log);
  Signal s;
  s.connect(a.sl);
  s.connect(b.sl);
  s.connect(c.sl);
  for (int i = 0; i < 4; ++i) s.oneshot();
  EXPECT_EQ(log, "abca");
}

// The turn moves on after the call: a connection the called slot makes
// joins the queue behind the ones already waiting, before the slot itself.
struct Joiner {
  std::string* log;
  Signal* sig;
  Named* newcomer;
  Slot<Joiner> sl{this, &Joiner::on_call};
  void on_call() {
    *log += "j";
    if (newcomer) sig->connect(newcomer->sl);
    newcomer = nullptr;
  }
};

TEST(SignalTest, OneshotRotatesAfterTheCall) {
  std::string log;
  Signal s;
  Named b("b", &log), c("c", &log), d("d", &log);
  Joiner j{&log, &s, &d};
  s.connect(j.sl);
  s.connect(b.sl);
  s.connect(c.sl);
  for (int i = 0; i < 5; ++i) s.oneshot();
  EXPECT_EQ(log, "jbcdj");
}

TEST(SignalTest, OneshotWhoseSlotDeletesTheSignal) {
  struct Killer {
    Signal* sig = new Signal;
    int calls = 0;
    Slot<Killer> sl{this, &Killer::on_call};
    void on_call() {
      ++calls;
      delete sig;
      sig = nullptr;
    }
  } k;
  std::string log;
  Named other("o", &log);
  k.sig->connect(k.sl);
  k.sig->connect(other.sl);
  k.sig->oneshot();
  EXPECT_EQ(k.calls, 1);
  EXPECT_EQ(log, "");
  EXPECT_FALSE(other.sl.isconnected());
  EXPECT_FALSE(k.sl.isconnected());
}

TEST(SignalTest, ExclusiveConnectionSuppressesTheOthersUntilRemoved) {
  std::string log;
  Named a("a", &log), b("b", &log);
  Signal s, other;
  s.connect(a.sl);
  other.connect(a.sl);
  a.sl.connect(b.sl, true);  // a now only talks to b
  s();
  other();
  EXPECT_EQ(log, "");
  a.sl.disconnect(b.sl);
  s();
  other();
  EXPECT_EQ(log, "aa");
}

TEST(SignalTest, ExclusiveConnectionIsTheOnlyOneItsSignalCalls) {
  std::string log;
  Named x("x", &log), y("y", &log);
  Signal hub;
  hub.connect(x.sl);
  hub.connect(y.sl, true);
  hub();
  EXPECT_EQ(log, "y");
  EXPECT_EQ(hub.find(x.sl), nullptr);  // suppressed connections are not found
  hub.disconnect(y.sl);
  log.clear();
  hub();
  EXPECT_EQ(log, "x");
}

TEST(SignalTest, SignalDeleteFiresOnceWhenDestroyed) {
  std::string log;
  Named a("a", &log);
  {
    SignalDelete d;
    d.connect(a.sl);
  }
  EXPECT_EQ(log, "a");
  EXPECT_FALSE(a.sl.isconnected());
}

TEST(SignalTest, CopiedEndpointsStartUnconnected) {
  std::string log;
  Named a("a", &log);
  Signal s;
  s.connect(a.sl);
  Signal copy(s);
  EXPECT_FALSE(copy.isconnected());
  copy = s;
  EXPECT_FALSE(copy.isconnected());
  EXPECT_TRUE(s.isconnected());
}

// Connected while the program's sources are still being initialised, before
// main runs: the process-wide signals must already be usable then.
struct EarlyListener {
  int calls = 0;
  Slot<EarlyListener> sl{this, &EarlyListener::on_idle};
  EarlyListener() { sig_idle.connect(sl); }
  void on_idle() { ++calls; }
};
EarlyListener early_listener;

TEST(SignalTest, GlobalSignalsServeConnectionsMadeBeforeMain) {
  const int before = early_listener.calls;
  sig_idle();
  EXPECT_EQ(early_listener.calls, before + 1);
}

TEST(SignalDeathTest, CreatingARingNeedsCountPermission) {
  EXPECT_DEATH(
      {
        ptr_allow_smart = false;
        Signal s;
        s.block();
      },
      "ptr_allow_smart");
}

}  // namespace
