#pragma once
// A temporary directory tree for one test, with drives mapped into it:
// C: = <tree>/c (ready), D: = <tree>/missing (mapped, never created).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace dostest {

// The runtime error code an action raises, 0 when it raises none.
int CodeOf(const std::function<void()>& action);

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  std::string path(std::string_view relative = {}) const;
  void makeDirectory(std::string_view relative) const;
  void writeFile(std::string_view relative, std::string_view bytes) const;
  std::string readFile(std::string_view relative) const;
  bool exists(std::string_view relative) const;

 private:
  std::string root_;
};

// Every test of this layer starts from a fresh drive map over a TempTree and
// leaves no injected fault, probe, open file or printer behind.
class DosTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  TempTree tree;
};

// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value);  // nullptr unsets
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
  bool had_ = false;
  std::string old_;
};

}  // namespace dostest
