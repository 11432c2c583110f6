/*
 * Holds the single definition of each GL function pointer and fills them in list order, stopping
 * at the first name that cannot be resolved.
 */
#include "engine/render/detail/GLFunctions.h"

#include <SDL.h>

namespace engine::gl {

#define SHARDPAWS_GL_DEFINE(type, name) type name = nullptr;
SHARDPAWS_GL_FUNCTIONS(SHARDPAWS_GL_DEFINE)
#undef SHARDPAWS_GL_DEFINE

bool Load(const char** missing) {
// Stringizing turns the entry Clear into "glClear". That literal has static storage, so *missing
// stays valid after the return; a null missing is allowed, and success leaves *missing untouched.
#define SHARDPAWS_GL_LOAD(type, name)                                                   \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));                   \
    if (!name) {                                                                        \
        if (missing) *missing = "gl" #name;                                             \
        return false;                                                                   \
    }
    SHARDPAWS_GL_FUNCTIONS(SHARDPAWS_GL_LOAD)
#undef SHARDPAWS_GL_LOAD
    return true;
}

}  // namespace engine::gl
