#include "engine/text_slot.h"

#include <cassert>

#include "engine/array_text.h"
#include "engine/value.h"

namespace engine {
namespace {

// Beyond this many elements an array stays a text only: one text per element would take many
// times the memory of the array's text.
constexpr std::int64_t kMostKeptElements = std::int64_t{1} << 20;

}  // namespace

// An array text taken apart: the header as it stands, the elements that the text completes
// (each followed by its separator), and whatever follows the last of them.
struct ArrayForm {
  ArrayHeader header;
  std::string head;
  std::vector<std::string> elements;
  std::string tail;
  std::size_t length = 0;  // of the whole text

  static std::unique_ptr<ArrayForm> Of(std::string_view text) {
    auto form = std::make_unique<ArrayForm>();
    if (!ReadHeader(text, form->header) || form->header.elementCount > kMostKeptElements) return nullptr;
    form->head = text.substr(0, form->header.elementsStart);
    std::size_t pos = form->header.elementsStart;
    form->elements.reserve(static_cast<std::size_t>(form->header.elementCount));
    for (std::int64_t i = 0; i < form->header.elementCount; ++i) {
      const std::size_t end = text.find(kArraySeparator, pos);
      if (end == std::string_view::npos) break;
      form->elements.emplace_back(text.substr(pos, end - pos));
      pos = end + 1;
    }
    form->tail = text.substr(pos);
    form->length = text.size();
    return form;
  }

  std::string Text() const {
    std::string text;
    text.reserve(length);
    text += head;
    for (const std::string& element : elements) {
      text += element;
      text += kArraySeparator;
    }
    text += tail;
    assert(text.size() == length);
    return text;
  }

  // The element at the subscripts; null beyond the elements the text holds.
  std::string* At(const std::vector<std::int64_t>& subscripts) {
    const std::int64_t position = ElementPosition(header, subscripts);
    if (position < 0 || position >= static_cast<std::int64_t>(elements.size())) return nullptr;
    return &elements[static_cast<std::size_t>(position)];
  }
};

TextSlot::TextSlot() = default;
TextSlot::~TextSlot() = default;

const std::string& TextSlot::Text() {
  static const std::string kEmpty;
  if (!textCurrent_) {
    Own() = form_->Text();
    textCurrent_ = true;
  }
  return text_ ? *text_ : kEmpty;
}

std::shared_ptr<const std::string> TextSlot::Shared() {
  Text();
  if (!text_) text_ = std::make_shared<std::string>();
  return text_;
}

std::string& TextSlot::Own() {
  if (!text_) {
    text_ = std::make_shared<std::string>();
  } else if (text_.use_count() > 1) {
    text_ = std::make_shared<std::string>(*text_);
  }
  return *text_;
}

std::string& TextSlot::MutableText() {
  Text();
  form_.reset();
  return Own();
}

std::string& TextSlot::Overwritten() {
  form_.reset();
  textCurrent_ = true;
  if (text_ && text_.use_count() > 1) text_.reset();
  return Own();
}

void TextSlot::Share(TextSlot& other) {
  other.Text();
  text_ = other.text_;
  form_.reset();
  textCurrent_ = true;
}

void TextSlot::Clear() {
  form_.reset();
  textCurrent_ = true;
  if (text_ && text_.use_count() == 1) {
    text_->clear();
  } else {
    text_.reset();
  }
}

void TextSlot::Release() {
  text_.reset();
  form_.reset();
  textCurrent_ = true;
}

ArrayForm* TextSlot::Form() {
  if (!form_) form_ = ArrayForm::Of(Text());
  return form_.get();
}

std::string TextSlot::Element(const std::vector<std::int64_t>& subscripts) {
  ArrayForm* form = Form();
  if (!form) return ArrayGet(Text(), subscripts);
  const std::string* element = form->At(subscripts);
  return element ? *element : std::string();
}

void TextSlot::SetElement(std::string_view element, const std::vector<std::int64_t>& subscripts) {
  ArrayForm* form = Form();
  // An element holding a separator changes the array's layout: the text decides what follows.
  if (!form || element.find(kArraySeparator) != std::string_view::npos) {
    ArraySet(MutableText(), element, subscripts);
    return;
  }
  std::string* stored = form->At(subscripts);
  if (!stored) return;
  const std::size_t length = form->length - stored->size() + element.size();
  CheckTextSize(length);
  stored->assign(element);
  form->length = length;
  textCurrent_ = false;
}

}  // namespace engine
