#include <QColor>
#include <QList>
#include <QMap>
#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "gui_bridge/widgets/rtf.h"

namespace gui_bridge {
namespace {

// The code page that a font's character set stands for.
int CodePageOfCharset(int charset) {
  // A charset missing from the table gives 0, which Flush reads as "use the document's code page".
  static const QMap<int, int> pages = {{0, 1252},   {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255},
                                       {178, 1256}, {186, 1257}, {204, 1251}, {222, 874},  {238, 1250},
                                       {128, 932},  {129, 949},  {134, 936},  {136, 950}};
  return pages.value(charset, 0);
}

// Destinations whose text is not the document's.
bool Skipped(const std::string& word) {
  static const QList<std::string> words = {
      "stylesheet", "info",         "pict",       "object",    "header",
      "headerl",    "headerr",      "headerf",    "footer",    "footerl",
      "footerr",    "footerf",      "footnote",   "listtable", "listoverridetable",
      "revtbl",     "rsidtbl",      "xmlnstbl",   "themedata", "colorschememapping",
      "datastore",  "latentstyles", "pgdsctbl",   "fldinst",   "bkmkstart",
      "bkmkend",    "shp",          "nonshppict", "filetbl"};
  return words.contains(word);
}

// kSkip drops all text, kFonts gathers text into fontName_, and kColors only reacts to ';'.
enum class Destination { kText, kFonts, kColors, kSkip };

struct State {
  Destination destination = Destination::kText;
  QTextCharFormat format;
  // -1 until a \f is seen; inside the font table it names the entry that the current group
  // describes.
  int font = -1;
  int skipAfterUnicode = 1;
};

struct Font {
  QString name;
  // 0 means the font names no code page, so the document's code page applies.
  int codePage = 0;
};

class Reader {
 public:
  Reader(std::string_view bytes, QTextDocument& document) : in_(bytes), cursor_(&document) {}

  void Read() {
    // Reading also stops at the end of the input while groups are still open, keeping what was
    // read.
    while (at_ < in_.size()) {
      const char c = in_[at_++];
      if (c == '{') {
        Flush();
        // The new group starts with a copy of its parent's state.
        states_.push_back(states_.back());
      } else if (c == '}') {
        Flush();
        // The brace that closes the outermost group ends reading, so anything after it is ignored
        // and the base state is never popped.
        if (states_.size() == 1) break;
        EndGroup();
      } else if (c == '\\') {
        if (!ControlSymbolOrWord()) break;
      } else if (c != '\r' && c != '\n') {
        Byte(c);
      }
    }
    // Writes out any trailing bytes and gives the last paragraph the alignment seen since the last
    // \par.
    Flush();
    cursor_.mergeBlockFormat(paragraph_);
  }

 private:
  State& state() { return states_.back(); }

  void EndGroup() {
    const State ended = states_.back();
    states_.pop_back();
    // Closing the \fonttbl group itself names no font; only an entry group inside the table, such
    // as {\f1\fnil Arial;}, stores the name it gathered.
    if (ended.destination == Destination::kFonts && state().destination != Destination::kFonts) return;
    if (ended.destination == Destination::kFonts && ended.font >= 0) {
      fontName_ = fontName_.trimmed();
      // Drops the ';' that ends each entry: " Arial;" becomes "Arial".
      if (fontName_.endsWith(QLatin1Char(';'))) fontName_.chop(1);
      fonts_[ended.font].name = fontName_;
      fontName_.clear();
    }
  }

  // False at a damage: the rest of the file is not read.
  bool ControlSymbolOrWord() {
    // A backslash as the very last byte is damage.
    if (at_ >= in_.size()) return false;
    const char c = in_[at_];
    if (std::isalpha(static_cast<unsigned char>(c))) return Word();
    ++at_;
    switch (c) {
      case '\\':
      case '{':
      case '}':
        // Escaped braces and backslashes are ordinary text bytes.
        Byte(c);
        return true;
      case '~':
        Text(QString(QChar(0xA0)));
        return true;
      case '_':
        Text(QString(QChar(0x2011)));
        return true;
      case '*':
        // \* marks an optional destination: Destine sends the next word's group to kSkip unless
        // that word is fldrslt, fonttbl or colortbl.
        if (state().destination == Destination::kText) skipUnknown_ = true;
        return true;
      case '\'':
        return Hex();
      case '\r':
      case '\n':
        // A backslash before a line break acts like \par.
        Paragraph();
        return true;
      default:
        return true;  // \- and other symbols stand for nothing here
    }
  }

  bool Hex() {
    // Needs two hex digits; an escape that is short or not hex stops reading.
    if (at_ + 2 > in_.size() || !std::isxdigit(static_cast<unsigned char>(in_[at_])) ||
        !std::isxdigit(static_cast<unsigned char>(in_[at_ + 1])))
      return false;
    const int value = std::stoi(std::string(in_.substr(at_, 2)), nullptr, 16);
    at_ += 2;
    if (pendingSkip_ > 0) {
      --pendingSkip_;
      return true;
    }
    Byte(static_cast<char>(value));
    return true;
  }

