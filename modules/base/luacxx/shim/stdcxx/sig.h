// Temporary stand-in until the base core lands; removed then.
#pragma once
#include "stdcxx/ptr.h"
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <string>
#include <vector>
class SigSlotBase {
public:
  std::vector<SigSlotBase*> out, in;
  Ptr<int> token;
  virtual ~SigSlotBase() { disconnect(); }
  void connect(SigSlotBase const& o, bool = false) const {
    auto* s = const_cast<SigSlotBase*>(this); auto* t = const_cast<SigSlotBase*>(&o);
    s->out.push_back(t); t->in.push_back(s);
  }
  void disconnect(SigSlotBase const& o, bool = false) const {
    auto* s = const_cast<SigSlotBase*>(this); auto* t = const_cast<SigSlotBase*>(&o);
    auto i = std::find(s->out.begin(), s->out.end(), t); if (i == s->out.end()) return;
    s->out.erase(i); t->in.erase(std::find(t->in.begin(), t->in.end(), s));
  }
  void disconnect() const {
    auto* s = const_cast<SigSlotBase*>(this);
    while (!s->out.empty()) disconnect(*s->out.front());
    while (!s->in.empty()) s->in.front()->disconnect(*s);
  }
  bool isconnected() const { return !out.empty() || !in.empty(); }
  Ptr<int> block() const { auto* s = const_cast<SigSlotBase*>(this); if (!s->token) s->token = new int(0); return token; }
  bool isblocked() const { return token && token.refcount() > 1; }
  bool blockoncall() const { return false; }
};
class SigSlotBase0 : public SigSlotBase { public: virtual void operator()() = 0; };
template <class A> class SigSlotBase1 : public SigSlotBase { public: virtual void operator()(A) = 0; };
class Signal : public SigSlotBase0 {
public:
  void operator()() override { if (isblocked()) { return; } auto o = out; for (auto* s : o) (*static_cast<SigSlotBase0*>(s))(); }
};
template <class A> class Signal1 : public SigSlotBase1<A> {
public:
  void operator()(A a) override {
    if (this->isblocked()) { return; } auto o = this->out;
    for (auto* s : o) { if (auto* z = dynamic_cast<SigSlotBase0*>(s)) (*z)(); else (*static_cast<SigSlotBase1<A>*>(s))(a); }
  }
};
template <class T> class Slot : public SigSlotBase0 {
public:
  T* obj; void (T::*method)();
  Slot(T* o, void (T::*m)()) : obj(o), method(m) {}
  void operator()() override { if (!isblocked() && obj) (obj->*method)(); }
};
template <class T, class A> class Slot1 : public SigSlotBase1<A> {
public:
  T* obj; void (T::*method)(A);
  Slot1(T* o, void (T::*m)(A)) : obj(o), method(m) {}
  void operator()(A a) override { if (!this->isblocked() && obj) (obj->*method)(a); }
};
inline std::list<std::string>& shim_callstack() { static std::list<std::string> l; return l; }
inline std::list<std::string>& shim_ignore() { static std::list<std::string> l; return l; }
inline void ErrorMsgIgnore(const char* w) { if (!w || !*w) shim_ignore().clear(); else shim_ignore().push_back(w); }
class ErrorMsg {
public:
  const char* where; const char* msg; bool fatal; std::string text;
  ErrorMsg(const char* w, bool f, const char* fmt, ...) : where(w), fatal(f) {
    static char buf[4096]; va_list ap; va_start(ap, fmt); vsnprintf(buf, sizeof buf, fmt, ap); va_end(ap); msg = buf; emit();
  }
  ErrorMsg(const char* w, const char* m, bool f) : where(w), msg(m), fatal(f) { emit(); }
  void emit() {
    bool ign = std::find(shim_ignore().begin(), shim_ignore().end(), where) != shim_ignore().end();
    if (ign) text += "(ignored)\n";
    text += std::string("ErrorMsg at ") + where + (msg ? std::string(": ") + msg : "") + "\n";
    for (auto i = shim_callstack().rbegin(); i != shim_callstack().rend(); ++i) text += " by: " + *i + "\n";
    printf("\n%s\n", text.c_str()); fflush(stdout);
    if (fatal && !ign) exit(1);
  }
};
class ErrorCallStack {
public:
  ErrorCallStack(const char* fmt, ...) {
    char buf[4096]; va_list ap; va_start(ap, fmt); vsnprintf(buf, sizeof buf, fmt, ap); va_end(ap);
    shim_callstack().push_back(buf);
  }
  ~ErrorCallStack() { shim_callstack().pop_back(); }
};
