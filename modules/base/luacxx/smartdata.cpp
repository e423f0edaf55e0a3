// The object tree of a step-data directory: recording, finding and removing
// stored members.
#include "luacxx/smartdata.h"

#include "stdcxx/error.h"
#include "stdsys/file.h"

// ---------------------------------------------------------------- objects

SmartObject::~SmartObject() {
  delete ptr;
  ptr = nullptr;
  sig_deleted(addr);
}

void SmartObject::set_ptr(const PtrBase* p) {
  delete ptr;
  ptr = const_cast<PtrBase*>(p);
}

bool SmartObject::equal(const PtrBase* p) const {
  if (!p) return ptr == nullptr;
  return ptr && ptr->rc == p->rc;
}

bool tfunc_find_obj::operator()(Ptr<SmartNode> const& n) {
  if (!n->data || !(wanted ? n->data->ptr && n->data->equal(wanted) : n->data->ptr == nullptr)) return false;
  found = n;
  return true;
}

bool tfunc_find_addr::operator()(Ptr<SmartNode> const& n) {
  if (!n->data || !n->data->equal(wanted)) return false;
  found = n;
  return true;
}

// ---------------------------------------------------------------- directory

SmartData::SmartData(const char* dname) {
  ErrorCallStack ecs("SmartData::SmartData(dname=%s)", dname ? dname : "(null)");
  fileMkdir(dname);
  smart_addr = new SmartAddr(dname);
  addr_block = new SmartAddrBlock;
  addr_block->token = smart_addr->sl_object_deleted.block();
  root_object = new_obj(-1);
  current_object = root_object;
}

SmartData::SmartData(SmartData const& smd) {
  ErrorCallStack ecs("SmartData::SmartData(smd)");
  if (!smd.current_member)
    ErrorMsg("luacxx", true, "missing call of read_member() or write_member() (current_member undefined)");
  current_object = smd.current_member;
  smart_addr = smd.smart_addr;
  addr_block = smd.addr_block;
  root_object = smd.root_object;
}

SmartData::~SmartData() {
  current_member = Ptr<SmartNode>();
  current_object = Ptr<SmartNode>();
  root_object = Ptr<SmartNode>();
  addr_block = Ptr<SmartAddrBlock>();
  smart_addr = Ptr<SmartAddr>();
}

Ptr<SmartNode> SmartData::new_obj(int addr) {
  Ptr<SmartNode> node(new SmartNode(Ptr<SmartObject>(new SmartObject(addr))));
  node->data->sig_deleted.connect(smart_addr->sl_object_deleted);
  return node;
}

void SmartData::add_member(Ptr<SmartNode> const& node) {
  current_member = node;
  if (!current_object) return;  // a copy made without a current member records nothing
  for (auto const& c : current_object->childs)
    if (c.get() == node.get()) return;
  current_object->childs.push_back(node);
}

Ptr<SmartNode> SmartData::find_obj(const PtrBase* p) {
  if (!p) return Ptr<SmartNode>();
  tfunc_find_obj f{p, Ptr<SmartNode>()};
  tree_traverse<SmartObject> tr(root_object);
  bool stop = false;
  tree_traverse_all(tr, f, stop);
  return f.found;
}

Ptr<SmartNode> SmartData::find_obj(int addr) {
  tfunc_find_addr f{addr, Ptr<SmartNode>()};
  tree_traverse<SmartObject> tr(root_object);
  bool stop = false;
  tree_traverse_all(tr, f, stop);
  return f.found;
}

void SmartData::remember_object(const PtrBase* p) {
  if (!current_member) {
    delete p;  // nothing to keep it in; it was handed over all the same
    return;
  }
  current_member->data->set_ptr(p);
}

const char* SmartData::read_member(int addr, const PtrBase** obj) {
  Ptr<SmartNode> node = find_obj(addr);
  if (node) {
    add_member(node);
    if (obj && node->data->ptr) {
      *obj = node->data->ptr;
      return nullptr;
    }
  } else {
    add_member(new_obj(addr));
  }
  return smart_addr->fname_addr(addr);
}

const char* SmartData::write_member(int& addr, const PtrBase* p) {
  Ptr<SmartNode> node = find_obj(p);
  if (node) {
    add_member(node);
    addr = node->data->addr;
    return nullptr;
  }
  addr = smart_addr->alloc_addr();
  smart_addr->sdi_write();
  add_member(new_obj(addr));
  return smart_addr->fname_addr(addr);
}

int SmartData::n_root_members() const { return root_object->n_childs(); }

// The child dies here unless someone else still holds it; while the block
// is lifted its subtree's data files go with it.
void SmartData::remove_root_child(std::list<Ptr<SmartNode>>::iterator it) {
  addr_block->token = Ptr<int>();
  {
    Ptr<SmartNode> child = *it;
    root_object->childs.erase(it);
  }
  addr_block->token = smart_addr->sl_object_deleted.block();
  smart_addr->sdi_write();
}

bool SmartData::remove_object(const PtrBase* p) {
  auto& childs = root_object->childs;
  for (auto it = childs.begin(); it != childs.end(); ++it) {
    SmartObject const* o = (*it)->data.get();
    if (o && (p ? o->ptr && o->equal(p) : o->ptr == nullptr)) {
      remove_root_child(it);
      return true;
    }
  }
  return false;
}

bool SmartData::root_removal_allowed() {
  if (current_object.get() != root_object.get())
    ErrorMsg("luacxx", true, "forbidden during read/write of members");
  current_member = Ptr<SmartNode>();
  return true;
}

bool SmartData::remove_first_root_member() {
  ErrorCallStack ecs("SmartData::remove_first_root_member()");
  root_removal_allowed();
  if (root_object->childs.empty()) return false;
  remove_root_child(root_object->childs.begin());
  return true;
}

bool SmartData::remove_addr_root_member(int addr) {
  ErrorCallStack ecs("SmartData::remove_addr_root_member(%i)", addr);
  root_removal_allowed();
  auto& childs = root_object->childs;
  for (auto it = childs.begin(); it != childs.end(); ++it) {
    if ((*it)->data && (*it)->data->equal(addr)) {
      remove_root_child(it);
      return true;
    }
  }
  // The tree holds only what this run touched: an address stored by an
  // earlier run is released through the allocator, which also rewrites the
  // address file. One the tree holds deeper belongs to a live member.
  if (find_obj(addr)) return false;
  return smart_addr->remove_addr(addr);
}

void SmartData::remove_all() {
  ErrorCallStack ecs("SmartData::remove_all()");
  if (current_member) ErrorMsg("luacxx", true, "forbidden during read/write");
  smart_addr->remove_all();
  // The allocator is empty already: the old tree dies blocked.
  root_object = new_obj(-1);
  current_object = root_object;
}
