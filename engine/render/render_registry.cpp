/*
 * Fetches the registry from the current Context instead of a static.
 */
#include "engine/render/render_registry.h"

#include "engine/core/context.h"

namespace engine {

RenderRegistry& RenderRegistry::Global() { return Context::Current().Own<RenderRegistry>(); }

}  // namespace engine
