// kivo against an X server that resets whenever its last client leaves: a start must never lose
// the display between testing it and connecting to it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "x_session.h"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::Not;

constexpr int kStarts = 200;

TEST(KivoDisplay, EveryStartConnectsToAServerThatResets) {
  const x_session::XServer server(/*reset=*/true);
  ASSERT_TRUE(server) << "Xvfb did not start";
  const fs::path folder = fs::temp_directory_path() / ("kivo_display_" + std::to_string(getpid()));
  fs::create_directories(folder);
  // addform exists only when kivo runs with the display.
  std::ofstream(folder / "form.kv") << "main() { addform(\"f\"); }\n";
  for (int start = 1; start <= kStarts; ++start) {
    x_session::Kivo kivo(server.name(), folder, "form.kv");
    const int status = kivo.Wait();
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "start " << start << ": status " << status << "\n"
        << kivo.Errors();
    ASSERT_THAT(kivo.Errors(), Not(HasSubstr("Error in script")))
        << "start " << start << " ran without windows";
  }
  fs::remove_all(folder);
}

}  // namespace
