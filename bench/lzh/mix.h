#pragma once

#include <string>

// The benchmark's input: 5 MiB of prose, catalogue records and binary data, the same every run.
namespace lzh_bench {

const std::string& Mix();

}  // namespace lzh_bench
