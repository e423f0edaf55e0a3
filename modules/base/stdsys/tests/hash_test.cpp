// Hash tables: settings, probe positions, removal, traversal, growth and the registry.
#include "stdsys/hash.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "stdsys/tests/dbgcapture.h"

namespace {

// Exercises the hash tables through their calls and by reading fields such as size, count and
// table directly. Objects and pointer keys are mostly small integers turned into pointers by fake,
// so they can be compared but must not be dereferenced. Table destroys its hash table at the end
// of the scope, and DbgCapture gathers the messages the tests check. The key type and initial size
// are set before hashCreate and are used up by it.
void* fake(uintptr_t v) { return reinterpret_cast<void*>(v); }

// A table that is destroyed with the test.
struct Table {
  hashTableStruct* t;
  explicit Table(const char* name) : t(hashCreate(name)) {}
  ~Table() { hashDestroy(t); }
  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;
};

TEST(Hash, SettingsHoldForTheNextTableOnly) {
  Table a("plain");
  ASSERT_NE(a.t, nullptr);
  EXPECT_EQ(a.t->size, 20);
  EXPECT_EQ(a.t->keytype, HASH_KEY_STRING);
  hashSetKeyType(HASH_KEY_POINTER);
  hashSetInitialSize(50);
  Table b("set");
  EXPECT_EQ(b.t->size, 50);
  EXPECT_EQ(b.t->keytype, HASH_KEY_POINTER);
  Table c("again");
  EXPECT_EQ(c.t->size, 20);
  EXPECT_EQ(c.t->keytype, HASH_KEY_STRING);
}

// The first probe of a key in an empty table of 20 slots, worked out by
// hand from the probe rules: string bytes count signed, pointers by their
// low 32 bits.
struct ProbeCase {
  const char* label;
  int keytype;
  void* key;
  int slot;
};

void PrintTo(const ProbeCase& c, std::ostream* os) { *os << c.label; }

class HashFirstProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(HashFirstProbe, LandsWhereTheRulesSay) {
  const ProbeCase& c = GetParam();
  hashSetKeyType(c.keytype);
  Table tab("probe");
  ASSERT_NE(hashInsert(tab.t, c.key, fake(1)), nullptr);
  EXPECT_EQ(hashIndex(tab.t, c.key), c.slot);
  // Probe 0 means the key was placed at the first attempt, so the slot shows the start of the
  // probe sequence alone.
  EXPECT_EQ(tab.t->table[c.slot].probe, 0);
}

char key_a[] = "a";            // 123 + (123 ^ 97) = 149
// As a signed char the byte is -23, and 123 ^ -23 is -110, which gives 13. The unsigned sum 269
// would land in slot 269 % 20 = 9, so the case tells the two readings apart.
char key_high[] = "\xe9";      // 123 + (123 ^ -23) wraps to 13; unsigned bytes would give 269
// The slots come to 149 % 20 = 9, 13, and 615 % 20 = 15. The pointer case has a bit set above the
// low 32, which must not count: 0x100000005 hashes as 5.
INSTANTIATE_TEST_SUITE_P(
    Cases, HashFirstProbe,
    ::testing::Values(ProbeCase{"string_a", HASH_KEY_STRING, key_a, 149 % 20},
                      ProbeCase{"string_signed_byte", HASH_KEY_STRING, key_high, 13},
                      ProbeCase{"pointer_low_bits", HASH_KEY_POINTER, fake(0x100000005ULL),
                                (5 * 123) % 20}),
    [](const ::testing::TestParamInfo<ProbeCase>& i) { return std::string(i.param.label); });

TEST(Hash, DuplicateKeyIsRefusedAndNamed) {
  DbgCapture cap;
  Table s("names");
  char k[] = "x";
  EXPECT_EQ(hashInsert(s.t, k, fake(1)), fake(1));
  EXPECT_EQ(hashInsert(s.t, k, fake(2)), nullptr);
  // The refused insertion leaves the first object in place.
  EXPECT_EQ(hash(s.t, k), fake(1));
  EXPECT_NE(cap.out.find("    hash-err: Object x already in names\n"), std::string::npos) << cap.out;
  // A pointer key is printed as an address, never read as a string.
  hashSetKeyType(HASH_KEY_POINTER);
  Table p("ptrs");
  void* key = fake(0x1234);
  EXPECT_EQ(hashInsert(p.t, key, fake(1)), fake(1));
  EXPECT_EQ(hashInsert(p.t, key, fake(2)), nullptr);
  EXPECT_NE(cap.out.find("    hash-err: Object 0x1234 already in ptrs\n"), std::string::npos)
      << cap.out;
}

TEST(Hash, BadInsertionsAreRefusedWithTheirMessages) {
  DbgCapture cap;
  Table s("bad");
  char empty[] = "";
  EXPECT_EQ(hashInsert(s.t, nullptr, fake(1)), nullptr);
  char k[] = "k";
  EXPECT_EQ(hashInsert(s.t, k, nullptr), nullptr);
  EXPECT_EQ(hashInsert(s.t, empty, fake(1)), nullptr);
  // With no table to name, the call returns null silently; the expected output holds the messages
  // of the three calls before it.
  EXPECT_EQ(hashInsert(nullptr, k, fake(1)), nullptr);
  EXPECT_EQ(cap.out,
            "    hash-err: bad: tried to insert null key.\n"
            "    hash-err: bad tried to insert null object.\n"
            "    hash-err: bad: tried to insert empty key.\n");
  EXPECT_EQ(s.t->count, 0);
  EXPECT_EQ(hash(s.t, empty), nullptr);
  // A failed lookup leaves lastindex at -1.
  EXPECT_EQ(s.t->lastindex, -1);
}

TEST(Hash, RemovedKeyReturnsToItsSlot) {
  Table s("rm");
  char k[] = "alpha";
  ASSERT_EQ(hashInsert(s.t, k, fake(7)), fake(7));
  int slot = hashIndex(s.t, k);
  EXPECT_EQ(s.t->count, 1);
  EXPECT_EQ(hashRemove(s.t, k), fake(7));
  EXPECT_EQ(s.t->count, 0);
  EXPECT_EQ(hash(s.t, k), nullptr);
  EXPECT_EQ(hashIndex(s.t, k), -1);
  EXPECT_EQ(hashRemove(s.t, k), nullptr);
  ASSERT_EQ(hashInsert(s.t, k, fake(8)), fake(8));
  // The freed slot is usable again, and the same key follows the same probe path back to it.
  EXPECT_EQ(hashIndex(s.t, k), slot);
  EXPECT_EQ(hashEntry(s.t, slot), fake(8));
  // Valid indexes run from 0 to size - 1, here 19; both neighbours of that range give null.
  EXPECT_EQ(hashEntry(s.t, -1), nullptr);
  EXPECT_EQ(hashEntry(s.t, 20), nullptr);
  EXPECT_EQ(s.t->count, 1);
}

// The callback's result steers hashTraverse: negative drops the entry, 0 goes on, and positive
// stops and makes the traversal return that object.
int drop_all(void*, void*) { return -1; }
int stop_at_two(void* object, void*) { return object == fake(2) ? 1 : 0; }

TEST(Hash, TraversalStopsOrDrops) {
  Table s("walk");
  char k1[] = "one", k2[] = "two", k3[] = "three";
  hashInsert(s.t, k1, fake(1));
  hashInsert(s.t, k2, fake(2));
  hashInsert(s.t, k3, fake(3));
  EXPECT_EQ(hashTraverse(s.t, stop_at_two), fake(2));
  // Null here means the walk reached the end without being stopped.
  EXPECT_EQ(hashTraverse(s.t, drop_all), nullptr);
  for (char* k : {k1, k2, k3}) EXPECT_EQ(hash(s.t, k), nullptr) << k;
  EXPECT_EQ(s.t->count, 3);  // dropping by traversal leaves the count
}

TEST(Hash, FullTableGrowsToFourThirdsKeepingEveryEntry) {
  DbgCapture cap;
  dbgSet("hash-dbg", 1);
  Table s("grow");
  hashTableStruct* before = s.t;
  // Insert until the first growth: at the latest the 21st key finds no slot.
  std::vector<std::string> keys;
  // A short string may hold its characters inside the string object, so a reallocation of the
  // vector would move them and leave the table with dangling key pointers.
  keys.reserve(21);  // the table keeps pointers to the keys' characters
  // Ends as soon as the size changes, because a probe sequence may run out of free slots before
  // the table is full.
  for (int i = 0; i < 21 && s.t->size == 20; ++i) {
    keys.push_back("key" + std::to_string(i));
    ASSERT_EQ(hashInsert(s.t, &keys[i][0], fake(i + 1)), fake(i + 1)) << i;
  }
  dbgSet("hash-dbg", 0);
  // Growth keeps the struct at its address, so pointers held by callers stay valid. The new size
  // is 20 * 4 / 3 = 26 in whole numbers.
  EXPECT_EQ(s.t, before);
  EXPECT_EQ(s.t->size, 26);
  EXPECT_EQ(s.t->count, static_cast<int>(keys.size()));
  for (size_t i = 0; i < keys.size(); ++i) EXPECT_EQ(hash(s.t, &keys[i][0]), fake(i + 1)) << keys[i];
  EXPECT_NE(cap.out.find("hash-dbg: hashtable grow resizing...\n"), std::string::npos) << cap.out;
  EXPECT_NE(cap.out.find("hash-dbg: resize ok\n"), std::string::npos) << cap.out;
  EXPECT_EQ(cap.out.find("hash-err"), std::string::npos) << cap.out;
}

TEST(Hash, TinyTablesStillGrow) {
  hashSetKeyType(HASH_KEY_POINTER);
  // In whole numbers 1 * 4 / 3 is still 1, so the four-thirds rule alone would never make room for
  // a second key.
  hashSetInitialSize(1);
  Table s("tiny");
  for (uintptr_t i = 1; i <= 5; ++i) ASSERT_EQ(hashInsert(s.t, fake(i * 16), fake(i)), fake(i));
  for (uintptr_t i = 1; i <= 5; ++i) EXPECT_EQ(hash(s.t, fake(i * 16)), fake(i));
  EXPECT_GE(s.t->size, 5);
  hashSetInitialSize(0);
  DbgCapture cap;
  EXPECT_EQ(hashCreate("none"), nullptr);
  EXPECT_EQ(cap.out, "    hash-err: no space\n");
}

TEST(Hash, StatusAndTheTwentyFirstTable) {
  DbgCapture cap;
  Table s("stat");
  char k[] = "k";
  hashInsert(s.t, k, fake(1));
  hashPrintStatus(s.t);
  // One object in 20 slots gives the 5%. take() also empties the buffer, so the search below sees
  // just what the filler tables print.
  EXPECT_EQ(cap.take(),
            "        hash: status stat: dpth=0, siz=20, objs=1, eff=5% \n"
            " ord=hash code, key=string.");
  // Fill the registry; the table that finds no room works unregistered.
  std::vector<hashTableStruct*> more;
  // The bound of 25 ends the loop if the overflow message never comes, and the assertion after it
  // then fails.
  while (cap.out.find("hashTable table overflow") == std::string::npos && more.size() < 25)
    more.push_back(hashCreate("filler"));
  ASSERT_LT(more.size(), 25u);
  hashTableStruct* unlisted = more.back();
  // Turns "filler" into "Uiller", so this table can be told from the registered ones in the
  // listing.
  unlisted->name[0] = 'U';
  ASSERT_EQ(hashInsert(unlisted, k, fake(3)), fake(3));
  EXPECT_EQ(hash(unlisted, k), fake(3));
  cap.take();
  // A null table asks for the status of the registered tables.
  hashPrintStatus(nullptr);
  EXPECT_NE(cap.out.find("status stat:"), std::string::npos);
  EXPECT_NE(cap.out.find("status filler:"), std::string::npos);
  EXPECT_EQ(cap.out.find("status Uiller:"), std::string::npos);
  for (hashTableStruct* t : more) hashDestroy(t);
}

}  // namespace
