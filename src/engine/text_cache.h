#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// A memo of forms that depend only on a text. Bounded: when full it starts afresh, which is
// safe because users hold shared references to the forms they are working with.
namespace engine {

template <typename Form>
class TextCache {
 public:
  template <typename Make>
  std::shared_ptr<const Form> Get(std::string_view text, Make make) {
    auto found = forms_.find(text);
    if (found != forms_.end()) return found->second;
    if (forms_.size() >= kLimit || bytes_ >= kByteLimit) {
      forms_.clear();
      bytes_ = 0;
    }
    std::shared_ptr<const Form> form = make(text);
    bytes_ += text.size();
    forms_.emplace(std::string(text), form);
    return form;
  }

 private:
  static constexpr size_t kLimit = 200000;
  // Forms keep copies of parts of their text: bound the memory by the texts' total size.
  static constexpr size_t kByteLimit = size_t{16} << 20;
  size_t bytes_ = 0;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_map<std::string, std::shared_ptr<const Form>, Hash, std::equal_to<>> forms_;
};

}  // namespace engine
