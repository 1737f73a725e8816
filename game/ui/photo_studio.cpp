/*
 * Keeps a weighted list of balls the player does not own and displays one of them as a turning
 * model. Awake fills the list and its weight total from the shop table, and the AchieveSphere
 * event takes out balls as they become owned. SpawnSphere draws from what is left, loads the model
 * or reuses an earlier copy, and hands it to Update to turn. The total must equal the sum of the
 * listed weights, or draws would miss or favour candidates.
 */
#include "game/ui/photo_studio.h"

#include <algorithm>
#include <string>

#include "engine/assets/instantiate.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/scene/scene.h"
#include "game/actors/ball.h"
#include "game/actors/ball_rotation_fix.h"
#include "game/core/event_center.h"
#include "game/core/game_events.h"
#include "game/core/game_loader.h"
#include "game/data/game_data.h"
#include "game/data/shop_mgr.h"

namespace {

bool Owned(int id) {
  const auto& owned = GameData::Instance().data.hasSphereId;
  return std::find(owned.begin(), owned.end(), id) != owned.end();
}

}  // namespace

void PhotoStudio::Awake() {
  const ShopMgr& shop = ShopMgr::instance();
  engine::Log(std::to_string(shop.idDataDic.size()));
  for (const auto& row : shop.idDataDic) {
    const auto* ball = dynamic_cast<const ShopBean*>(row.row.get());
    // Skips rows of another type, rows whose Key() is not positive, and balls already owned.
    if (!ball || ball->Key() <= 0 || Owned(ball->Id())) continue;
    sphereArr.push_back(*ball);
    totalWeight += ball->Roll_value();
  }
  listeners_ += EventCenter::AddListener(GameEvents::AchieveSphere,
                                         CallBack<int>(this, &PhotoStudio::RemoveShowSphere));
}

void PhotoStudio::OnDestroy() { listeners_.Clear(); }

void PhotoStudio::Update() {
  if (!isShow) return;
  // Scaled by frame time: at 40 degrees per second, a frame of 0.5 s turns the ball 20 degrees.
  if (engine::GameObject* ball = curShowSphere.get())
    ball->transform().RotateLocal(glm::vec3(0, kTurnSpeed * scene().time().deltaTime, 0));
}

void PhotoStudio::RemoveShowSphere(int id) {
  auto it =
      std::find_if(sphereArr.begin(), sphereArr.end(), [id](const ShopBean& b) { return b.Id() == id; });
  if (it != sphereArr.end()) {
    // Taken off before erase, which invalidates the iterator. An id not in the list leaves the
    // total alone.
    totalWeight -= it->Roll_value();
    engine::Log("移除后总权重为" + std::to_string(totalWeight));
    sphereArr.erase(it);
  }
  LogCandidates();
}

void PhotoStudio::LogCandidates() const {
  std::string line;
  for (const ShopBean& b : sphereArr) line += (line.empty() ? "" : ",") + std::to_string(b.Id());
  engine::Log("[" + line + "]");
}

std::optional<ShopBean> PhotoStudio::FindBean(int value) {
  int sum = 0;
  for (const ShopBean& b : sphereArr) {
    sum += b.Roll_value();
    engine::Log("当前区间值" + std::to_string(sum) + "当前随机值" + std::to_string(value));
    // With weights 2, 3 and 5, values 1 to 2 give the first ball, 3 to 5 the second and 6 to 10
    // the third, so each ball's share of the draws matches its weight.
    if (sum >= value) return b;
  }
  engine::Log("随机模块出错,没有找到权重内小球");
  return std::nullopt;
}

std::optional<ShopBean> PhotoStudio::WeightedPick() {
  return FindBean(engine::Random::Global().RangeInclusive(1, totalWeight));
}

engine::Task<void> PhotoStudio::SpawnSphere() {
  // Hidden before the draw, so the previous ball also disappears when no candidate is found.
  if (engine::GameObject* last = lastShow.get()) last->SetActive(false);
  bean = WeightedPick();
  if (!bean) co_return;
  // Looks for a copy left under this object by an earlier pick, so the same ball is not loaded and
  // instantiated twice.
  engine::GameObject* shown = gameObject().FindChild(bean->Path() + "(Clone)");
  if (!shown) {
    PrefabRef asset = co_await GameLoader::Instance().LoadBall(bean->Id());
    engine::GameObject& copy = engine::Instantiate(scene(), *asset, &gameObject());
    // A still life: no physics, no contacts, no state machine of its own.
    if (auto* body = copy.GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
    if (auto* ball = copy.GetComponent<Ball>()) ball->SetEnabled(false);
    if (auto* collider = copy.GetComponent<engine::Collider>()) collider->SetEnabled(false);
    // The rotation fix sits on the first child, and front() needs a non-empty list.
    if (!copy.children().empty())
      if (auto* fix = copy.children().front()->GetComponent<BallRotationFix>()) fix->SetEnabled(false);
    shown = &copy;
  }
  // Set only once the model exists, since the load above may suspend for several frames.
  curShowSphere = shown;
  shown->SetActive(true);
  isShow = true;
  lastShow = shown;
}
