#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace app {

class LibraryCatalogue;

// The help's "Functions" page: every library function that scripts can call, with its parameters,
// result and description, a filter, and the chosen function in full. Filled when first shown.
class FunctionsPage final : public QWidget {
  Q_OBJECT

 public:
  explicit FunctionsPage(LibraryCatalogue& libraries, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void Fill();
  void ShowDetails(QTreeWidgetItem* row);
  void ApplyFilter(const QString& filter);

  LibraryCatalogue& libraries_;
  QLineEdit* filter_ = nullptr;
  QTreeWidget* list_ = nullptr;
  QLabel* count_ = nullptr;
  QLabel* details_ = nullptr;
  bool filled_ = false;
};

}  // namespace app
