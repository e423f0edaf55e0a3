// Timing of the grid files on a box of about a million tetrahedra: each
// format written and read back, and the Medit file read and written by
// meshio beside (not a test; run by hand).
//
//   gridfiles_bench [n] [python] [peer script]
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "gridgen/gridfile_dispatch.h"
#include "gridgen/gridfile_lua.h"
#include "gtens/domain.h"
#include "stdsys/file.h"
#include "vxtest/tempdir.h"

namespace {

double seconds_since(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// The peer's timing lines, run without a shell.
std::string peer_times(std::string const& python, std::string const& script, std::string const& in,
                       std::string const& out) {
  int fd[2];
  if (pipe(fd) != 0) return "";
  pid_t const pid = fork();
  if (pid == 0) {
    dup2(fd[1], 1);
    close(fd[0]);
    execl(python.c_str(), python.c_str(), script.c_str(), "time", in.c_str(), out.c_str(), (char*)nullptr);
    _exit(127);
  }
  close(fd[1]);
  std::string text;
  char buf[256];
  ssize_t n;
  while ((n = read(fd[0], buf, sizeof buf)) > 0) text.append(buf, (size_t)n);
  close(fd[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return text;
}

// The copy the peer takes: each count on a line of its own.
std::string split_counts(std::string const& path) {
  std::string const copy = path + ".split.mesh";
  FILE* in = fopen(path.c_str(), "r");
  FILE* out = fopen(copy.c_str(), "w");
  char line[4096];
  while (in && out && fgets(line, sizeof line, in)) {
    std::string l(line);
    for (char const* k : {"Vertices ", "Triangles ", "Tetrahedra ", "Edges "}) {
      std::string const key(k);
      if (l.rfind(key, 0) == 0) l = key.substr(0, key.size() - 1) + "\n" + l.substr(key.size());
    }
    fputs(l.c_str(), out);
  }
  if (in) fclose(in);
  if (out) fclose(out);
  return copy;
}

}  // namespace

int main(int argc, char** argv) {
  int const n = argc > 1 ? atoi(argv[1]) : 56;
  std::string const python = argc > 2 ? argv[2] : "/usr/bin/python3";
  std::string const script = argc > 3 ? argv[3] : VX_MESHIO_PEER;
  char const* args[] = {"gridfiles_bench", nullptr};
  fileInit(1, args);
  Ptr<Domain3d> d = createDomain3d(createCoordList(n, 0, 1), createCoordList(n, 0, 1), createCoordList(n, 0, 1));
  auto t = std::chrono::steady_clock::now();
  Ptr<Grid> g = d->getGrid();
  printf("domain %d^3 nodes: %d nodes, %d tetrahedra, %d boundary faces in %.3f s\n", n, g->coord->nrow(),
         gCellNodes(g)->nrow(), gBFaceNodes(g)->nrow(), seconds_since(t));
  vxtest::TempDir dir("gridfiles_bench");
  double mesh_write = 0, mesh_read = 0;
  for (char const* ext : {"mesh", "psg", "sg", "grid", "xgrid"}) {
    std::string const path = dir.file(std::string("box.") + ext);
    t = std::chrono::steady_clock::now();
    gWrite(g, path.c_str());
    double const w = seconds_since(t);
    t = std::chrono::steady_clock::now();
    Ptr<Grid> r = gRead(path.c_str());
    double const rd = seconds_since(t);
    printf("%-6s write %7.3f s  read %7.3f s%s\n", ext, w, rd, r ? "" : "  (read failed)");
    if (std::string(ext) == "mesh") mesh_write = w, mesh_read = rd;
  }
  std::string const split = split_counts(dir.file("box.mesh"));
  std::string const peer = peer_times(python, script, split, dir.file("peer.mesh"));
  printf("meshio (medit):\n%s", peer.c_str());
  // The Medit file's times as a share of meshio's on the same file.
  double peer_read = 0, peer_write = 0;
  if (sscanf(peer.c_str(), "read %lf write %lf", &peer_read, &peer_write) == 2 && peer_read > 0 && peer_write > 0)
    printf("mesh against meshio: read %.2fx  write %.2fx\n", mesh_read / peer_read, mesh_write / peer_write);
  return 0;
}
