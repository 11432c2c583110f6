// Holds destroyed objects until the end of the frame so that code still on the stack never
// touches freed memory; the frame loop empties it.
#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

struct Graveyard {
    static void Bury(std::unique_ptr<Object> obj);
    static void Flush();
};

}  // namespace engine
