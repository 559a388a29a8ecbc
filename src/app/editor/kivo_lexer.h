#pragma once

#include <Qsci/qscilexercustom.h>

namespace app {

// Colours Kivo scripts in the script editor (see kivo_styling.h for what and how). Every style
// uses the editor's face, "COURIER NEW" at 13 pixels, so that columns line up.
class KivoLexer final : public QsciLexerCustom {
  Q_OBJECT

 public:
  explicit KivoLexer(QObject* parent = nullptr);

  const char* language() const override { return "Kivo"; }
  QString description(int style) const override;
  QColor defaultColor(int style) const override;
  QFont defaultFont(int style) const override;
  QColor defaultPaper(int style) const override;
  bool caseSensitive() const override { return false; }
  int braceStyle() const override;
  // Names may hold full stops: screen.width, pbutton1.scaption.
  const char* wordCharacters() const override;
  const char* blockStart(int* style) const override;
  const char* blockEnd(int* style) const override;
  void styleText(int start, int end) override;

  // "COURIER NEW" at 13 pixels on the screen the program starts on.
  static QFont EditorFont();
};

}  // namespace app
