// Containers of the 1.4.2 mesh generator: a block allocator with a stack of
// freed items, a growable array, a cursor-based doubly linked list and a
// first-in first-out queue in a ring of items.
//
// Items are raw memory: no container runs constructors or destructors of its
// items. Sizes are measured in pointer-sized words on this platform; a
// WORD_FLOAT item is measured in doubles, which have the same size here.
#include "qembra/qembra_ns.h"
// One guard per version: both versions' public headers may meet in one
// translation unit.
#if QEMBRA_VERSION == 141 && !defined(QEMBRA141_MESH_CONTAINERS_H) || \
    QEMBRA_VERSION == 142 && !defined(QEMBRA142_MESH_CONTAINERS_H) || \
    QEMBRA_VERSION == 143 && !defined(QEMBRA143_MESH_CONTAINERS_H)
#if QEMBRA_VERSION == 141
#define QEMBRA141_MESH_CONTAINERS_H
#elif QEMBRA_VERSION == 142
#define QEMBRA142_MESH_CONTAINERS_H
#else
#define QEMBRA143_MESH_CONTAINERS_H
#endif

#include <cstring>

namespace QEMBRA_NS {

// Three-way comparison of two items in the convention of qsort.
typedef int (*compfunc)(const void*, const void*);

enum wordtype { WORD_POINTER = 0, WORD_FLOAT = 1 };

// Prints "Error:  Out of memory." and throws the integer 1.
[[noreturn]] void outofmemory();

// Comparisons of list items (compare_2_unsignedlongs also orders pointers),
// and the one a type name selects, with the item size of that type on this
// platform: "int", "long", "unsigned long" or any name ending in '*'. An
// unknown name prints an error and throws 1. The mesh class of each version
// reaches these under its own name.
int compare_2_ints(const void* x, const void* y);
int compare_2_longs(const void* x, const void* y);
int compare_2_unsignedlongs(const void* x, const void* y);
void set_compfunc(const char* str, int* itemsize, compfunc* compare);

// The classes are reached as qembramesh::memorypool, qembramesh::list,
// qembramesh::link and qembramesh::queue; their own namespace keeps `link`
// and `list` apart from the system's functions of the same names.
namespace containers {

// Fixed-size items taken from blocks of `perblock` items; freed items are
// kept on a stack and handed out again newest first. One malloc per block.
class memorypool {
public:
  void** blockchain = nullptr;  // first block; word 0 of a block links on
  void** curblock = nullptr;    // block fresh items are taken from
  void* nextfresh = nullptr;    // next never-used item of curblock
  void* deadstack = nullptr;    // top of the freed items (linked by word 0)
  void** walkblock = nullptr;   // block of the traversal cursor
  void* walkitem = nullptr;     // next item of the traversal
  wordtype wordkind = WORD_POINTER;
  int alignment = 0;            // bytes
  int itemsize = 0;             // bytes, a multiple of alignment
  int itemwords = 0;            // item size in words of wordkind
  int perblock = 0;
  long livecount = 0;           // long: these counts are printed with %ld
  long freshcount = 0;
  // Items handed out and freed (and restarts), ever: a reader keeping
  // something per item knows by a move of it that the items changed.
  long changes = 0;
  int freshleft = 0;
  int walkleft = 0;

  memorypool() = default;
  memorypool(int bytecount, int itemcount, wordtype wtype, int alignment);
  ~memorypool();
  memorypool(const memorypool&) = delete;
  memorypool& operator=(const memorypool&) = delete;

  void poolinit(int bytecount, int itemcount, wordtype wtype, int alignment);
  void restart();
  void* alloc();
  void dealloc(void* item);
  void traversalinit();
  void* traverse();

  // Size in bytes of the word kind `w` (pointer or double).
  static int wordbytes(wordtype w);
  // The first item of a block of the chain (point location samples records
  // of a block by their index from here).
  void* firstitem(void** block) const;

  // Saves the traversal cursor and puts it back when it goes out of scope:
  // a lookup that walks the pool itself leaves a caller's walk where it
  // was.
  class keptwalk {
  public:
    explicit keptwalk(memorypool* pool)
        : pool_(pool), block_(pool->walkblock), item_(pool->walkitem), left_(pool->walkleft) {}
    ~keptwalk() {
      pool_->walkblock = block_;
      pool_->walkitem = item_;
      pool_->walkleft = left_;
    }
    keptwalk(const keptwalk&) = delete;
    keptwalk& operator=(const keptwalk&) = delete;

