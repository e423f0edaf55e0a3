// The start-up tests' scratch installation.
#include "startup_env.h"

#include "progstartup/progstartup.h"
#include "stdsys/file.h"
#include "vxtest/paths.h"

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

// Builds a throwaway installation under dir and points the process at it: resources, config
// directory, file lookup and working directory. The destructor puts the environment variable and
// directory back and resets the shared state, so an instance must outlive every use of its paths.
// Because all this is process-wide, two instances should not overlap unless nested.
std::string StartupEnv::fixture(std::string const& name) {
  return vxtest::path("PROGSTARTUP_FIXTURES") + "/" + name;
}

StartupEnv::StartupEnv(std::vector<std::string> const& leave_out) {
  std::string root = dir.path();
  for (const char* d : {"/bin", "/config", "/work"})
    mkdir((root + d).c_str(), 0700);
  // The whole resource tree (the data-file interpreter opens the base
  // wrappers), less what the case leaves out, plus the test program.
  std::filesystem::copy(vxtest::path("PROGSTARTUP_RESOURCES"), root + "/Resources",
                        std::filesystem::copy_options::recursive |
                            std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(fixture("test_prog.lua"), root + "/Resources/graphic/test_prog.lua",
                             std::filesystem::copy_options::overwrite_existing);
  // An empty name means nothing to leave out; without the check the path would name the Resources
  // directory itself.
  for (auto const& l : leave_out)
    if (!l.empty())
      std::filesystem::remove(root + "/Resources/" + l);
  std::string program = dir.write("bin/vixmoor", "");
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  // Remembers unset apart from empty, so the destructor can restore either.
  had_xdg = xdg != nullptr;
  old_xdg = xdg ? xdg : "";
  setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
  char buf[4096];
  old_cwd = getcwd(buf, sizeof buf) ? buf : ".";
  fileInitReset();
  const char* argv[] = {program.c_str(), nullptr};
  fileInitWith(1, argv, program.c_str());
  if (chdir(work().c_str()) != 0)
    std::abort();
  progStartupReset();
  error_publisher = Ptr<ErrorPublisher>();
}

StartupEnv::~StartupEnv() {
  // Module state and publisher are dropped while the scratch directory still exists and is
  // current.
  progStartupReset();
  error_publisher = Ptr<ErrorPublisher>();
  if (chdir(old_cwd.c_str()) != 0)
    std::abort();
  if (had_xdg)
    setenv("XDG_CONFIG_HOME", old_xdg.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  fileInitReset();
}

std::string StartupEnv::state_file() const { return filePrefFile(prog_state_file_name); }

// Call after construction, which copies the tree; it replaces a file or fills the gap of a
// left-out one.
void StartupEnv::put(std::string const& name, std::string const& from) const {
  std::filesystem::copy_file(fixture(from), dir.path() + "/Resources/" + name,
                             std::filesystem::copy_options::overwrite_existing);
}
