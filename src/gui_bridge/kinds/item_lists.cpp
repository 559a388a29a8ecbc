/*
 * Serves the script members of list boxes and combo boxes through one Items wrapper, which holds
 * either a QListWidget or a QComboBox and sends each operation to whichever one is set. Each free
 * function below takes a MemberCall and wraps its object with Items::Of. When the object is
 * neither kind, the function does nothing. The two Member tables bind script member names to these
 * functions, and ListboxMembers, ComboboxMembers, NewListbox and NewCombobox hand the tables and
 * new widgets to the kind table. The sorted flag is a dynamic property on the widget, so every
 * Items built for the same widget sees it. The item height lives in an ItemHeight delegate
 * installed on the item view.
 */
#include <QComboBox>
#include <QListWidget>
#include <QStyledItemDelegate>

#include <algorithm>

#include "gui_bridge/core/registrator.h"
#include "gui_bridge/kinds/kind_tables.h"
#include "gui_bridge/kinds/line_files.h"
#include "gui_bridge/kinds/shared_members.h"
#include "gui_bridge/widgets/document_lines.h"

// List boxes and combo boxes: a zero-based list of texts, optionally kept in alphabetical order
// (ignoring case), with a selected item and an item height.
namespace gui_bridge {
namespace {

// Name of the dynamic Qt property that holds the sorted flag; an unset property reads as false, so
// a new widget starts unsorted.
constexpr char kSortedProperty[] = "vclSorted";

// Gives every item the same height.
class ItemHeight : public QStyledItemDelegate {
 public:
  // The height is stored as given; SetItemHeight only builds one for a positive height.
  ItemHeight(QObject* parent, int height) : QStyledItemDelegate(parent), height_(height) {}
  int height() const { return height_; }
  // Keeps the width the default delegate computes and replaces only the height, so every row
  // reports height_ pixels whatever its text or font.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
  }

 private:
  int height_;
};

// The item list of a list box or a combo box.
class Items {
 public:
  // Tries QListWidget first, then QComboBox, so exactly one pointer in the result is set; the
  // other methods rely on that when they choose list_ or combo_. Any other object gives an empty
  // optional.
  static std::optional<Items> Of(const MemberCall& call) {
    if (auto* list = call.As<QListWidget>()) return Items(list, nullptr);
    if (auto* combo = call.As<QComboBox>()) return Items(nullptr, combo);
    return std::nullopt;
  }

  int Count() const { return list_ ? list_->count() : combo_->count(); }

  // The index is checked against Count before either widget is read.
  QString At(int index) const {
    CheckIndex(index, Count());
    return list_ ? list_->item(index)->text() : combo_->itemText(index);
  }

  // The bound is Count()+1, so an index equal to Count passes and appends; with 3 items, indexes 0
  // to 3 are accepted.
  void Insert(int index, const QString& text) {
    CheckIndex(index, Count() + 1);
    if (list_) return list_->insertItem(index, text);
    // Qt's combo box selects its first item by itself; a script's keeps none selected.
    const int selected = combo_->currentIndex();
    // Captured before inserting, because the insert can make Qt select the new item and replace
    // the edit text.
    const QString edited = combo_->currentText();
    combo_->insertItem(index, text);
    // Only when nothing was selected are index -1 and the typed text put back. For example, an
    // empty combo showing "abc" still shows "abc" with no selection after "x" is inserted.
    if (selected < 0) {
      combo_->setCurrentIndex(-1);
      combo_->setEditText(edited);
    }
  }

  // Unsorted, the text is appended. Sorted, the scan starts at the front and passes every item
  // that compares less than or equal to the text, ignoring case, so the new item lands after its
  // equals. Example: with items "apple" and "Banana" and text "banana", "apple" is less and
  // "Banana" is equal, so at ends at 2 and the item is appended.
  void Add(const QString& text) {
    int at = Count();
    if (Sorted()) {
      at = 0;
      while (at < Count() && At(at).compare(text, Qt::CaseInsensitive) <= 0) ++at;
    }
    Insert(at, text);
  }

  void Remove(int index) {
    CheckIndex(index, Count());
    if (list_) {
      // takeItem hands ownership of the removed item to the caller, so it is deleted here.
      delete list_->takeItem(index);
    } else {
      combo_->removeItem(index);
    }
  }

  void Clear() {
    if (list_) {
      list_->clear();
    } else {
      combo_->clear();
    }
  }

  // Reads through At, so the texts come back in display order.
  QStringList All() const {
    QStringList texts;
    for (int i = 0; i < Count(); ++i) texts << At(i);
    return texts;
  }

  // Uses Insert at the end rather than Add, so the given order is kept even on a sorted widget;
  // SetSorted relies on this to write back its already sorted list.
  void Replace(const QStringList& texts) {
    Clear();
    for (const QString& text : texts) Insert(Count(), text);
  }

