#pragma once
// A gettext message catalog compiled by msgfmt (.mo): the whole file read once into a map from
// message id to translation. Plural forms and contexts are kept as msgfmt writes them (the id
// up to its first NUL, a context joined with \x04); the game's texts use neither.
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine::i18n {

class MoCatalog {
 public:
  /// Parses the bytes of a .mo file; false with `error` set when they are not one.
  bool Parse(std::string_view bytes, std::string* error);
  /// Reads and parses `file`; false with `error` set when it is missing or broken.
  bool Load(const std::filesystem::path& file, std::string* error);

  /// The translation of `id`; null when the catalog has none (or an empty one).
  const std::string* Find(std::string_view id) const;
  std::size_t size() const { return messages_.size(); }

 private:
  std::map<std::string, std::string, std::less<>> messages_;
};

}  // namespace engine::i18n
