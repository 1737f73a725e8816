/*
 * Holds the one process-wide registry, built on the first call.
 */
#include "engine/render/render_registry.h"

namespace engine {

RenderRegistry& RenderRegistry::Global() {
  static RenderRegistry registry;
  return registry;
}

}  // namespace engine
