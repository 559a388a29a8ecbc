// The members that carry logic, kind by kind.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "gui_bridge/widgets/script_file_dialog.h"
#include "gui_bridge/widgets/script_timer.h"

namespace gui_bridge::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Path gives a file in the test's temporary folder as a std::string, so it can be placed inside
// script text.
class Members : public BridgeTest {
 protected:
  std::string Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)).toStdString(); }
  QTemporaryDir dir;
};

// The form is 400x300. The top panel takes the first 40 rows across the full width, the left
// button takes 80 columns of the 260 rows below, and the client memo fills the rest. The memo was
// created before the button but still gets what remains after both.
TEST_F(Members, PositionAndDockingInDockingOrder) {
  Start(
      "main()\n{\n  addform(\"f\");\n  f.pos(0, 0, 400, 300);\n  addpanel(\"top\");\n  top.parent(\"f\");\n"
      "  top.sheight(40);\n  top.align(altop);\n  addmemo(\"m\");\n  m.parent(\"f\");\n  m.align(alclient);\n"
      "  addbutton(\"side\");\n  side.parent(\"f\");\n  side.swidth(80);\n  side.align(alleft);\n"
      "  addbutton(\"free\");\n  free.parent(\"f\");\n  free.pos(10, 20, 300, 200);\n  free.align(7);\n}");
  // The button free was given align(7) after its pos, and it keeps that position.
  EXPECT_EQ(Value("free.gleft()") + " " + Value("free.gtop()") + " " + Value("free.gwidth()") + " " +
                Value("free.gheight()"),
            "10 20 300 200");
  EXPECT_EQ(Get<QWidget>(Kind::kPanel, "top")->geometry(), QRect(0, 0, 400, 40));
  EXPECT_EQ(Get<QWidget>(Kind::kButton, "side")->geometry(), QRect(0, 40, 80, 260));
  EXPECT_EQ(Get<QWidget>(Kind::kMemo, "m")->geometry(), QRect(80, 40, 320, 260));
  // Widening the form to 500 widens the client memo to 500 - 80 = 420.
  Run("f.swidth(500)");
  EXPECT_EQ(Get<QWidget>(Kind::kMemo, "m")->geometry(), QRect(80, 40, 420, 260))
      << "kept when the parent resizes";
  Run("m.align(alnone)");
  Run("f.swidth(600)");
  // After alnone the memo no longer follows the form, so it stays 420 wide at a form width of 600.
  EXPECT_EQ(Get<QWidget>(Kind::kMemo, "m")->width(), 420);
}

TEST_F(Members, FormCenterUsesThePrimaryScreen) {
  Start("main()\n{\n  addform(\"f\");\n  f.pos(0, 0, 301, 201);\n  f.center();\n}");
  const QSize screen = QGuiApplication::primaryScreen()->size();
  // Integer halves are used: for a 1024-pixel-wide screen, left is 512 - 150 = 362.
  EXPECT_EQ(Value("f.gleft()"), std::to_string(screen.width() / 2 - 301 / 2));
  EXPECT_EQ(Value("f.gtop()"), std::to_string(screen.height() / 2 - 201 / 2));
}

