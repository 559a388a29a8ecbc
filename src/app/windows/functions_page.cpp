/*
 * Lays out a filter field with a count beside it, a sortable list of library functions, and a
 * details label under them. The list is filled from the catalogue once, on the first show.
 * Filtering afterwards only hides and shows rows and recounts the visible ones. Choosing a row
 * writes its fields into the details label as escaped rich text.
 */
#include "app/windows/functions_page.h"

#include "app/scripting/library_catalogue.h"
#include "app/ui/named_widget.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace app {
namespace {

// Column indexes of the list; kColumns is their count and bounds the filter's scan over every
// column.
enum Column { kName, kParams, kResult, kDescription, kLibrary, kColumns };
// Long names and parameter lists give way to the descriptions; the details under the list, and
// the tool tips, show them whole.
constexpr int kWidestColumn = 240;

}  // namespace

FunctionsPage::FunctionsPage(LibraryCatalogue& libraries, QWidget* parent)
    : QWidget(parent), libraries_(libraries) {
  setObjectName(QStringLiteral("FunctionsPage"));
  filter_ =
      Described(Named<QLineEdit>("FunctionFilter"), "Filter functions",
                "Lists only the functions whose name, parameters, description or library hold this text");
  filter_->setPlaceholderText(QStringLiteral("Filter by name, parameter, description or library"));
  filter_->setClearButtonEnabled(true);
  count_ = Described(Named<QLabel>("FunctionCount"), "Functions listed", "How many functions the list shows");
  list_ = Described(Named<QTreeWidget>("FunctionList"), "Functions",
                    "Every library function that scripts can call");
  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setHeaderLabels({QStringLiteral("Function"), QStringLiteral("Parameters"), QStringLiteral("Result"),
                          QStringLiteral("Description"), QStringLiteral("Library")});
  list_->header()->setStretchLastSection(false);
  list_->header()->setSectionResizeMode(QHeaderView::Interactive);
  list_->header()->setSectionResizeMode(kDescription, QHeaderView::Stretch);
  list_->setSortingEnabled(true);
  details_ = Described(Named<QLabel>("FunctionDetails"), "Function details",
                       "The chosen function's parameters, result, description and library");
  details_->setWordWrap(true);
  details_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Reserves three lines' height, so the label keeps its space even while no function is chosen
  // and it is empty.
  details_->setMinimumHeight(details_->fontMetrics().lineSpacing() * 3);
  details_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  connect(filter_, &QLineEdit::textChanged, this, &FunctionsPage::ApplyFilter);
  connect(list_, &QTreeWidget::currentItemChanged, this, &FunctionsPage::ShowDetails);

  auto* top = new QHBoxLayout;
  top->addWidget(filter_, 1);
  top->addWidget(count_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(list_, 1);
  layout->addWidget(details_);
}

void FunctionsPage::showEvent(QShowEvent* event) {
  Fill();
  QWidget::showEvent(event);
}

void FunctionsPage::Fill() {
  // showEvent calls this on every show; the flag keeps the rows from being added a second time.
  if (filled_) return;
  filled_ = true;
  for (const LibraryFunction& function : libraries_.Functions()) {
    auto* row = new QTreeWidgetItem(list_);
    row->setText(kName, function.name);
    row->setText(kParams, function.params);
    row->setText(kResult, function.result);
    row->setText(kDescription, function.description);
    row->setText(kLibrary, function.library);
    // Tool tips go on the columns that can be cut short: name and parameters by kWidestColumn, and
    // the description by the stretching column.
    for (const int column : {kName, kParams, kDescription}) row->setToolTip(column, row->text(column));
  }
  list_->sortByColumn(kName, Qt::AscendingOrder);
  // The description stretches over the remaining width. The other columns fit their contents, but
  // no wider than kWidestColumn; for example, a 400-pixel parameter list is cut to 240.
  for (const int column : {kName, kParams, kResult, kLibrary}) {
    list_->resizeColumnToContents(column);
    list_->setColumnWidth(column, std::min(list_->columnWidth(column), kWidestColumn));
  }
  // Applies any filter typed before the first show to the newly added rows.
  ApplyFilter(filter_->text());
}

void FunctionsPage::ShowDetails(QTreeWidgetItem* row) {
  if (row == nullptr) {
    details_->clear();
    return;
  }
  // Every field is HTML-escaped because the label renders rich text; a parameter list such as
  // "a<b" would otherwise be read as a tag.
  details_->setText(QStringLiteral("<b>%1</b>(%2) gives %3<br>%4<br><i>%5</i>")
                        .arg(row->text(kName).toHtmlEscaped(), row->text(kParams).toHtmlEscaped(),
                             row->text(kResult).toHtmlEscaped(), row->text(kDescription).toHtmlEscaped(),
                             row->text(kLibrary).toHtmlEscaped()));
}

void FunctionsPage::ApplyFilter(const QString& filter) {
  const QString wanted = filter.trimmed();
  int shown = 0;
  for (int i = 0; i < list_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* row = list_->topLevelItem(i);
    // An empty or blank filter matches every row. Otherwise the scan stops at the first column
    // holding the text, compared case-insensitively.
    bool matches = wanted.isEmpty();
    for (int column = 0; column < kColumns && !matches; ++column)
      matches = row->text(column).contains(wanted, Qt::CaseInsensitive);
    row->setHidden(!matches);
    shown += matches ? 1 : 0;
  }
  // For example, 12 of 340 rows matching gives "12 of 340 functions"; all of them matching gives
  // "340 functions".
  count_->setText(shown == list_->topLevelItemCount()
                      ? QStringLiteral("%1 functions").arg(shown)
                      : QStringLiteral("%1 of %2 functions").arg(shown).arg(list_->topLevelItemCount()));
}

}  // namespace app
