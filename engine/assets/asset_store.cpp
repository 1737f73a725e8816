/*
 * Finds files under a canonical root folder and turns them into cached, typed assets. LoadErased,
 * behind the typed loads, looks in the cache, picks the loader by type, resolves the key to a path
 * inside the root and stores the result under type and key. A loader may call back into the store
 * for further assets, and loading_ catches cycles among them. LoadTextResource goes through the
 * same path checks but bypasses loaders and cache, so each call reads the file again.
 */
#include "engine/assets/asset_store.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/assets/asset_key.h"
#include "engine/assets/json_text.h"
#include "engine/assets/prefab.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

// Compares whole path components, so /data/assets2 does not count as inside /data/assets. The root
// itself gives false, since path must have a component left over. Both paths must already be
// canonical, as ".." is not interpreted here.
bool IsInside(const fs::path& root, const fs::path& path) {
  auto r = root.begin(), p = path.begin();
  for (; r != root.end(); ++r, ++p)
    if (p == path.end() || *r != *p) return false;
  return p != path.end();
}

}  // namespace

std::string ReadAssetFile(const fs::path& path, std::string_view key) {
  std::error_code ec;
  auto size = fs::file_size(path, ec);
  if (ec)
    throw AssetError(fmt::format("asset {}: cannot read {}: {}", QuoteKey(key), path.string(), ec.message()));
  if (size > kMaxAssetFileBytes)
    throw AssetError(fmt::format("asset {}: {} bytes, more than the {} an asset may have", QuoteKey(key),
                                 size, kMaxAssetFileBytes));
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file)
    throw AssetError(
        fmt::format("asset {}: cannot read {}: {}", QuoteKey(key), path.string(), std::strerror(errno)));
  std::string text;
  char buffer[1 << 16];
  size_t got = 0;
  // Read to the end rather than trust the size: the file may have changed since.
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    text.append(buffer, got);
    // Stops at most one buffer past the limit, so a file that keeps growing cannot fill memory;
    // the size test after the close then throws.
    if (text.size() > kMaxAssetFileBytes) break;
  }
  // The error flag is taken before fclose, which ends the stream's life, and the throws wait until
  // the file is closed.
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) throw AssetError(fmt::format("asset {}: cannot read {}", QuoteKey(key), path.string()));
  if (text.size() > kMaxAssetFileBytes)
    throw AssetError(
        fmt::format("asset {}: more than the {} bytes an asset may have", QuoteKey(key), kMaxAssetFileBytes));
  return text;
}

std::string LoadContext::ReadText() const { return ReadAssetFile(path, key); }

nlohmann::json LoadContext::ReadJson() const { return ParseJson(ReadText(), key); }

AssetStore::AssetStore(const fs::path& root) {
  std::error_code ec;
  // ResolveInside compares canonical paths with root_ component by component, so the root has to
  // be stored in that form too.
  root_ = fs::canonical(root, ec);
  if (ec || !fs::is_directory(root_, ec))
    throw AssetError(fmt::format("asset root {} is not a folder", root.string()));

  RegisterLoader<Prefab>(
      [](const LoadContext& ctx) {
        Prefab::Options options;
        options.store = &ctx.store;
        return Prefab::Parse(ctx.ReadText(), ctx.key, options);
      },
      "prefab");
  RegisterLoader<TextAsset>(
      [](const LoadContext& ctx) { return std::make_shared<const TextAsset>(TextAsset{ctx.ReadText()}); },
      "text");
}

std::string AssetStore::TypeName(const std::type_info& type) {
  int status = 0;
  // The demangled name is a malloc'd buffer, or null on failure, which free accepts. It is copied
  // into out before being freed.
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  std::free(name);
  return out;
}

fs::path AssetStore::ResolveInside(std::string_view key, std::string_view what) const {
  if (auto problem = AssetKeyProblem(key))
    throw AssetError(fmt::format("{} key {} refused: {}", what, QuoteKey(key), *problem));
  fs::path lexical = root_ / fs::path(std::string(key));
  std::error_code ec;
  fs::path real = fs::canonical(lexical, ec);
  if (ec) throw AssetError(fmt::format("{} {} not found: no file {}", what, QuoteKey(key), lexical.string()));
  // Symlinks may point anywhere; what counts is where the path ends up.
  if (!IsInside(root_, real))
    throw AssetError(fmt::format("{} key {} refused: leaves the asset root", what, QuoteKey(key)));
  return real;
}

