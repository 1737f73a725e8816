#ifdef __EMSCRIPTEN__
#include "engine/platform/web_storage.h"

#include <emscripten.h>

namespace engine::web {
namespace {

// One sync at a time (IDBFS walks the whole tree); writes that come during one are taken by the next.
// clang-format off
EM_JS(void, rollchain_persist_files, (), {
  var state = Module.rollchainPersist || (Module.rollchainPersist = {busy: false, again: false});
  function run() {
    state.busy = true;
    state.again = false;
    FS.syncfs(false, function(error) {
      if (error) console.error("saving to IndexedDB failed: " + error);
      state.busy = false;
      if (state.again) run();
    });
  }
  if (state.busy) state.again = true;
  else run();
});
// clang-format on

}  // namespace

void PersistFiles() { rollchain_persist_files(); }

}  // namespace engine::web
#endif
