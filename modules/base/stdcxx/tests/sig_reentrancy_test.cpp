// Slots that change the signal that calls them, while it is being emitted.
// Run under the sanitizer build: any use of a freed node fails there.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "stdcxx/sig.h"

namespace {

struct Probe {
  std::string name;
  std::string* log;
  std::function<void()> act;
  int calls = 0;
  Slot<Probe> sl{this, &Probe::on_call};
  Probe(std::string n, std::string* l) : name(std::move(n)), log(l) {}
  void on_call() {
    ++calls;
    *log += name + " ";
    if (act) act();
  }
};

// A signal with three probes; a and b are connected in that order, c is free.
struct World {
  std::string log;
  Signal* sig = new Signal;
  std::unique_ptr<Probe> a{new Probe("a", &log)};
  std::unique_ptr<Probe> b{new Probe("b", &log)};
  std::unique_ptr<Probe> c{new Probe("c", &log)};
  Ptr<int> token;
  World() {
    sig->connect(a->sl);
    sig->connect(b->sl);
  }
  ~World() { delete sig; }
  std::string emit() {
    log.clear();
    if (sig) (*sig)();
    return log;
  }
};

struct Case {
  const char* what;
  std::function<void(World&)> setup;
  const char* first;   // calls made by the first emission
  const char* second;  // calls made by the next one
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.what; }

const Case cases[] = {
    {"slot deletes the emitting signal",
     [](World& w) { w.a->act = [&w] { delete w.sig; w.sig = nullptr; }; },
     "a ", ""},
    {"last slot deletes the emitting signal",
     [](World& w) { w.b->act = [&w] { delete w.sig; w.sig = nullptr; }; },
     "a b ", ""},
    {"slot disconnects itself",
     [](World& w) { w.a->act = [&w] { w.sig->disconnect(w.a->sl); }; },
     "a b ", "b "},
    {"slot disconnects a later slot",
     [](World& w) { w.a->act = [&w] { w.sig->disconnect(w.b->sl); }; },
     "a ", "a "},
    {"slot disconnects everything",
     [](World& w) { w.a->act = [&w] { w.sig->disconnect(); }; }, "a ", ""},
    {"slot connects a new slot, reached in the same emission",
     [](World& w) {
       w.a->act = [&w] {
         w.sig->connect(w.c->sl);
         w.a->act = nullptr;
       };
     },
     "a b c ", "a b c "},
    {"slot reconnects an existing slot: counted, not repeated",
     [](World& w) { w.a->act = [&w] { w.sig->connect(w.b->sl); }; },
     "a b ", "a b "},
    {"slot destroys a later slot",
     [](World& w) { w.a->act = [&w] { w.b.reset(); }; }, "a ", "a "},
    {"slot destroys itself",
     [](World& w) { w.a->act = [&w] { w.a.reset(); }; }, "a b ", "b "},
    {"nested emission",
     [](World& w) {
       w.a->act = [&w] {
         w.a->act = nullptr;
         (*w.sig)();
       };
     },
     "a a b b ", "a b "},
    {"nested emission deletes the signal",
     [](World& w) {
       w.a->act = [&w] {
         w.a->act = [&w] { delete w.sig; w.sig = nullptr; };
         (*w.sig)();
       };
     },
     "a a ", ""},
    {"nested emission disconnects a slot the outer one has not reached",
     [](World& w) {
       w.a->act = [&w] {
         w.a->act = [&w] { w.sig->disconnect(w.b->sl); };
         (*w.sig)();
       };
     },
     "a a ", "a "},
    {"block-on-call slot is skipped by the nested emission",
     [](World& w) {
       w.a->sl.blockoncall(true);
       w.a->act = [&w] {
         w.a->act = nullptr;
         (*w.sig)();
       };
     },
     "a b b ", "a b "},
    {"blocked signal calls nothing",
     [](World& w) { w.token = w.sig->block(); }, "", ""},
    {"blocked slot is not called",
     [](World& w) { w.token = w.b->sl.block(); }, "a ", "a "},
    {"blocking the signal from a slot does not stop the running emission",
     [](World& w) { w.a->act = [&w] { w.token = w.sig->block(); }; }, "a b ",
     ""},
    {"unblocking from a slot lets the next emission through",
     [](World& w) {
       w.token = w.b->sl.block();
       w.a->act = [&w] { w.token = Ptr<int>(); };
     },
     "a b ", "a b "},
    {"signal blocking itself on call is not re-entered",
     [](World& w) {
       w.sig->blockoncall(true);
       w.a->act = [&w] { (*w.sig)(); };
     },
     "a b ", "a b "},
};

class Reentrancy : public ::testing::TestWithParam<Case> {};

TEST_P(Reentrancy, EmissionSurvivesAndNextEmissionSeesTheChange) {
  const Case& c = GetParam();
  World w;
  c.setup(w);
  EXPECT_EQ(w.emit(), c.first);
  EXPECT_EQ(w.emit(), c.second);
}

INSTANTIATE_TEST_SUITE_P(Signals, Reentrancy, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           return "case" + std::to_string(i.index);
                         });

TEST(ReentrancyTest, DeletedSignalLeavesNoConnectionBehind) {
  World w;
  w.a->act = [&w] { delete w.sig; w.sig = nullptr; };
  w.emit();
  EXPECT_FALSE(w.a->sl.isconnected());
  EXPECT_FALSE(w.b->sl.isconnected());
}

TEST(ReentrancyTest, BlockTokenOutlivesItsEndpoint) {
  Ptr<int> token;
  {
    Signal s;
    token = s.block();
    EXPECT_TRUE(s.isblocked());
  }
  EXPECT_EQ(token.refcount(), 1);  // the record goes with the last token
}

}  // namespace
