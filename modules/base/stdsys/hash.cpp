// Probe sequences, lookup, insertion with growth, and the table registry.
#include "stdsys/hash.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "stdsys/dprintf.h"

// Keeps caller-owned object pointers in open-addressing tables, under string or address keys.
// Every operation on a key goes through hash(), which leaves the slot it ended at in lastindex;
// insertion, removal and hashIndex read it right after the call. When all probes are taken,
// insertion has grow build a larger table and move it into the caller's record. The settings for
// the next table and the registry are shared by the whole process without a lock.
static hashTableStruct* hashTables[HASH_MAXTABLES];
static int InitFlag = 0;
// Set only while grow calls hashCreate, so that the temporary record, freed soon after, is not
// entered in hashTables.
static int ResizeFlag = 0;

static const int initial_size = 20;
static int newtab_initial_size = initial_size;
static int newtab_keytype = HASH_KEY_STRING;
static int newtab_ordertype = 0;
static int (*newtab_orderproc)(void*, void*) = nullptr;

static int dbg = 0;   // "hash-dbg"
static int info = 1;  // "hash"
static int err = 1;   // "hash-err"

void hashSetInitialSize(int n) { newtab_initial_size = n; }
void hashSetKeyType(int t) { newtab_keytype = t; }
void hashSetOrderType(int t) { newtab_ordertype = t; }
void hashSetCompareProc(int (*p)(void*, void*)) { newtab_orderproc = p; }

static void reset_pending() {
  newtab_initial_size = initial_size;
  newtab_keytype = HASH_KEY_STRING;
  newtab_ordertype = 0;
  newtab_orderproc = nullptr;
}

// Hash number k of a string; its bytes count as signed, all arithmetic
// wraps in 32 bits, so positions are the same on every platform.
static uint32_t string_hash(const char* key, int k) {
  const signed char* s = reinterpret_cast<const signed char*>(key);
  size_t len = std::strlen(key);
  if (k == 0) {
    uint32_t h = 123;
    // For "a" this is 123 + (123 ^ 97) = 149, slot 9 of a table of 20.
    for (size_t j = 0; j < len; ++j) h += h ^ static_cast<uint32_t>(s[j]);
    return h;
  }
  // Probes come in pairs with one seed: 1 and 2 both start from 124, but the odd one reads the
  // string forwards and the even one backwards.
  uint32_t seed = static_cast<uint32_t>((k + 1) / 2 + 123);
  uint32_t h = seed, m = seed;
  for (size_t i = 0; i < len; ++i) {
    size_t j = (k % 2) ? i : len - 1 - i;
    h += static_cast<uint32_t>(s[j]) * m;
    m *= m;
  }
  return h;
}

// Pointer keys hash their address truncated to 32 bits; equality still
// compares the whole address.
static uint32_t pointer_key(void* key) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(key));
}

static bool same_key(const hashTableStruct* t, void* a, void* b) {
  if (t->keytype == HASH_KEY_STRING)
    return std::strcmp(static_cast<const char*>(a), static_cast<const char*>(b)) == 0;
  return a == b;
}

void* hash(hashTableStruct* t, void* key) {
  if (!t || !key) return nullptr;
  if (t->keytype != HASH_KEY_STRING && t->keytype != HASH_KEY_POINTER) return nullptr;
  if (t->keytype == HASH_KEY_STRING && !*static_cast<const char*>(key)) {
    t->lastindex = -1;
    return nullptr;
  }
  uint32_t p = pointer_key(key);
  // Probe k of a pointer key lands at p * 123 + k * (p + 1): p = 1000 in a table of 20 tries slots
  // 0, 1, 2 and so on.
  uint32_t ph = p * 123u;
  uint32_t size = static_cast<uint32_t>(t->size);
  for (int k = 0; k < HASH_MAXPROBES; ++k) {
    uint32_t h = t->keytype == HASH_KEY_STRING ? string_hash(static_cast<const char*>(key), k) : ph;
    ph += p + 1;
    hashEntryStruct& e = t->table[h % size];
    int slot = static_cast<int>(h % size);
    // A slot without a key ends the search, since an insertion of this key would have taken it.
    // The probe number is written here for a following hashInsert, so even a failed lookup changes
    // the table.
    if (!e.key) {
      t->lastindex = slot;
      e.probe = static_cast<unsigned short>(k);
      return nullptr;
    }
    // A key is stored at the first probe that reaches a free slot, so a differing probe number
    // rules the entry out without comparing keys. A removed entry matches too and returns null,
    // and inserting its key again reuses the slot.
    if (e.probe == k && same_key(t, e.key, key)) {
      t->lastindex = slot;
      return e.object;
    }
  }
  // An index equal to size tells hashInsert to grow the table.
  t->lastindex = t->size;
  return nullptr;
}

