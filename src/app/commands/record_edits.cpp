#include "app/commands/record_edits.h"

namespace app {

bool SameRecord(const catalogue::TDBItem& a, const catalogue::TDBItem& b) {
  return a.Name == b.Name && a.Comment == b.Comment && a.Typ == b.Typ && a.Link == b.Link && a.Date == b.Date;
}

std::optional<NumberedRecord> AddRecord(catalogue::TDBClass& db, const std::string& groupPrefix) {
  int n = 0;
  if (db.Count() > 0) {
    const catalogue::TDBItem last = db.Item(db.Count());
    n = db.AddItem("", "", last.Typ, last.Link);
  } else {
    n = db.AddItem("blank", "", "game", groupPrefix);
  }
  if (n == 0) return std::nullopt;
  return NumberedRecord{n, db.Item(n)};
}

std::optional<NumberedRecord> DeleteRecord(catalogue::TDBClass& db, int n) {
  if (n < 1 || n > db.Count()) return std::nullopt;
  NumberedRecord deleted{n, db.Item(n)};
  db.DeleteItem(n);
  return deleted;
}

PanelChange ApplyPanel(catalogue::TDBClass& db, int n, const RecordPanelValues& values) {
  PanelChange change;
  if (n >= 1 && n <= db.Count()) {
    catalogue::TDBItem& item = db.Item(n);
    change.record =
        RecordChange{n, item, {values.name, values.comment, values.typ, values.link, values.date}};
    item = change.record->after;
  }
  change.versionBefore = db.Version();
  change.versionAfter = values.version;
  db.SetVersion(values.version);
  return change;
}

}  // namespace app
