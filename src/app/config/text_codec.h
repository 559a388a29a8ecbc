#pragma once

#include <QString>

#include <string>
#include <string_view>

#include "common/code_page.h"

namespace app {

// The one bridge between catalogue bytes and Qt text, through the catalogue's code page; bytes
// that stand for no character travel as private-use code points and come back unchanged.
class TextCodec {
 public:
  // UTF-8.
  TextCodec() = default;
  // The named code page (common::CodePage::Find); an empty or unknown name gives UTF-8.
  static TextCodec ForCodePage(const std::string& codePage);
  explicit TextCodec(common::CodePage page) : page_(std::move(page)) {}

  QString ToQString(std::string_view bytes) const;
  // A character the code page lacks becomes '?'.
  std::string FromQString(const QString& text) const;

  bool IsUtf8() const { return page_.IsUtf8(); }

 private:
  common::CodePage page_;
};

}  // namespace app
