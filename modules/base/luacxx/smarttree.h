// A tree of counted nodes and its depth-first walk, the shape in which the
// step-data directory records the objects it stored and the members inside
// them.
#pragma once

#include <list>

#include "stdcxx/ptr.h"

template <class T>
class tree_node {
public:
  std::list<tree_node<T>*> parents;  // nodes that list this one as a child
  std::list<Ptr<tree_node<T>>> childs;
  Ptr<T> data;

  tree_node() {}
  explicit tree_node(Ptr<T> const& d) : data(d) {}
  tree_node(tree_node const&) = delete;
  tree_node& operator=(tree_node const&) = delete;

  // The payload dies before the children, and children are released in
  // order, so a member's record outlives the object that contains it by
  // nothing but the release order.
  ~tree_node() {
    for (tree_node<T>* p : parents) p->drop_child(this);
    data = Ptr<T>();
    while (!childs.empty()) childs.pop_front();
  }

  int n_childs() const { return static_cast<int>(childs.size()); }

private:
  // Takes the entry out of the list without touching the count of the node,
  // which is already being destroyed.
  void drop_child(tree_node<T>* child) {
    for (auto it = childs.begin(); it != childs.end(); ++it) {
      if (it->p != child) continue;
      it->p = nullptr;
      it->rc = nullptr;
      childs.erase(it);
      return;
    }
  }
};

// The levels of a walk: a node, the position in its children and their end.
template <class T>
class tree_traverse {
public:
  using iterator = typename std::list<Ptr<tree_node<T>>>::iterator;
  struct level {
    Ptr<tree_node<T>> node;
    iterator pos;
    iterator end;
  };
  std::list<level> levels;

  explicit tree_traverse(Ptr<tree_node<T>> const& node) {
    levels.push_back(level{node, node->childs.begin(), node->childs.end()});
  }
};

// Calls f on every node below the last level's node, each node before its
// children, and stops at the first node for which f reports a hit.
template <class T, class F>
void tree_traverse_all(tree_traverse<T>& tr, F& f, bool& stop) {
  auto& lv = tr.levels.back();
  for (lv.pos = lv.node->childs.begin(); lv.pos != lv.end; ++lv.pos) {
    Ptr<tree_node<T>> child = *lv.pos;
    if (f(child)) {
      stop = true;
      return;
    }
    tree_traverse<T> below(child);
    tree_traverse_all(below, f, stop);
    if (stop) return;
  }
}
