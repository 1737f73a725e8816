/*
 * Picks the ghost's path, a stored best run before any guide. The returned points are a view into
 * this object's storage, so they must not be held across Forget or SetGuide for that level.
 */
#include "game/replay/ghost_source.h"

#include "game/services/game_settings.h"

GhostSource::Path GhostSource::For(int level) {
  if (!store_) store_.emplace(ReplayStore::DefaultFolder());
  const GameSettings::Game& settings = GameSettings::Current().game;
  if (const std::optional<RunRecording>& best = store_->BestRun(level))
    return settings.ghost ? Path{Kind::Best, best->ghost} : Path{};
  if (!settings.guideGhost) return {};
  if (auto guide = guides_.find(level); guide != guides_.end()) return {Kind::Guide, guide->second};
  // An ask made while requestGuide is unset does not mark the level as asked.
  if (requestGuide && asked_.insert(level).second) requestGuide(level);
  return {};
}

void GhostSource::Forget(int level) {
  if (store_) store_->Forget(level);
}

void GhostSource::SetGuide(int level, std::vector<glm::vec3> path) { guides_[level] = std::move(path); }
