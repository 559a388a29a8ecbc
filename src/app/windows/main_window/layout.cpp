// The main window's regions and controls; the commands are in browse.cpp and editor_panel.cpp.
#include "app/app_state.h"
#include "app/commands/catalogue_commands.h"
#include "app/ui/click_label.h"
#include "app/ui/date_display.h"
#include "app/ui/flow_layout.h"
#include "app/ui/named_widget.h"
#include "app/ui/window_placement.h"
#include "app/windows/main_window/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace app {
namespace {

// What the window asks for on a screen with room: the result list shows some twenty rows.
constexpr QSize kViewerSize(1080, 860);
// Wider than kViewerSize, which leaves room for the editor column.
constexpr QSize kEditorSize(1220, 860);

// A bold section heading for the editor column.
QLabel* Heading(const char* text) {
  auto* label = new QLabel(QLatin1String(text));
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// Regions with many controls scroll instead of squeezing them when the window is small.
QScrollArea* Scrolling(QWidget* region) {
  // The region is stretched to the viewport's width and scrolls only vertically.
  auto* area = new QScrollArea;
  area->setWidget(region);
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  // Without this, the scroll area itself would be a Tab stop between the region's controls.
  area->setFocusPolicy(Qt::NoFocus);  // the controls inside take focus, and are scrolled to
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The minimum width is the region's own minimum plus a vertical scroll bar. When the bar
  // appears, the region still fits, so horizontal scrolling is never needed.
  area->setMinimumWidth(region->minimumSizeHint().width() + area->verticalScrollBar()->sizeHint().width());
  return area;
}

// Controls side by side in a widget of their own.
template <typename Layout>
QWidget* Row(std::initializer_list<QWidget*> controls) {
  // Zero margins let a row sit flush with the controls around it when it is nested in another
  // layout.
  auto* row = new QWidget;
  auto* layout = new Layout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* control : controls) layout->addWidget(control);
  return row;
}

// A row that wraps when the window is narrow.
QWidget* Flowing(std::initializer_list<QWidget*> controls) {
  return Row<FlowLayout>(controls);
}

QWidget* Group(std::initializer_list<QWidget*> controls) {
  return Row<QHBoxLayout>(controls);
}

// Rows that the result list keeps before the record panel's comment field gives up lines, and
// before the banner below the list shows.
constexpr int kListRows = 6;
constexpr int kRowsWithBanner = 10;

// The height that shows `rows` rows of `list`, with its header, frame and horizontal scroll bar.
int ListHeightFor(const QTreeWidget& list, int rows) {
  // When the list has no first row to measure, std::max falls back to the font's height. For
  // example, a header of 24, 6 rows of 20, a frame of 1 and a scroll bar of 16 give 24 + 120 + 2 +
  // 16 = 162.
  const int row = std::max(list.sizeHintForRow(0), list.fontMetrics().height());
  return list.header()->sizeHint().height() + rows * row + 2 * list.frameWidth() +
         list.horizontalScrollBar()->sizeHint().height();
}

// Gives the record region of the splitter the height that it asks for and the results the rest,
// whenever the window or the record's content changes size: the results give way before the
// record panel scrolls, except that the comment field gives up lines down to its least while the
// list has fewer than kListRows rows. Once the user has sized the splitter, it is theirs.
class RecordFirst final : public QObject {
 public:
  // Parented to the splitter, so it is deleted with it. commentMost_ is read here, so the comment
  // field must already have its full maximum height set.
  RecordFirst(QSplitter& splitter, QScrollArea& record, QPlainTextEdit& comment, const QTreeWidget& list)
      : QObject(&splitter),
        splitter_(splitter),
        record_(record),
        comment_(comment),
        commentMost_(comment.maximumHeight()),
        list_(list) {
    // The splitter reports window resizes, and the record content reports layout requests when its
    // fields change what they need.
    splitter.installEventFilter(this);
    record.widget()->installEventFilter(this);
    // A drag by the user switches the sharing off for good. The filters go and the comment field
    // gets back all its lines.
    connect(&splitter, &QSplitter::splitterMoved, this, [this] {
      splitter_.removeEventFilter(this);
      record_.widget()->removeEventFilter(this);
      comment_.setMaximumHeight(commentMost_);
    });
  }

