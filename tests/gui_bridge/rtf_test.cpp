// The rich edit's RTF: what it shows survives a save and a load, and RTF written elsewhere loads.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <string>

#include "bridge_fixture.h"
#include "gui_bridge/widgets/rtf.h"

namespace gui_bridge::testing {
namespace {

// Bits are tested from centre to justify, and anything else, including an unset alignment, reads
// as "left". So a default block and an explicitly left block compare equal.
const char* AlignmentName(Qt::Alignment alignment) {
  if (alignment & Qt::AlignHCenter) return "centre";
  if (alignment & Qt::AlignRight) return "right";
  if (alignment & Qt::AlignJustify) return "justify";
  return "left";
}

// What a character looks like: face, size, colour and style.
std::string Look(const QTextCharFormat& format, const QTextDocument& document) {
  // With no family set, the document's default family is used. With no point size set (zero or
  // less), the default font's size is used. So unset and explicit defaults describe the same look.
  const QStringList families = format.fontFamilies().toStringList();
  const double size =
      format.fontPointSize() > 0 ? format.fontPointSize() : document.defaultFont().pointSizeF();
  std::string look = (families.isEmpty() ? document.defaultFont().family() : families.first()).toStdString();
  // The size is doubled and truncated, so half points survive. For example, 14 pt becomes "28/2"
  // and 10.5 pt becomes "21/2".
  look += " " + std::to_string(static_cast<int>(size * 2)) + "/2";
  // The colour is listed only when the format sets a foreground. A run with no colour therefore
  // differs from one that is explicitly black.
  if (format.hasProperty(QTextFormat::ForegroundBrush))
    look += " " + format.foreground().color().name().toStdString();
  // A weight counts as bold only at QFont::Bold or above.
  if (format.fontWeight() >= QFont::Bold) look += " bold";
  if (format.fontItalic()) look += " italic";
  if (format.fontUnderline()) look += " underline";
  if (format.fontStrikeOut()) look += " strike";
  return look;
}

// The document as a person sees it: each paragraph's alignment, then its runs of text that look alike.
std::string Shown(const QTextDocument& document) {
  // The bracketed look is written only when it changes from the previous fragment, so neighbouring
  // fragments that look alike merge. The first test paragraph shows as "left [DejaVu Sans 20/2]
  // plain, then  [DejaVu Serif 28/2 #ff0000 bold italic] bold italic red".
  std::string shown;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    shown += AlignmentName(block.blockFormat().alignment());
    std::string last;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const std::string look = Look(it.fragment().charFormat(), document);
      if (look != last) shown += " [" + look + "] ";
      last = look;
      shown += it.fragment().text().toStdString();
    }
    shown += "\n";
  }
  return shown;
}

// Passing an invalid QColor, such as {}, leaves the foreground unset, so Look prints no colour for
// that run.
QTextCharFormat Format(const char* family, double size, QColor color, bool bold, bool italic, bool underline,
                       bool strike) {
  QTextCharFormat format;
  format.setFontFamilies(QStringList{QString::fromLatin1(family)});
  format.setFontPointSize(size);
  if (color.isValid()) format.setForeground(color);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(italic);
  format.setFontUnderline(underline);
  format.setFontStrikeOut(strike);
  return format;
}

// The document has five blocks: two runs that differ in everything, a centred block, a
// right-aligned block with Czech letters and a euro sign, a justified block with braces, a
// backslash and a tab, and an empty last block. Together they test escaping as well as formatting.
TEST(Rtf, WhatTheDocumentShowsSurvivesWritingAndReading) {
  QTextDocument document;
  QTextCursor cursor(&document);
  cursor.insertText("plain, then ", Format("DejaVu Sans", 10, {}, false, false, false, false));
  cursor.insertText("bold italic red", Format("DejaVu Serif", 14, Qt::red, true, true, false, false));
  QTextBlockFormat centre;
  centre.setAlignment(Qt::AlignHCenter);
  cursor.insertBlock(centre);
  cursor.insertText("underlined blue",
                    Format("Liberation Sans", 11, QColor(0, 0, 255), false, false, true, false));
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  cursor.insertBlock(right);
  cursor.insertText(QString::fromUtf8("Žluťoučký kůň – 20 €"),
                    Format("DejaVu Sans", 9, QColor(0, 128, 0), false, false, false, true));
  QTextBlockFormat justify;
  justify.setAlignment(Qt::AlignJustify);
  cursor.insertBlock(justify);
  cursor.insertText("braces {a} and \\ back\tslash",
                    Format("DejaVu Sans", 10, {}, false, true, false, false));
  // This final empty block with default format must also come back, because Shown compares every
  // block.
  cursor.insertBlock(QTextBlockFormat());

  const std::string rtf = WriteRtf(document);
  EXPECT_TRUE(rtf.starts_with("{\\rtf1\\ansi")) << rtf;
  // find_first_of checks only for the two bytes 0x80 and 0xff.
  EXPECT_EQ(rtf.find_first_of("\x80\xff"), std::string::npos) << "RTF is 7-bit text";
  QTextDocument back;
  ReadRtf(rtf, back);
  EXPECT_EQ(Shown(back), Shown(document)) << rtf;
  EXPECT_NE(Shown(back).find("centre [Liberation Sans 22/2 #0000ff underline] underlined blue\n"),
            std::string::npos)
      << Shown(back);
}

