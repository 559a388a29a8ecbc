// The special functions: bulk repairs over every record.
#include "app/app_state.h"
#include "app/commands/catalogue_changes.h"
#include "app/commands/catalogue_commands.h"
#include "app/commands/new_addresses.h"
#include "app/commands/special_functions.h"

namespace app {
namespace {

constexpr char kOperationSuccessful[] = "Operation successfull.";

// With a done text, the count goes on a second line; without one, it stands alone.
QString Changed(const QString& done, std::size_t count) {
  const QString changed = RecordCount(count) + QStringLiteral(" changed.");
  return done.isEmpty() ? changed : done + QLatin1Char('\n') + changed;
}

}  // namespace

bool CatalogueCommands::AgreesToChange(const QString& name, std::size_t count) {
  // The question names the command, the number of records it will change and the catalogue's
  // total.
  const QString question = QStringLiteral("\"%1\" will change %2 of %3. Go on?")
                               .arg(name, RecordCount(count).toLower(), QString::number(state_.db.Count()));
  return state_.dialogs.AskYesNo(question);
}

// Returns the changes made: empty when the user declines. An empty plan skips both the question
// and the history, yet still reports a count of zero.
RecordChanges CatalogueCommands::Change(RecordChanges planned, const QString& name, MessageKind kind,
                                        const QString& done) {
  if (!planned.empty()) {
    if (!AgreesToChange(name, planned.size())) return {};
    // Pushing onto the history makes the edits, and undo takes them back as one step.
    history_.Push(std::make_unique<EditRecordsChange>(history_, planned, name));
  }
  state_.dialogs.Show(kind, Changed(done, planned.size()));
  return planned;
}

RecordChanges CatalogueCommands::MarkWithDate() {
  // The plan is computed in full before the user is asked, so the question can give the exact
  // count.
  return Change(app::MarkWithDate(state_.db, state_.today()), QStringLiteral("Mark with date"),
                MessageKind::Plain, QStringLiteral("Successfully replaced."));
}

RecordChanges CatalogueCommands::RepairLinks() {
  return Change(app::RepairLinks(state_.db), QStringLiteral("Repair links"), MessageKind::Information, {});
}

RecordChanges CatalogueCommands::MarkInvalidWithToday() {
  return Change(app::MarkInvalidWithToday(state_.db, state_.today()),
                QStringLiteral("Mark invalid with today"), MessageKind::Plain,
                QStringLiteral("Successfully validated invalids with today date."));
}

RecordChanges CatalogueCommands::LowercaseAllLinks() {
  return Change(app::LowercaseAllLinks(state_.db), QStringLiteral("Lowercase all links"),
                MessageKind::Information, kOperationSuccessful);
}

RecordChanges CatalogueCommands::AppendTrailingSlash() {
  return Change(app::AppendTrailingSlash(state_.db), QStringLiteral("Trailing /"), MessageKind::Information,
                kOperationSuccessful);
}

AddressChanges CatalogueCommands::UseNewAddresses(const MovedLinks& moved) {
  // Follows the same steps as Change, with address changes in place of whole records and no done
  // text.
  AddressChanges planned = NewAddresses(state_.db, moved);
  if (!planned.empty()) {
    if (!AgreesToChange(QStringLiteral("Use new address"), planned.size())) return {};
    history_.Push(std::make_unique<UseNewAddressChange>(history_, planned));
  }
  state_.dialogs.Show(MessageKind::Information, Changed({}, planned.size()));
  return planned;
}

std::vector<NumberedRecord> CatalogueCommands::DeleteSearchContent(std::vector<int> numbers) {
  // RecordsToDelete drops repeats and numbers outside the catalogue, and orders the rest highest
  // first.
  std::vector<NumberedRecord> records = RecordsToDelete(state_.db, std::move(numbers));
  if (!records.empty()) {
    const QString question =
        QStringLiteral("Delete the %1 listed in the result list?").arg(RecordCount(records.size()).toLower());
    if (!state_.dialogs.AskYesNo(question)) return {};
    // If the delete command throws while being pushed, an error is shown and nothing is reported
    // as deleted.
    try {
      history_.Push(
          std::make_unique<DeleteRecordsChange>(history_, records, QStringLiteral("Delete search content")));
    } catch (const std::exception&) {
      state_.dialogs.Show(MessageKind::Error, QStringLiteral("Error occured during deleting items."));
      return {};
    }
  }
  // Shown even when no number was valid, with zero deleted.
  state_.dialogs.Show(MessageKind::Information,
                      QStringLiteral("All desired items are successfully deleted.\n") +
                          RecordCount(records.size()) + QStringLiteral(" deleted."));
  return records;
}

}  // namespace app