fs::path AssetStore::Resolve(std::string_view key) const {
  fs::path real = ResolveInside(key, "asset");
  std::error_code ec;
  // ResolveInside accepts folders as well, which LoadTextResource relies on; only this step
  // narrows the result to regular files.
  if (!fs::is_regular_file(real, ec))
    throw AssetError(fmt::format("asset {} is not a regular file", QuoteKey(key)));
  return real;
}

// Failures are not cached, so a later call for the same key tries again. The same key asked for as
// two types gives two entries.
AssetStore::Erased AssetStore::LoadErased(const std::type_info& type, std::string_view key) {
  CacheKey cacheKey{std::type_index(type), std::string(key)};
  if (auto it = cache_.find(cacheKey); it != cache_.end()) return it->second;

  auto loader = loaders_.find(cacheKey.first);
  if (loader == loaders_.end())
    throw AssetError(fmt::format("asset {}: no loader for the type {}", QuoteKey(key), TypeName(type)));
  LoaderEntry entry = loader->second;  // a copy: the loader may replace loaders while it runs
  fs::path path = Resolve(key);
  // If the loader of A loads B and that of B loads A, the second request for A misses the cache,
  // which is filled only after a loader returns, and is caught here instead of recursing without
  // end.
  if (loading_.contains(cacheKey))
    throw AssetError(
        fmt::format("asset {}: refers to itself (it is asked for while it loads)", QuoteKey(key)));

  loading_.insert(cacheKey);
  // Takes the entry out on return and on throw alike; left behind, it would make a retry after a
  // failed load look like a cycle.
  struct Done {
    std::set<CacheKey>& set;
    const CacheKey& key;
    ~Done() { set.erase(key); }
  } done{loading_, cacheKey};

  Erased asset;
  try {
    asset = entry.load(LoadContext{*this, cacheKey.second, std::move(path)});
  } catch (const AssetError&) {
    // Passed on unchanged, so a failure in a nested asset keeps its own text; other standard
    // exceptions are wrapped below to name the key.
    throw;
  } catch (const std::exception& e) {
    throw AssetError(fmt::format("asset {}: {}", QuoteKey(key), e.what()));
  }
  if (!asset)
    throw AssetError(fmt::format("asset {}: the {} loader gave nothing", QuoteKey(key), entry.typeName));
  cache_.emplace(cacheKey, asset);
  return asset;
}

Scheduler& AssetStore::RequireScheduler() const {
  Scheduler* scheduler = scheduler_ ? scheduler_ : Scheduler::Current();
  if (!scheduler) throw std::logic_error("asynchronous asset loads need a scheduler");
  return *scheduler;
}

std::string AssetStore::LoadTextResource(std::string_view name) const {
  if (auto problem = AssetKeyProblem(name))
    throw AssetError(fmt::format("text resource {} refused: {}", QuoteKey(name), *problem));
  std::string base = "Resources/" + std::string(name);
  std::string key = base + ".txt";
  std::error_code ec;
  // Once the .txt exists it is the only candidate: if it cannot be resolved or read, the error
  // goes out and no other extension is tried.
  if (fs::exists(root_ / key, ec)) return ReadAssetFile(Resolve(key), key);

  // Another extension: the single file of that folder whose stem is the name.
  size_t slash = base.rfind('/');
  // For the name "Data/levels", folderKey is "Resources/Data" and stem is "levels". The
  // "Resources/" prefix ensures that rfind finds a slash.
  std::string folderKey = base.substr(0, slash), stem = base.substr(slash + 1);
  std::vector<std::string> matches;
  fs::path folder;
  // A folder that is missing or refused counts as one without matches, so the error below names
  // the resource and not the folder.
  try {
    folder = ResolveInside(folderKey, "text resource");
  } catch (const AssetError&) {
    folder.clear();
  }
  if (!folder.empty() && fs::is_directory(folder, ec)) {
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
      if (it->path().stem() == stem) matches.push_back(it->path().filename().string());
  }
  // Directory order is unspecified; sorting keeps the ambiguity message stable.
  std::sort(matches.begin(), matches.end());
  if (matches.empty())
    throw AssetError(fmt::format("text resource {} not found: no {} nor another file named {}.*",
                                 QuoteKey(name), key, stem));
  if (matches.size() > 1)
    throw AssetError(
        fmt::format("text resource {} is ambiguous: {}", QuoteKey(name), fmt::join(matches, ", ")));
  // The match goes through Resolve because it may itself be a symlink that leads out of the root.
  key = folderKey + "/" + matches.front();
  return ReadAssetFile(Resolve(key), key);
}

}  // namespace engine
