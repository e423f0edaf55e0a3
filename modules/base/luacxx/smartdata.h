// The in-memory side of a step-data directory: its address allocator and a
// tree recording which objects this run wrote to or read from it.
//
// An object written twice keeps its first address, an address read twice
// gives back the object already in memory, and members stored inside an
// object are recorded below it. Removing a member from the root deletes the
// data files of its whole subtree; nothing else ever deletes one.
#pragma once

#include "luacxx/smartaddr.h"
#include "luacxx/smarttree.h"
#include "stdcxx/ptr.h"
#include "stdcxx/sig.h"

class SmartObject {
public:
  PtrBase* ptr = nullptr;  // owned handle of the stored object
  int addr;                // -1 for the root
  Signal1<int> sig_deleted;

  explicit SmartObject(int a) : addr(a) {}
  ~SmartObject();
  SmartObject(SmartObject const&) = delete;
  SmartObject& operator=(SmartObject const&) = delete;

  void set_ptr(const PtrBase* p);  // takes ownership of a new heap handle
  PtrBase* get_ptr() const { return ptr; }
  // Two handles denote one object when they share a count record.
  bool equal(const PtrBase* p) const;
  bool equal(int a) const { return a == addr; }
  int get_addr() const { return addr; }
};

using SmartNode = tree_node<SmartObject>;

struct tfunc_find_obj {
  const PtrBase* wanted;
  Ptr<SmartNode> found;
  bool operator()(Ptr<SmartNode> const& n);
};

struct tfunc_find_addr {
  int wanted;
  Ptr<SmartNode> found;
  bool operator()(Ptr<SmartNode> const& n);
};

// The block of the allocator's deletion slot. It belongs to the tree, so a
// SmartData and all its copies share it: whichever of them dies last, the
// tree dies blocked and deletes no file. Only the removals lift it.
struct SmartAddrBlock {
  Ptr<int> token;
};

class SmartData {
public:
  Ptr<SmartAddr> smart_addr;
  Ptr<SmartAddrBlock> addr_block;
  Ptr<SmartNode> root_object;
  Ptr<SmartNode> current_object;  // where add_member records
  Ptr<SmartNode> current_member;  // what the last read/write/add made current

  explicit SmartData(const char* dname);
  SmartData(SmartData const& smd);  // records below smd's current member
  ~SmartData();
  SmartData& operator=(SmartData const&) = delete;

  Ptr<SmartNode> new_obj(int addr);
  void add_member(Ptr<SmartNode> const& node);
  Ptr<SmartNode> find_obj(const PtrBase* p);
  Ptr<SmartNode> find_obj(int addr);
  void remember_object(const PtrBase* p);
  const char* read_member(int addr, const PtrBase** obj);
  const char* write_member(int& addr, const PtrBase* p);
  int n_root_members() const;
  bool remove_object(const PtrBase* p);
  bool remove_first_root_member();
  // Also releases an address stored by an earlier run, which the tree of
  // this run does not hold: its data file goes and the address file says so.
  bool remove_addr_root_member(int addr);
  void remove_all();

private:
  void remove_root_child(std::list<Ptr<SmartNode>>::iterator it);
  bool root_removal_allowed();
};