  bool eventFilter(QObject*, QEvent* event) override {
    // Returning false lets every event still reach its target.
    if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) Share();
    return false;
  }

 private:
  void Share() {
    // Nothing changes once SizedByUser reports the splitter as sized.
    if (SizedByUser(splitter_)) return;
    const int space = splitter_.height() - splitter_.handleWidth();
    if (space <= 0) return;  // not laid out yet
    const QWidget& content = *record_.widget();
    // What the record asks for with the comment field at its most.
    const int wanted = (content.hasHeightForWidth() ? content.heightForWidth(record_.viewport()->width())
                                                    : content.sizeHint().height()) +
                       2 * record_.frameWidth() + commentMost_ - comment_.maximumHeight();
    // The smallest height the results region accepts, with the list at its own minimum.
    const int results = splitter_.widget(1)->minimumSizeHint().height();
    // The results region's height with the list showing kListRows rows instead of its minimum.
    const int listEnough = results - list_.minimumSizeHint().height() + ListHeightFor(list_, kListRows);
    // give is how far the record overshoots the space left after listEnough, held between 0 and
    // the lines the comment can lose. For example, with space 600, listEnough 200, wanted 450 and
    // a range of 32, the overshoot is 450 - 400 = 50, so give is 32.
    const int give = std::clamp(wanted - (space - listEnough), 0, commentMost_ - comment_.minimumHeight());
    // The record never takes so much that the results fall below their minimum. Continuing the
    // example with results 100: first = min(418, 500) = 418, and the results get 182.
    const int first = std::min(wanted - give, space - results);
    // A new maximum height makes the record panel lay out again, which calls Share once more.
    // Setting it only when it differs keeps that from repeating.
    if (comment_.maximumHeight() != commentMost_ - give) comment_.setMaximumHeight(commentMost_ - give);
    // The results take whatever the record leaves of the space.
    if (splitter_.sizes().value(0) != first) splitter_.setSizes({first, space - first});
  }

  QSplitter& splitter_;
  QScrollArea& record_;
  QPlainTextEdit& comment_;
  const int commentMost_;
  const QTreeWidget& list_;
};

// Shows the banner below the result list only while the list keeps kRowsWithBanner rows beside it.
class BannerGivesWay final : public QObject {
 public:
  // Parented to the panel, so it is deleted with it.
  BannerGivesWay(QWidget& panel, const QTreeWidget& list, const QWidget& count, QWidget& banner)
      : QObject(&panel), panel_(panel), list_(list), count_(count), banner_(banner) {
    panel.installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) {
      // Runs before the panel lays out its controls, so it counts from the panel's new height.
      const int spacing = panel_.layout()->spacing();
      // The list's share is the panel's height less the count label and one layout spacing.
      const int list = panel_.height() - count_.sizeHint().height() - spacing;
      // The banner shows only if the list keeps kRowsWithBanner rows after also giving up the
      // banner's height and one more spacing. For example, with a panel of 400, a label of 20,
      // spacing 6 and a banner of 36, the list keeps 400 - 20 - 6 - 36 - 6 = 332.
      banner_.setVisible(list - banner_.sizeHint().height() - spacing >=
                         ListHeightFor(list_, kRowsWithBanner));
    }
    return false;
  }

 private:
  QWidget& panel_;
  const QTreeWidget& list_;
  const QWidget& count_;
  QWidget& banner_;
};

// Tab goes through the regions in reading order, and through each region's controls in the
// order they were laid out.
void ChainFocus(std::initializer_list<QWidget*> regions) {
  // previous carries over from one region to the next, so the Tab chain runs unbroken across all
  // the regions.
  QWidget* previous = nullptr;
  for (QWidget* region : regions) {
    for (QWidget* control : region->findChildren<QWidget*>()) {
      // Controls that take no Tab focus, or that hand their focus to a proxy, get no place in the
      // chain.
      if (!(control->focusPolicy() & Qt::TabFocus) || control->focusProxy() != nullptr) continue;
      if (previous != nullptr) QWidget::setTabOrder(previous, control);
      previous = control;
    }
  }
}

