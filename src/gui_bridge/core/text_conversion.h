#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace gui_bridge {

// Script texts are bytes; Qt's are Unicode. Every text that crosses into or out of a component
// goes through the bridge's one TextConversion, so the program can hand over its own code page.
class TextConversion {
 public:
  virtual ~TextConversion() = default;

  // UTF-8 unless a subclass knows better.
  virtual QString ToQt(std::string_view bytes) const;
  virtual std::string FromQt(const QString& text) const;
};

// File names are bytes for the file system, whatever the texts' code page.
QString FileNameToQt(std::string_view bytes);
std::string FileNameFromQt(const QString& name);

}  // namespace gui_bridge
