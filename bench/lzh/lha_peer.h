#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The peer archiver `lha` (Debian's jlha-utils, a Java program), run on the benchmark's input so
// that the packer is measured against it in the same run.
namespace lzh_bench {

// What a run took: wall-clock time, and processor time over all its threads.
struct Seconds {
  double wall = 0;
  double cpu = 0;
};

class LhaPeer {
 public:
  // Writes the files lha is to pack into a fresh temporary folder; nothing when lha is missing.
  static std::optional<LhaPeer> Prepare(const std::string& text);
  LhaPeer(LhaPeer&& other) noexcept;
  LhaPeer(const LhaPeer&) = delete;
  LhaPeer& operator=(const LhaPeer&) = delete;
  ~LhaPeer();

  // One lha run that packs, into a new archive:
  Seconds StartUp();    // a 1 KiB text: the JVM's start and lha's own, with its -lh5- packer loaded
  Seconds OneCopy();    // the text
  Seconds AllCopies();  // kCopies copies of the text, as that many files

  static constexpr int kCopies = 3;

 private:
  explicit LhaPeer(std::filesystem::path folder) : folder_(std::move(folder)) {}
  Seconds Pack(int files, const std::string& first);

  std::filesystem::path folder_;
};

}  // namespace lzh_bench
