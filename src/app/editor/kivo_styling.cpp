#include "app/editor/kivo_styling.h"

#include "common/text_ops.h"

#include <algorithm>
#include <array>

namespace app {
namespace {

constexpr std::array<std::string_view, 11> kStatementKeywords = {
    "return", "for", "do", "if", "else", "while", "break", "exit", "switch", "case", "main"};
constexpr std::array<std::string_view, 5> kTypeKeywords = {"int", "function", "string", "float", "bool"};
constexpr std::string_view kDelimiters = " ,;:.()[]=-*/^%<>#\r\n";
constexpr std::array<std::string_view, 5> kAddressStarts = {"http://", "https://", "ftp://", "www.",
                                                            "mailto:"};
// Characters that end a web address, and those that a sentence puts after one.
constexpr std::string_view kAddressEnds = " \t\r\n\"<>";
constexpr std::string_view kAddressTrailers = ".,;:!?)'";

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Letters, digits, the underscore and every byte of a character beyond ASCII.
bool IsWordChar(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && common::SameTextAscii(text.substr(0, prefix.size()), prefix);
}

KivoStyle WordStyle(std::string_view word) {
  auto is = [word](std::string_view keyword) { return common::SameTextAscii(word, keyword); };
  if (std::ranges::any_of(kStatementKeywords, is)) return KivoStyle::kKeyword;
  if (std::ranges::any_of(kTypeKeywords, is)) return KivoStyle::kTypeKeyword;
  return KivoStyle::kDefault;
}

class Scanner {
 public:
  Scanner(std::string_view text, KivoMode mode) : text_(text), mode_(mode) {}

  KivoStyling Run() {
    while (at_ < text_.size()) {
      switch (mode_) {
        case KivoMode::kCode:
          Code();
          break;
        case KivoMode::kString:
        case KivoMode::kStringInLineComment:
        case KivoMode::kStringInBlockComment:
          Literal();
          break;
        case KivoMode::kLineComment:
          LineComment();
          break;
        case KivoMode::kBlockComment:
          BlockComment();
          break;
      }
    }
    return std::move(out_);
  }

 private:
  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

  // Styles the next `length` characters; the mode is already the one that follows them.
  void Emit(std::size_t length, KivoStyle style) {
    for (std::size_t i = at_; i < at_ + length; ++i) {
      // Lone CR, LF and CR LF each end a line.
      if (text_[i] == '\n' || (text_[i] == '\r' && At(i + 1) != '\n')) out_.lineEnds.push_back(mode_);
    }
    at_ += length;
    if (!out_.runs.empty() && out_.runs.back().style == style) {
      out_.runs.back().length += static_cast<int>(length);
    } else {
      out_.runs.push_back({static_cast<int>(length), style});
    }
  }

  void Code() {
    const char c = text_[at_];
    const char next = At(at_ + 1);
    if (c == '/' && next == '/') {
      mode_ = KivoMode::kLineComment;
      Emit(2, KivoStyle::kLineComment);
    } else if (c == '/' && next == '*') {
      // The star that opens a comment never closes it: "/*/" is no comment of its own.
      mode_ = KivoMode::kBlockComment;
      Emit(2, KivoStyle::kBlockComment);
    } else if (c == '"') {
      mode_ = KivoMode::kString;
      Emit(1, KivoStyle::kString);
    } else if (IsDigit(c) || (c == '.' && IsDigit(next) && (at_ == 0 || !IsWordChar(text_[at_ - 1])))) {
      Number();
    } else if (IsWordChar(c)) {
      const std::size_t end = WordEnd(at_);
      Emit(end - at_, WordStyle(text_.substr(at_, end - at_)));
    } else if (c == '{' || c == '}') {
      Emit(1, KivoStyle::kBrace);
    } else if (kDelimiters.find(c) != std::string_view::npos) {
      Emit(1, KivoStyle::kDelimiter);
    } else {
      Emit(1, KivoStyle::kDefault);
    }
  }

