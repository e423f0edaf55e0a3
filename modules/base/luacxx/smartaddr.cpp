// The address allocator of a step-data directory and its address file.
#include "luacxx/smartaddr.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unistd.h>

#include "luacxx/luacxxp.h"
#include "stdcxx/error.h"
#include "stdsys/file.h"

SmartAddr::SmartAddr(std::string const& d) : dname(d) { sdi_read(); }

std::string SmartAddr::sdi_file() const { return dname + fileDelimiter() + "smart.sdi"; }

namespace {

// Elements 1, 2, ... of a global list up to the first one that is no number.
std::vector<int> read_list(LuaState* st, const char* name) {
  std::vector<int> out;
  LuaObj list = (*st)[name];
  if (list.type() != "table") return out;
  for (int i = 1;; ++i) {
    int a = 0;
    if (!LuaObjGet(a, list[i])) break;
    out.push_back(a);
  }
  return out;
}

void write_list(LuaState* st, const char* name, std::vector<int> const& list) {
  // A fresh table, so that no entry of an older, longer list stays behind.
  (*st)[name] = Ptr<LuaType>(new LuaTable);
  for (size_t i = 0; i < list.size(); ++i)
    (*st)[name][static_cast<int>(i + 1)] = Ptr<LuaType>(new LuaNumber(list[i]));
}

}  // namespace

void SmartAddr::sdi_read() {
  Ptr<int> read_only;  // outlives the settings object, whose end would write
  LuaStatePersistent sdi(sdi_file().c_str());
  read_only = sdi.sl_pout.block();
  sdi.read_only = true;
  sdi.kind = "Step-data address file";
  LuaState* st = sdi.pstate();
  LuaObjGet(new_addr, (*st)["sdf_new_addr"]);
  free_addrs = read_list(st, "sdf_free_addrs");
  alloc_addrs = read_list(st, "sdf_alloc_addrs");
  reset_iter();
}

// Globals of the file other than the three of the allocator are kept.
void SmartAddr::sdi_write() {
  Ptr<int> written;  // outlives the settings object, whose end would write again
  LuaStatePersistent sdi(sdi_file().c_str());
  sdi.hold_wait_ms = 60000;  // another process's write of the file is short
  sdi.kind = "Step-data address file";
  LuaState* st = sdi.pstate();
  (*st)["sdf_new_addr"] = Ptr<LuaType>(new LuaNumber(new_addr));
  write_list(st, "sdf_alloc_addrs", alloc_addrs);
  write_list(st, "sdf_free_addrs", free_addrs);
  sdi.pout();
  written = sdi.sl_pout.block();
}

// The single last freed address is not reused until a second one is freed.
int SmartAddr::alloc_addr() {
  int a;
  if (free_addrs.size() <= 1) {
    a = new_addr++;
  } else {
    a = free_addrs.back();
    free_addrs.pop_back();
  }
  alloc_addrs.push_back(a);
  reset_iter();
  return a;
}

bool SmartAddr::free_addr(int a) {
  auto it = std::find(alloc_addrs.begin(), alloc_addrs.end(), a);
  if (it == alloc_addrs.end()) return false;
  alloc_addrs.erase(it);
  reset_iter();
  free_addrs.push_back(a);
  return true;
}

namespace {
// A file that is already gone is no failure.
void delete_data_file(const char* fname) {
  if (unlink(fname) != 0 && errno != ENOENT)
    ErrorMsg("luacxx", true, "remove file faild: %s", strerror(errno));
}
}  // namespace

bool SmartAddr::unlink_addr(int a) {
  if (!used_addr(a)) return false;
  delete_data_file(fname_addr(a));
  free_addr(a);
  return true;
}

bool SmartAddr::remove_addr(int a) {
  if (!unlink_addr(a)) return false;
  sdi_write();
  return true;
}

bool SmartAddr::used_addr(int a) const {
  return std::find(alloc_addrs.begin(), alloc_addrs.end(), a) != alloc_addrs.end();
}

int SmartAddr::reset_iter() {
  iter_pos = 0;
  return static_cast<int>(alloc_addrs.size());
}

bool SmartAddr::have_next_alloced() const { return iter_pos < static_cast<int>(alloc_addrs.size()); }

int SmartAddr::get_next_alloced() { return alloc_addrs[iter_pos++]; }

const char* SmartAddr::fname_addr(int a) {
  fname_buf = dname + fileDelimiter() + "smart_" + std::to_string(a) + ".dat";
  return fname_buf.c_str();
}

// The owner writes the address file once it has removed all it removes.
void SmartAddr::on_object_deleted(int a) { unlink_addr(a); }

void SmartAddr::remove_all() {
  ErrorCallStack ecs("SmartAddr::remove_all()");
  for (int a : alloc_addrs) delete_data_file(fname_addr(a));
  new_addr = 0;
  alloc_addrs.clear();
  free_addrs.clear();
  reset_iter();
  sdi_write();
}