TEST_F(Members, BorderStylesOfPanelsAndCombos) {
  Start(
      "main()\n{\n  addpanel(\"p\");\n  addcombobox(\"c\");\n  addform(\"f\");\n  p.borderstyle(bsnone);\n"
      "  c.borderstyle(bssingle);\n}");
  EXPECT_EQ(Get<QFrame>(Kind::kPanel, "p")->frameShape(), QFrame::NoFrame);
  auto* form = Get<QWidget>(Kind::kForm, "f");
  const Qt::WindowFlags flags = form->windowFlags();
  Run("f.borderstyle(bsdialog)");
  Run("f.bordericons(biexit)");
  // The window flags after bsdialog and biexit match the flags taken before them.
  EXPECT_EQ(form->windowFlags(), flags) << "4 changes nothing";
  Run("f.borderstyle(bsnone)");
  EXPECT_TRUE(form->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(Members, MemoLinesAndTheirFile) {
  Start("main()\n{\n  addmemo(\"m\");\n}");
  EXPECT_EQ(Value("m.lines.count()"), "0");
  Run("m.lines.add(\"alpha\")");
  EXPECT_EQ(Value("m.lines.count()") + Value("m.lines.strings(0)"), "1alpha");
  Run("m.lines.add(\"gamma\")");
  Run("m.lines.insert(1, \"beta\")");
  Run("m.lines.delete(0)");
  // gtext joins the lines with '\n' and adds none after the last.
  EXPECT_EQ(Value("m.gtext()"), "beta\ngamma");
  EXPECT_EQ(Value("m.lines.strings(5)"), "") << "out of range yields nothing";
  Run("m.lines.savetofile(\"" + Path("m.txt") + "\")");
  QFile saved(QString::fromStdString(Path("m.txt")));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // savetofile ends every line, the last included, with CR LF.
  EXPECT_EQ(saved.readAll(), "beta\r\ngamma\r\n");
  QFile mixed(QString::fromStdString(Path("mixed.txt")));
  ASSERT_TRUE(mixed.open(QIODevice::WriteOnly));
  mixed.write("one\rtwo\nthree\r\n");
  mixed.close();
  Run("m.lines.loadfromfile(\"" + Path("mixed.txt") + "\")");
  // A lone CR, a lone LF and CR LF each end a line, so "one\rtwo\nthree\r\n" gives 3 lines with
  // "three" at index 2.
  EXPECT_EQ(Value("m.lines.count()") + Value("m.lines.strings(2)"), "3three");
  Run("m.lines.loadfromfile(\"" + Path("none.txt") + "\")");
  EXPECT_EQ(Value("m.lines.count()"), "3") << "an unreadable file changes nothing";
  EXPECT_THAT(errors, IsEmpty());
}

TEST_F(Members, ListsSortSelectAndKeepItems) {
  Start("main()\n{\n  addlistbox(\"l\");\n  l.items.add(\"pear\");\n  l.items.add(\"Apple\");\n}");
  // Nothing is selected before any sitemindex call.
  EXPECT_EQ(Value("l.gitemindex()"), "-1");
  Run("l.sorted(true)");
  EXPECT_EQ(Value("l.items.strings(0)") + "," + Value("l.items.strings(1)"), "Apple,pear");
  Run("l.items.add(\"fig\")");
  // Once sorted, an added item goes into its place: Apple, fig, pear.
  EXPECT_EQ(Value("l.items.strings(1)"), "fig") << "added into its sorted place";
  Run("l.sitemindex(2)");
  EXPECT_EQ(Value("l.gitemindex()"), "2");
  Run("l.sitemheight(30)");
  EXPECT_EQ(Value("l.gitemheight()"), "30");
  EXPECT_EQ(Value("l.items.strings(3)"), "");
  Run("l.items.savetofile(\"" + Path("l.txt") + "\")");
  Run("addcombobox(\"c\")");
  Run("c.items.loadfromfile(\"" + Path("l.txt") + "\")");
  // The combobox loads the list's three lines and selects nothing, so the item index is -1.
  EXPECT_EQ(Value("c.items.count()") + Value("c.items.strings(2)") + Value("c.gitemindex()"), "3pear-1");
  Run("c.stext(\"typed\")");
  EXPECT_EQ(Value("c.gtext()"), "typed");
}

TEST_F(Members, CheckBoxScrollBarAndEdit) {
  Start("main()\n{\n  addcheckbox(\"c\");\n  addscrollbar(\"s\");\n  addedit(\"e\");\n}");
  Run("c.schecked(true)");
  EXPECT_TRUE(Get<QCheckBox>(Kind::kCheckbox, "c")->isChecked());
  EXPECT_EQ(Value("c.gchecked()"), "true");
  Run("s.min(10)");
  Run("s.max(20)");
  Run("s.sposition(50)");
  // Position 50 is held to the maximum of 20.
  EXPECT_EQ(Value("s.gposition()"), "20");
  auto* bar = Get<QScrollBar>(Kind::kScrollbar, "s");
  EXPECT_EQ(bar->orientation(), Qt::Horizontal);
  Run("s.kind(sbvertical)");
  // The later kind(3) leaves the orientation vertical.
  Run("s.kind(3)");
  EXPECT_EQ(bar->orientation(), Qt::Vertical);
}

// .maxlength holds back what the user types; the script's own text is kept whole.
class MaxLength : public BridgeTest, public ::testing::WithParamInterface<Kind> {
 protected:
  // Keys go to the combobox's line edit, while the edit and the memo receive them directly.
  QWidget* Typed() {
    QObject* field = Object(GetParam(), "f");
    if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->lineEdit();
    return qobject_cast<QWidget*>(field);
  }
};

TEST_P(MaxLength, LimitsTypingButNotTheScriptsText) {
  // Any parameter other than edit or combobox is taken as the memo.
  const char* add = GetParam() == Kind::kEdit       ? "addedit"
                    : GetParam() == Kind::kCombobox ? "addcombobox"
                                                    : "addmemo";
  Start(std::string("main()\n{\n  ") + add + "(\"f\");\n  f.maxlength(3);\n}");
  QTest::keyClicks(Typed(), "abcdef");
  EXPECT_EQ(Value("f.gtext()"), "abc");
  Run("f.stext(\"abcdef\")");
  EXPECT_EQ(Value("f.gtext()"), "abcdef");
}

TEST_P(MaxLength, ALongTextCanBeShortenedButNotLengthened) {
  if (GetParam() == Kind::kMemo) GTEST_SKIP() << "the memo takes back typed characters after the fact";
  Start(std::string("main()\n{\n  ") + (GetParam() == Kind::kEdit ? "addedit" : "addcombobox") +
        "(\"f\");\n  f.maxlength(3);\n  f.stext(\"abcdef\");\n}");
  // The script set "abcdef" over a limit of 3. End then Backspace shortens it to "abcde", and
  // typing "x" is still refused because the text is over the limit.
  QTest::keyClick(Typed(), Qt::Key_End);
  QTest::keyClick(Typed(), Qt::Key_Backspace);
  QTest::keyClicks(Typed(), "x");
  EXPECT_EQ(Value("f.gtext()"), "abcde");
}

INSTANTIATE_TEST_SUITE_P(Kinds, MaxLength, ::testing::Values(Kind::kEdit, Kind::kCombobox, Kind::kMemo),
                         [](const auto& info) {
                           // Gives each instantiation a readable test name.
                           return info.param == Kind::kEdit       ? "edit"
                                  : info.param == Kind::kCombobox ? "combobox"
                                                                  : "memo";
                         });

TEST_F(Members, TimersTickUntilDisabled) {
  Start(
      "main()\n{\n  int ticks = 0;\n  addtimer(\"t\");\n  t.sinterval(10);\n  t.ontimer(\"inc(ticks)\");\n}");
  EXPECT_EQ(Value("t.ginterval()"), "10");
  // With a 10 ms interval, at least 3 ticks are awaited.
  ASSERT_TRUE(WaitFor([&] { return std::stoi(Value("ticks")) >= 3; }));
  Run("t.senabled(false)");
  EXPECT_EQ(Value("t.genabled()"), "false");
  const std::string stopped = Value("ticks");
  // Fifty milliseconds is five intervals, and no tick may land during that time once the timer is
  // disabled.
  QTest::qWait(50);
  EXPECT_EQ(Value("ticks"), stopped);
}

TEST_F(Members, DialogFileNameBeforeAndAfterExecute) {
  // Creates an empty chosen.txt so the dialog has an existing file to select.
  QFile(QString::fromStdString(Path("chosen.txt"))).open(QIODevice::WriteOnly);
  Start(
      "shown() { print(\"shown\"); }\nmain()\n{\n  addopendialog(\"d\");\n  d.onshow(\"shown\");\n"
      "  d.filter(\"Text files|*.txt;*.log|All|*.*\");\n}");
  Run("d.initialdir(\"" + dir.path().toStdString() + "\")");
  EXPECT_EQ(Value("d.filename()"), "");
  // With a zero delay, the timer fires once events are served, which happens inside execute()
  // while the modal dialog is open.
  QTimer::singleShot(0, [this] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    // The script's filter "Text files|*.txt;*.log|All|*.*" is expected as name-and-pattern pairs,
    // with ';' shown as a space and "*.*" as "*".
    EXPECT_EQ(dialog->nameFilters(), QStringList({"Text files (*.txt *.log)", "All (*)"}));
    dialog->selectFile(QString::fromStdString(Path("chosen.txt")));
    static_cast<QDialog*>(dialog)->accept();
  });
  // The onshow handler's print comes before execute's printed result, and Value drops only the
  // final newline.
  EXPECT_EQ(Value("d.execute()"), "shown\ntrue");
  EXPECT_EQ(Value("d.filename()"), Path("chosen.txt"));
}

TEST_F(Members, ImageSaveThenLoadKeepsThePicture) {
  QImage picture(4, 3, QImage::Format_RGB32);
  picture.fill(Qt::red);
  picture.setPixel(1, 1, qRgb(0, 0, 255));
  ASSERT_TRUE(picture.save(QString::fromStdString(Path("in.png"))));
  Start("main()\n{\n  addimage(\"i\");\n  i.sautosize(true);\n}");
  Run("i.picture.loadfromfile(\"" + Path("in.png") + "\")");
  EXPECT_EQ(Value("i.gwidth()") + "x" + Value("i.gheight()"), "4x3");
  // After loading an unknown extension, the saved file still equals the first picture, so the
  // failed load kept it.
  Run("i.picture.loadfromfile(\"" + Path("in.unknown") + "\")");
  Run("i.picture.savetofile(\"" + Path("out.png") + "\")");
  QImage back(QString::fromStdString(Path("out.png")));
  EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
}

// Qt messages that reach the test while `run` runs.
std::vector<std::string> MessagesDuring(const std::function<void()>& run) {
  // A captureless lambda is needed to convert to QtMessageHandler, so it reaches the local vector
  // through this static pointer. The previous handler is put back after `run`.
  static std::vector<std::string>* seen = nullptr;
  std::vector<std::string> messages;
  seen = &messages;
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& text) { seen->push_back(text.toStdString()); });
  run();
  qInstallMessageHandler(previous);
  seen = nullptr;
  return messages;
}

