#pragma once
// The asset store: typed loads by key from the files under one root folder. Each type has a
// loader (registered by whoever owns the type); an asset is parsed once, cached by key and handed
// out shared and read-only, for good (assets are never released). Everything runs on the main
// thread.
//
//   store.RegisterLoader<Dialogue>([](const LoadContext& ctx) { return ParseDialogue(ctx.ReadJson()); });
//   auto prefab = store.Load<Prefab>("Assets/MyGame/Prefabs/Game/heart.prefab");   // now, or throws
//   auto level = co_await store.LoadAsync<Prefab>(key);                             // a later frame
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>

#include "engine/assets/asset_error.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"

namespace engine {

/// Largest file the store reads.
inline constexpr std::uintmax_t kMaxAssetFileBytes = 64u << 20;

class AssetStore;

/// What a loader gets: the key, its file (checked, inside the root) and the store, for loading
/// the assets this one refers to.
struct LoadContext {
  AssetStore& store;
  std::string key;
  std::filesystem::path path;

  /// The whole file. Throws AssetError when it cannot be read or exceeds kMaxAssetFileBytes.
  std::string ReadText() const;
  /// The file as strict JSON (json_text.h); errors read "<key>:<line>:<column>: <cause>".
  nlohmann::json ReadJson() const;
};

/// The outcome of a load in callback form: the asset, or the error (an AssetError).
template <class T>
struct LoadResult {
  std::shared_ptr<const T> asset;
  std::exception_ptr error;

  explicit operator bool() const { return asset != nullptr; }
  /// The error's text; empty on success.
  std::string errorText() const {
    if (!error) return {};
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "unknown error";
    }
  }
};

/// Any file as text, for the few assets read by hand.
struct TextAsset {
  std::string text;
};

class AssetStore {
 public:
  template <class T>
  using Loader = std::function<std::shared_ptr<const T>(const LoadContext&)>;

  /// Throws AssetError when `root` is not a folder. Prefab and TextAsset loaders come built in.
  explicit AssetStore(const std::filesystem::path& root);
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  /// The root folder, symlinks resolved.
  const std::filesystem::path& root() const { return root_; }

  /// The file of `key`: a well-formed key (asset_key.h) naming a regular file that, symlinks
  /// resolved, lies inside the root. Throws AssetError naming the key.
  std::filesystem::path Resolve(std::string_view key) const;

  /// Sets (or replaces) the loader of T; `typeName` names T in errors ("material").
  template <class T>
  void RegisterLoader(Loader<T> loader, std::string typeName = {}) {
    if (typeName.empty()) typeName = TypeName(typeid(T));
    loaders_[std::type_index(typeid(T))] = {
        std::move(typeName),
        [loader = std::move(loader)](const LoadContext& ctx) -> Erased { return loader(ctx); }};
  }
  template <class T>
  bool HasLoader() const {
    return loaders_.contains(std::type_index(typeid(T)));
  }

  /// Loads now, or returns the cached asset. Throws AssetError ("asset "<key>" ...: <cause>").
  /// Loaders call this for the assets theirs refers to.
  template <class T>
  std::shared_ptr<const T> Load(std::string_view key) {
    return std::static_pointer_cast<const T>(LoadErased(typeid(T), key));
  }
  /// The cached asset, or null when it was not loaded (yet).
  template <class T>
  std::shared_ptr<const T> Cached(std::string_view key) const {
    auto it = cache_.find({std::type_index(typeid(T)), std::string(key)});
    return it == cache_.end() ? nullptr : std::static_pointer_cast<const T>(it->second);
  }

  /// Loads on a later frame: the task completes at the scheduler's next frame (never within
  /// this call) with the asset, or fails with its AssetError. Requests for one key share one
  /// load. Throws std::logic_error when there is no scheduler.
  template <class T>
  Task<std::shared_ptr<const T>> LoadAsync(std::string key) {
    return LoadLater<T>(RequireScheduler(), std::move(key));
  }
  /// The same for code outside coroutines: `done` runs on a later frame with the asset or the
  /// error. An exception from `done` goes to the task error sink.
  template <class T>
  void LoadAsync(std::string key, std::function<void(LoadResult<T>)> done) {
    CallLater<T>(RequireScheduler(), std::move(key), std::move(done));
  }
  /// Where the asynchronous loads wait; null (the default): Scheduler::Current() at each call.
  void SetScheduler(Scheduler* scheduler) { scheduler_ = scheduler; }

  /// A built-in text resource, read now: Resources/<name>.txt, else the one file in that folder
  /// whose name without extension is the last part of `name`. Throws AssetError when there is
  /// none, or more than one.
  std::string LoadTextResource(std::string_view name) const;

 private:
  using Erased = std::shared_ptr<const void>;
  struct LoaderEntry {
    std::string typeName;
    std::function<Erased(const LoadContext&)> load;
  };
  using CacheKey = std::pair<std::type_index, std::string>;

  static std::string TypeName(const std::type_info& type);
  Erased LoadErased(const std::type_info& type, std::string_view key);
  Scheduler& RequireScheduler() const;

  template <class T>
  Task<std::shared_ptr<const T>> LoadLater(Scheduler& scheduler, std::string key) {
    co_await scheduler.NextFrame();
    co_return Load<T>(key);
  }
  template <class T>
  Task<void> CallLater(Scheduler& scheduler, std::string key, std::function<void(LoadResult<T>)> done) {
    co_await scheduler.NextFrame();
    LoadResult<T> result;
    try {
      result.asset = Load<T>(key);
    } catch (...) {
      result.error = std::current_exception();
    }
    done(std::move(result));
  }
  /// The canonical path of `key`, inside the root; throws when it is refused or missing.
  std::filesystem::path ResolveInside(std::string_view key, std::string_view what) const;

  std::filesystem::path root_;
  std::unordered_map<std::type_index, LoaderEntry> loaders_;
  std::map<CacheKey, Erased> cache_;
  std::set<CacheKey> loading_;  // loads under way, to refuse an asset that refers to itself
  Scheduler* scheduler_ = nullptr;
};

/// Reads a whole file for `key` (in errors), at most kMaxAssetFileBytes; throws AssetError.
std::string ReadAssetFile(const std::filesystem::path& path, std::string_view key);

}  // namespace engine
