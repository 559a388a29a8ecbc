// The main window's regions and controls; the commands are in main_window_browse.cpp and
// main_window_editor.cpp.
#include "app/app_state.h"
#include "app/click_label.h"
#include "app/date_text.h"
#include "app/main_window.h"
#include "app/named_widget.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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

namespace app {
namespace {

// Returns a new label with no parent, in its own font made bold; the layout it is added to
// reparents it.
QLabel* Heading(const char* text) {
  auto* label = new QLabel(QLatin1String(text));
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

// A window that a later part of the program brings: its button is there, but off.
QPushButton* Unavailable(QPushButton* button) {
  // Returns the same button, so the call can be nested inside addWidget.
  button->setEnabled(false);
  return button;
}

// Regions with many controls scroll instead of squeezing them when the window is small.
QScrollArea* Scrolling(QWidget* region) {
  auto* area = new QScrollArea;
  area->setWidget(region);
  // A resizable widget grows to fill the area when there is room, so scrolling starts only once
  // the area is smaller than the region's own size.
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The region's preferred width plus the scroll bar's width; for example, 220 and 15 give 235, so
  // a shown bar sits beside the controls instead of covering them, and no horizontal scrolling is
  // ever needed.
  area->setMinimumWidth(region->sizeHint().width() + area->verticalScrollBar()->sizeHint().width());
  return area;
}

// Draws the banner at run time instead of loading a file: a 260 by 48 rounded rectangle shaded
// from left to right, with the caption in bold 22-pixel type centred on it.
QPixmap BannerPicture() {
  QPixmap banner(260, 48);
  // Starting transparent keeps the corners outside the rounded rectangle see-through.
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
  font.setPixelSize(22);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(banner.rect(), Qt::AlignCenter, QStringLiteral("Lumarest"));
  return banner;
}

}  // namespace

// Builds every region in the constructor, so the widget members that Named assigns are all set
// once construction ends.
TForm1::TForm1(AppState& state, Session& session, ScriptHost& scripts, QWidget* parent)
    : QWidget(parent), state_(state), session_(session), scripts_(scripts) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Lumarest EDITOR"));
  BuildWindow();
}

// Left to right: the editor column, the scrolling search window, a splitter with the record panel
// above the result list, and the command panel; the bottom bar spans the full width beneath them.
void TForm1::BuildWindow() {
  auto* centre = new QSplitter(Qt::Vertical);
  centre->addWidget(BuildRecordPanel());
  centre->addWidget(BuildResultList());
  // The record panel keeps its height and the result list takes any extra height; neither pane can
  // be dragged shut, and the pair starts at 320 and 440 pixels.
  centre->setStretchFactor(0, 0);
  centre->setStretchFactor(1, 1);
  centre->setCollapsible(0, false);
  centre->setCollapsible(1, false);
  centre->setSizes({320, 440});

  auto* columns = new QHBoxLayout;
  columns->addWidget(BuildEditorColumn());
  columns->addWidget(Scrolling(BuildSearchWindow()));
  // Only the splitter has stretch 1, so it alone takes extra width when the window widens.
  columns->addWidget(centre, 1);
  columns->addWidget(BuildCommandPanel());

  auto* window = new QVBoxLayout(this);
  window->addLayout(columns, 1);
  window->addWidget(BuildBottomBar());

  resize(1180, 760);
  // Centres the window in the primary screen's free area: a 0,0 area of 1920 by 1040 has centre
  // 959,519, and the 1180 by 760 rectangle has centre 589,379, so the window moves to 370,140;
  // with no screen, the platform's placement stays.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

QWidget* TForm1::BuildRecordPanel() {
  auto* panel = new QGroupBox(QStringLiteral("Record"));
  auto* form = new QFormLayout;
  Edit1 = Named<QLineEdit>("Edit1");
  Edit2 = Named<QLineEdit>("Edit2");
  Memo1 = Named<QPlainTextEdit>("Memo1");
  // Between 2 and 10 text lines tall, plus 12 pixels for frame and margins; a line spacing of 16
  // gives 44 to 172 pixels.
  Memo1->setMinimumHeight(Memo1->fontMetrics().lineSpacing() * 2 + 12);
  Memo1->setMaximumHeight(Memo1->fontMetrics().lineSpacing() * 10 + 12);
  edit3 = Named<QLineEdit>("edit3");
  Label21 = Named<QLabel>("Label21", QStringLiteral("Date:"));
  DateTimePicker2 = Named<QDateTimeEdit>("DateTimePicker2");
  // Values are in UTC, and the minimum is lowered to year 1 so that dates before the widget's
  // default minimum can still be shown and picked.
  DateTimePicker2->setTimeSpec(Qt::UTC);
  DateTimePicker2->setMinimumDate(QDate(1, 1, 1));
  // The locale's short date, a space, then the long time format.
  DateTimePicker2->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
                                    LongTimeFormat());
  DateTimePicker2->setCalendarPopup(true);
  form->addRow(QStringLiteral("Name:"), Edit1);
  form->addRow(QStringLiteral("Type:"), Edit2);
  form->addRow(QStringLiteral("Comment:"), Memo1);
  form->addRow(QStringLiteral("Link:"), edit3);
  form->addRow(Label21, DateTimePicker2);

  auto* linkButtons = new QHBoxLayout;
  auto* follow = Button("Button10", "Auto Goto To Link - I am sure that I am member.");
  auto* join = Button("Button11", "Join Site - I am not sure that I am member.");
  connect(follow, &QPushButton::clicked, this, &TForm1::Button10Click);
  connect(join, &QPushButton::clicked, this, &TForm1::Button11Click);
  linkButtons->addWidget(follow);
  linkButtons->addWidget(join);
  // Unlike Button10 and Button11, this one reaches deadLinkReportRequested through AddButton
  // instead of a local connect.
  AddButton(linkButtons, this, "repdl", "Report dead link", &TForm1::deadLinkReportRequested);
  linkButtons->addStretch();

  Label9 = Named<QLabel>("Label9", QStringLiteral("date stamp"));
  Label17 = Named<QLabel>("Label17", QStringLiteral("site"));
  Label17->setWordWrap(true);
  // The site text wraps and can be selected with the mouse, so it can be copied.
  Label17->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* layout = new QVBoxLayout(panel);
  layout->addLayout(form);
  layout->addLayout(linkButtons);
  layout->addWidget(Label9);
  layout->addWidget(Label17);
  return panel;
}

QWidget* TForm1::BuildSearchWindow() {
  auto* panel = new QGroupBox(QStringLiteral("Search"));
  auto* layout = new QVBoxLayout(panel);
  Edit4 = Named<QLineEdit>("Edit4");
  // Lets eventFilter see Edit4's keys, so Return or Enter there runs the search.
  Edit4->installEventFilter(this);
  layout->addWidget(Edit4);

  layout->addWidget(new QLabel(QStringLiteral("Search in:")));
  CheckBox1 = Named<QCheckBox>("CheckBox1", QStringLiteral("Name"));
  CheckBox2 = Named<QCheckBox>("CheckBox2", QStringLiteral("Typ"));
  CheckBox3 = Named<QCheckBox>("CheckBox3", QStringLiteral("Comment"));
  CheckBox4 = Named<QCheckBox>("CheckBox4", QStringLiteral("Link"));
  // The boxes, operator, case and date flag start from a default-built TSearchCriteria, so the
  // form first shows the search's own defaults.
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

  auto* operatorBox = Named<QGroupBox>("RadioGroup1", QStringLiteral(" Operator "));
  RadioAnd = Named<QRadioButton>("RadioAnd", QStringLiteral("AND"));
  RadioOr = Named<QRadioButton>("RadioOr", QStringLiteral("OR"));
  (defaults.op == catalogue::SearchOperator::kAnd ? RadioAnd : RadioOr)->setChecked(true);
  auto* operators = new QHBoxLayout(operatorBox);
  operators->addWidget(RadioAnd);
  operators->addWidget(RadioOr);
  layout->addWidget(operatorBox);

  CheckBox5 = Named<QCheckBox>("CheckBox5", QStringLiteral("Case sensitive"));
  CheckBox6 = Named<QCheckBox>("CheckBox6", QStringLiteral("Apply latter criterium"));
  CheckBox5->setChecked(defaults.caseSensitive);
  CheckBox6->setChecked(defaults.applyDate);
  layout->addWidget(CheckBox5);
  layout->addWidget(CheckBox6);
  layout->addWidget(new QLabel(QStringLiteral("Latter or equal than:")));
  DateTimePicker1 = Named<QDateEdit>("DateTimePicker1");
  DateTimePicker1->setTimeSpec(Qt::UTC);
  DateTimePicker1->setMinimumDate(QDate(1, 1, 1));
  DateTimePicker1->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
  DateTimePicker1->setCalendarPopup(true);
  // Starts the date criterion at today, after the range and format are set.
  SetDateCriterion(common::Today());
  layout->addWidget(DateTimePicker1);

  layout->addWidget(new QLabel(QStringLiteral("Search syntax:")));
  auto* syntax = new QLabel(QStringLiteral("mato \"!matrix s\"  -  words, \"quoted words\", !not, a?c"));
  syntax->setWordWrap(true);
  layout->addWidget(syntax);
  auto* search = Button("Button4", "Search");
  connect(search, &QPushButton::clicked, this, &TForm1::Button4Click);
  layout->addWidget(search);
  // The stretch keeps the controls at the top when the region is taller than they need.
  layout->addStretch();
  return panel;
}

QWidget* TForm1::BuildResultList() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  lb1 = Named<QTreeWidget>("lb1");
  lb1->setRootIsDecorated(false);
  lb1->setUniformRowHeights(true);
  // The list does not sort by itself; header clicks go to lb1ColumnClick instead, and no sort
  // arrow is drawn.
  lb1->setSortingEnabled(false);
  lb1->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Comment"),
                        QStringLiteral("Link"), QStringLiteral("No")});
  lb1->setColumnWidth(0, 300);
  lb1->setColumnWidth(2, 88);
  lb1->setColumnWidth(3, 165);
  // The fifth column, "No", is kept in each row but never shown.
  lb1->setColumnHidden(4, true);
  lb1->header()->setSectionsClickable(true);
  lb1->header()->setSortIndicatorShown(false);
  connect(lb1->header(), &QHeaderView::sectionClicked, this, &TForm1::lb1ColumnClick);
  // Clicks, and activation by keyboard or double click, both reach lb1Click.
  connect(lb1, &QTreeWidget::itemClicked, this, &TForm1::lb1Click);
  connect(lb1, &QTreeWidget::itemActivated, this, &TForm1::lb1Click);
  layout->addWidget(lb1, 1);

  Label14 = Named<QLabel>("Label14", QStringLiteral("Result count:"));
  auto* image = Named<QLabel>("Image1");
  image->setPixmap(BannerPicture());
  layout->addWidget(Label14);
  layout->addWidget(image);
  return panel;
}

