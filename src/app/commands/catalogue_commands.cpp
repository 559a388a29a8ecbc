// The editor column's record and group commands, and the updaters editor's.
#include "app/commands/catalogue_commands.h"

#include "app/app_state.h"
#include "app/commands/group_listing.h"

#include "common/failure.h"
#include "common/text_file.h"

namespace app {

std::optional<NumberedRecord> CatalogueCommands::Add() {
  auto added = AddRecord(state_.db, state_.settings.addresses.GroupPrefix());
  if (added) state_.current = added->number;
  return added;
}

std::optional<NumberedRecord> CatalogueCommands::Delete(int n) {
  return DeleteRecord(state_.db, n);
}

PanelChange CatalogueCommands::Apply(int n, const RecordPanelValues& values) {
  return ApplyPanel(state_.db, n, values);
}

void CatalogueCommands::CreateGroup(const std::string& clipboard) {
  if (clipboard.empty()) return;
  try {
    common::ReplaceFile(clipboard, state_.paths.groupListingFile);
  } catch (const common::Failure& failure) {
    state_.dialogs.Show(MessageKind::Error, QString::fromLocal8Bit(failure.what()));
    return;
  }
  state_.dialogs.Show(MessageKind::Plain, QStringLiteral("Successfully created lnk file."));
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
  if (state_.groupAddress.empty()) {
    state_.dialogs.Show(MessageKind::Warning,
                        QStringLiteral("Sorry, but you have to fill group address first."));
    return {};
  }
  std::vector<NumberedRecord> added;
  for (const GroupEntry& entry : ReadGroupListing(listing)) {
    const auto record = AskGroupRecord(entry.name, entry.comment);
    if (!record) continue;
    const int n = state_.db.AddItem(record->Name, record->Comment, record->Typ, record->Link);
    if (n == 0) break;  // the catalogue is full and has said so
    added.push_back({n, state_.db.Item(n)});
    state_.current = n;
    show(n);
  }
  return added;
}

std::optional<catalogue::TDBItem> CatalogueCommands::AskGroupRecord(const std::string& name,
                                                                    const std::string& comment) {
  const QString chosenName = state_.dialogs.InputBox(
      QStringLiteral("Modify name..."), QStringLiteral("Enter valid string, blank to discard item..."),
      state_.Text(name));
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
  return SetUpdater(state_.db, u, std::move(text));
}

int CatalogueCommands::AddUpdater() {
  const int added = state_.db.AddUpdater();
  if (added != 0) state_.updaterEntry = added;
  return added;
}

std::optional<std::string> CatalogueCommands::DeleteUpdater(int u) {
  return RemoveUpdater(state_.db, u);
}

}  // namespace app
