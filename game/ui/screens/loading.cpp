/*
 * Animates a waiting text by adding a dot at each step and taking the dots away again after the
 * third.
 */
#include "game/ui/screens/loading.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/platform/utf8.h"
#include "engine/scene/scene.h"
#include "engine/ui/text.h"

const NodeBindings<Loading>& Loading::Bindings() {
  static const NodeBindings<Loading> table{
      NodeField<Loading>("uiText", &Loading::uiText, NodePath("Image/Text")),
  };
  return table;
}

void Loading::Awake() { NodePath::LinkNode(*this); }

void Loading::Start() { stringBuilder = engine::utf8::ToUtf32(uiText->text()); }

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
  // With a base text of three characters the length runs 3, 4, 5, 6 and back to 3; a longer base
  // text would lose letters to the erase.
  if (stringBuilder.size() < 6)
    stringBuilder += U'.';
  else
    stringBuilder.erase(3, 3);
  uiText->SetText(engine::utf8::FromUtf32(stringBuilder));
}
