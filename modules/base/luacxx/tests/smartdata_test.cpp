// Step-data directories: the address file and the object tree, checked by
// directory listings and by reading the address file back after each step.
#include "smart_fixture.h"

namespace {

class Addr : public ::testing::Test {
protected:
  vxtest::TempDir tmp{"smartaddr"};
  std::string dir = tmp.path();
};

TEST_F(Addr, FreshDirectoryCountsUpAndReusesOnlyFromTheSecondFreed) {
  SmartAddr a(dir);
  EXPECT_EQ(a.alloc_addr(), 0);
  EXPECT_EQ(a.alloc_addr(), 1);
  EXPECT_EQ(a.alloc_addr(), 2);
  a.sdi_write();
  EXPECT_EQ(sdi_summary(dir), "new=3 alloc={0,1,2} free={}");
  EXPECT_TRUE(a.free_addr(1));
  EXPECT_EQ(a.alloc_addr(), 3);  // one freed address is kept back
  EXPECT_TRUE(a.free_addr(0));
  EXPECT_EQ(a.alloc_addr(), 0);  // two freed: the last one freed comes back
  EXPECT_FALSE(a.free_addr(7));
  a.sdi_write();
  EXPECT_EQ(sdi_summary(dir), "new=4 alloc={2,3,0} free={1}");
  SmartAddr again(dir);  // a later run reads the allocation back unchanged
  EXPECT_EQ(again.new_addr, 4);
  EXPECT_EQ(again.alloc_addrs, std::vector<int>({2, 3, 0}));
  EXPECT_EQ(again.free_addrs, std::vector<int>({1}));
  EXPECT_EQ(again.reset_iter(), 3);
  std::vector<int> seen;
  while (again.have_next_alloced()) seen.push_back(again.get_next_alloced());
  EXPECT_EQ(seen, again.alloc_addrs);
}

TEST_F(Addr, OtherGlobalsOfTheAddressFileSurviveAWrite) {
  tmp.write("smart.sdi", "note = 'kept'\nsdf_new_addr = 5\nsdf_alloc_addrs = {0, 1, 2, 3, 4}\n");
  SmartAddr a(dir);
  a.free_addr(4);
  a.free_addr(3);
  a.sdi_write();
  EXPECT_EQ(sdi_summary(dir), "new=5 alloc={0,1,2} free={4,3}");
  EXPECT_EQ(lua_eval_file(dir + "/smart.sdi", "note"), "kept");
  EXPECT_EQ(lua_eval_file(dir + "/smart.sdi", "tostring(sdf_alloc_addrs[4])"), "nil");
}

TEST_F(Addr, EmptyListsAreWrittenAsEmptyTables) {
  SmartAddr a(dir);
  a.sdi_write();
  EXPECT_EQ(sdi_summary(dir), "new=0 alloc={} free={}");
  EXPECT_EQ(lua_eval_file(dir + "/smart.sdi", "type(sdf_alloc_addrs)"), "table");
}

TEST_F(Addr, RemovalDeletesTheDataFileAndRecordsIt) {
  SmartAddr a(dir);
  a.alloc_addr();
  a.alloc_addr();
  touch(a.fname_addr(0));
  touch(tmp.file("other.txt"));
  EXPECT_FALSE(a.remove_addr(5));
  EXPECT_EQ(listing(dir), "other.txt smart_0.dat");
  EXPECT_TRUE(a.remove_addr(0));
  EXPECT_EQ(listing(dir), "other.txt smart.sdi");
  EXPECT_EQ(sdi_summary(dir), "new=2 alloc={1} free={0}");
  EXPECT_TRUE(a.remove_addr(1));  // its data file never existed: no report
}

TEST_F(Addr, RemoveAllDeletesOnlyTheAllocatedDataFiles) {
  SmartAddr a(dir);
  for (int i = 0; i < 3; ++i) touch(a.fname_addr(a.alloc_addr()));
  a.free_addr(1);
  touch(tmp.file("smart_9.dat"));  // not allocated: not ours to delete
  a.remove_all();
  EXPECT_EQ(listing(dir), "smart.sdi smart_1.dat smart_9.dat");
  EXPECT_EQ(sdi_summary(dir), "new=0 alloc={} free={}");
}

TEST_F(Addr, DataFileNames) {
  SmartAddr a(dir + "/run.sdf");
  EXPECT_EQ(std::string(a.fname_addr(7)), dir + "/run.sdf/smart_7.dat");
  EXPECT_EQ(std::string(a.fname_addr(-1)), dir + "/run.sdf/smart_-1.dat");
  EXPECT_EQ(a.sdi_file(), dir + "/run.sdf/smart.sdi");
}

class Tree : public ::testing::Test {
protected:
  vxtest::TempDir tmp{"smartdata"};
  std::string dir = tmp.file("run.sdf");
  Ptr<Stored> a{new Stored(1)}, b{new Stored(2)}, c{new Stored(3)};