QWidget* TForm1::BuildBottomBar() {
  auto* bar = new QWidget;
  auto* layout = new QHBoxLayout(bar);
  layout->setContentsMargins(0, 0, 0, 0);
  // Position, link count and DB version start as placeholders: "0/0", "0" and "0".
  Label5 = Named<QLabel>("Label5", QStringLiteral("0/0"));
  Label16 = Named<QLabel>("Label16", QStringLiteral("0"));
  Label26 = Named<QLabel>("Label26", QStringLiteral("0"));
  // Prev is Button3 and Next is Button2; each is connected to its own click handler.
  auto* prev = Button("Button3", "Prev");
  auto* next = Button("Button2", "Next");
  connect(prev, &QPushButton::clicked, this, &TForm1::Button3Click);
  connect(next, &QPushButton::clicked, this, &TForm1::Button2Click);
  auto* site = Named<ClickLabel>("Label25", QStringLiteral("Visit Lumarest site"));
  auto* mail = Named<ClickLabel>("Label10", QStringLiteral("Write me email"));
  connect(site, &ClickLabel::clicked, this, &TForm1::Label25Click);
  connect(mail, &ClickLabel::clicked, this, &TForm1::Label10Click);

  layout->addWidget(Named<QLabel>("Label6", QStringLiteral("Position:")));
  layout->addWidget(Label5);
  layout->addWidget(prev);
  layout->addWidget(next);
  layout->addSpacing(16);
  layout->addWidget(Named<QLabel>("Label15", QStringLiteral("Different links:")));
  layout->addWidget(Label16);
  layout->addSpacing(16);
  layout->addWidget(Named<QLabel>("Label11", QStringLiteral("DB version: ")));
  layout->addWidget(Label26);
  // The stretch pushes the two clickable labels to the right edge.
  layout->addStretch();
  layout->addWidget(site);
  layout->addSpacing(12);
  layout->addWidget(mail);
  return bar;
}

