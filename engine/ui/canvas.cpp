/*
 * Ties a canvas to its scene: enabling it installs the input's UI hit test and joins the
 * CanvasSystem when the scene has one. Without that system, Update and LateUpdate run the pointer
 * and drawing steps themselves. PlaceRoot turns the window size and scale factor into the root
 * transform, while HitTest searches hits_, the target list behind both pointer routing and the
 * input's callback.
 */
#include "engine/ui/canvas.h"

#include "engine/input/input.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_fields.h"

namespace engine::ui {

void Canvas::Deserialize(const nlohmann::json& f) {
  fields::CheckKnown(f, {"renderMode", "dragThreshold"}, "Canvas");
  renderMode_ = fields::Enum(f, "renderMode", {"ScreenSpaceOverlay", "ScreenSpaceCamera"}, renderMode_);
  dragThreshold_ = fields::Float(f, "dragThreshold", dragThreshold_);
}

void Canvas::Awake() { PlaceRoot(); }

void Canvas::OnEnable() {
  InstallHitTest();
  if (CanvasSystem* system = scene().service<CanvasSystem>()) system->Add(*this);
}

void Canvas::OnDisable() {
  UninstallHitTest();
  // Drops a press in progress, so its release gives no click if the canvas is enabled again
  // meanwhile.
  press_ = Press{};
  if (CanvasSystem* system = scene().service<CanvasSystem>()) system->Remove(*this);
}

void Canvas::Update() {
  if (!scene().service<CanvasSystem>()) RoutePointer(scene().service<Input>());
}

void Canvas::LateUpdate() {
  if (!scene().service<CanvasSystem>()) Render(scene().time().deltaTime);
}

void Canvas::RoutePointer(Input* input) {
  InstallHitTest();  // the input service may have arrived after the canvas
  if (input) ProcessInput(*input);
}

// --- Size ------------------------------------------------------------------------------------

glm::vec2 Canvas::screenSize() const {
  if (const ScreenSize* s = scene().service<ScreenSize>()) return s->pixels;
  return screenSize_;
}

void Canvas::SetScreenSize(glm::vec2 pixels) {
  screenSize_ = pixels;
  PlaceRoot();
}

float Canvas::scaleFactor() const {
  const CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
  float k = scaler ? scaler->ScaleFor(screenSize()) : 1.0f;
  // A zero, negative or NaN factor becomes 1, because size() divides by the result.
  return k > 0.0f ? k : 1.0f;
}

Rect Canvas::rootRect() const {
  glm::vec2 s = size();
  return {-s * 0.5f, s * 0.5f};
}

void Canvas::PlaceRoot() {
  Transform& t = transform();
  // A 1080 x 1920 window puts the root at (540, 960); with a factor of 2, rootRect() runs from
  // (-270, -480) to (270, 480).
  glm::vec3 position(screenSize() * 0.5f, 0.0f);
  glm::vec3 scale(scaleFactor());
  if (t.localPosition() != position) t.SetLocalPosition(position);
  if (t.localScale() != scale) t.SetLocalScale(scale);
  if (t.localRotation() != glm::quat(1.0f, 0.0f, 0.0f, 0.0f))
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parent(); o; o = o->parent())
    if (o->GetComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* found = nullptr;
  // The climb goes on after a match, so the outermost canvas replaces any nested one found
  // earlier.
  for (const GameObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) found = c;
  return found;
}

UiPainter* Canvas::painter() const { return painter_ ? painter_ : scene().service<UiPainter>(); }

// --- Hit testing -----------------------------------------------------------------------------

void Canvas::InstallHitTest() {
  Input* input = scene().service<Input>();
  // Returning early for an unchanged service makes this cheap enough for RoutePointer to repeat on
  // each call.
  if (!input || input == hitTestInput_) return;
  // The token keeps a canvas that died with its scene (no hooks run then) from being called.
  input->SetUiHitTest([token = lifeToken(), this](glm::vec2 p) { return !token.expired() && IsOverUi(p); });
  hitTestInput_ = input;
}

void Canvas::UninstallHitTest() {
  // The stored pointer is used only while it is still the scene's input service.
  if (hitTestInput_ && scene().service<Input>() == hitTestInput_) hitTestInput_->SetUiHitTest(nullptr);
  hitTestInput_ = nullptr;
}

namespace {

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 p) {
  return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

/// Inside a convex quad of either winding, edges included.
bool InQuad(const glm::vec2 (&q)[4], glm::vec2 p) {
  bool anyNegative = false, anyPositive = false;
  for (int i = 0; i < 4; ++i) {
    // For corners (0,0), (2,0), (2,2), (0,2), the point (3,1) gives 2 on the first edge and -2 on
    // the second; mixed signs mean outside.
    float c = Cross(q[i], q[(i + 1) % 4], p);
    anyNegative = anyNegative || c < 0.0f;
    anyPositive = anyPositive || c > 0.0f;
  }
  return !(anyNegative && anyPositive);
}

}  // namespace

GameObject* Canvas::HitTest(glm::vec2 screen) const {
  // Searched from the end, so the target recorded last wins where several overlap.
  for (auto it = hits_.rbegin(); it != hits_.rend(); ++it) {
    if (!it->clip.Contains(screen) || !it->bounds.Contains(screen) || !InQuad(it->corners, screen)) continue;
    // A target whose object is gone is passed over, letting the one beneath answer.
    if (GameObject* o = it->object.get()) return o;
  }
  return nullptr;
}

}  // namespace engine::ui