static void register_table(hashTableStruct* t) {
  for (hashTableStruct*& r : hashTables) {
    if (!r) {
      r = t;
      dbgDebug(dbg);
      dbgPrintf0(" hashTable %s created\n", t->name);
      return;
    }
  }
  // The table still works, but hashPrintStatus(nullptr) does not list it.
  dbgDebug(err);
  dbgPrintf0("hashTable table overflow\n");
}

hashTableStruct* hashCreate(const char* name) {
  if (!InitFlag) {
    InitFlag = 1;
    for (hashTableStruct*& r : hashTables) r = nullptr;
    dbgRegister("hash-dbg", &dbg);
    dbgRegister("hash", &info);
    dbgRegister("hash-err", &err);
  }
  if (newtab_ordertype != 0) {
    dbgDebug(err);
    dbgPrintf0("Ordertype not implemented.\n");
  }
  int size = newtab_initial_size;
  int keytype = newtab_keytype;
  // Cleared before anything is allocated, so a failed creation uses up the settings too.
  reset_pending();
  // A table without slots could hold nothing and would divide by zero.
  hashTableStruct* t = size > 0 ? static_cast<hashTableStruct*>(std::calloc(1, sizeof *t)) : nullptr;
  if (t) t->table = static_cast<hashEntryStruct*>(std::calloc(size, sizeof(hashEntryStruct)));
  if (t && t->table) t->name = strdup(name ? name : "");
  if (!t || !t->table || !t->name) {
    if (t) std::free(t->table);
    std::free(t);
    dbgDebug(err);
    dbgPrintf0("no space\n");
    return nullptr;
  }
  t->size = size;
  t->keytype = keytype;
  t->lastindex = -1;
  if (!ResizeFlag) register_table(t);
  return t;
}

// Leaves the record itself alone, because grow fills it again; keys and objects stay the caller's.
static void free_table(hashTableStruct* t) {
  std::free(t->table);
  std::free(t->order);
  std::free(t->name);
}

void hashDestroy(hashTableStruct* t) {
  if (!t) return;
  dbgDebug(dbg);
  dbgPrintf0("hashTable %s destoyed\n", t->name);
  for (hashTableStruct*& r : hashTables)
    if (r == t) r = nullptr;
  free_table(t);
  std::free(t);
}

// Moves every live entry and then the new one into a table 4/3 the size,
// which then takes the old record's place.
static void* grow(hashTableStruct* t, void* key, void* object) {
  dbgDebug(dbg);
  dbgPrintf0("hashtable %s resizing...\n", t->name);
  if (ResizeFlag) {
    dbgDebug(err);
    dbgPrintf0("Recursive resize not possible\n");
    return nullptr;
  }
  ResizeFlag = 1;
  // Tables of one or two slots would not grow at 4/3 and never fit the key.
  int bigger = 4 * t->size / 3;
  // A size of 20 becomes 26, then 34; a size of 2 would stay 2 and becomes 3 instead.
  newtab_initial_size = bigger > t->size ? bigger : t->size + 1;
  newtab_keytype = t->keytype;
  newtab_ordertype = t->ordertype;
  newtab_orderproc = t->orderproc;
  hashTableStruct* n = hashCreate(t->name);
  // Cleared before the entries are moved, so the new table can itself grow while it is filled.
  ResizeFlag = 0;
  // The old table is still untouched here, so a failed growth loses only the new entry.
  if (!n) return nullptr;
  for (int i = 0; i < t->size; ++i) {
    hashEntryStruct& e = t->table[i];
    // Removed entries are left behind, which frees the slots their keys held.
    if (e.object && hashInsert(n, e.key, e.object) != e.object) {
      dbgDebug(err);
      dbgPrintf0("Resize error for %s\n", t->name);
    }
  }
  if (hashInsert(n, key, object) != object) {
    dbgDebug(err);
    dbgPrintf0("Resize error for %s\n", t->name);
  }
  // The record takes over the new table's buffers by plain copy. Only the empty shell n is freed
  // afterwards; hashDestroy would free the buffers now in use.
  free_table(t);
  *t = *n;
  std::free(n);
  dbgDebug(dbg);
  dbgPrintf0("resize ok\n");
  return object;
}