QWidget* TForm1::BuildCommandPanel() {
  auto* panel = new QWidget;
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* quit = Button("SpeedButton4", "Quit");
  auto* direct = Button("SpeedButton3", "Direct Updates");
  auto* about = Button("Button7", "About");
  // Quit calls close(), so it takes the same path as closing the window from its title bar.
  connect(quit, &QPushButton::clicked, this, &QWidget::close);
  connect(direct, &QPushButton::clicked, this, &TForm1::SpeedButton3Click);
  connect(about, &QPushButton::clicked, this, &TForm1::Button7Click);
  Button1 = Button("Button1", "P button 1");
  Button5 = Button("Button5", "P button 2");
  // Button1 and Button5 are kept as members and placed in the layout, but start hidden.
  Button1->hide();
  Button5->hide();

  AddButton(layout, this, "SpeedButton2", "Request", &TForm1::requestWindowRequested);
  AddButton(layout, this, "SpeedButton1", "SetUp Comm", &TForm1::commSetUpRequested);
  layout->addWidget(direct);
  layout->addWidget(about);
  // Help is shown but disabled.
  layout->addWidget(Unavailable(Button("Button9", "Help")));
  layout->addWidget(Button1);
  layout->addWidget(Button5);
  layout->addStretch();
  layout->addWidget(quit);
  return panel;
}

