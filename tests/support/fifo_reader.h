#pragma once
// A FIFO with a reader that goes away: the reader takes a few bytes of what
// is written into the FIFO and then closes its end, as a print filter that
// stops or a user who presses Ctrl+C in it would.
//
//   test::FifoReader reader(dir + "/prn", 10);  // makes the FIFO
//   ... print to dir + "/prn" ...
//   reader.finish();                            // the bytes it took
#include <string>
#include <thread>

namespace test {

class FifoReader {
 public:
  // Makes the FIFO at `path` and starts a reader that closes it after
  // `bytesBeforeClosing` bytes or at the end of the first writer's text.
  FifoReader(std::string path, std::size_t bytesBeforeClosing);
  ~FifoReader();
  FifoReader(const FifoReader&) = delete;
  FifoReader& operator=(const FifoReader&) = delete;

  // Waits for the reader to close (releasing it when no writer came) and
  // returns what it read.
  std::string finish();

 private:
  std::string path_;
  std::string received_;
  std::thread reader_;
};

}  // namespace test
