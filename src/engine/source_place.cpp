/*
 * Turns source points (a file and an offset) into places a reader can use: file name, line, column
 * and a one-line excerpt. Line starts are worked out on first use for each file and kept on it.
 * MappedText pairs each character of rewritten text with the point it came from, so positions in
 * prepared text lead back to what the author wrote.
 */
#include "engine/source_place.h"

#include <algorithm>
#include <cassert>

#include "common/text_ops.h"

namespace engine {
namespace {

constexpr size_t kPlaceTextLimit = 80;

const std::vector<std::uint32_t>& LineStarts(const SourceFile& file) {
  // The first call fills the file's cache; later calls return it.
  if (!file.lineStarts.empty()) return file.lineStarts;
  file.lineStarts.push_back(0);
  const std::string& text = file.text;
  for (size_t i = 0; i < text.size(); ++i) {
    // CR LF, a lone CR and a lone LF each end one line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\r' || text[i] == '\n') file.lineStarts.push_back(static_cast<std::uint32_t>(i + 1));
  }
  return file.lineStarts;
}

// The text on one line: every run of blanks and line breaks becomes one blank; cut at the limit.
std::string OneLine(std::string_view text) {
  std::string out;
  for (char c : common::TrimControlView(text)) {
    const bool blank = static_cast<unsigned char>(c) <= 32;
    if (blank && !out.empty() && out.back() == ' ') continue;
    out += blank ? ' ' : c;
    if (out.size() == kPlaceTextLimit) break;
  }
  return out;
}

}  // namespace

SourcePlace PlaceOf(const SourceFiles& files, SourcePoint first, SourcePoint last) {
  SourcePlace place;
  // A point outside the files, or past its file's text, gives an empty place.
  if (first.file >= files.size()) return place;
  const SourceFile& file = files[first.file];
  if (first.offset >= file.text.size()) return place;
  const std::vector<std::uint32_t>& starts = LineStarts(file);
  const auto line = std::upper_bound(starts.begin(), starts.end(), first.offset) - 1;
  place.file = file.name;
  place.line = static_cast<int>(line - starts.begin()) + 1;
  place.column = static_cast<int>(first.offset - *line) + 1;
  // The excerpt runs to `last` inclusive, cut at the text's end; a last point in another file or
  // before the first gives one character.
  const size_t end = last.file == first.file && last.offset >= first.offset
                         ? std::min<size_t>(last.offset + 1, file.text.size())
                         : first.offset + 1;
  place.text = OneLine(std::string_view(file.text).substr(first.offset, end - first.offset));
  return place;
}

MappedText MappedText::FromFile(std::string_view text, std::uint32_t file) {
  MappedText mapped;
  mapped.text = std::string(text);
  mapped.points.reserve(text.size());
  // Each character maps to its own offset in `file`.
  for (size_t i = 0; i < text.size(); ++i) mapped.points.push_back({file, static_cast<std::uint32_t>(i)});
  return mapped;
}

void MappedText::Append(char c, SourcePoint point) {
  text += c;
  points.push_back(point);
}

void MappedText::Append(const MappedText& other, size_t from, size_t count) {
  assert(from + count <= other.text.size());
  text.append(other.text, from, count);
  points.insert(points.end(), other.points.begin() + static_cast<std::ptrdiff_t>(from),
                other.points.begin() + static_cast<std::ptrdiff_t>(from + count));
}

MappedText MappedText::Slice(size_t from, size_t count) const {
  MappedText slice;
  slice.Append(*this, from, count);
  return slice;
}

SourcePlace CurrentPlace() {
  const where::Source& source = where::source;
  const std::string_view statement = common::TrimControlView(where::statement);
  if (!source.points || !source.files || statement.empty()) return {};
  // The statement must be a view into the mapped text, so its distance from the start is its
  // offset there.
  const size_t at = static_cast<size_t>(statement.data() - source.text.data());
  return PlaceOf(*source.files, source.points[at], source.points[at + statement.size() - 1]);
}

}  // namespace engine