// As word processors write it: style sheet, generator, document information, a Central European
// font whose bytes are in code page 1250, Unicode escapes with their stand-ins, and control words
// this reader does not know.
constexpr char kForeign[] =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1029{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New "
    "Roman;}"
    "{\\f1\\fswiss\\fprq2\\fcharset238 Arial CE;}}{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}"
    "{\\stylesheet{\\s0\\snext0 Normal;}}{\\*\\generator Some Writer 1.0;}{\\info{\\title A title}}"
    "\\viewkind4\\uc1\\pard\\plain\\rsid123\\f0\\fs24 Start \\b bold\\b0  and {\\i italic}\\par\n"
    "\\pard\\qc\\f1\\fs20\\cf2 \\'8elu\\'9dou\\'e8k\\'fd\\par\n"
    "\\pard\\plain\\f0 euro \\u8364\\'80 and {\\*\\unknowndest skipped} done\\par\n}";

// The cursor reports the format of the character before it. Position 7 therefore reads the "o" of
// "bold", and position 18 reads the "a" in "italic". The second paragraph takes red from colour
// table entry 2 and its face from font 1. In the third, the unknown destination drops out, leaving
// two spaces around it.
TEST(Rtf, ForeignFilesLoadWithTheirTextAndFormatting) {
  QTextDocument document;
  ReadRtf(kForeign, document);
  ASSERT_GE(document.blockCount(), 3);
  const QTextBlock first = document.begin();
  EXPECT_EQ(first.text(), "Start bold and italic");
  QTextCursor at(first);
  at.setPosition(first.position() + 7);
  EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
  at.setPosition(first.position() + 18);
  EXPECT_TRUE(at.charFormat().fontItalic());
  EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
  const QTextBlock second = first.next();
  EXPECT_EQ(second.text(), QString::fromUtf8("Žluťoučký"));
  EXPECT_EQ(AlignmentName(second.blockFormat().alignment()), std::string("centre"));
  EXPECT_EQ(second.begin().fragment().charFormat().foreground().color(), QColor(255, 0, 0));
  EXPECT_EQ(second.begin().fragment().charFormat().fontFamilies().toStringList(), QStringList("Arial CE"));
  EXPECT_EQ(second.next().text(), QString::fromUtf8("euro € and  done"));
}

// One input has an invalid hex escape and the other has a group left open. In both, only the text
// before the damage is kept.
TEST(Rtf, ADamagedFileKeepsWhatCameBeforeTheDamage) {
  for (const char* damaged :
       {"{\\rtf1\\ansi first\\par second \\'zz lost}", "{\\rtf1\\ansi first\\par second {\\b "}) {
    QTextDocument document;
    ReadRtf(damaged, document);
    EXPECT_EQ(document.toPlainText(), "first\nsecond ") << damaged;
  }
}

// dir is a fresh temporary folder for each test, and Path names a file inside it.
class RichEditFiles : public BridgeTest {
 protected:
  std::string Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
  QTemporaryDir dir;
};

// The file mixes CRLF and LF endings and contains braces. It still loads as three plain lines,
// with the carriage return dropped and the braces kept as text.
TEST_F(RichEditFiles, PlainTextLoadsAsLines) {
  QFile file(QString::fromStdString(Path("plain.txt")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("first {not rtf}\r\nsecond\nthird");
  file.close();
  Start("main()\n{\n  addrichedit(\"r\");\n}");
  Run("r.lines.loadfromfile(\"" + Path("plain.txt") + "\")");
  EXPECT_EQ(Value("r.lines.count()"), "3");
  EXPECT_EQ(Value("r.lines.strings(0)"), "first {not rtf}");
  EXPECT_EQ(Value("r.lines.strings(2)"), "third");
}

// Only where LibreOffice is installed: an RTF file that it writes.
TEST_F(RichEditFiles, AFileLibreOfficeWroteLoads) {
  // The test is skipped rather than failed when soffice is not on PATH.
  const QString office = QStandardPaths::findExecutable("soffice");
  if (office.isEmpty()) GTEST_SKIP() << "LibreOffice (soffice) is not installed";
  QFile html(QString::fromStdString(Path("page.html")));
  ASSERT_TRUE(html.open(QIODevice::WriteOnly));
  html.write("<html><body><p>Normal <b>strong</b> and <i>slanted</i></p></body></html>");
  html.close();
  QProcess convert;
  // UserInstallation points LibreOffice at a profile inside the temporary folder. The converted
  // page.rtf is written next to the HTML file.
  convert.start(office, {"--headless", "-env:UserInstallation=file://" + dir.filePath("profile"),
                         "--convert-to", "rtf", "--outdir", dir.path(), html.fileName()});
  ASSERT_TRUE(convert.waitForFinished(120000));
  Start("main()\n{\n  addrichedit(\"r\");\n}");
  Run("r.lines.loadfromfile(\"" + Path("page.rtf") + "\")");
  const QTextDocument& document = *Get<QTextEdit>(Kind::kRichedit, "r")->document();
  const QString text = document.toPlainText();
  // Each cursor is placed one past a word's first letter so that it reads that letter's format. A
  // missing word stops the test before any position is used.
  const qsizetype strong = text.indexOf("strong"), slanted = text.indexOf("slanted");
  ASSERT_GE(strong, 0) << text.toStdString();
  ASSERT_GE(slanted, 0) << text.toStdString();
  // QTextCursor needs a non-const document, and this cursor only reads formats.
  QTextCursor at(const_cast<QTextDocument*>(&document));
  at.setPosition(static_cast<int>(strong + 1));
  EXPECT_EQ(at.charFormat().fontWeight(), QFont::Bold);
  at.setPosition(static_cast<int>(slanted + 1));
  EXPECT_TRUE(at.charFormat().fontItalic());
  at.setPosition(static_cast<int>(text.indexOf("Normal") + 1));
  EXPECT_NE(at.charFormat().fontWeight(), QFont::Bold);
}

}  // namespace
}  // namespace gui_bridge::testing
