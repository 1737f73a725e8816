/*
 * Parses JSON under limits and turns failures into messages with a line and column. ParseJson
 * drives BoundedBuilder with parser events; the builder grows the tree and stops at a duplicate
 * key, a container nested too deep or one object too many. Syntax errors come with a byte offset,
 * but a refusal has only a path, so LocateJsonValue scans the text again to find it.
 * DescribeJsonError uses the same scan for errors that callers find later in the parsed tree.
 * PositionAt turns the offsets into lines and columns.
 */
#include "engine/assets/json_text.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/assets/asset_error.h"

namespace engine {
namespace {

using json = nlohmann::json;

// Builds the document from parser events, refusing duplicate keys and deep nesting. On refusal
// it remembers where, as a path, since the events carry no position.
class BoundedBuilder {
 public:
  explicit BoundedBuilder(json& root) : root_(root) {}

  // An occurrence of 2 makes the search skip the first member of that name and point at the
  // repeated one.
  struct Refusal {
    JsonPath path;
    std::string cause;
    int occurrence = 1;
  };
  struct SyntaxError {
    size_t offset;
    std::string cause;
  };
  std::optional<Refusal> refusal;
  std::optional<SyntaxError> syntax;

  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(json::number_integer_t v) { return Put(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Put(v); }
  bool number_float(json::number_float_t v, const std::string&) { return Put(v); }
  bool string(std::string& v) { return Put(std::move(v)); }
  bool binary(json::binary_t& v) { return Put(std::move(v)); }

  bool start_object(size_t) {
    // Counted before the object is placed: object 100,000 is accepted and the next one stops the
    // parse.
    if (++objects_ > kMaxJsonObjects) {
      refusal = Refusal{PathOfNext(), fmt::format("more than {} objects", kMaxJsonObjects)};
      return false;
    }
    return Open(json::value_t::object);
  }
  bool start_array(size_t) { return Open(json::value_t::array); }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }

  bool key(std::string& k) {
    json& object = *stack_.back();
    // This test must come before object[k] below, which would itself create the member.
    if (object.contains(k)) {
      JsonPath path = PathOfNext();
      path.push_back(k);
      refusal = Refusal{std::move(path), fmt::format("duplicate key \"{}\"", k), 2};
      return false;
    }
    keys_.back() = k;
    // Creates the member as null and keeps its address for the value event that follows. Each
    // member sets its own slot, so one left over from a nested object is not reused.
    slot_ = &object[k];
    return true;
  }

  bool parse_error(size_t position, const std::string&, const nlohmann::detail::exception& e) {
    // The parser's position counts the bytes read, including the offending one, so position 5
    // means offset 4. Zero is kept, as subtracting would wrap around.
    syntax = SyntaxError{position > 0 ? position - 1 : 0, JsonExceptionCause(e)};
    return false;
  }

 private:
  size_t objects_ = 0;
  bool Put(json value) {
    Place(std::move(value));
    return true;
  }

  // Puts the value at the root, at the end of the open array or in the slot set by key, and
  // returns its address in the tree so that Open can push it.
  json* Place(json value) {
    if (stack_.empty()) {
      root_ = std::move(value);
      return &root_;
    }
    json& top = *stack_.back();
    if (top.is_array()) {
      top.push_back(std::move(value));
      return &top.back();
    }
    *slot_ = std::move(value);
    return slot_;
  }

  bool Open(json::value_t type) {
    // With 128 containers open, the next one is refused before it is placed.
    if (stack_.size() >= kMaxJsonDepth) {
      refusal = Refusal{PathOfNext(), fmt::format("nested deeper than {} levels", kMaxJsonDepth)};
      return false;
    }
    stack_.push_back(Place(json(type)));
    // Arrays get an unused entry too, so that keys_ and stack_ share the same indexes.
    keys_.emplace_back();
    return true;
  }

  bool Close() {
    stack_.pop_back();
    keys_.pop_back();
    return true;
  }

