// A reader thread that empties the read end of a redirection into memory as
// soon as text arrives, so that a writer on the GUI thread never waits for
// itself however much it prints before the GUI reads.
//
// The GUI thread watches wake_fd() and collects the text with take(); what
// take() returns is everything written before it was called (it also reads
// what still sits in the descriptor), in the order it was written.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class wStreamDrain {
public:
  // `fd` is read, never closed. With `poll_interval` > 0 the descriptor is a
  // plain file, read every that many seconds; otherwise it is a socket or
  // pipe, read whenever it is readable.
  wStreamDrain(int fd, double poll_interval);
  ~wStreamDrain();
  wStreamDrain(wStreamDrain const&) = delete;
  wStreamDrain& operator=(wStreamDrain const&) = delete;

  // Readable while collected text waits for take().
  int wake_fd() const { return wake[0]; }
  void take(std::string& out);

private:
  void run();
  bool read_available();  // under the lock; true when something was read
  bool wait_readable();   // false when asked to stop

  int fd;
  double interval;
  std::atomic<bool> closed{false};  // the socket reached end of file
  int wake[2];
  int stop[2];
  std::mutex lock;
  std::string queue;
  std::thread reader;
};