// A 220 by 36 picture: a rounded rectangle with a left-to-right gradient and the name centred on
// it. The transparent fill leaves the corners outside the rounding clear.
QPixmap BannerPicture() {
  QPixmap banner(220, 36);
  banner.fill(Qt::transparent);
  QPainter painter(&banner);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(0, 0, banner.width(), 0);
  fill.setColorAt(0, QColor(0x1d, 0x4e, 0x89));
  fill.setColorAt(1, QColor(0x3a, 0x86, 0xc8));
  painter.setBrush(fill);
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(banner.rect(), 8, 8);
  painter.setPen(QColor(0xff, 0xc8, 0x45));
  QFont font = painter.font();
  font.setPixelSize(20);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(banner.rect(), Qt::AlignCenter, QStringLiteral("Lumarest"));
  return banner;
}

}  // namespace

TForm1::TForm1(AppState& state, CatalogueCommands& commands, ScriptHost& scripts, QWidget* parent)
    : QWidget(parent), state_(state), commands_(commands), scripts_(scripts) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Lumarest EDITOR"));
  BuildWindow();
  // PlaceWhenShown gets the frame margins and asks ScreenFrame where the window goes. ScreenFrame
  // reads Panel7, which BuildWindow has already created.
  PlaceWhenShown(*this, [this](const QMargins& frame) { return ScreenFrame(frame); });
}

// Centred on the screen that the window opens on, as large as the mode wants and the screen
// allows.
QRect TForm1::ScreenFrame(const QMargins& frame) const {
  // A hidden editor column takes the viewer's smaller size.
  const QSize wanted = Panel7->isHidden() ? kViewerSize : kEditorSize;
  // The wanted size never goes below the layout's minimum. The frame margins are added so the
  // whole window, frame included, is what gets centred.
  return CentredIn(screen()->availableGeometry(), wanted.expandedTo(minimumSizeHint()).grownBy(frame));
}

void TForm1::BuildWindow() {
  // The builders set member pointers such as Memo1, lb1 and Edit4 that the later steps of this
  // method use. RecordFirst, ChainFocus and setFocus must therefore come after them.
  QWidget* commands = BuildCommandPanel();
  QWidget* editor = BuildEditorColumn();
  QWidget* search = Scrolling(BuildSearchWindow());
  // Kept as a QScrollArea, since RecordFirst needs its viewport and frame.
  QScrollArea* record = Scrolling(BuildRecordPanel());
  QWidget* results = BuildResultList();
  QWidget* bottom = BuildBottomBar();

  auto* centre = Named<QSplitter>("Splitter1", Qt::Vertical);
  centre->addWidget(record);
  centre->addWidget(results);
  // On a height change only the results stretch, and RecordFirst decides the record's share.
  // Neither region can be collapsed to nothing.
  centre->setStretchFactor(0, 0);
  centre->setStretchFactor(1, 1);
  centre->setCollapsible(0, false);
  centre->setCollapsible(1, false);
  // Owned by the splitter, so no pointer is kept.
  new RecordFirst(*centre, *record, *Memo1, *lb1);

  auto* columns = new QHBoxLayout;
  columns->addWidget(editor);
  columns->addWidget(search);
  // The centre splitter takes all spare width; the editor column and search window keep their own
  // widths.
  columns->addWidget(centre, 1);

  auto* window = new QVBoxLayout(this);
  window->addWidget(commands);
  window->addLayout(columns, 1);
  window->addWidget(bottom);

  BuildActions();
  // The regions are listed in reading order, so Tab runs top to bottom and left to right.
  ChainFocus({commands, editor, search, record, results, bottom});
  // A user can type keywords at once.
  Edit4->setFocus();
}

