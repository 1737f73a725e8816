/*
 * Reads a compiled gettext catalog into a map and looks translations up in it. Load passes the
 * file's bytes to Parse, which settles the byte order from the magic number and then walks the id
 * and translation tables in step. Parse fills a local map and moves it into messages_ only at the
 * end, so a failed parse leaves the earlier messages in place.
 */
#include "engine/i18n/mo_catalog.h"

#include <cstdint>

#include "engine/platform/file_io.h"

namespace engine::i18n {

namespace {

constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;

uint32_t Swap(uint32_t v) { return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24); }

// Bounds-checked reads over bytes it does not own; the views String hands out point into the same
// buffer, so Parse copies what it keeps.
struct Reader {
  std::string_view bytes;
  bool swapped = false;

  bool Word(std::size_t at, uint32_t& out) const {
    // Subtracting after the first test avoids the wrap that at + 4 could suffer.
    if (at > bytes.size() || bytes.size() - at < 4) return false;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data() + at);
    // Building the word from single bytes works at any alignment and on any host byte order.
    out = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    if (swapped) out = Swap(out);
    return true;
  }
  // The string described by the (length, offset) pair at `at` of a string table.
  bool String(std::size_t at, std::string_view& out) const {
    uint32_t length = 0, offset = 0;
    if (!Word(at, length) || !Word(at + 4, offset)) return false;
    if (offset > bytes.size() || bytes.size() - offset < length) return false;
    out = bytes.substr(offset, length);
    return true;
  }
};

}  // namespace

bool MoCatalog::Parse(std::string_view bytes, std::string* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  Reader r{bytes};
  uint32_t magic = 0, revision = 0, count = 0, ids = 0, translations = 0;
  if (!r.Word(0, magic)) return fail("too short for a .mo file");
  if (magic == kMagicSwapped)
    r.swapped = true;
  else if (magic != kMagic)
    return fail("not a .mo file (bad magic number)");
  if (!r.Word(4, revision) || !r.Word(8, count) || !r.Word(12, ids) || !r.Word(16, translations))
    return fail("truncated header");
  if (revision >> 16 > 1) return fail("unknown .mo major revision");
  std::map<std::string, std::string, std::less<>> messages;
  for (uint32_t i = 0; i < count; ++i) {
    std::string_view id, text;
    // An entry is 8 bytes, so entry 3 starts 24 bytes into its table.
    if (!r.String(ids + std::size_t(i) * 8, id) || !r.String(translations + std::size_t(i) * 8, text))
      return fail("string table runs past the end of the file");
    if (id.empty()) continue;  // the header entry
    // Plural ids and translations hold their forms NUL-separated; the singular comes first.
    id = id.substr(0, id.find('\0'));
    text = text.substr(0, text.find('\0'));
    // Untranslated entries are left out so that Find returns null for them; of duplicate ids,
    // emplace keeps the first.
    if (!text.empty()) messages.emplace(std::string(id), std::string(text));
  }
  messages_ = std::move(messages);
  return true;
}

bool MoCatalog::Load(const std::filesystem::path& file, std::string* error) {
  FileContents contents = ReadFile(file);
  if (!contents.ok()) {
    if (error)
      *error = contents.status == ReadStatus::Missing ? file.string() + ": no such file" : contents.error;
    return false;
  }
  std::string why;
  if (Parse(contents.bytes, &why)) return true;
  if (error) *error = file.string() + ": " + why;
  return false;
}

const std::string* MoCatalog::Find(std::string_view id) const {
  auto it = messages_.find(id);
  // The pointer leads into the map, so a later successful Parse invalidates it.
  return it == messages_.end() ? nullptr : &it->second;
}

}  // namespace engine::i18n
