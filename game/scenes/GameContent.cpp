#include "game/scenes/GameContent.h"

namespace game {

ContentDefs& GameContent::defs() {
    static ContentDefs defs;
    return defs;
}

}  // namespace game
