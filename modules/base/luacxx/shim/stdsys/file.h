// Temporary stand-in until the base core lands; removed then.
#pragma once
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
inline std::string& shim_resdir() { static std::string d; return d; }
inline void fileInit(int, const char**) {
  char buf[4096]; ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1); if (n < 0) return; buf[n] = 0;
  std::string s(buf); s = s.substr(0, s.rfind('/')); s = s.substr(0, s.rfind('/')); shim_resdir() = s + "/Resources";
}
inline const char* fileResFile(const char* name) {
  static std::string r; r = shim_resdir() + "/" + name; FILE* f = fopen(r.c_str(), "r"); if (!f) return nullptr; fclose(f); return r.c_str();
}
inline const char* fileBaseename(const char* p) { const char* s = strrchr(p, '/'); return s ? s + 1 : p; }
