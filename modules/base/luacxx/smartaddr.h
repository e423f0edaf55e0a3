// The addresses of a step-data directory and their record in "smart.sdi".
//
// Every allocated address owns one data file "smart_<address>.dat" in the
// directory; the address file keeps the allocation across runs, so that an
// address is never handed out twice while its file may still be in use.
#pragma once

#include <string>
#include <vector>

#include "stdcxx/sig.h"

class SmartAddr {
public:
  std::string dname;
  std::vector<int> free_addrs;   // in the order they were freed
  std::vector<int> alloc_addrs;  // in the order they were allocated
  int new_addr = 0;              // the next address never used
  int iter_pos = 0;
  std::string fname_buf;
  // Kept blocked by the owning SmartData except while it removes members.
  Slot1<SmartAddr, int> sl_object_deleted{this, &SmartAddr::on_object_deleted};

  explicit SmartAddr(std::string const& dname);
  SmartAddr(SmartAddr const&) = delete;
  SmartAddr& operator=(SmartAddr const&) = delete;

  std::string sdi_file() const;
  void sdi_read();
  void sdi_write();

  int alloc_addr();
  bool free_addr(int a);
  // Deletes the data file, frees the address and records that in the
  // address file, which thus never lists an address whose file is gone.
  bool remove_addr(int a);
  bool used_addr(int a) const;

  int reset_iter();
  bool have_next_alloced() const;
  int get_next_alloced();

  const char* fname_addr(int a);  // valid until the next call
  void on_object_deleted(int a);
  void remove_all();

private:
  bool unlink_addr(int a);
};
