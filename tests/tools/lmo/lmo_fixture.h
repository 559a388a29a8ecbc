#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/text_file.h"
#include "temp_dir.h"

// Runs the lmo tool as a user would, on real files, in a folder of the test's own.
namespace lmo {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

class LmoTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return dir_.File(name); }

  // Runs lmo with its standard output in `output` (a file of the test's folder unless named).
  Outcome Lmo(const std::vector<std::string>& arguments, std::string output = {}) const {
    const std::string out = output.empty() ? File("stdout") : output, err = File("stderr");
    const pid_t child = ::fork();
    if (child == 0) {
      const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(outFd, 1);
      ::dup2(errFd, 2);
      std::vector<char*> argv{const_cast<char*>(kLmo)};
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(kLmo, argv.data());
      ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output.empty() ? common::LoadTextFile(out) : "",
            common::LoadTextFile(err)};
  }

  // A packed data file built from the small fixture catalogue.
  std::string SmallCatalogue() {
    const std::string lmo = File("small.lmo");
    EXPECT_EQ(Lmo({"build", kSmallJson, lmo}).status, 0);
    return lmo;
  }

  static constexpr const char* kLmo = LUMAREST_BIN_DIR "/lmo";
  static constexpr const char* kSmallJson = LUMAREST_TESTDATA "/catalogue/small.json";

 private:
  test_support::TempDir dir_;
};

}  // namespace lmo
