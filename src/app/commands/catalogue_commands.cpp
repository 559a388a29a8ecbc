// The editor column's record and group commands, and the updaters editor's.
#include "app/commands/catalogue_commands.h"

#include "app/app_state.h"
#include "app/commands/catalogue_changes.h"
#include "app/commands/group_listing.h"
#include "catalogue/message_sink.h"

#include "common/failure.h"
#include "common/text_file.h"

namespace app {

QString RecordCount(std::size_t count) {
  if (count == 0) return QStringLiteral("No record");
  return count == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(count);
}

bool CatalogueCommands::HasRoom() {
  // At kCapacity the catalogue's message sink shows the add-failed text, and nothing is added.
  if (state_.db.Count() < catalogue::TDBClass::kCapacity) return true;
  state_.db.Messages().ShowMessage(catalogue::kAddFailedMessage);
  return false;
}

std::optional<NumberedRecord> CatalogueCommands::Add() {
  if (!HasRoom()) return std::nullopt;
  // NewRecord supplies the number and fields, with the settings' group prefix and the current
  // time. Pushing runs redo, which inserts the record and makes it current.
  NumberedRecord added = NewRecord(state_.db, state_.settings.addresses.GroupPrefix(), common::Now());
  history_.Push(std::make_unique<AddRecordChange>(history_, added, QStringLiteral("Add")));
  return added;
}

std::optional<NumberedRecord> CatalogueCommands::Delete(int n) {
  auto record = RecordToDelete(state_.db, n);
  if (!record) return std::nullopt;
  const QString question = QStringLiteral("Delete record %1 of %2, \"%3\"?")
                               .arg(n)
                               .arg(state_.db.Count())
                               .arg(state_.Text(record->item.Name));
  // The question shows n, the count before deletion and the record's name. A no leaves the
  // catalogue and the history untouched.
  if (!state_.dialogs.AskYesNo(question)) return std::nullopt;
  history_.Push(
      std::make_unique<DeleteRecordsChange>(history_, std::vector{*record}, QStringLiteral("Delete")));
  return record;
}

PanelChange CatalogueCommands::Apply(int n, const RecordPanelValues& values) {
  PanelChange change = PanelChangeFor(state_.db, n, values);
  // A step is pushed only when the record fields or the version text differ, so an unchanged APPLY
  // adds nothing to the history; the computed change is returned either way.
  const bool recordChanges = change.record && !SameRecord(change.record->before, change.record->after);
  if (recordChanges || change.versionBefore != change.versionAfter)
    history_.Push(std::make_unique<ApplyPanelChange>(history_, change));
  return change;
}

void CatalogueCommands::CreateGroup(const std::string& clipboard) {
  // An empty clipboard does nothing, with no message.
  if (clipboard.empty()) return;
  try {
    // A write failure shows the error and skips the address question.
    common::ReplaceFile(clipboard, state_.paths.groupListingFile);
  } catch (const common::Failure& failure) {
    state_.dialogs.Show(MessageKind::Error, QString::fromLocal8Bit(failure.what()));
    return;
  }
  state_.dialogs.Show(MessageKind::Plain, QStringLiteral("Successfully created lnk file."));
  // The previous group address is offered as the default, and the returned text replaces it, even
  // when it is empty.
  const QString address =
      state_.dialogs.InputBox(QStringLiteral("Enter valid group url..."),
                              QStringLiteral("Enter full address here:"), state_.Text(state_.groupAddress));
  state_.groupAddress = state_.Bytes(address);
}

std::vector<NumberedRecord> CatalogueCommands::ProcessGroup(const std::function<void(int)>& show) {
  std::string listing;
  try {
    listing = common::ReadWholeFile(state_.paths.groupListingFile);
  } catch (const common::FileError& failure) {
    state_.dialogs.Show(MessageKind::Error, QString::fromLocal8Bit(failure.reason()));
    return {};
  }
  // The address is checked after the file is read, so a missing file is reported first.
  if (state_.groupAddress.empty()) {
    state_.dialogs.Show(MessageKind::Warning,
                        QStringLiteral("Sorry, but you have to fill group address first."));
    return {};
  }
  std::vector<NumberedRecord> added;
  for (const GroupEntry& entry : ReadGroupListing(listing)) {
    auto record = AskGroupRecord(entry.name, entry.comment);
    if (!record) continue;
    // Room is checked after the questions about each pair, so at full capacity the user answers
    // once more before the loop stops.
    if (!HasRoom()) break;
    record->Date = common::Now();
    // The record is appended, so its number is Count() + 1; with 4 records it gets 5.
    added.push_back({state_.db.Count() + 1, std::move(*record)});
    // The whole import is one step of the history.
    if (added.size() == 1) history_.BeginStep(QStringLiteral("Proc grp"));
    history_.Push(std::make_unique<AddRecordChange>(history_, added.back(), QStringLiteral("Proc grp")));
    show(added.back().number);
  }
  if (!added.empty()) history_.EndStep();
  return added;
}

std::optional<catalogue::TDBItem> CatalogueCommands::AskGroupRecord(const std::string& name,
                                                                    const std::string& comment) {
  const QString chosenName = state_.dialogs.InputBox(
      QStringLiteral("Modify name..."), QStringLiteral("Enter valid string, blank to discard item..."),
      state_.Text(name));
  // An empty name discards the pair without asking the other two questions.
  if (chosenName.isEmpty()) return std::nullopt;
  const QString chosenComment = state_.dialogs.InputBox(
      QStringLiteral("Modify comment..."), QStringLiteral("Enter valid string..."), state_.Text(comment));
  const QString typeAnswer =
      state_.dialogs.InputBox(QStringLiteral("Set type..."),
                              QStringLiteral("Program (p) or Game (anything else)?"), QStringLiteral("p"));
  return catalogue::TDBItem{state_.Bytes(chosenName), state_.Bytes(chosenComment),
                            TypeForAnswer(state_.Bytes(typeAnswer)), state_.groupAddress};
}

std::optional<UpdaterChange> CatalogueCommands::ApplyUpdater(int u, std::string text) {
  auto change = UpdaterChangeFor(state_.db, u, std::move(text));
  // No step is pushed when the text is unchanged, as when Apply is pressed twice. The change is
  // still returned, and nothing is returned when UpdaterChangeFor gives nothing.
  if (change && change->before != change->after)
    history_.Push(std::make_unique<EditUpdaterChange>(history_, *change));
  return change;
}

int CatalogueCommands::AddUpdater() {
  // Entries are numbered from 1, so a list of 3 gets entry 4. Above kCapacity the add-failed
  // message shows and 0 is returned.
  const int entry = state_.db.Updaters().Count() + 1;
  if (entry > catalogue::TUpdaters::kCapacity) {
    state_.db.Messages().ShowMessage(catalogue::kAddFailedMessage);
    return 0;
  }
  history_.Push(std::make_unique<AddUpdaterChange>(history_, NumberedUpdater{entry, "@"}));
  return entry;
}

std::optional<std::string> CatalogueCommands::DeleteUpdater(int u) {
  auto updater = UpdaterToDelete(state_.db, u);
  if (!updater) return std::nullopt;
  history_.Push(std::make_unique<DeleteUpdaterChange>(history_, *updater));
  return updater->text;
}

}  // namespace app
