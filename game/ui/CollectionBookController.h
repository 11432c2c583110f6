// CollectionBookController: the collection book, a full-screen page of every pet kind the game has,
// tier by tier: a found kind shows its picture, name and the copies owned; one not found yet shows
// its dark silhouette and "???". Every cell and tier heading carries the tier's colour and its stars
// (TierMarks). Opened by the HUD's book button; rebuilt from the roster each time it opens.
//
//   CollectionBookController::Build(canvas, hudPanel, layout)   the page and the HUD button
//   Entries(pets, roster)                                       what the page shows (dump, tests)
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/progress/PetTier.h"
#include "game/progress/RecordList.h"
#include "game/progress/StoredPetData.h"
#include "game/ui/widgets/LayoutReader.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class PetManager;
struct PetModel;

class CollectionBookController : public engine::Component {
public:
    struct Entry {
        PetTier tier = PetTier::Common;
        int32_t index = 0;
        std::shared_ptr<PetModel> kind;
        bool found = false;   // discovered in the roster
        int32_t owned = 0;    // copies owned (0 while not found)
    };
    struct Grid {
        int32_t columns = 4;
        engine::Vector2 cellSize{232, 272};
        engine::Vector2 spacing{18, 20};
        engine::Vector2 padding{24, 10};  // left, top
        float sectionHeight = 96;
    };
    struct Texts {
        std::string progress = "{0}/{1} KINDS FOUND";
        std::string unknownName = "???";
    };

    // Every kind of the four tiers in tier order, then position, with what the roster says of it.
    static std::vector<Entry> Entries(const PetManager& pets, const RecordList<StoredPetData>* roster);

    // Builds the page under `canvasRoot` (closed) and the book button on `hudPanel` (may be null);
    // null when the layout has no usable root (reported).
    static CollectionBookController* Build(engine::Transform* canvasRoot, engine::Transform* hudPanel, LayoutFile file);

    void Open();
    void Close();
    bool IsOpen() const;
    // The page's entries as last laid out.
    const std::vector<Entry>& entries() const { return entries_; }

private:
    void Refresh();
    void ShowCell(engine::GameObject* cell, const Entry& e) const;

    Grid grid_;
    Texts texts_;
    engine::Ref<engine::GameObject> page_;
    engine::Ref<engine::Transform> list_;
    engine::Ref<engine::ui::Text> progressTMP_;
    std::vector<engine::Ref<engine::GameObject>> cells_;
    std::vector<engine::Ref<engine::GameObject>> sections_;
    std::vector<Entry> entries_;
    std::shared_ptr<const LayoutFile> ownedFile_;
};

}  // namespace game
