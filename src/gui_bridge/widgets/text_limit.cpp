#include "gui_bridge/widgets/text_limit.h"

#include <QPlainTextEdit>
#include <QTextEdit>

namespace gui_bridge {
namespace {

constexpr char kLimitProperty[] = "vclMaxLength";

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
  const bool watched = field->property(kLimitProperty).isValid();
  field->setProperty(kLimitProperty, length);
  if (watched) return;
  if (auto* memo = qobject_cast<QPlainTextEdit*>(field)) Watch(memo);
  if (auto* rich = qobject_cast<QTextEdit*>(field)) Watch(rich);
}

}  // namespace gui_bridge