TEST_F(Members, PictureFormatsGoByExtensionAndSavesKeepTheLoadedOne) {
  QImage small(4, 3, QImage::Format_RGB32);
  small.fill(Qt::red);
  QImage large(8, 6, QImage::Format_RGB32);
  large.fill(Qt::blue);
  ASSERT_TRUE(small.save(QString::fromStdString(Path("small.png")), "png"));
  // Two files hold PNG data under other extensions, and damaged.png is written by hand from the 33
  // bytes below. The loop expects each load to be refused.
  ASSERT_TRUE(large.save(QString::fromStdString(Path("large.xyz")), "png"));
  ASSERT_TRUE(large.save(QString::fromStdString(Path("large.jpg")), "png"));
  QFile damaged(QString::fromStdString(Path("damaged.png")));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x08\0\0\0\x06\x08\x02\0\0\0garbage", 33));
  damaged.close();
  Start("main()\n{\n  addimage(\"i\");\n  i.sautosize(true);\n}");
  Run("i.picture.loadfromfile(\"" + Path("small.png") + "\")");
  for (const char* refused : {"large.xyz", "large.jpg", "damaged.png"}) {
    const std::vector<std::string> messages =
        MessagesDuring([&] { Run("i.picture.loadfromfile(\"" + Path(refused) + "\")"); });
    EXPECT_EQ(Value("i.gwidth()") + "x" + Value("i.gheight()"), "4x3") << refused << " replaced the picture";
    EXPECT_THAT(messages, IsEmpty()) << refused;
  }
  Run("i.picture.savetofile(\"" + Path("copy.bmp") + "\")");
  QFile copy(QString::fromStdString(Path("copy.bmp")));
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  // Saved under a .bmp name but written as PNG, which shows that saves keep the loaded picture's
  // format rather than the extension's.
  EXPECT_TRUE(copy.read(8).startsWith("\x89PNG")) << "written as the PNG it was loaded from";
}