  // The path of the value about to be placed.
  JsonPath PathOfNext() const {
    // In {"a": [1, 2, [ the new array has the path /a/2: "a" comes from keys_, and 2 is the size
    // of the innermost array, whose next element is not there yet. Arrays further out already hold
    // their open child, hence size minus one. An innermost object adds no token; key appends the
    // name itself.
    JsonPath path;
    for (size_t i = 0; i < stack_.size(); ++i) {
      const json& c = *stack_[i];
      bool last = i + 1 == stack_.size();
      if (c.is_array())
        path.push_back(std::to_string(last ? c.size() : c.size() - 1));
      else if (!last)
        path.push_back(keys_[i]);
    }
    return path;
  }

  json& root_;
  // These addresses stay valid because an array gets no new element while one of its children is
  // open, so it cannot reallocate under a container on the stack.
  std::vector<json*> stack_;
  std::vector<std::string> keys_;  // the member being filled, per open object
  json* slot_ = nullptr;
};

// --- Locating a path in a text that parsed ---------------------------------------------------

size_t SkipSpace(std::string_view t, size_t p) {
  while (p < t.size() && (t[p] == ' ' || t[p] == '\t' || t[p] == '\n' || t[p] == '\r')) ++p;
  return p;
}

// Past the closing quote of the string starting at p; npos when it never closes.
size_t SkipString(std::string_view t, size_t p) {
  for (++p; p < t.size(); ++p) {
    if (t[p] == '\\')
      ++p;
    else if (t[p] == '"')
      return p + 1;
  }
  return std::string_view::npos;
}

// Returns the offset just past the value at p, or npos if a string or container does not close.
// Both kinds of bracket share one depth count, and strings are skipped whole so that brackets
// inside them are not counted.
size_t SkipValue(std::string_view t, size_t p) {
  if (p >= t.size()) return std::string_view::npos;
  if (t[p] == '"') return SkipString(t, p);
  if (t[p] == '{' || t[p] == '[') {
    size_t depth = 0;
    while (p < t.size()) {
      char c = t[p];
      if (c == '"') {
        p = SkipString(t, p);
        if (p == std::string_view::npos) return p;
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') {
        if (--depth == 0) return p + 1;
      }
      ++p;
    }
    return std::string_view::npos;
  }
  while (p < t.size() && t[p] != ',' && t[p] != '}' && t[p] != ']' && t[p] != ' ' && t[p] != '\t' &&
         t[p] != '\n' && t[p] != '\r')
    ++p;
  return p;
}

// Takes the key with its quotes. Only a key with a backslash pays for a real parse, which is
// needed because "a\/b" must match the token a/b; a key that fails to decode matches nothing.
std::optional<std::string> DecodeKey(std::string_view raw) {
  std::string_view inner = raw.substr(1, raw.size() - 2);
  if (inner.find('\\') == std::string_view::npos) return std::string(inner);
  json decoded = json::parse(raw, nullptr, false);
  if (!decoded.is_string()) return std::nullopt;
  return decoded.get<std::string>();
}

constexpr size_t npos = std::string_view::npos;

// Expects p at the opening brace and returns where the wanted member's value starts. In
// {"a":1,"a":2} with occurrence 2, the first match at offset 5 is passed over and 11 is returned.
size_t StepIntoObject(std::string_view t, size_t p, const std::string& token, int occurrence) {
  int seen = 0;
  for (p = SkipSpace(t, p + 1); p < t.size() && t[p] == '"'; p = SkipSpace(t, p + 1)) {
    size_t end = SkipString(t, p);
    if (end == npos) return npos;
    auto key = DecodeKey(t.substr(p, end - p));
    p = SkipSpace(t, end);
    if (p >= t.size() || t[p] != ':') return npos;
    p = SkipSpace(t, p + 1);
    if (key && *key == token && ++seen == occurrence) return p;
    // An npos from SkipValue goes through SkipSpace unchanged and is caught by the bounds check
    // below.
    p = SkipSpace(t, SkipValue(t, p));
    if (p >= t.size() || t[p] != ',') return npos;
  }
  return npos;
}

size_t StepIntoArray(std::string_view t, size_t p, const std::string& token) {
  size_t index = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), index);
  // The whole token must be a number, so "1x" is refused rather than read as 1.
  if (ec != std::errc() || end != token.data() + token.size()) return npos;
  p = SkipSpace(t, p + 1);
  for (size_t i = 0; p < t.size() && t[p] != ']'; ++i) {
    if (i == index) return p;
    p = SkipSpace(t, SkipValue(t, p));
    if (p >= t.size() || t[p] != ',') return npos;
    p = SkipSpace(t, p + 1);
  }
  return npos;
}

}  // namespace

