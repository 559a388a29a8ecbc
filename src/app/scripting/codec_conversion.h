#pragma once

#include "app/config/text_codec.h"
#include "gui_bridge/core/text_conversion.h"

namespace app {

// The program's code page for everything scripts show or read back: their windows, dialogs and
// clipboard texts.
class CodecConversion final : public gui_bridge::TextConversion {
 public:
  explicit CodecConversion(const TextCodec& codec) : codec_(codec) {}

  QString ToQt(std::string_view bytes) const override { return codec_.ToQString(bytes); }
  std::string FromQt(const QString& text) const override { return codec_.FromQString(text); }

 private:
  const TextCodec& codec_;
};

}  // namespace app
