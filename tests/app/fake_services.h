/*
 * Test doubles for the dialog and desktop services. ScriptedDialogs records every message box,
 * script question, input box and file dialog into public vectors. It answers each one from a
 * public deque, front first, which a test fills before the code under test runs. RecordingDesktop
 * records every address and document it is asked to open and returns one settable result. Tests
 * read the vectors afterwards to check what the user was shown and asked.
 */
#pragma once

#include "app/ui/desktop_service.h"
#include "app/ui/dialog_service.h"

#include <QStringList>

#include <deque>
#include <optional>
#include <stdexcept>
#include <vector>

namespace app::testing {

// Answers every dialog from queues and remembers what was asked. An empty queue answers like a
// person pressing OK, No, Cancel (Cancel where a box offers it); a box without buttons is closed.
class ScriptedDialogs final : public DialogService {
 public:
  struct Shown {
    MessageKind kind;
    QString text;
    MessageButtons buttons;
  };
  struct Asked {
    QString caption;
    QString prompt;
    QString preset;
  };
  struct FileAsked {
    QString title;
    QString filter;
  };

  // The box is recorded before anything else, so a box that throws through failOn still appears in
  // messages. Ok and None boxes take no queued answer, the three-button kinds take from choices,
  // and every other kind falls through to yesNo. Example: with yesNo = {true} and two YesNo boxes,
  // the answers are Yes and then No, or Yes again when yesWhenEmpty is set.
  MessageAnswer Message(MessageKind kind, const QString& text, MessageButtons buttons) override {
    messages.push_back({kind, text, buttons});
    if (text == failOn) throw std::runtime_error("dialog failed");
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    if (buttons == MessageButtons::None) return MessageAnswer::Closed;
    if (buttons == MessageButtons::YesNoAlways) return Next(choices, MessageAnswer::No);
    if (buttons == MessageButtons::YesNoCancel || buttons == MessageButtons::SaveDiscardCancel)
      return Next(choices, MessageAnswer::Cancel);
    if (yesNo.empty()) return yesWhenEmpty ? MessageAnswer::Yes : MessageAnswer::No;
    const bool yes = yesNo.front();
    yesNo.pop_front();
    return yes ? MessageAnswer::Yes : MessageAnswer::No;
  }

  // The question is also recorded as a Warning message, so Told and Texts include it. It draws
  // from the same choices queue as the three-button boxes, so answers for both must be queued in
  // the order they will be asked.
  MessageAnswer AskToRunScript(const ScriptQuestion& question) override {
    messages.push_back({MessageKind::Warning, question.text,
                        question.offerAlways ? MessageButtons::YesNoAlways : MessageButtons::YesNo});
    scriptQuestions.push_back(question);
    return Next(choices, MessageAnswer::No);
  }

  // nullopt in the queue is Cancel.
  QString InputBox(const QString& caption, const QString& prompt, const QString& preset) override {
    inputs.push_back({caption, prompt, preset});
    // With nothing queued, the preset comes back unchanged, as if OK were pressed without editing
    // the field.
    if (inputAnswers.empty()) return preset;
    const std::optional<QString> answer = inputAnswers.front();
    inputAnswers.pop_front();
    return answer.value_or(preset);
  }

  std::optional<QString> OpenFileName(const QString& title, const QString& filter) override {
    return NextFile(title, filter);
  }
  std::optional<QString> SaveFileName(const QString& title, const QString& filter) override {
    return NextFile(title, filter);
  }

  // What the user was told, without the questions.
  QStringList Told() const {
    QStringList texts;
    for (const Shown& shown : messages) {
      if (shown.kind != MessageKind::Confirmation) texts << shown.text;
    }
    return texts;
  }

  QStringList Texts() const {
    QStringList texts;
    for (const Shown& shown : messages) texts << shown.text;
    return texts;
  }

  std::vector<Shown> messages;
  std::vector<ScriptQuestion> scriptQuestions;
  std::vector<Asked> inputs;
  std::vector<FileAsked> fileDialogs;
  std::deque<bool> yesNo;
  bool yesWhenEmpty = false;          // for a user who agrees to whatever is asked
  std::deque<MessageAnswer> choices;  // for the boxes of three buttons
  std::deque<std::optional<QString>> inputAnswers;
  std::deque<std::optional<QString>> files;
  QString failOn;  // a message whose box fails, as an unexpected error would

 private:
  // Shared pop-or-fallback for the answer queues; it checks for an empty queue before calling
  // front, which would otherwise be undefined on an empty deque.
  template <typename Answer>
  static Answer Next(std::deque<Answer>& queue, Answer fallback) {
    if (queue.empty()) return fallback;
    const Answer answer = queue.front();
    queue.pop_front();
    return answer;
  }

  std::optional<QString> NextFile(const QString& title, const QString& filter) {
    fileDialogs.push_back({title, filter});
    // An empty queue cancels the dialog, just as a queued nullopt does.
    if (files.empty()) return std::nullopt;
    const std::optional<QString> file = files.front();
    files.pop_front();
    return file;
  }
};

class RecordingDesktop final : public Desktop {
 public:
  // Both open calls return the same succeeds flag, so one kind of opening cannot be made to fail
  // while the other works.
  bool OpenAddress(const QString& address) override {
    opened << address;
    return succeeds;
  }
  bool OpenDocument(const QString& document) override {
    documents << document;
    return succeeds;
  }
  QStringList opened;
  QStringList documents;
  bool succeeds = true;
};

}  // namespace app::testing
