#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

// A memo of forms that depend only on a text. Bounded: when full it starts afresh, which is
// safe because users hold shared references to the forms they are working with.
namespace kivo {

template <typename Form>
class TextCache {
 public:
  template <typename Make>
  std::shared_ptr<const Form> Get(std::string_view text, Make make) {
    auto found = forms_.find(text);
    if (found != forms_.end()) return found->second;
    if (forms_.size() >= kLimit) forms_.clear();
    std::shared_ptr<const Form> form = make(text);
    forms_.emplace(std::string(text), form);
    return form;
  }

 private:
  static constexpr size_t kLimit = 200000;
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
  };
  std::unordered_map<std::string, std::shared_ptr<const Form>, Hash, std::equal_to<>> forms_;
};

}  // namespace kivo
