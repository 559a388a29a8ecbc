#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "desktop/desktop.h"

// Facts about the machine, read from the kernel and the C library.
namespace desktop {

// Milliseconds since the system started, sleep included; wraps after 49.7 days.
std::uint32_t TickCount();
// The effective user's name; empty when it cannot be read.
std::string EffectiveUserName();
std::string HostName();
// Any interface up that is not a loopback.
bool NetworkUp();
// From /proc/meminfo; zeros when it cannot be read.
MemoryStatus ReadMemory();
std::optional<DiskClusters> ClustersOf(const std::string& path);
// The label (when the device has one), the file system's type and its id.
std::optional<Volume> VolumeOfPath(const std::string& path);
// $TMPDIR when it is an absolute path, else /tmp; ending in "/".
std::string TemporaryDirectory();

}  // namespace desktop