  // Writes an object as a new member and creates its data file.
  int store(SmartData& smd, Ptr<Stored> const& p) {
    int addr = -1;
    const char* f = smd.write_member(addr, &p);
    if (f) touch(f);
    smd.remember_object(handle(p));
    return addr;
  }
};

TEST_F(Tree, WritingAnObjectTwiceKeepsItsAddress) {
  SmartData smd(dir.c_str());
  EXPECT_EQ(smd.n_root_members(), 0);
  EXPECT_EQ(listing(dir), "");  // made, and nothing written yet
  int addr = -1;
  const char* f = smd.write_member(addr, &a);
  ASSERT_TRUE(f);
  EXPECT_EQ(std::string(f), dir + "/smart_0.dat");
  EXPECT_EQ(addr, 0);
  EXPECT_EQ(sdi_summary(dir), "new=1 alloc={0} free={}");  // written at once
  smd.remember_object(handle(a));
  Ptr<Stored> same = a;
  int again = -1;
  EXPECT_EQ(smd.write_member(again, &same), nullptr);
  EXPECT_EQ(again, 0);
  int fresh = -1;
  EXPECT_TRUE(smd.write_member(fresh, nullptr));  // no handle: always a new address
  EXPECT_TRUE(smd.write_member(fresh, nullptr));
  EXPECT_EQ(fresh, 2);
  EXPECT_EQ(smd.n_root_members(), 3);
}

TEST_F(Tree, ReadingAnAddressTwiceGivesTheObjectInMemory) {
  SmartData smd(dir.c_str());
  const PtrBase* got = nullptr;
  const char* f = smd.read_member(4, &got);
  ASSERT_TRUE(f);
  EXPECT_EQ(std::string(f), dir + "/smart_4.dat");
  EXPECT_EQ(got, nullptr);
  smd.remember_object(handle(b));
  EXPECT_EQ(smd.read_member(4, &got), nullptr);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->rc, b.rc);
  EXPECT_TRUE(smd.read_member(4, nullptr));  // no result pointer: the name all the same
  EXPECT_EQ(smd.n_root_members(), 1);
}

TEST_F(Tree, CopiesRecordBelowTheCurrentMemberAndSearchesReachAnyDepth) {
  SmartData smd(dir.c_str());
  int outer = store(smd, a);
  int inner;
  {
    SmartData nested(smd);
    inner = store(nested, b);
  }
  EXPECT_EQ(smd.n_root_members(), 1);
  Ptr<SmartNode> n = smd.find_obj(&b);
  ASSERT_TRUE(n);
  EXPECT_EQ(n->data->get_addr(), inner);
  EXPECT_EQ(smd.find_obj(inner).get(), n.get());
  EXPECT_EQ(smd.find_obj(outer)->n_childs(), 1);
  EXPECT_FALSE(smd.find_obj(&c));
  EXPECT_FALSE(smd.find_obj(static_cast<const PtrBase*>(nullptr)));
  // Only root members are removed by object: the nested one is not found.
  EXPECT_FALSE(smd.remove_object(&b));
  EXPECT_EQ(listing(dir), "smart.sdi smart_0.dat smart_1.dat");
}

TEST_F(Tree, RemovingARootMemberDeletesItsSubtreeAndRecordsThat) {
  SmartData smd(dir.c_str());
  int first = store(smd, a);
  {
    SmartData nested(smd);
    store(nested, b);
  }
  store(smd, c);
  EXPECT_EQ(listing(dir), "smart.sdi smart_0.dat smart_1.dat smart_2.dat");
  ino_t before = inode(dir + "/smart.sdi");
  EXPECT_FALSE(smd.remove_addr_root_member(1));  // nested, not a root member
  EXPECT_EQ(inode(dir + "/smart.sdi"), before);  // nothing written
  EXPECT_TRUE(smd.remove_addr_root_member(first));
  EXPECT_EQ(listing(dir), "smart.sdi smart_2.dat");
  EXPECT_EQ(sdi_summary(dir), "new=3 alloc={2} free={0,1}");
  EXPECT_TRUE(smd.remove_first_root_member());
  EXPECT_EQ(listing(dir), "smart.sdi");
  EXPECT_FALSE(smd.remove_first_root_member());
}

