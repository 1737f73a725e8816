#pragma once
// Lets the asset store load sound clips: the bytes of the file, made playable by the player in use.
#include "engine/assets/asset_store.h"
#include "engine/audio/sound_player.h"

namespace engine {

inline void RegisterAudioClipLoader(AssetStore& store, SoundPlayer& player) {
  store.RegisterLoader<AudioClip>(
      [&player](const LoadContext& ctx) -> std::shared_ptr<const AudioClip> {
        return player.LoadClip(ctx.key, ctx.ReadText());
      },
      "audio clip");
}

}  // namespace engine
