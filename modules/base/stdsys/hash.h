// Open-addressing hash tables from keys to caller-owned object pointers.
//
// Keys are NUL-terminated strings (not copied: they must stay alive and
// unchanged until the table is destroyed, since a removed entry keeps its
// key to hold its place) or pointers compared by address. A key is looked for at
// up to 100 positions, each from its own hash function; when all of them
// are taken the table grows to four thirds of its size and every entry is
// inserted anew, in place, so the caller's table pointer stays valid.
// Failures are reported on the channel "hash-err" and answered with null.
#ifndef STDSYS_HASH_H
#define STDSYS_HASH_H

enum { HASH_MAXPROBES = 100, HASH_MAXTABLES = 20 };
enum { HASH_KEY_STRING = 0, HASH_KEY_POINTER = 1 };

struct hashEntryStruct {
  void* object;          // null with a key set: a removed entry, kept in place
  void* key;             // null: an empty slot
  unsigned short probe;  // the probe number at which the key was stored
};

struct hashTableStruct {
  char* name;
  hashEntryStruct* table;
  int keytype;
  int size;
  int depth;  // the largest probe number of any insertion
  int count;  // objects inserted and not removed by hashRemove
  int* order;  // ordered tables are not implemented: always null
  int ordertype;
  int (*orderproc)(void*, void*);
  int lastindex;  // slot of the last lookup; -1 for an empty key, size when all probes failed
};

// Settings for the next hashCreate only.
void hashSetInitialSize(int n);
void hashSetKeyType(int t);
void hashSetOrderType(int t);
void hashSetCompareProc(int (*p)(void*, void*));

hashTableStruct* hashCreate(const char* name);
void hashDestroy(hashTableStruct* t);
void* hash(hashTableStruct* t, void* key);
void* hashInsert(hashTableStruct* t, void* key, void* object);
void* hashRemove(hashTableStruct* t, void* key);
int hashIndex(hashTableStruct* t, void* key);
void* hashEntry(hashTableStruct* t, int i);
// f returns 1 to stop (the object is returned), -1 to drop the entry (the
// count is not lowered), anything else to go on.
void* hashTraverse(hashTableStruct* t, int (*f)(void* object, void* key));
// A null table prints every registered table.
void hashPrintStatus(hashTableStruct* t);

#endif
