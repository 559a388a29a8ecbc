/*
 * Writes a QTextDocument as RTF by walking its blocks and their fragments. Each fragment becomes
 * one braced group that restates its font, size, colour and styles, so no formatting carries from
 * one run to the next. Run registers fonts and colours in Tables as the body is built. The tables
 * are complete only after that, so the header is assembled last and placed in front of the body.
 * The document's default font is registered first so it becomes \f0, which matches \deff0.
 */
#include <QColor>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>

#include <cassert>
#include <string>

#include "gui_bridge/widgets/rtf.h"

namespace gui_bridge {
namespace {

// Used when neither the fragment nor the document's font gives a positive point size.
constexpr double kDefaultPointSize = 12;

// The tables every run refers to by number: fonts from 0, colours from 1 (0 is "automatic").
class Tables {
 public:
  int Font(const QString& family) { return IndexOf(fonts_, family); }
  // Colours are compared by their #rrggbb name; an invalid colour maps to entry 0.
  int Color(const QColor& color) { return color.isValid() ? IndexOf(colors_, color.name()) + 1 : 0; }

  std::string Header() const {
    std::string out = "{\\fonttbl";
    for (qsizetype i = 0; i < fonts_.size(); ++i) {
      out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset0 " + Escaped(fonts_[i]) + ";}";
    }
    // The leading ';' is the empty entry 0, which means automatic.
    out += "}\n{\\colortbl;";
    for (const QString& name : colors_) {
      const QColor color(name);
      out += "\\red" + std::to_string(color.red()) + "\\green" + std::to_string(color.green()) + "\\blue" +
             std::to_string(color.blue()) + ";";
    }
    return out + "}\n";
  }

  // Text with RTF's special characters escaped and everything past ASCII as Unicode escapes.
  static std::string Escaped(const QString& text) {
    std::string out;
    for (const QChar c : text) {
      const char16_t unit = c.unicode();
      if (unit == '\\' || unit == '{' || unit == '}') {
        out += '\\';
        out += static_cast<char>(unit);
      } else if (unit == '\t') {
        out += "\\tab ";
      } else if (unit == QChar::LineSeparator) {
        out += "\\line ";
      } else if (unit >= 0x20 && unit < 0x80) {
        out += static_cast<char>(unit);
      } else if (unit >= 0x80) {
        out += "\\u" + std::to_string(static_cast<short>(unit)) + "?";
      }
    }
    return out;
  }

 private:
  static int IndexOf(QStringList& list, const QString& item) {
    qsizetype index = list.indexOf(item);
    if (index < 0) {
      list << item;
      index = list.size() - 1;
    }
    return static_cast<int>(index);
  }

  QStringList fonts_;
  QStringList colors_;
};

const char* AlignmentWord(Qt::Alignment alignment) {
  if (alignment & Qt::AlignHCenter) return "\\qc";
  if (alignment & Qt::AlignRight) return "\\qr";
  if (alignment & Qt::AlignJustify) return "\\qj";
  // Any other alignment, including AlignLeft, becomes \ql.
  return "\\ql";
}

std::string Run(const QTextCharFormat& format, const QString& text, const QFont& base, Tables& tables) {
  const QStringList families = format.fontFamilies().toStringList();
  const QString family = families.isEmpty() ? base.family() : families.first();
  const double points = format.fontPointSize() > 0 ? format.fontPointSize() : base.pointSizeF();
  std::string out = "{\\f" + std::to_string(tables.Font(family));
  // Half points, rounded: 10.5 pt gives \fs21.
  out += "\\fs" + std::to_string(static_cast<int>(2 * (points > 0 ? points : kDefaultPointSize) + 0.5));
  // Only a format that sets a foreground writes \cf; otherwise the run keeps the automatic colour.
  if (format.hasProperty(QTextFormat::ForegroundBrush))
    out += "\\cf" + std::to_string(tables.Color(format.foreground().color()));
  // Weights above Bold, such as Black, are also written as bold.
  if (format.fontWeight() >= QFont::Bold) out += "\\b";
  if (format.fontItalic()) out += "\\i";
  if (format.fontUnderline()) out += "\\ul";
  if (format.fontStrikeOut()) out += "\\strike";
  return out + " " + Tables::Escaped(text) + "}";
}

}  // namespace

std::string WriteRtf(const QTextDocument& document) {
  Tables tables;
  const QFont base = document.defaultFont();
  tables.Font(base.family());
  std::string body;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // \par goes between blocks, so n blocks give n-1 of them and no extra empty paragraph at the
    // end.
    if (block != document.begin()) body += "\\par\n";
    body += "\\pard";
    body += AlignmentWord(block.blockFormat().alignment());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (fragment.isValid()) body += Run(fragment.charFormat(), fragment.text(), base, tables);
    }
  }
  // The header is built only now, after Run has filled the tables.
  std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n" + tables.Header() + body + "\n}\n";
  assert(out.starts_with("{\\rtf1"));
  return out;
}

}  // namespace gui_bridge
