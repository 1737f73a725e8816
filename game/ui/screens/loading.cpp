#include "game/ui/screens/loading.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"

namespace {

// The page's texts are valid UTF-8 (they come from the prefab's JSON).
std::u32string Utf8ToUtf32(const std::string& in) {
  std::u32string out;
  for (std::size_t i = 0; i < in.size();) {
    const auto b = static_cast<unsigned char>(in[i]);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + k < in.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(in[i + k]) & 0x3F);
    out += c;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::string Utf32ToUtf8(const std::u32string& in) {
  std::string out;
  for (char32_t c : in) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace

const NodeBindings<Loading>& Loading::Bindings() {
  static const NodeBindings<Loading> table{
      NodeField<Loading>("uiText", &Loading::uiText, NodePath("Image/Text")),
  };
  return table;
}

void Loading::Awake() { NodePath::LinkNode(*this); }

void Loading::Start() { stringBuilder = Utf8ToUtf32(uiText->text()); }

void Loading::Update() {
  timer += scene().time().deltaTime;
  if (timer > kStep) {
    ShowLoadTextEffect();
    timer = 0.0f;
  }
}

void Loading::OnShow() { timer = 0.0f; }

void Loading::ShowLoadTextEffect() {
  engine::Log(std::to_string(stringBuilder.size()));
  if (stringBuilder.size() < 6)
    stringBuilder += U'.';
  else
    stringBuilder.erase(3, 3);
  uiText->SetText(Utf32ToUtf8(stringBuilder));
}
