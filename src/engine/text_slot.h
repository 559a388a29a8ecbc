#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ArrayForm;

// A scope's text slot. Scripts see only its text, but
// - two slots may share one text (a text handed to a parameter) until either of them changes;
// - an array held in a slot is also kept element by element once an element is read or written,
//   so that an element costs the same at any position, and the text is made again only when
//   something reads the whole text.
class TextSlot {
 public:
  TextSlot();
  ~TextSlot();
  TextSlot(const TextSlot&) = delete;
  TextSlot& operator=(const TextSlot&) = delete;

  // The whole text, made from the elements when they changed since it was last made.
  const std::string& Text();
  // The whole text, to keep: this slot's next change leaves it as it is.
  std::shared_ptr<const std::string> Shared();
  // The text to change in place, this slot's own; the elements are given up.
  std::string& MutableText();
  // A text of this slot's own to replace whole; what it holds on return is unspecified.
  std::string& Overwritten();
  // Makes this slot hold `other`'s text, sharing it.
  void Share(TextSlot& other);
  // Empties the slot; Release also gives its memory back.
  void Clear();
  void Release();

  // ArrayGet and ArraySet of the slot's text, with the same results.
  std::string Element(const std::vector<std::int64_t>& subscripts);
  void SetElement(std::string_view element, const std::vector<std::int64_t>& subscripts);

 private:
  // The elements, made from the text on first use; null where the text is no array text, or
  // too large an array to keep element by element.
  ArrayForm* Form();
  // The text as this slot's own, unshared.
  std::string& Own();

  std::shared_ptr<std::string> text_;  // none for the empty text
  std::unique_ptr<ArrayForm> form_;
  bool textCurrent_ = true;  // false while the elements hold changes the text lacks
};

}  // namespace engine
