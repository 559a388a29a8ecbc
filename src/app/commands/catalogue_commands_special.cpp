// The special functions: bulk repairs over every record.
#include "app/app_state.h"
#include "app/commands/catalogue_commands.h"
#include "app/commands/special_functions.h"

namespace app {
namespace {

constexpr char kOperationSuccessful[] = "Operation successfull.";

}  // namespace

RecordChanges CatalogueCommands::MarkWithDate() {
  RecordChanges changes = app::MarkWithDate(state_.db, state_.today());
  state_.dialogs.Show(MessageKind::Plain, QStringLiteral("Successfully replaced."));
  return changes;
}

RecordChanges CatalogueCommands::RepairLinks() {
  return app::RepairLinks(state_.db);
}

RecordChanges CatalogueCommands::MarkInvalidWithToday() {
  RecordChanges changes = app::MarkInvalidWithToday(state_.db, state_.today());
  state_.dialogs.Show(MessageKind::Plain, QStringLiteral("Successfully validated invalids with today date."));
  return changes;
}

RecordChanges CatalogueCommands::LowercaseAllLinks() {
  RecordChanges changes = app::LowercaseAllLinks(state_.db);
  state_.dialogs.Show(MessageKind::Information, kOperationSuccessful);
  return changes;
}

RecordChanges CatalogueCommands::AppendTrailingSlash() {
  RecordChanges changes = app::AppendTrailingSlash(state_.db);
  state_.dialogs.Show(MessageKind::Information, kOperationSuccessful);
  return changes;
}

std::vector<NumberedRecord> CatalogueCommands::DeleteSearchContent(std::vector<int> numbers) {
  std::vector<NumberedRecord> deleted;
  try {
    deleted = DeleteRecords(state_.db, std::move(numbers));
  } catch (const std::exception&) {
    state_.dialogs.Show(MessageKind::Error, QStringLiteral("Error occured during deleting items."));
    return {};
  }
  state_.dialogs.Show(MessageKind::Information,
                      QStringLiteral("All desired items are successfully deleted."));
  return deleted;
}

}  // namespace app
