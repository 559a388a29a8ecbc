#pragma once

#include <fcntl.h>
#include <sys/resource.h>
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
  long peakKib = 0;  // the most memory the run held
};

class LmoTest : public ::testing::Test {
 protected:
  std::string File(const std::string& name) const { return dir_.File(name); }

  // Runs lmo with its standard output in `output` (a file of the test's folder unless named); with
  // `asUser`, as that user and group, the user's data folder in `dataHome`.
  Outcome Lmo(const std::vector<std::string>& arguments, std::string output = {}, uid_t asUser = 0,
              const std::string& dataHome = {}) const {
    const std::string out = output.empty() ? File("stdout") : output, err = File("stderr");
    const pid_t child = ::fork();
    if (child == 0) {
      const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(outFd, 1);
      ::dup2(errFd, 2);
      if (asUser != 0 && (::setgid(asUser) != 0 || ::setuid(asUser) != 0)) ::_exit(126);
      if (!dataHome.empty()) ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
      std::vector<char*> argv{const_cast<char*>(kLmo)};
      for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(kLmo, argv.data());
      ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output.empty() ? common::LoadTextFile(out) : "",
            common::LoadTextFile(err), usage.ru_maxrss};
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