QWidget* TForm1::BuildEditorColumn() {
  auto* column = new QGroupBox(QStringLiteral("Editor functions:"));
  auto* layout = new QVBoxLayout(column);
  layout->addWidget(Heading("Manual:"));
  AddButton(layout, this, "Button1000", "Add", &TForm1::Button1000Click);
  AddButton(layout, this, "Button1001", "Delete", &TForm1::Button1001Click);
  AddButton(layout, this, "Button8", "Goto DB item", &TForm1::Button8Click);
  AddButton(layout, this, "Button6", "APPLY", &TForm1::Button6Click);
  layout->addWidget(Heading("Automation:"));
  AddButton(layout, this, "Button12", "Create grp", &TForm1::Button12Click);
  AddButton(layout, this, "Button101", "Proc grp", &TForm1::Button101Click);
  layout->addWidget(Heading("File operations:"));
  AddButton(layout, this, "Button13", "Load from file", &TForm1::Button13Click);
  AddButton(layout, this, "Button14", "Save to file", &TForm1::Button14Click);
  layout->addWidget(Heading("Additional forms:"));
  layout->addWidget(Unavailable(Button("scred", "Scripts Editor")));
  AddButton(layout, this, "supd", "Setup Updaters", &TForm1::updatersEditorRequested);
  AddButton(layout, this, "spcfnc", "Spc functions", &TForm1::specialFunctionsRequested);
  layout->addWidget(Heading("DB version:"));
  Edit5 = Named<QLineEdit>("Edit5");
  layout->addWidget(Edit5);
  layout->addStretch();
  // The scrolling column is wrapped in Panel7, and Panel7, not the group box, is what goes into
  // the row of columns.
  Panel7 = Named<QWidget>("Panel7");
  auto* frame = new QVBoxLayout(Panel7);
  frame->setContentsMargins(0, 0, 0, 0);
  frame->addWidget(Scrolling(column));
  return Panel7;
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  // Acts on key release, and only for Return or Enter in Edit4.
  if (watched == Edit4 && event->type() == QEvent::KeyRelease) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) Button4Click();
  }
  // Always returns the base class's answer, so the event is not consumed and the line edit still
  // handles the key.
  return QWidget::eventFilter(watched, event);
}

}  // namespace app