  std::size_t WordEnd(std::size_t from) const {
    while (from < text_.size() && IsWordChar(text_[from])) ++from;
    return from;
  }

  // Digits with at most one full stop; one that runs into letters is a name.
  void Number() {
    std::size_t end = at_;
    bool stop = false;
    while (end < text_.size() && (IsDigit(text_[end]) || (text_[end] == '.' && !stop))) {
      stop = stop || text_[end] == '.';
      ++end;
    }
    if (end < text_.size() && IsWordChar(text_[end])) {
      Emit(WordEnd(end) - at_, KivoStyle::kDefault);
    } else {
      Emit(end - at_, KivoStyle::kNumber);
    }
  }

  // Inside a literal: up to its closing quote; two quotes in a row stand for one.
  void Literal() {
    std::size_t end = at_;
    while (end < text_.size()) {
      if (text_[end] == '"' && At(end + 1) == '"') {
        end += 2;
      } else if (text_[end] == '"') {
        break;
      } else {
        ++end;
      }
    }
    Prose(end, KivoStyle::kString, "");
    if (at_ >= text_.size()) return;
    mode_ = mode_ == KivoMode::kStringInLineComment    ? KivoMode::kLineComment
            : mode_ == KivoMode::kStringInBlockComment ? KivoMode::kBlockComment
                                                       : KivoMode::kCode;
    Emit(1, KivoStyle::kString);
  }

  // Up to the line break, which ends the comment; a quote opens a literal inside it.
  void LineComment() {
    const std::size_t end = std::min(text_.find_first_of("\r\n\"", at_), text_.size());
    Prose(end, KivoStyle::kLineComment, "");
    if (at_ >= text_.size()) return;
    if (text_[at_] == '"') {
      mode_ = KivoMode::kStringInLineComment;
      Emit(1, KivoStyle::kString);
      return;
    }
    mode_ = KivoMode::kCode;
    Emit(text_[at_] == '\r' && At(at_ + 1) == '\n' ? 2 : 1, KivoStyle::kLineComment);
  }

  void BlockComment() {
    const std::size_t close = std::min(text_.find("*/", at_), text_.size());
    const std::size_t quote = std::min(text_.find('"', at_), text_.size());
    Prose(std::min(close, quote), KivoStyle::kBlockComment, "*/");
    if (at_ >= text_.size()) return;
    if (quote < close) {
      mode_ = KivoMode::kStringInBlockComment;
      Emit(1, KivoStyle::kString);
      return;
    }
    mode_ = KivoMode::kCode;
    Emit(2, KivoStyle::kBlockComment);
  }

  // Text of a literal or a comment up to `end`, with the web addresses in it; an address also
  // stops before `closer`, the end of a block comment.
  void Prose(std::size_t end, KivoStyle style, std::string_view closer) {
    while (at_ < end) {
      const std::size_t address = AddressLength(end, closer);
      if (address > 0) {
        Emit(address, KivoStyle::kWebAddress);
      } else {
        Emit(1, style);
      }
    }
  }

  std::size_t AddressLength(std::size_t end, std::string_view closer) const {
    if (at_ > 0 && IsWordChar(text_[at_ - 1])) return 0;
    const std::string_view rest = text_.substr(at_, end - at_);
    const auto start = std::ranges::find_if(
        kAddressStarts, [&](std::string_view prefix) { return StartsWithIgnoringCase(rest, prefix); });
    if (start == kAddressStarts.end()) return 0;
    std::size_t length = std::min(rest.find_first_of(kAddressEnds), rest.size());
    if (!closer.empty()) length = std::min(length, rest.find(closer));
    while (length > start->size() && kAddressTrailers.find(rest[length - 1]) != std::string_view::npos)
      --length;
    return length > start->size() ? length : 0;
  }

  std::string_view text_;
  KivoMode mode_;
  std::size_t at_ = 0;
  KivoStyling out_;
};

}  // namespace

KivoStyling StyleKivo(std::string_view text, KivoMode mode) {
  return Scanner(text, mode).Run();
}

}  // namespace app