// A later run knows the objects of an earlier one only by their addresses.
TEST_F(Tree, AddressesOfAnEarlierRunAreReleasedByAddress) {
  {
    SmartData smd(dir.c_str());
    store(smd, a);
    store(smd, b);
  }
  SmartData later(dir.c_str());
  ino_t before = inode(dir + "/smart.sdi");
  EXPECT_FALSE(later.remove_addr_root_member(7));  // never allocated
  EXPECT_EQ(inode(dir + "/smart.sdi"), before);    // nothing written
  EXPECT_TRUE(later.remove_addr_root_member(0));
  EXPECT_EQ(listing(dir), "smart.sdi smart_1.dat");
  EXPECT_EQ(sdi_summary(dir), "new=2 alloc={1} free={0}");
  EXPECT_FALSE(later.remove_addr_root_member(0));  // released already
}

// The address file never lists an address whose data file is gone, also
// after a removal by object.
TEST_F(Tree, RemovalByObjectRecordsTheFreedAddress) {
  {
    SmartData smd(dir.c_str());
    store(smd, a);
    store(smd, b);
    smd.read_member(0, nullptr);  // the current member is now another one
    EXPECT_TRUE(smd.remove_object(&b));
  }
  EXPECT_EQ(listing(dir), "smart.sdi smart_0.dat");
  EXPECT_EQ(sdi_summary(dir), "new=2 alloc={0} free={1}");
}

TEST_F(Tree, RemovingTheCurrentMemberByObjectKeepsItsData) {
  {
    SmartData smd(dir.c_str());
    store(smd, a);
    EXPECT_TRUE(smd.remove_object(&a));
    EXPECT_EQ(smd.n_root_members(), 0);
  }
  EXPECT_EQ(listing(dir), "smart.sdi smart_0.dat");
  EXPECT_EQ(sdi_summary(dir), "new=1 alloc={0} free={}");
}

TEST_F(Tree, DestroyingLeavesEveryFileAsItWas) {
  {
    SmartData smd(dir.c_str());
    store(smd, a);
    store(smd, b);
  }
  EXPECT_EQ(listing(dir), "smart.sdi smart_0.dat smart_1.dat");
  EXPECT_EQ(sdi_summary(dir), "new=2 alloc={0,1} free={}");
}

// The block belongs to the shared tree: a copy that outlives the object it
// was made from releases the tree without deleting anything.
TEST_F(Tree, CopyOutlivingItsSourceDeletesNoDataFile) {
  std::unique_ptr<SmartData> copy;
  {
    SmartData smd(dir.c_str());
    store(smd, a);
    copy.reset(new SmartData(smd));
    store(*copy, b);
    store(smd, c);
  }
  copy.reset();
  EXPECT_EQ(listing(dir), "smart.sdi smart_0.dat smart_1.dat smart_2.dat");
  EXPECT_EQ(sdi_summary(dir), "new=3 alloc={0,1,2} free={}");
}

TEST_F(Tree, RemoveAllEmptiesTheDirectory) {
  SmartData smd(dir.c_str());
  store(smd, a);
  store(smd, b);
  {
    IgnoreLuacxx ignore;
    Reports r;
    smd.remove_all();  // a current member is set
    ASSERT_EQ(r.msgs.size(), 1u);
    EXPECT_EQ(r.msgs[0], "forbidden during read/write");
  }
  EXPECT_EQ(listing(dir), "smart.sdi");
  EXPECT_EQ(sdi_summary(dir), "new=0 alloc={} free={}");
  EXPECT_EQ(smd.n_root_members(), 0);
  SmartData fresh(dir.c_str());
  int addr = -1;
  fresh.write_member(addr, nullptr);
  EXPECT_EQ(addr, 0);
}

TEST_F(Tree, CopyWithoutCurrentMemberIsRefused) {
  SmartData smd(dir.c_str());
  IgnoreLuacxx ignore;
  Reports r;
  SmartData copy(smd);
  ASSERT_EQ(r.msgs.size(), 1u);
  EXPECT_EQ(r.msgs[0], "missing call of read_member() or write_member() (current_member undefined)");
  int addr = -1;
  copy.write_member(addr, nullptr);  // records nowhere, crashes nothing
  EXPECT_EQ(smd.n_root_members(), 0);
}

}  // namespace