static void report_duplicate(hashTableStruct* t, void* key) {
  dbgDebug(err);
  if (t->keytype == HASH_KEY_STRING)
    dbgPrintf0("Object %s already in %s\n", static_cast<const char*>(key), t->name);
  else  // a pointer key is no string: print the address
    dbgPrintf0("Object %p already in %s\n", key, t->name);
}

void* hashInsert(hashTableStruct* t, void* key, void* object) {
  if (!t) return nullptr;
  // Each refusal text is used as a format and must hold exactly one %s, for the table's name.
  const char* refusal = nullptr;
  if (!key)
    refusal = "%s: tried to insert null key.\n";
  else if (!object)
    refusal = "%s tried to insert null object.\n";
  else if (t->keytype == HASH_KEY_STRING && !*static_cast<const char*>(key))
    refusal = "%s: tried to insert empty key.\n";
  if (refusal) {
    dbgDebug(err);
    dbgPrintf0(refusal, t->name);
    return nullptr;
  }
  // Finds a duplicate and, if there is none, chooses the slot used below.
  if (hash(t, key)) {
    report_duplicate(t, key);
    return nullptr;
  }
  // Still negative for a table whose key type is neither of the two known ones.
  if (t->lastindex < 0) return nullptr;
  if (t->lastindex < t->size) {
    hashEntryStruct& e = t->table[t->lastindex];
    e.key = key;
    e.object = object;
    ++t->count;
    if (e.probe > t->depth) t->depth = e.probe;
    return object;
  }
  return grow(t, key, object);
}

void* hashRemove(hashTableStruct* t, void* key) {
  if (!t || !key) return nullptr;
  void* object = hash(t, key);
  if (!object) return nullptr;
  // The key must stay: with an empty slot here, lookups would stop short of keys stored at later
  // probes.
  t->table[t->lastindex].object = nullptr;
  --t->count;
  return object;
}

// The index holds until an insertion grows the table, which moves the entries.
int hashIndex(hashTableStruct* t, void* key) {
  return hash(t, key) ? t->lastindex : -1;
}

void* hashEntry(hashTableStruct* t, int i) {
  if (!t || i < 0 || i >= t->size) return nullptr;
  return t->table[i].object;
}

void* hashTraverse(hashTableStruct* t, int (*f)(void* object, void* key)) {
  if (!t) return nullptr;
  for (int i = 0; i < t->size; ++i) {
    hashEntryStruct& e = t->table[i];
    if (!e.key || !e.object) continue;
    // f must not insert into this table: growth would free the slots that e refers to.
    int r = f(e.object, e.key);
    if (r == 1) return e.object;
    if (r == -1) e.object = nullptr;
  }
  return nullptr;
}

static const char* order_label(int t) {
  switch (t) {
    case 0: return "hash code,";
    case 1: return "instime,";
    case 2: return "user,\n";
    case 3: return "name,";
    default: return "???,";
  }
}

static const char* key_label(int t) {
  switch (t) {
    case HASH_KEY_STRING: return "string.";
    case HASH_KEY_POINTER: return "pointer.";
    default: return "???.";
  }
}

static void print_status(hashTableStruct* t) {
  dbgDebug(info);
  // eff is the share of slots in use: 15 objects in 20 slots give 75%.
  dbgPrintf0("status %s: dpth=%d, siz=%d, objs=%d, eff=%d%% \n", t->name, t->depth, t->size,
             t->count, t->count * 100 / t->size);
  dbgDebug(1);
  dbgPrintf0(" ord=%s key=%s", order_label(t->ordertype), key_label(t->keytype));
}

void hashPrintStatus(hashTableStruct* t) {
  if (t) {
    print_status(t);
    return;
  }
  for (hashTableStruct* r : hashTables)
    if (r) print_status(r);
}
