#include "gui_bridge/widgets/text_limit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QValidator>

namespace gui_bridge {
namespace {

constexpr char kLimitProperty[] = "vclMaxLength";

// Refuses an edit by the user that leaves the text longer than the limit and than it was, so a
// long text set by the script can still be shortened.
class TypingLimit : public QValidator {
 public:
  TypingLimit(QLineEdit* edit, int limit) : QValidator(edit), limit_(limit), length_(edit->text().size()) {
    // Qt validates the changed text before it reports the change, so length_ is the length before.
    connect(edit, &QLineEdit::textChanged, this, [this](const QString& text) { length_ = text.size(); });
  }

  State validate(QString& input, int& /*position*/) const override {
    return input.size() <= limit_ || input.size() <= length_ ? Acceptable : Invalid;
  }

 private:
  qsizetype limit_;
  qsizetype length_;
};

QLineEdit* LineOf(QWidget* field) {
  if (auto* combo = qobject_cast<QComboBox*>(field)) return combo->lineEdit();
  return qobject_cast<QLineEdit*>(field);
}

void LimitLine(QLineEdit* edit, int length) {
  delete edit->validator();
  if (length > 0) edit->setValidator(new TypingLimit(edit, length));
}

// Qt's multi-line fields take no validator: typed characters beyond the limit are taken back as
// they arrive. A text set whole leaves the cursor at its start, so nothing is taken back then.
template <typename Field>
void TrimTyped(Field* field) {
  const int limit = field->property(kLimitProperty).toInt();
  if (limit <= 0) return;
  const int excess = field->document()->characterCount() - 1 - limit;
  if (excess <= 0) return;
  QTextCursor cursor = field->textCursor();
  for (int i = 0; i < excess && cursor.position() > 0; ++i) cursor.deletePreviousChar();
}

template <typename Field>
void Watch(Field* field) {
  QObject::connect(field, &Field::textChanged, field, [field] { TrimTyped(field); });
}

}  // namespace

void LimitText(QWidget* field, int length) {
  if (QLineEdit* edit = LineOf(field)) return LimitLine(edit, length);
  const bool watched = field->property(kLimitProperty).isValid();
  field->setProperty(kLimitProperty, length);
  if (watched) return;
  if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) Watch(memo);
  if (auto* rich = qobject_cast<QTextEdit*>(field)) Watch(rich);
}

void SetWholeText(QWidget* field, const QString& text) {
  QLineEdit* edit = LineOf(field);
  if (!edit) return;
  // Qt would weigh the script's text against the limit; the limit steps aside meanwhile.
  const QValidator* limit = edit->validator();
  edit->setValidator(nullptr);
  edit->setText(text);
  edit->setValidator(limit);
}

}  // namespace gui_bridge
