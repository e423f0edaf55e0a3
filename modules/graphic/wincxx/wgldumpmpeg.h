// The movie dump: every recorded frame goes as a raw PPM picture into an
// external encoder's standard input; a parameter file beside the movie
// tells the encoder what it reads and writes.
#pragma once

#include "wincxx/wgldump.h"
#include "wincxx/wpipeprocess.h"

std::string wGlDumpMPEGDefaultParam();
std::string wGlDumpMPEGDefaultCommand();
double wGlDumpMPEGDefaultTmpSleep();

class wGlDumpMPEG : public wGlDumpBase {
public:
  wGlDumpMPEG();
  ~wGlDumpMPEG() override;
  void init_dump(wGlWindow* w, std::string fname, std::string ext, bool single) override;
  void on_dump() override;
  void do_dump() override;
  void stop();
  bool recording() const { return encoder.running(); }

  wPipeProcess encoder;  // stands where the pipe stream of the encoder is
  std::string last_fname;
  double tmr_sleep;

private:
  bool write_param_file(std::string const& path, std::string const& user_params);
  void start_encoder(std::string const& param_path);
};