  bool Sorted() const { return Widget()->property(kSortedProperty).toBool(); }

  // The flag is stored before any reordering. Turning sorting off leaves the current order.
  // Turning it on sorts the existing items with a stable, case-insensitive sort, so items that
  // differ only in case keep their relative order. It then rebuilds them through Replace, which
  // clears first, so the selection does not carry over.
  void SetSorted(bool sorted) {
    Widget()->setProperty(kSortedProperty, sorted);
    if (!sorted) return;
    QStringList texts = All();
    std::stable_sort(texts.begin(), texts.end(), [](const QString& a, const QString& b) {
      return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    Replace(texts);
  }

  // For a combo this is the current index, -1 when there is none. For a list it is the row of the
  // first selected item, -1 when the selection is empty; the current row alone is not used.
  int Selected() const {
    if (combo_) return combo_->currentIndex();
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.front());
  }

  // -1 means no selection and skips the check; any other value must be a valid index.
  void Select(int index) {
    if (index != -1) CheckIndex(index, Count());
    if (combo_) return combo_->setCurrentIndex(index);
    list_->setCurrentRow(index);
    // Clearing the selection explicitly makes Selected, which reads the selection, report -1
    // afterwards.
    if (index < 0) list_->clearSelection();
  }

  // An ItemHeight delegate set by SetItemHeight wins. Otherwise the first row's size hint is used,
  // or, for an empty list, the widget font's line height.
  int ItemHeightOf() const {
    if (auto* delegate = dynamic_cast<ItemHeight*>(View()->itemDelegate())) return delegate->height();
    return Count() > 0 ? View()->sizeHintForRow(0) : Widget()->fontMetrics().height();
  }

  void SetItemHeight(int height) {
    // Zero or negative heights are ignored and leave the current height in place.
    if (height <= 0) return;
    // The widget is the delegate's parent, so Qt deletes the delegate together with the widget.
    auto* delegate = new ItemHeight(Widget(), height);
    if (combo_) {
      combo_->setItemDelegate(delegate);
    } else {
      list_->setItemDelegate(delegate);
    }
    // Forces the view to lay out its rows again, so the new height shows without waiting for
    // another change.
    View()->doItemsLayout();
  }

 private:
  Items(QListWidget* list, QComboBox* combo) : list_(list), combo_(combo) {}

  // The widget that carries the sorted property and the font; for a combo this is the combo
  // itself, not its popup.
  QWidget* Widget() const { return list_ ? static_cast<QWidget*>(list_) : combo_; }
  // The item view whose delegate sets the row heights: the list itself, or the combo's popup list.
  QAbstractItemView* View() const { return list_ ? static_cast<QAbstractItemView*>(list_) : combo_->view(); }

  // Exactly one of list_ and combo_ is non-null, as Of builds them; Items never deletes either
  // one.
  QListWidget* list_;
  QComboBox* combo_;
};

void ClearItems(const MemberCall& call) {
  if (auto items = Items::Of(call)) items->Clear();
}

void InsertItem(const MemberCall& call) {
  // Argument 1 is the index and argument 2 the text, so insertion ignores the sorted flag.
  if (auto items = Items::Of(call)) items->Insert(call.Int(1), call.Text(2));
}

void AddItem(const MemberCall& call) {
  if (auto items = Items::Of(call)) items->Add(call.Text(1));
}

void GetItem(const MemberCall& call) {
  if (auto items = Items::Of(call)) call.Return(items->At(call.Int(1)));
}

void DeleteItem(const MemberCall& call) {
  if (auto items = Items::Of(call)) items->Remove(call.Int(1));
}

void CountItems(const MemberCall& call) {
  if (auto items = Items::Of(call)) call.Return(items->Count());
}

void SaveItems(const MemberCall& call) {
  // Every item becomes one line ending in CR LF, encoded through the bridge's text conversion.
  if (auto items = Items::Of(call)) WriteLines(call.FileName(1), items->All(), call.bridge.Text());
}

void LoadItems(const MemberCall& call) {
  auto items = Items::Of(call);
  if (!items) return;
  // The file is read before the items are cleared, so a file that cannot be read ends the member
  // with the old items still in place.
  QStringList lines = ReadLines(call.FileName(1), call.bridge.Text());
  items->Clear();
  // Adds through Add, so a sorted widget stays sorted while loading.
  for (const QString& line : lines) items->Add(line);
}

void SetSorted(const MemberCall& call) {
  if (auto items = Items::Of(call)) items->SetSorted(call.Bool(1));
}

void SetItemIndex(const MemberCall& call) {
  // An argument of -1 clears the selection.
  if (auto items = Items::Of(call)) items->Select(call.Int(1));
}

void SetItemHeight(const MemberCall& call) {
  if (auto items = Items::Of(call)) items->SetItemHeight(call.Int(1));
}

void GetItemIndex(const MemberCall& call) {
  if (auto items = Items::Of(call)) call.Return(items->Selected());
}

void GetItemHeight(const MemberCall& call) {
  if (auto items = Items::Of(call)) call.Return(items->ItemHeightOf());
}

// clang-format off
constexpr Member kListboxMembers[] = {
    shared::kCursor,
    shared::kCreate,
    shared::kFree,
    shared::kAlign,
    shared::kRefresh,
    shared::kParent,
    {".onclick", "function value", "none;Registers whats matters after left clicking on object.", Bind<Event::kClick, 1>},
    {".ondblclick", "function value", "none;Registers whats matters after double clicking on object.", Bind<Event::kDoubleClick, 2>},
    shared::kGleft,
    shared::kGtop,
    shared::kHandle,
    shared::kGwidth,
    shared::kGheight,
    shared::kSleft,
    shared::kPos,
    shared::kStop,
    shared::kSwidth,
    shared::kSheight,
    shared::kBorderstyle,
    shared::kGvisible,
    shared::kSvisible,
    {".clear", "", "none;Clears items of object.", ClearItems},
    {".items.insert", "int index,string value", "none;Inserts a new items into object.", InsertItem},
    {".items.add", "string value", "none;Adds a new item into object.", AddItem},
    {".items.strings", "int index", "string;Returns object data at index position.", GetItem},
    {".items.delete", "int index", "none;Deletes object data at index position.", DeleteItem},
    {".items.count", "", "int;Returns count of object datas.", CountItems},
    {".items.savetofile", "string filename", "none;Saves object data to file.", SaveItems},
    {".items.loadfromfile", "string filename", "none;Loads object data from file.", LoadItems},
    shared::kScolor,
    shared::kFontScolor,
    shared::kFontSsize,
    shared::kFontSname,
    {".genabled", "", "bool;Returns if object is enabled or not.", shared::GetEnabled},
    {".senabled", "bool value", "none;Sets if object is enabled or not.", shared::SetEnabled},
    {".sorted", "bool value", "none;Sets value which means if object data are sorted or not.", SetSorted},
    {".sitemindex", "int value", "none;Sets selected object data index.", SetItemIndex},
    {".sitemheight", "int value", "none;Sets object data item height.", SetItemHeight},
    {".gitemindex", "", "int;Returns selected object data item index.", GetItemIndex},
    {".gitemheight", "", "int;Returns object data item height.", GetItemHeight},
};
// clang-format on

// clang-format off
constexpr Member kComboboxMembers[] = {
    shared::kCursor,
    shared::kCreate,
    shared::kFree,
    shared::kRefresh,
    shared::kAlign,
    shared::kParent,
    shared::kOnclick,
    shared::kOnchange,
    shared::kGleft,
    shared::kGtop,
    shared::kHandle,
    shared::kGwidth,
    shared::kGheight,
    shared::kSleft,
    shared::kPos,
    shared::kStop,
    shared::kSwidth,
    shared::kSheight,
    shared::kMaxlength,
    shared::kBorderstyle,
    shared::kGtext,
    shared::kStext,
    shared::kGvisible,
    shared::kSvisible,
    {".clear", "", "none;Clears items of object.", ClearItems},
    {".items.insert", "int index,string value", "none;Inserts a new item into object.", InsertItem},
    {".items.add", "string value", "none;Adds a new item into object.", AddItem},
    {".items.strings", "int index", "string;Returns object data at index position.", GetItem},
    {".items.delete", "int index", "none;Deletes object data at index position.", DeleteItem},
    {".items.count", "", "int;Returns count of object datas.", CountItems},
    {".items.savetofile", "string filename", "none;Saves object data to file.", SaveItems},
    {".items.loadfromfile", "string filename", "none;Loads object data from file.", LoadItems},
    shared::kScolor,
    shared::kFontScolor,
    shared::kFontSsize,
    shared::kFontSname,
    shared::kGenabled,
    shared::kSenabled,
    {".sorted", "bool value", "none;Sets value which means if object data are sorted or not.", SetSorted},
    {".sitemindex", "int value", "none;Sets selected object data index.", SetItemIndex},
    {".sitemheight", "int value", "none;Sets object data item height.", SetItemHeight},
    {".gitemindex", "", "int;Returns selected object data item index.", GetItemIndex},
    {".gitemheight", "", "int;Returns object data item height.", GetItemHeight},
};
// clang-format on

}  // namespace

// The span covers a constexpr table, so it stays valid for the whole program.
std::span<const Member> ListboxMembers() {
  return kListboxMembers;
}
std::span<const Member> ComboboxMembers() {
  return kComboboxMembers;
}

QObject* NewListbox() {
  return new QListWidget;
}

// Editable, so the script can set and read free text; NoInsert keeps text that the user types and
// confirms with Enter out of the item list.
QObject* NewCombobox() {
  auto* combo = new QComboBox;
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  return combo;
}

}  // namespace gui_bridge