TextPosition PositionAt(std::string_view text, size_t offset) {
  TextPosition pos;
  offset = std::min(offset, text.size());
  for (size_t i = 0; i < offset; ++i) {
    auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++pos.line;
      pos.column = 1;
    } else if ((c & 0xC0) != 0x80) {
      ++pos.column;
    }
  }
  return pos;
}

// Escapes as JSON pointers require: the token a/b becomes /a~1b. An empty path gives an empty
// string, which means the root.
std::string JsonPointerText(const JsonPath& path) {
  std::string out;
  for (auto& token : path) {
    out += '/';
    for (char c : token) {
      if (c == '~')
        out += "~0";
      else if (c == '/')
        out += "~1";
      else
        out += c;
    }
  }
  return out;
}

std::string JsonExceptionCause(const std::exception& e) {
  std::string_view what = e.what();
  if (what.starts_with("[json.exception.")) {
    size_t close = what.find("] ");
    if (close != std::string_view::npos) what.remove_prefix(close + 2);
  }
  if (what.starts_with("parse error")) {
    size_t colon = what.find(": ");
    if (colon != std::string_view::npos) what.remove_prefix(colon + 2);
  }
  return std::string(what);
}

nlohmann::json ParseJson(std::string_view text, std::string_view source) {
  json root;
  BoundedBuilder builder(root);
  bool ok = false;
  try {
    // The last two arguments make text after the document an error and keep comments from being
    // ignored.
    ok = json::sax_parse(text, &builder, json::input_format_t::json, true, false);
  } catch (const json::exception& e) {
    throw AssetError(fmt::format("{}: {}", source, JsonExceptionCause(e)));
  }
  if (ok) return root;
  if (builder.syntax) {
    TextPosition at = PositionAt(text, builder.syntax->offset);
    throw AssetError(fmt::format("{}:{}:{}: {}", source, at.line, at.column, builder.syntax->cause));
  }
  if (builder.refusal) {
    auto& r = *builder.refusal;
    // If the scan cannot follow the path, the message names only the source.
    auto offset = LocateJsonValue(text, r.path, r.occurrence);
    std::string where = offset ? fmt::format("{}:{}:{}", source, PositionAt(text, *offset).line,
                                             PositionAt(text, *offset).column)
                               : std::string(source);
    throw AssetError(fmt::format("{}: {}", where, r.cause));
  }
  throw AssetError(fmt::format("{}: not valid JSON", source));
}

std::optional<size_t> LocateJsonValue(std::string_view text, const JsonPath& path, int occurrence) {
  size_t p = SkipSpace(text, 0);
  for (size_t i = 0; i < path.size(); ++i) {
    if (p >= text.size()) return std::nullopt;
    // The occurrence applies to the last token alone; earlier ones take the first member of their
    // name. An empty path leads to the first character that is not a space.
    int nth = i + 1 == path.size() ? occurrence : 1;
    if (text[p] == '{')
      p = StepIntoObject(text, p, path[i], nth);
    else if (text[p] == '[')
      p = StepIntoArray(text, p, path[i]);
    else
      return std::nullopt;
    if (p == npos) return std::nullopt;
  }
  if (p >= text.size()) return std::nullopt;
  return p;
}

std::string DescribeJsonError(std::string_view source, std::string_view text, const JsonPath& path,
                              std::string_view cause) {
  std::string out(source);
  // A missing member is reported where its object starts.
  for (size_t len = path.size() + 1; len-- > 0;) {
    // Tries the full path first, then drops one token at a time. For a missing /children/0/name
    // the place becomes that of /children/0, while the message still prints the full pointer.
    JsonPath prefix(path.begin(), path.begin() + static_cast<std::ptrdiff_t>(len));
    if (auto offset = LocateJsonValue(text, prefix)) {
      TextPosition at = PositionAt(text, *offset);
      out += fmt::format(":{}:{}", at.line, at.column);
      break;
    }
  }
  if (!path.empty()) out += ": " + JsonPointerText(path);
  return out + ": " + std::string(cause);
}

}  // namespace engine
