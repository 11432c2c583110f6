// HarnessNames: the short names scripts use for the game's controls and places, beside the scene
// objects' own names (which keep working as they are).
//
//   interface (tap)   PetCell_<cellID>, SlotCell_<k> (k-th slot of the equip grid), FuseCell_<k>,
//                     PurchaseButton, PurchaseCloseButton (of whichever purchase pop-up is open)
//   world (walkto)    EggShop_<tier 0-3>, Upgrade_<type>, EggPlatform_<section>,
//                     Lootable_<section>_<lootID>
//
// A name that is none of these is returned unchanged, so the scene's own names pass straight through.
#pragma once
#include <string>

namespace engine {
class GameObject;
}

namespace app::HarnessNames {

// The scene object name an interface short name stands for now (the name itself otherwise).
std::string InterfaceName(const std::string& name);

// The active world object a short name stands for; null when the short name names nothing now.
// Other names: the active scene object of that name.
engine::GameObject* FindWorldObject(const std::string& name);

}  // namespace app::HarnessNames
