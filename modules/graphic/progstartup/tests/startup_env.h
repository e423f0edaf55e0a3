// A scratch installation for the start-up module's tests: a program file
// whose Resources hold the dialogs' design files and a test program, a
// preference directory under XDG_CONFIG_HOME and a working directory.
#pragma once

#include "vxtest/tempdir.h"

#include <string>
#include <vector>

class StartupEnv {
public:
  // `leave_out`: resource names (such as "graphic/progstartup.fl") that the
  // installation lacks.
  explicit StartupEnv(std::vector<std::string> const& leave_out = {});
  ~StartupEnv();
  StartupEnv(StartupEnv const&) = delete;
  StartupEnv& operator=(StartupEnv const&) = delete;

  std::string state_file() const;
  // Installs the fixture `fixture` as the resource `name`.
  void put(std::string const& name, std::string const& fixture) const;
  std::string work() const { return dir.path() + "/work"; }
  // A file of the tests' fixture directory.
  static std::string fixture(std::string const& name);

  vxtest::TempDir dir{"progstartup"};

private:
  std::string old_cwd;
  std::string old_xdg;
  bool had_xdg;
};
