#pragma once
// The argument vector a program is started with: its file, then its
// arguments, as exec and main() take them.
#include <string>
#include <vector>

namespace launcher {

class ArgumentVector {
 public:
  ArgumentVector(const std::string& program, const std::vector<std::string>& args) : strings_{program} {
    strings_.insert(strings_.end(), args.begin(), args.end());
    pointers_.reserve(strings_.size() + 1);
    for (std::string& argument : strings_) pointers_.push_back(argument.data());
    pointers_.push_back(nullptr);
  }
  ArgumentVector(const ArgumentVector&) = delete;
  ArgumentVector& operator=(const ArgumentVector&) = delete;

  int count() const { return static_cast<int>(strings_.size()); }
  char** data() { return pointers_.data(); }

 private:
  std::vector<std::string> strings_;
  std::vector<char*> pointers_;
};

}  // namespace launcher
