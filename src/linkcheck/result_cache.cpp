/*
 * Loads and saves the per-catalogue file of earlier link verdicts: a header line, then one
 * escaped, tab-separated line per link, keyed by link text in entries_. The constructor tolerates
 * any damage by dropping what it cannot parse. Find and Store work only in memory, and nothing
 * reaches disk until Save rewrites the whole file.
 */
#include "linkcheck/result_cache.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "common/lines.h"
#include "common/text_file.h"
#include "common/user_folders.h"
#include "linkcheck/sha256.h"

namespace linkcheck {
namespace {

constexpr char kHeader[] = "lumarest link checks 1";
constexpr std::size_t kFields = 6;

template <typename Number>
std::optional<Number> NumberOf(const std::string& text) {
  Number value{};
  const char* end = text.data() + text.size();
  // The whole text must be a number: empty text, "12x" or a leading blank gives nullopt.
  if (text.empty() || std::from_chars(text.data(), end, value).ptr != end) return std::nullopt;
  return value;
}

}  // namespace

std::string ResultCache::FileFor(std::string_view catalogueBytes, const std::string& folder) {
  // Any change to the catalogue's bytes gives another file name, so earlier results are found only
  // while the catalogue file is byte-for-byte the same.
  return folder + Sha256Hex(catalogueBytes) + ".tsv";
}

std::string ResultCache::DefaultFolder() {
  return common::ProgramUserFolder(common::UserFolderKind::kData) + "link-checks/";
}

ResultCache::ResultCache(std::string file) : file_(std::move(file)) {
  std::string text;
  try {
    text = common::LoadTextFile(file_);
  } catch (const common::FileError&) {
    return;
  }
  const std::vector<std::string> lines = common::SplitLines(text);
  // A file with a different header line is read as empty.
  if (lines.empty() || lines.front() != kHeader) return;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    std::vector<std::string> fields = common::SplitEscapedFields(lines[i]);
    if (fields.size() != kFields) continue;
    const auto checked = NumberOf<long long>(fields[0]);
    const auto outcome = OutcomeNamed(fields[1]);
    const auto status = NumberOf<long>(fields[2]);
    // Lines with the wrong field count or an unparsable number are skipped, and a link that
    // appears twice keeps its later line.
    if (!checked || !outcome || !status) continue;
    const TimePoint when{std::chrono::seconds(*checked)};
    entries_.insert_or_assign(std::move(fields[3]),
                              Entry{{*outcome, *status, std::move(fields[4]), std::move(fields[5])}, when});
  }
}

std::optional<ResultCache::Entry> ResultCache::Find(const std::string& link) const {
  const auto found = entries_.find(link);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

void ResultCache::Store(const LinkResult& result) {
  // Entries of every outcome are stored; LinkChecker's freshness test decides which ones count.
  entries_.insert_or_assign(result.link, Entry{result.verdict, result.checked});
}

void ResultCache::Save() const {
  std::string text = std::string(kHeader) + "\n";
  for (const auto& [link, entry] : entries_) {
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(entry.checked.time_since_epoch());
    text += std::to_string(seconds.count());
    for (const std::string& field :
         {std::string(OutcomeName(entry.verdict.outcome)), std::to_string(entry.verdict.status), link,
          entry.verdict.detail, entry.verdict.finalUrl}) {
      text += '\t';
      common::AppendEscapedField(text, field);
    }
    text += '\n';
  }
  std::error_code ignored;  // a folder that cannot be made fails the save below
  std::filesystem::create_directories(std::filesystem::path(file_).parent_path(), ignored);
  common::ReplaceFile(text, file_);
}

}  // namespace linkcheck