TEST_F(Members, RichEditAluFormatsAndFilesKeepTheFormatting) {
  Start(
      "main()\n{\n  addrichedit(\"r\");\n  r.lines.add(\"plain\");\n"
      "  r.alu(\"bold red\", \"DejaVu Serif\", rgb(255, 0, 0), 14, true);\n}");
  auto check = [&](const char* when) {
    auto* rich = Get<QTextEdit>(Kind::kRichedit, "r");
    ASSERT_EQ(Value("r.lines.count()"), "2") << when;
    const QTextBlock line = rich->document()->findBlockByNumber(1);
    EXPECT_EQ(line.text(), "bold red") << when;
    const QTextCharFormat format = line.begin().fragment().charFormat();
    EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0)) << when;
    EXPECT_EQ(format.fontPointSize(), 14) << when;
    EXPECT_EQ(format.fontWeight(), QFont::Bold) << when;
    EXPECT_EQ(format.fontFamilies().toStringList(), QStringList("DejaVu Serif")) << when;
  };
  check("after .alu");
  Run("r.lines.savetofile(\"" + Path("r.rtf") + "\")");
  QFile saved(QString::fromStdString(Path("r.rtf")));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // savetofile wrote RTF, which starts with "{\rtf1".
  EXPECT_TRUE(saved.read(6) == "{\\rtf1") << "saved as RTF";
  Run("r.clear()");
  Run("r.lines.loadfromfile(\"" + Path("r.rtf") + "\")");
  // The same checks after reloading show that text, colour, size, weight and family survive the
  // RTF round trip.
  check("after saving and loading");
}

}  // namespace
}  // namespace gui_bridge::testing