  private:
    memorypool* pool_;
    void** block_;
    void* item_;
    int left_;
  };

private:
  void** newblock();
  void freeblocks();
};

// Growable array of fixed-size items copied by value. Item i lives at
// storage + i * itemsize; growth adds `growstep` items at a time, or as
// many as it holds already where `doubles` is set (a list that may grow
// to the whole mesh, filled anew for every candidate point: step by step,
// each growth copies all it holds). The destructor frees `storage`:
// owners delete the list and never free the storage themselves.
class list {
public:
  void* storage = nullptr;
  int itemsize = 0;
  int count = 0;
  int capacity = 0;
  int growstep = 0;
  bool doubles = false;
  compfunc compare = nullptr;

  list() = default;
  list(int itemsize, compfunc compare, int capacity = 256, int growstep = 128);
  ~list();
  list(const list&) = delete;
  list& operator=(const list&) = delete;

  void listinit(int itemsize, compfunc compare, int capacity, int growstep);
  void* operator[](int i) const { return static_cast<char*>(storage) + (long)i * itemsize; }
  void* append(const void* item);
  void* insert(int pos, const void* item);
  int del(int pos, int order);
  int hasitem(const void* item) const;
  void sort();
  void clear() { count = 0; }
  int len() const { return count; }

private:
  void grow();
};

// Doubly linked list whose nodes come from its own pool. A node holds the
// next link (word 0), the previous link (word 1) and the item from word 2.
// Two sentinels bound the list; `cursor` remembers a position (1-based).
class link : public memorypool {
public:
  void** headnode = nullptr;
  void** tailnode = nullptr;
  void** cursor = nullptr;
  int linkitemsize = 0;  // the item bytes; `itemsize` is the node size
  int count = 0;
  int cursorpos = 0;
  compfunc compare = nullptr;

  link() = default;
  link(int itemsize, compfunc compare, int itemcount = 256);
  void linkinit(int itemsize, compfunc compare, int itemcount);
  void clear();
  bool move(int steps);
  bool locate(int pos);
  void* add(const void* item);
  void* insert(int pos, const void* item);
  void* del(int pos);
  void* deletenode(void** node);
  void* getitem();
  void* getnitem(int pos);
  int hasitem(const void* item);
  int len() const { return count; }

  static void* itemof(void** node) { return node + 2; }
  static void** nodeof(void* item) { return static_cast<void**>(item) - 2; }

private:
  void unlink(void** node);
};

// First-in first-out queue of fixed-size items in a ring that doubles when
// full: push copies an item to the back (or only makes room for it when
// given null) and returns its place, pop takes the first item. A popped item
// stays readable until the next push. The flips push and pop an item per
// face they check, so neither allocates once the ring is large enough.
class queue {
public:
  explicit queue(int itemsize, int itemcount = 256);
  ~queue();
  queue(const queue&) = delete;
  queue& operator=(const queue&) = delete;

  void* push(const void* item) {
    if (count == capacity) grow();
    char* place = storage + (size_t)((head + count) & (capacity - 1)) * (size_t)itemsize;
    count++;
    if (item != nullptr) std::memcpy(place, item, (size_t)itemsize);
    return place;
  }
  void* pop() {
    if (count == 0) return nullptr;
    char* place = storage + (size_t)head * (size_t)itemsize;
    head = (head + 1) & (capacity - 1);
    count--;
    return place;
  }
  // The last item pushed and still queued; null when empty.
  void* back() const {
    if (count == 0) return nullptr;
    return storage + (size_t)((head + count - 1) & (capacity - 1)) * (size_t)itemsize;
  }
  bool empty() const { return count == 0; }
  int len() const { return count; }
  void clear() { head = count = 0; }

private:
  char* storage = nullptr;
  int itemsize = 0;
  int capacity = 0;  // a power of two
  int head = 0;      // the place of the first item
  int count = 0;
  void grow();
};

}  // namespace containers
}  // namespace QEMBRA_NS

#endif