QWidget* TForm1::BuildRecordPanel() {
  auto* panel = Described(new QGroupBox(QStringLiteral("Record")), "The record shown: its fields and links");
  auto* form = new QFormLayout;
  Edit1 = Described(Named<QLineEdit>("Edit1"), "Name", "Name of the record shown");
  Edit2 =
      Described(Named<QLineEdit>("Edit2"), "Type", "Type word of the record shown, such as program or game");
  Memo1 = Described(Named<QPlainTextEdit>("Memo1"), "Comment", "Comment of the record shown");
  // Tab leaves the comment field instead of inserting a tab character.
  Memo1->setTabChangesFocus(true);
  // The comment field has two lines at least and four at most, each with 12 pixels for its frame.
  // RecordFirst keeps the four-line height as the most and shrinks toward the two-line one.
  Memo1->setMinimumHeight(Memo1->fontMetrics().lineSpacing() * 2 + 12);
  Memo1->setMaximumHeight(Memo1->fontMetrics().lineSpacing() * 4 + 12);
  edit3 = Described(Named<QLineEdit>("edit3"), "Link", "Download link of the record shown");
  Label21 = Named<QLabel>("Label21", QStringLiteral("Date:"));
  DateTimePicker2 =
      Described(Named<QDateTimeEdit>("DateTimePicker2"), "Record date", "Date and time of the record shown");
  // Dates are shown and read as UTC, the same spec as the search's date edit.
  DateTimePicker2->setTimeSpec(Qt::UTC);
  // Lets dates back to year 1 be entered, below the editor's default minimum.
  DateTimePicker2->setMinimumDate(QDate(1, 1, 1));
  DateTimePicker2->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
                                    LongTimeFormat());
  DateTimePicker2->setCalendarPopup(true);
  form->addRow(QStringLiteral("Name:"), Edit1);
  form->addRow(QStringLiteral("Type:"), Edit2);
  form->addRow(QStringLiteral("Comment:"), Memo1);
  form->addRow(QStringLiteral("Link:"), edit3);
  form->addRow(Label21, DateTimePicker2);

  auto* follow = Described(Button("Button10", "Auto Goto To Link - I am sure that I am member."),
                           "Opens the record's link with the default application");
  auto* join = Described(Button("Button11", "Join Site - I am not sure that I am member."),
                         "Opens the page of the group that the record's link belongs to");
  auto* report =
      Described(Button("repdl", "Report dead link"), "Tells the maintainers that the record's link is dead");
  connect(follow, &QPushButton::clicked, this, &TForm1::Button10Click);
  connect(join, &QPushButton::clicked, this, &TForm1::Button11Click);
  // The report is left to whichever window handles the signal.
  connect(report, &QPushButton::clicked, this, &TForm1::deadLinkReportRequested);

  Label9 = Described(Named<QLabel>("Label9", QStringLiteral("date stamp")), "Date stamp of the record shown");
  Label17 = Described(Named<QLabel>("Label17", QStringLiteral("site")), "Link of the record shown");
  Label17->setWordWrap(true);
  // The link can be selected and copied with the mouse, but not edited.
  Label17->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Shown only for a link that a check has seen.
  Label27 =
      Described(Named<QLabel>("Label27", QString()), "What the last link check found of the link shown");
  Label27->hide();

  auto* layout = new QVBoxLayout(panel);
  layout->addLayout(form);
  layout->addWidget(Flowing({follow, join, report}));
  layout->addWidget(Label9);
  layout->addWidget(Label17);
  layout->addWidget(Label27);
  // The stretch keeps the controls at the top when the region is taller than they need.
  layout->addStretch();
  return panel;
}