  bool Word() {
    const std::size_t start = at_;
    while (at_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[at_]))) ++at_;
    const std::string word(in_.substr(start, at_ - start));
    std::optional<int> parameter;
    const std::size_t number = at_;
    if (at_ < in_.size() && in_[at_] == '-') ++at_;
    while (at_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[at_]))) ++at_;
    // More than eight characters of sign and digits count as damage, which also keeps std::stoi
    // within int range.
    if (at_ - number > 8) return false;
    // A '-' with no digits after it is no parameter, so the position goes back and the '-' is read
    // as text.
    if (at_ > number && std::isdigit(static_cast<unsigned char>(in_[at_ - 1])))
      parameter = std::stoi(std::string(in_.substr(number, at_ - number)));
    else
      at_ = number;
    // One space after a control word only ends the word and is not text.
    if (at_ < in_.size() && in_[at_] == ' ') ++at_;
    // Bytes gathered so far are decoded under the state before this word changes it: "ab\b c"
    // writes "ab" plain and "c" bold.
    Flush();
    Apply(word, parameter);
    return true;
  }

  void Apply(const std::string& word, std::optional<int> parameter) {
    // A word without a parameter counts as 1, so \b turns bold on and \b0 turns it off.
    const int value = parameter.value_or(1);
    if (!Destine(word)) return;
    // Inside the colour table, words only build the current entry.
    if (state().destination == Destination::kColors) return ColorPart(word, value);
    // The handlers are tried in order and the first that knows the word takes it; anything left
    // goes to SymbolWord, which ignores words it does not know.
    if (DocumentWord(word, value) || FormatWord(word, value) || ParagraphWord(word)) return;
    SymbolWord(word, value);
  }

  // Words that open a destination; false when what follows is skipped.
  bool Destine(const std::string& word) {
    State& s = state();
    if (skipUnknown_) {
      skipUnknown_ = false;
      // \fldrslt holds a field's visible result, so it stays text even after \*.
      if (word != "fldrslt") s.destination = Destination::kSkip;
    }
    if (word == "fonttbl")
      s.destination = Destination::kFonts;
    else if (word == "colortbl")
      s.destination = Destination::kColors;
    else if (Skipped(word))
      s.destination = Destination::kSkip;
    // A group in kSkip stays skipped for later words, except \fonttbl or \colortbl, and its child
    // groups inherit kSkip.
    return s.destination != Destination::kSkip;
  }

  // Code pages, fonts, sizes and colours.
  bool DocumentWord(const std::string& word, int value) {
    State& s = state();
    if (word == "ansicpg")
      codePage_ = value;
    else if (word == "deff")
      defaultFont_ = value;
    else if (word == "f")
      SetFont(value);
    else if (word == "fcharset" && s.destination == Destination::kFonts && s.font >= 0)
      fonts_[s.font].codePage = CodePageOfCharset(value);
    else if (word == "fs" && value > 0)
      s.format.setFontPointSize(value / 2.0);
    else if (word == "cf")
      SetColor(value);
    else
      return false;
    return true;
  }

  bool FormatWord(const std::string& word, int value) {
    QTextCharFormat& format = state().format;
    if (word == "b")
      format.setFontWeight(value ? QFont::Bold : QFont::Normal);
    else if (word == "i")
      format.setFontItalic(value != 0);
    else if (word == "ul")
      format.setFontUnderline(value != 0);
    else if (word == "ulnone")
      format.setFontUnderline(false);
    else if (word == "strike")
      format.setFontStrikeOut(value != 0);
    else if (word == "plain")
      Plain();
    else
      return false;
    return true;
  }

  bool ParagraphWord(const std::string& word) {
    // \pard resets only the alignment, since paragraph_ holds no other property.
    if (word == "pard" || word == "ql")
      paragraph_.setAlignment(Qt::AlignLeft);
    else if (word == "qc")
      paragraph_.setAlignment(Qt::AlignHCenter);
    else if (word == "qr")
      paragraph_.setAlignment(Qt::AlignRight);
    else if (word == "qj")
      paragraph_.setAlignment(Qt::AlignJustify);
    else if (word == "par")
      Paragraph();
    else
      return false;
    return true;
  }

  // Characters written as words, and Unicode escapes.
  void SymbolWord(const std::string& word, int value) {
    static const std::pair<const char*, char16_t> kSymbols[] = {{"line", QChar::LineSeparator},
                                                                {"tab", u'\t'},
                                                                {"emdash", 0x2014},
                                                                {"endash", 0x2013},
                                                                {"lquote", 0x2018},
                                                                {"rquote", 0x2019},
                                                                {"ldblquote", 0x201C},
                                                                {"rdblquote", 0x201D},
                                                                {"bullet", 0x2022}};
    if (word == "uc") {
      state().skipAfterUnicode = value;
    } else if (word == "u") {
      Unicode(value);
    } else {
      for (const auto& [name, character] : kSymbols)
        if (word == name) Text(QString(QChar(character)));
    }
  }

  void SetFont(int index) {
    State& s = state();
    // In the font table, \f starts a new entry and creates or resets it in fonts_.
    if (s.destination == Destination::kFonts) {
      s.font = index;
      fonts_.insert(index, {});
      return;
    }
    s.font = index;
    // An unknown or unnamed font leaves the family as it was, but s.font still changes, so Flush
    // decodes with that font's code page.
    if (fonts_.contains(index) && !fonts_[index].name.isEmpty())
      s.format.setFontFamilies(QStringList{fonts_[index].name});
  }

  void Plain() {
    State& s = state();
    s.format = QTextCharFormat();
    // After clearing the format, \plain selects the \deff font again.
    SetFont(defaultFont_);
  }

  void SetColor(int index) {
    State& s = state();
    // Index 0, an index past the table or an automatic entry clears the colour, so the text takes
    // the default foreground.
    if (index > 0 && index < colors_.size() && colors_[index].isValid())
      s.format.setForeground(colors_[index]);
    else
      s.format.clearForeground();
  }

  // A colour table entry: its parts, then ";". An entry with no part is "automatic".
  void ColorPart(const std::string& word, int value) {
    // The first part of an entry starts from black; an entry with no part stays invalid, and that
    // invalid colour stands for automatic.
    if (!color_.isValid()) color_ = QColor(0, 0, 0);
    if (word == "red")
      color_.setRed(value);
    else if (word == "green")
      color_.setGreen(value);
    else if (word == "blue")
      color_.setBlue(value);
  }

  void Unicode(int value) {
    Text(QString(QChar(static_cast<char16_t>(value < 0 ? value + 65536 : value))));
    // Set after Text, which clears pendingSkip_, so the skip applies to the fallback characters
    // that follow.
    pendingSkip_ = state().skipAfterUnicode;
  }

  void Paragraph() {
    // The pending alignment is merged into the block being ended, then a new block starts with
    // that alignment and the current character format.
    Flush();
    cursor_.mergeBlockFormat(paragraph_);
    cursor_.insertBlock(paragraph_, state().format);
  }

  // A byte of text in the current font's code page.
  void Byte(char c) {
    if (pendingSkip_ > 0) {
      --pendingSkip_;
      return;
    }
    const State& s = state();
    if (s.destination == Destination::kColors) {
      // A ';' ends a colour entry; other bytes in the table mean nothing.
      if (c == ';') {
        colors_ << color_;
        color_ = QColor();
      }
      return;
    }
    if (s.destination == Destination::kSkip) return;
    bytes_ += c;
  }

  void Text(const QString& text) {
    Flush();
    // A directly written character ends any pending fallback skip.
    pendingSkip_ = 0;
    if (state().destination == Destination::kText) cursor_.insertText(text, state().format);
  }

  void Flush() {
    if (bytes_.empty()) return;
    const State& s = state();
    // A font's own code page wins; 0 from the font falls back to the document's code page.
    const int fontPage = fonts_.contains(s.font) ? fonts_[s.font].codePage : 0;
    const QString text = Decoded(bytes_, fontPage ? fontPage : codePage_);
    bytes_.clear();
    if (s.destination == Destination::kFonts)
      fontName_ += text;
    else if (s.destination == Destination::kText)
      cursor_.insertText(text, s.format);
  }

  static QString Decoded(const std::string& bytes, int codePage) {
    // The decoder is looked up by name, so code page 1251 asks for "windows-1251".
    QStringDecoder decoder(("windows-" + std::to_string(codePage)).c_str());
    // When no decoder exists for that name, the bytes are read as Latin-1, one character per byte.
    if (!decoder.isValid()) return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    return decoder(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
  }

  std::string_view in_;
  std::size_t at_ = 0;
  QTextCursor cursor_;
  // Holds the base state from the start, and Read never pops it.
  std::vector<State> states_{State{}};
  // Alignment of the paragraph being read; it is kept outside State, so leaving a group does not
  // undo it.
  QTextBlockFormat paragraph_;
  QMap<int, Font> fonts_;
  QString fontName_;
  QList<QColor> colors_;
  QColor color_;
  std::string bytes_;
  // The document's code page: 1252 unless \ansicpg sets another.
  int codePage_ = 1252;
  int defaultFont_ = 0;
  int pendingSkip_ = 0;
  bool skipUnknown_ = false;
};

}  // namespace

bool IsRtf(std::string_view bytes) {
  // Checks only the opening "{\rtf".
  return bytes.starts_with("{\\rtf");
}

void ReadRtf(std::string_view bytes, QTextDocument& document) {
  // The document is cleared first, so a damaged file still replaces the old content with what was
  // read before the damage.
  document.clear();
  Reader(bytes, document).Read();
}

}  // namespace gui_bridge
