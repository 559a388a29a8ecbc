#pragma once

#include "app/config/app_paths.h"
#include "app/config/settings.h"
#include "app/config/text_codec.h"
#include "app/script_texts.h"
#include "app/ui/dialog_service.h"
#include "catalogue/db_class.h"
#include "catalogue/message_sink.h"
#include "catalogue/sort_state.h"
#include "common/date_time.h"

#include <functional>
#include <string>

namespace app {

class Desktop;

// Catalogue messages become plain message boxes.
class DialogMessageSink final : public catalogue::MessageSink {
 public:
  DialogMessageSink(DialogService& dialogs, const TextCodec& codec) : dialogs_(dialogs), codec_(codec) {}
  void ShowMessage(const std::string& text) override {
    dialogs_.Show(MessageKind::Plain, codec_.ToQString(text));
  }

 private:
  DialogService& dialogs_;
  const TextCodec& codec_;
};

// What the program holds for the whole run, shared by its windows.
struct AppState {
  AppState(AppPaths where, DialogService& dialogService, Desktop& desktopService)
      : paths(std::move(where)),
        dialogs(dialogService),
        desktop(desktopService),
        sink(dialogs, codec),
        db(sink) {}
  AppState(const AppState&) = delete;
  AppState& operator=(const AppState&) = delete;

  AppPaths paths;
  DialogService& dialogs;
  Desktop& desktop;
  Settings settings;
  TextCodec codec;
  DialogMessageSink sink;
  catalogue::TDBClass db;
  catalogue::TSortState sort;

  int current = 0;                    // the record on show; 0 = none
  catalogue::TScripts storedScripts;  // as last loaded
  ScriptTexts scriptTexts;            // what a save writes
  std::string groupAddress;           // set by "Create grp", the link of "Proc grp" records
  int updaterEntry = 0;               // the updaters editor's entry; 0 = none
  // Today's date at midnight, read when a command needs it; tests fix the day.
  std::function<common::DateTime()> today = common::Today;

  QString Text(const std::string& bytes) const { return codec.ToQString(bytes); }
  std::string Bytes(const QString& text) const { return codec.FromQString(text); }
};

}  // namespace app