QWidget* TForm1::BuildSearchWindow() {
  auto* panel = Described(new QGroupBox(QStringLiteral("Search")), "What to search for, and where");
  auto* layout = new QVBoxLayout(panel);
  Edit4 = Described(Named<QLineEdit>("Edit4"), "Keywords",
                    "Words to search for, separated by blanks; Enter searches");
  // TForm1::eventFilter watches Edit4 for Enter, which runs the search.
  Edit4->installEventFilter(this);
  layout->addWidget(Edit4);

  layout->addWidget(new QLabel(QStringLiteral("Search in:")));
  CheckBox1 = Described(Named<QCheckBox>("CheckBox1", QStringLiteral("Name")), "Search the records' names");
  CheckBox2 = Described(Named<QCheckBox>("CheckBox2", QStringLiteral("Typ")), "Search the records' types");
  CheckBox3 =
      Described(Named<QCheckBox>("CheckBox3", QStringLiteral("Comment")), "Search the records' comments");
  CheckBox4 = Described(Named<QCheckBox>("CheckBox4", QStringLiteral("Link")), "Search the records' links");
  // The controls start at a default-constructed TSearchCriteria, so the window's first state
  // matches the search's own defaults.
  const catalogue::TSearchCriteria defaults;
  CheckBox1->setChecked(defaults.inName);
  CheckBox2->setChecked(defaults.inTyp);
  CheckBox3->setChecked(defaults.inComment);
  CheckBox4->setChecked(defaults.inLink);
  auto* fields = new QGridLayout;
  fields->addWidget(CheckBox1, 0, 0);
  fields->addWidget(CheckBox2, 0, 1);
  fields->addWidget(CheckBox3, 1, 0);
  fields->addWidget(CheckBox4, 1, 1);
  layout->addLayout(fields);

  auto* operatorBox = Described(Named<QGroupBox>("RadioGroup1", QStringLiteral(" Operator ")), "Operator",
                                "Whether every keyword or any keyword has to match");
  RadioAnd = Described(Named<QRadioButton>("RadioAnd", QStringLiteral("AND")), "Every keyword has to match");
  RadioOr = Described(Named<QRadioButton>("RadioOr", QStringLiteral("OR")), "Any keyword may match");
  (defaults.op == catalogue::SearchOperator::kAnd ? RadioAnd : RadioOr)->setChecked(true);
  auto* operators = new QHBoxLayout(operatorBox);
  operators->addWidget(RadioAnd);
  operators->addWidget(RadioOr);
  layout->addWidget(operatorBox);

  CheckBox5 = Described(Named<QCheckBox>("CheckBox5", QStringLiteral("Case sensitive")),
                        "Upper and lower case letters have to match");
  CheckBox6 = Described(Named<QCheckBox>("CheckBox6", QStringLiteral("Apply latter criterium")),
                        "List only records dated on or after the latest date");
  CheckBox5->setChecked(defaults.caseSensitive);
  CheckBox6->setChecked(defaults.applyDate);
  layout->addWidget(CheckBox5);
  layout->addWidget(CheckBox6);
  auto* dateLabel = new QLabel(QStringLiteral("Latter or equal than:"));
  layout->addWidget(dateLabel);
  DateTimePicker1 = Described(Named<QDateEdit>("DateTimePicker1"), "Latest date",
                              "The day from which records are listed, with Apply latter criterium");
  DateTimePicker1->setTimeSpec(Qt::UTC);
  DateTimePicker1->setMinimumDate(QDate(1, 1, 1));
  DateTimePicker1->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
  DateTimePicker1->setCalendarPopup(true);
  dateLabel->setBuddy(DateTimePicker1);
  // Needs DateTimePicker1 to exist already, and starts the date criterion at today.
  SetDateCriterion(state_.today());
  layout->addWidget(DateTimePicker1);

  layout->addWidget(new QLabel(QStringLiteral("Search syntax:")));
  auto* syntax =
      Described(new QLabel(QStringLiteral("mato \"!matrix s\"  -  words, \"quoted words\", !not, a?c")),
                "Keywords: words, \"quoted words\" with blanks, !word excludes, ? is any character");
  syntax->setWordWrap(true);
  layout->addWidget(syntax);
  auto* search = Described(Button("Button4", "Search"), "Lists the records that match");
  connect(search, &QPushButton::clicked, this, &TForm1::Button4Click);
  layout->addWidget(search);
  layout->addStretch();
  return panel;
}

QWidget* TForm1::BuildResultList() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  lb1 = Described(Named<QTreeWidget>("lb1"), "Result list",
                  "Records found by the last search; choose one to show it");
  // A flat list: the rows have no tree decoration.
  lb1->setRootIsDecorated(false);
  // Uniform rows let the view skip measuring each row. They also make the first row's height a
  // fair measure for ListHeightFor.
  lb1->setUniformRowHeights(true);
  // The list's own sorting stays off: header clicks go to lb1ColumnClick instead.
  lb1->setSortingEnabled(false);
  lb1->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Comment"),
                        QStringLiteral("Link"), QStringLiteral("No")});
  lb1->setColumnWidth(0, 300);
  lb1->setColumnWidth(2, 88);
  lb1->setColumnWidth(3, 165);
  lb1->setColumnHidden(4, true);
  lb1->header()->setSectionsClickable(true);
  lb1->header()->setSortIndicatorShown(true);
  // Section -1 shows no column as sorted at the start.
  lb1->header()->setSortIndicator(-1, Qt::AscendingOrder);
  connect(lb1->header(), &QHeaderView::sectionClicked, this, &TForm1::lb1ColumnClick);
  connect(lb1, &QTreeWidget::itemClicked, this, &TForm1::lb1Click);
  // Activation, from a double click or Enter, shows the record just as a single click does.
  connect(lb1, &QTreeWidget::itemActivated, this, &TForm1::lb1Click);
  // The arrow keys show the record under the cursor, as a click does.
  connect(lb1, &QTreeWidget::itemSelectionChanged, this, &TForm1::lb1Click);
  layout->addWidget(lb1, 1);

  Label14 = Described(Named<QLabel>("Label14", QStringLiteral("Result count:")), "Number of records found");
  auto* image = Described(Named<QLabel>("Image1"), "Lumarest", "Banner");
  image->setPixmap(BannerPicture());
  layout->addWidget(Label14);
  layout->addWidget(image);
  // Owned by the panel. It measures Label14 and the banner, so it must come after both are made.
  new BannerGivesWay(*panel, *lb1, *Label14, *image);
  return panel;
}

