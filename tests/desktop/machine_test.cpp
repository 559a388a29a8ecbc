#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "desktop/machine.h"
#include "desktop/reboot.h"

namespace {

TEST(Machine, TickCountCountsMilliseconds) {
  const std::uint32_t before = desktop::TickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::uint32_t elapsed = desktop::TickCount() - before;
  EXPECT_GE(elapsed, 50u);
  EXPECT_LT(elapsed, 5000u);
}

TEST(Machine, NamesTheEffectiveUserAndTheHost) {
  EXPECT_EQ(desktop::EffectiveUserName(), ::getpwuid(::geteuid())->pw_name);
  char host[256] = {};
  ::gethostname(host, sizeof host - 1);
  EXPECT_EQ(desktop::HostName(), host);
}

TEST(Machine, ReadsMemoryFromTheKernel) {
  const desktop::MemoryStatus memory = desktop::ReadMemory();
  EXPECT_GT(memory.ramTotal, 64u << 20);
  EXPECT_LE(memory.ramAvailable, memory.ramTotal);
  EXPECT_LE(memory.swapFree, memory.swapTotal);
}

TEST(Machine, DescribesTheFileSystemOfAPath) {
  const auto clusters = desktop::ClustersOf("/");
  ASSERT_TRUE(clusters);
  EXPECT_GT(clusters->clusterSize, 0u);
  EXPECT_LE(clusters->available, clusters->total);
  const auto volume = desktop::VolumeOfPath("/");
  ASSERT_TRUE(volume);
  EXPECT_FALSE(volume->fileSystem.empty());
  EXPECT_FALSE(desktop::ClustersOf(""));
  EXPECT_FALSE(desktop::VolumeOfPath("/no/such/path"));
}

TEST(Machine, TemporaryDirectoryEndsInASlash) {
  ::setenv("TMPDIR", "/var/tmp", 1);
  EXPECT_EQ(desktop::TemporaryDirectory(), "/var/tmp/");
  ::setenv("TMPDIR", "relative", 1);
  EXPECT_EQ(desktop::TemporaryDirectory(), "/tmp/");
  ::unsetenv("TMPDIR");
  EXPECT_EQ(desktop::TemporaryDirectory(), "/tmp/");
}

TEST(Reboot, WithoutASystemBusNothingIsAskedAndTheAnswerIsFalse) {
  ::setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/system_bus_socket", 1);
  EXPECT_FALSE(desktop::RequestReboot());
}

}  // namespace
