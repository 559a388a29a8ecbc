#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Where the characters of a prepared program came from, and the place of the statement that runs
// now, so that a report can name the file, line and column a script author wrote.
namespace engine {

inline constexpr std::uint32_t kNoFile = UINT32_MAX;

// One character's origin: a file of the program (0 = the main text) and the byte in its text.
struct SourcePoint {
  std::uint32_t file = kNoFile;
  std::uint32_t offset = 0;
};

// A text the program was made of, as the engine read it.
struct SourceFile {
  std::string name;
  std::string text;
  // Offsets where lines begin; made when a place is first asked for.
  mutable std::vector<std::uint32_t> lineStarts;
};

// The main text first, then the included files in the order they were read.
using SourceFiles = std::vector<SourceFile>;

// A place as people read it: line and column count from 1; line 0 means unknown.
struct SourcePlace {
  std::string file;
  int line = 0;
  int column = 0;
  std::string text;  // the statement as written, on one line
  bool Known() const { return line > 0; }
};

// The place of the text written from `first` to `last`.
SourcePlace PlaceOf(const SourceFiles& files, SourcePoint first, SourcePoint last);

// A text together with the origin of every character.
struct MappedText {
  std::string text;
  std::vector<SourcePoint> points;

  // `text` read from file number `file`: each character is its own origin.
  static MappedText FromFile(std::string_view text, std::uint32_t file);
  void Append(char c, SourcePoint point);
  // Characters [from, from + count) of `other`.
  void Append(const MappedText& other, size_t from, size_t count);
  MappedText Slice(size_t from, size_t count) const;
  // Position of `part`, a view into `text`.
  size_t At(std::string_view part) const { return static_cast<size_t>(part.data() - text.data()); }
};

namespace where {
// The statement list entry that runs now (or the text being prepared): its characters and their
// origins (none when unknown, as for handler texts).
struct Source {
  std::string_view text;
  const SourcePoint* points = nullptr;
  const SourceFiles* files = nullptr;
};
inline Source source;
// The innermost statement running now; a view into `source.text` when its place is known.
inline std::string_view statement;
}  // namespace where

// The place of `where::statement`; unknown outside a known source.
SourcePlace CurrentPlace();

// Makes `source` the current one for its lifetime.
class SourceScope {
 public:
  explicit SourceScope(where::Source source) : saved_(where::source), savedStatement_(where::statement) {
    where::source = source;
    where::statement = {};
  }
  ~SourceScope() {
    where::source = saved_;
    where::statement = savedStatement_;
  }
  SourceScope(const SourceScope&) = delete;
  SourceScope& operator=(const SourceScope&) = delete;

 private:
  where::Source saved_;
  std::string_view savedStatement_;
};

// Makes `statement` the current one for its lifetime when it lies in the current source; a
// statement from elsewhere (a rewritten for step) keeps the place of the one around it.
class StatementScope {
 public:
  explicit StatementScope(std::string_view statement) : saved_(where::statement) {
    const auto begin = reinterpret_cast<std::uintptr_t>(where::source.text.data());
    const auto at = reinterpret_cast<std::uintptr_t>(statement.data());
    if (at >= begin && at + statement.size() <= begin + where::source.text.size())
      where::statement = statement;
  }
  ~StatementScope() { where::statement = saved_; }
  StatementScope(const StatementScope&) = delete;
  StatementScope& operator=(const StatementScope&) = delete;

 private:
  std::string_view saved_;
};

}  // namespace engine