QWidget* TForm1::BuildBottomBar() {
  Label5 =
      Described(Named<QLabel>("Label5", QStringLiteral("0/0")), "Number of the record shown, and of records");
  // As wide as its widest text, so that Prev and Next stay where they are.
  const QFontMetrics metrics = Label5->fontMetrics();
  // The widest position the label can show is the capacity twice, for example "5000/5000" for a
  // capacity of 5000. The text "empty database" is measured too, and the wider of the two is kept.
  const QString widestPosition = QStringLiteral("%1/%1").arg(catalogue::TDBClass::kCapacity);
  Label5->setMinimumWidth(std::max(metrics.horizontalAdvance(widestPosition),
                                   metrics.horizontalAdvance(QStringLiteral("empty database"))));
  Label16 =
      Described(Named<QLabel>("Label16", QStringLiteral("0")), "Number of different links in the catalogue");
  Label26 = Described(Named<QLabel>("Label26", QStringLiteral("0")), "Version of the catalogue");
  auto* prev = Described(Button("Button3", "Prev"), "Shows the previous record");
  auto* next = Described(Button("Button2", "Next"), "Shows the next record");
  connect(prev, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(next, &QPushButton::clicked, this, &TForm1::Button2Click);
  auto* site = SiteLink("Label25");
  auto* mail = MailLink("Label10");
  connect(site, &ClickLabel::clicked, this, &TForm1::Label25Click);
  connect(mail, &ClickLabel::clicked, this, &TForm1::Label10Click);

  auto* position = Group({Named<QLabel>("Label6", QStringLiteral("Position:")), Label5, prev, next});
  auto* counters = Group({Named<QLabel>("Label15", QStringLiteral("Different links:")), Label16,
                          Named<QLabel>("Label11", QStringLiteral("DB version: ")), Label26});
  // A wider gap between the counters keeps each label apart from the next counter's value.
  counters->layout()->setSpacing(8);
  // Each group wraps as a whole, so a label never ends up on a different line from its value.
  return Flowing({position, counters, Group({site, mail})});
}

QWidget* TForm1::BuildCommandPanel() {
  auto* quit = Described(Button("SpeedButton4", "Quit"), "Closes Lumarest");
  auto* direct = Described(Button("SpeedButton3", "Direct Updates"),
                           "Opens the maintainers' online form for new records");
  auto* about = Described(Button("Button7", "About"), "Shows the program's version");
  auto* request =
      Described(Button("SpeedButton2", "Request"), "Asks the updaters for software that the catalogue lacks");
  auto* setUp = Described(Button("SpeedButton1", "SetUp Comm"), "Sets the mail server and your address");
  auto* help = Described(Button("Button9", "Help"), "Opens the help window");
  connect(request, &QPushButton::clicked, this, &TForm1::requestWindowRequested);
  connect(help, &QPushButton::clicked, this, &TForm1::helpRequested);
  connect(setUp, &QPushButton::clicked, this, &TForm1::commSetUpRequested);
  // Quit goes through close, so closeEvent decides whether the window really closes.
  connect(quit, &QPushButton::clicked, this, &QWidget::close);
  connect(direct, &QPushButton::clicked, this, &TForm1::SpeedButton3Click);
  connect(about, &QPushButton::clicked, this, &TForm1::Button7Click);
  Button1 = Described(Button("Button1", "P button 1"), "Runs what the catalogue's script gave it");
  Button5 = Described(Button("Button5", "P button 2"), "Runs what the catalogue's script gave it");
  // Hidden from the start; scripts reach them through PButton1 and PButton2.
  Button1->hide();
  Button5->hide();

  return Flowing({request, setUp, direct, about, help, Button1, Button5, quit});
}

QWidget* TForm1::BuildEditorColumn() {
  auto* column = Described(new QGroupBox(QStringLiteral("Editor functions:")), "Editor functions",
                           "Commands that change the catalogue");
  auto* layout = new QVBoxLayout(column);
  layout->addWidget(Heading("Manual:"));
  // AddButton adds the button to the column's layout and connects it to the given slot.
  Described(AddButton(layout, this, "Button1000", "Add", &TForm1::Button1000Click),
            "Adds a record with the last record's type and link");
  Described(AddButton(layout, this, "Button1001", "Delete", &TForm1::Button1001Click),
            "Deletes the record shown");
  Described(AddButton(layout, this, "Button8", "Goto DB item", &TForm1::Button8Click),
            "Shows the record with the number you give");
  Described(AddButton(layout, this, "Button6", "APPLY", &TForm1::Button6Click),
            "Stores the fields shown and the version into the catalogue");
  layout->addWidget(Heading("Automation:"));
  Described(AddButton(layout, this, "Button12", "Create grp", &TForm1::Button12Click),
            "Keeps the group listing from the clipboard and asks for the group's address");
  Described(AddButton(layout, this, "Button101", "Proc grp", &TForm1::Button101Click),
            "Adds a record for each entry of the kept group listing");
  layout->addWidget(Heading("File operations:"));
  Described(AddButton(layout, this, "Button13", "Load from file", &TForm1::Button13Click),
            "Loads a data file");
  Described(AddButton(layout, this, "Button14", "Save to file", &TForm1::Button14Click),
            "Saves the catalogue into a data file");
  layout->addWidget(BuildRecentFiles());
  layout->addWidget(Heading("Additional forms:"));
  Described(AddButton(layout, this, "scred", "Scripts Editor", &TForm1::scriptEditorRequested),
            "Opens the catalogue's start and finish scripts");
  Described(AddButton(layout, this, "supd", "Setup Updaters", &TForm1::updatersEditorRequested),
            "Edits the list of updaters");
  Described(AddButton(layout, this, "spcfnc", "Spc functions", &TForm1::specialFunctionsRequested),
            "Opens the bulk repairs over all records");
  layout->addWidget(Heading("DB version:"));
  Edit5 =
      Described(Named<QLineEdit>("Edit5"), "DB version", "Version text of the catalogue, stored by APPLY");
  layout->addWidget(Edit5);
  layout->addStretch();
  // Panel7 wraps the scrolling column. Whether it is hidden is what ScreenFrame uses to tell the
  // modes apart.
  Panel7 = Named<QWidget>("Panel7");
  auto* frame = new QVBoxLayout(Panel7);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(Scrolling(column));
  return Panel7;
}

QWidget* TForm1::BuildRecentFiles() {
  auto* recent =
      Described(Button("RecentFiles", "Recent files"), "Loads one of the last catalogues loaded or saved");
  auto* menu = new QMenu(recent);
  menu->setObjectName(QStringLiteral("RecentFilesMenu"));
  recent->setMenu(menu);
  // The menu is rebuilt each time it opens, so it lists the recent files as commands_ holds them
  // then.
  connect(menu, &QMenu::aboutToShow, this, [this, menu] {
    menu->clear();
    for (const std::string& file : commands_.RecentFiles()) {
      const QString path = QFile::decodeName(file.c_str());
      // Each action keeps its own copy of the path. Through LoadRecent, it asks about panel edits
      // before loading.
      menu->addAction(path, this, [this, file] { LoadRecent(file); });
    }
    // With no recent files, a disabled entry shows that the list is empty.
    if (menu->isEmpty()) menu->addAction(QStringLiteral("(none yet)"))->setEnabled(false);
  });
  return recent;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // The search runs on the key's release, for Return and for the keypad's Enter alike.
  if (watched == Edit4 && event->type() == QEvent::KeyRelease) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) Button4Click();
  }
  // The event is not consumed, so Edit4 still gets the key.
  return QWidget::eventFilter(watched, event);
}

}  // namespace app
