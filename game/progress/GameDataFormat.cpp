/*
 * Translates GameData to and from the bytes of an MS-NRBF save by way of a graph of objects, lists
 * and strings. Build() describes the stored classes once, and the writer and the reader both work
 * from that schema. Encode fills the graph from the game's records and has the writer turn it into
 * bytes; Decode has the reader fill the same graph and then builds new records from it. The index
 * enums tie these parts together, and values land in the wrong members if their order departs from
 * Build(). Both directions use graph_, so one format object handles one call at a time.
 */
#include "game/progress/GameDataFormat.h"

#include <memory>
#include <string>

namespace game {

using engine::NrbfGraph;
using engine::NrbfMemberKind;
using engine::NrbfSchema;
using engine::NrbfStatus;
using engine::NrbfValue;
using engine::NrbfValueKind;

namespace {

// Schema indices, in the order Build() declares them.
enum EnumIndex { kPetTier, kUpgradeType };
// StoredLootableData is declared by the fifth AddClass call, so its index is 4. A class inserted
// in the middle shifts the later ones and needs the same insertion here.
enum ClassIndex { kGameData, kStoredPetData, kUpgradeModel, kStoredEggPlatformData, kStoredLootableData };
// Each member enum counts from 0 within its own class: kGdTotalEquippingSlotsUnlocked is 5 because
// Build() adds that member to kGameData sixth.
enum GameDataMember {
    kGdCurrentMoney, kGdMoneyMultiplier, kGdCurrentGameExperience, kGdStoredPetDatas, kGdCurrentUpgradeModels,
    kGdTotalEquippingSlotsUnlocked, kGdStoredEggPlatformDatas, kGdStoredLootableDatas
};
// The longer name kPetTierMember avoids a clash: unscoped enums put their names in the surrounding
// namespace, where kPetTier is already the enum index 0, while this member is 1.
enum PetMember { kPetIndex, kPetTierMember, kPetIsUnlocked, kPetAmount, kPetFarmingAmount };
// Ten members, 0 to 9. A new one needs four matching edits: here, in Build(), in Encode and in
// Decode.
enum UpgradeMember {
    kUpType, kUpItemId, kUpLevel, kUpMajorStep, kUpBasePrice, kUpPriceMul, kUpBaseIncome, kUpIncomeMul,
    kUpBaseSpeed, kUpSpeedMul
};
enum EggMember { kEggPlatformType, kEggLastCollectedTime, kEggCollectedCount };
enum LootMember { kLootSectionId, kLootLootableId, kLootIsCollected };

// The strings below are the names used in the file and are separate from the C++ field names.
// Renaming a C++ field leaves the format alone; changing a string here does not.
NrbfSchema Build() {
    using K = NrbfMemberKind;
    NrbfSchema s{std::string(GameDataFormat::kLibraryName)};
    // Types are declared before members because members refer to them by index: storedPetDatas
    // names class 1 as its element type.
    s.AddEnum("PetTier");
    s.AddEnum("UpgradeType");
    s.AddClass("GameData");
    s.AddClass("StoredPetData");
    s.AddClass("UpgradeModel");
    s.AddClass("StoredEggPlatformData");
    s.AddClass("StoredLootableData");

    s.AddMember(kGameData, "currentMoney", K::Single);
    s.AddMember(kGameData, "moneyMultiplier", K::Single);
    s.AddMember(kGameData, "currentGameExperience", K::Single);
    // The meaning of the last argument depends on the kind: 1 is the class StoredPetData for a
    // List, but the enum UpgradeType for an Enum.
    s.AddMember(kGameData, "storedPetDatas", K::List, kStoredPetData);
    s.AddMember(kGameData, "currentUpgradeModels", K::List, kUpgradeModel);
    s.AddMember(kGameData, "totalEquippingSlotsUnlocked", K::Int32);
    s.AddMember(kGameData, "storedEggPlatformDatas", K::List, kStoredEggPlatformData);
    s.AddMember(kGameData, "storedLootableDatas", K::List, kStoredLootableData);

    s.AddMember(kStoredPetData, "petIndex", K::Int32);
    s.AddMember(kStoredPetData, "petTier", K::Enum, kPetTier);
    s.AddMember(kStoredPetData, "isUnlocked", K::Boolean);
    s.AddMember(kStoredPetData, "petAmount", K::Int32);
    s.AddMember(kStoredPetData, "farmingAmount", K::Int32);

    // upgradeUIModel is not serialised and so is absent altogether.
    s.AddMember(kUpgradeModel, "upgradeType", K::Enum, kUpgradeType);
    s.AddMember(kUpgradeModel, "upgradableItemID", K::Int32);
    s.AddMember(kUpgradeModel, "upgradeLevel", K::Int32);
    s.AddMember(kUpgradeModel, "majorUpgradeStep", K::Int32);
    s.AddMember(kUpgradeModel, "upgradeBasePrice", K::Single);
    s.AddMember(kUpgradeModel, "upgradePriceMultiplier", K::Single);
    s.AddMember(kUpgradeModel, "upgradeBaseIncome", K::Single);
    s.AddMember(kUpgradeModel, "upgradeIncomeMultiplier", K::Single);
    s.AddMember(kUpgradeModel, "upgradeBaseSpeed", K::Single);
    s.AddMember(kUpgradeModel, "upgradeSpeedMultiplier", K::Single);

    // Uses the same enum as petTier, so platforms and pets share one numbering of tiers.
    s.AddMember(kStoredEggPlatformData, "platformType", K::Enum, kPetTier);
    s.AddMember(kStoredEggPlatformData, "lastCollectedTime", K::String);
    s.AddMember(kStoredEggPlatformData, "collectedCount", K::Int32);

    s.AddMember(kStoredLootableData, "sectionID", K::Int32);
    s.AddMember(kStoredLootableData, "lootableID", K::Int32);
    s.AddMember(kStoredLootableData, "isCollected", K::Boolean);

    // The save starts from one GameData object, and the record classes are reached through its
    // lists.
    s.SetRootClass(kGameData);
    return s;
}

// A null list is stored as null and an empty one as a list without items, so the two stay distinct
// after a reload. Skipped entries close the gap: A, null, B is written as A, B, and B moves from
// position 2 to 1.
template <class T, class Fill>
NrbfValue EncodeList(const NrbfSchema& schema, NrbfGraph& g, const RecordListRef<T>& list, int cls, Fill fill) {
    if (!list) return NrbfValue::Null();
    const uint32_t l = g.AddList(cls);
    for (const auto& rec : *list) {
        if (!rec) continue;  // a null entry carries nothing
        // Records are handled by index, and fill looks up each member anew, so no reference is
        // held here across an AddObject call that may grow the graph.
        const uint32_t o = g.AddObject(schema, cls);
        fill(o, *rec);
        g.AddListItem(l, o);
    }
    return NrbfValue::ListRef(l);
}

// The records of a list share one block (one array for the list instead of one per record):
// each record's pointer shares the block's count, so the block lives while any record is held,
// and records added later by the game are ordinary ones beside them.
template <class T, class Take>
RecordListRef<T> DecodeList(const NrbfGraph& g, const NrbfValue& v, Take take) {
    // A member that holds no list gives null, which DataManager replaces with an empty list after
    // the load.
    if (v.kind != NrbfValueKind::List) return nullptr;
    auto list = MakeRecordList<T>();
    const auto items = g.list(v.index).items;
    if (items.empty()) return list;
    // (Not make_shared<T[]>: the browser build's standard library lacks its array form.)
    std::shared_ptr<T[]> block(new T[items.size()]());
    list->reserve(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        take(items[i], block[i]);
        // This constructor shares ownership with block but points at one element. With 3 records
        // there is one array, and letting go of two pointers keeps all 3 in memory until the third
        // is gone.
        list->push_back(std::shared_ptr<T>(block, &block[i]));
    }
    return list;
}

}  // namespace

// Built on the first call and kept until the program ends, so the format objects share one schema
// and references to it stay valid.
const NrbfSchema& GameDataFormat::Schema() {
    static const NrbfSchema schema = Build();
    return schema;
}

GameDataFormat::GameDataFormat() : writer_(Schema()), reader_(Schema()) {}

NrbfStatus GameDataFormat::Encode(const GameData& data, std::vector<uint8_t>& out) {
    const NrbfSchema& s = Schema();
    NrbfGraph& g = graph_;
    // graph_ may still hold what an earlier Encode or Decode put there, and those records must not
    // mix with the new ones.
    g.Clear();
    const uint32_t root = g.AddObject(s, kGameData);
    g.member(root, kGdCurrentMoney) = NrbfValue::Float(data.currentMoney);
    g.member(root, kGdMoneyMultiplier) = NrbfValue::Float(data.moneyMultiplier);
    g.member(root, kGdCurrentGameExperience) = NrbfValue::Float(data.currentGameExperience);
    // Members are addressed by index, so setting this one ahead of the lists does not change its
    // place, 5, in the object.
    g.member(root, kGdTotalEquippingSlotsUnlocked) = NrbfValue::Int(data.totalEquippingSlotsUnlocked);

    // Since C++17 the right side of an assignment is evaluated first, so EncodeList has added its
    // records before g.member(root, ...) yields the reference that is written to. A reference
    // taken earlier could point at storage that has moved once the graph grew.
    g.member(root, kGdStoredPetDatas) =
        EncodeList(s, g, data.storedPetDatas, kStoredPetData, [&](uint32_t o, const StoredPetData& r) {
            g.member(o, kPetIndex) = NrbfValue::Int(r.petIndex);
            // The tier is stored as its number, so renumbering the enumerators would change what
            // existing saves mean.
            g.member(o, kPetTierMember) = NrbfValue::Enum(static_cast<int32_t>(r.petTier));
            g.member(o, kPetIsUnlocked) = NrbfValue::Bool(r.isUnlocked);
            g.member(o, kPetAmount) = NrbfValue::Int(r.petAmount);
            g.member(o, kPetFarmingAmount) = NrbfValue::Int(r.farmingAmount);
        });
    g.member(root, kGdCurrentUpgradeModels) =
        EncodeList(s, g, data.currentUpgradeModels, kUpgradeModel, [&](uint32_t o, const UpgradeModel& r) {
            g.member(o, kUpType) = NrbfValue::Enum(static_cast<int32_t>(r.upgradeType));
            g.member(o, kUpItemId) = NrbfValue::Int(r.upgradableItemID);
            g.member(o, kUpLevel) = NrbfValue::Int(r.upgradeLevel);
            g.member(o, kUpMajorStep) = NrbfValue::Int(r.majorUpgradeStep);
            g.member(o, kUpBasePrice) = NrbfValue::Float(r.upgradeBasePrice);
            g.member(o, kUpPriceMul) = NrbfValue::Float(r.upgradePriceMultiplier);
            g.member(o, kUpBaseIncome) = NrbfValue::Float(r.upgradeBaseIncome);
            g.member(o, kUpIncomeMul) = NrbfValue::Float(r.upgradeIncomeMultiplier);
            g.member(o, kUpBaseSpeed) = NrbfValue::Float(r.upgradeBaseSpeed);
            g.member(o, kUpSpeedMul) = NrbfValue::Float(r.upgradeSpeedMultiplier);
        });
    // Equal texts become one string object, as the shared empty text of the platform does.
    const uint32_t firstString = static_cast<uint32_t>(g.stringCount());
    auto intern = [&](const std::string& text) {
        for (uint32_t i = firstString; i < g.stringCount(); ++i)
            if (g.string(i) == text) return i;
        return g.AddString(text);
    };
    g.member(root, kGdStoredEggPlatformDatas) = EncodeList(
        s, g, data.storedEggPlatformDatas, kStoredEggPlatformData, [&](uint32_t o, const StoredEggPlatformData& r) {
            g.member(o, kEggPlatformType) = NrbfValue::Enum(static_cast<int32_t>(r.platformType));
            g.member(o, kEggLastCollectedTime) = NrbfValue::StringRef(intern(r.lastCollectedTime));
            g.member(o, kEggCollectedCount) = NrbfValue::Int(r.collectedCount);
        });
    g.member(root, kGdStoredLootableDatas) =
        EncodeList(s, g, data.storedLootableDatas, kStoredLootableData, [&](uint32_t o, const StoredLootableData& r) {
            g.member(o, kLootSectionId) = NrbfValue::Int(r.sectionID);
            g.member(o, kLootLootableId) = NrbfValue::Int(r.lootableID);
            g.member(o, kLootIsCollected) = NrbfValue::Bool(r.isCollected);
        });
    return writer_.Write(g, out);
}

NrbfStatus GameDataFormat::Decode(std::span<const uint8_t> bytes, GameData& out) {
    // A failed read returns before the graph is looked at, and DataManager logs the reason in this
    // status and moves the file aside.
    NrbfStatus st = reader_.Read(bytes, graph_);
    if (!st.ok()) return st;
    const NrbfGraph& g = graph_;
    const uint32_t root = g.root();
    GameData d;
    // Values are read from the field that fits the kind declared in Build(): single for Single,
    // int32 for Int32 and Enum, boolean for Boolean. A kind changed there has to change here and
    // in Encode too.
    d.currentMoney = g.member(root, kGdCurrentMoney).single;
    d.moneyMultiplier = g.member(root, kGdMoneyMultiplier).single;
    d.currentGameExperience = g.member(root, kGdCurrentGameExperience).single;
    d.totalEquippingSlotsUnlocked = g.member(root, kGdTotalEquippingSlotsUnlocked).int32;
    d.storedPetDatas = DecodeList<StoredPetData>(g, g.member(root, kGdStoredPetDatas), [&](uint32_t o, StoredPetData& r) {
        r.petIndex = g.member(o, kPetIndex).int32;
        r.petTier = static_cast<PetTier>(g.member(o, kPetTierMember).int32);
        r.isUnlocked = g.member(o, kPetIsUnlocked).boolean;
        r.petAmount = g.member(o, kPetAmount).int32;
        r.farmingAmount = g.member(o, kPetFarmingAmount).int32;
    });
    d.currentUpgradeModels =
        DecodeList<UpgradeModel>(g, g.member(root, kGdCurrentUpgradeModels), [&](uint32_t o, UpgradeModel& r) {
            r.upgradeType = static_cast<UpgradeType>(g.member(o, kUpType).int32);
            r.upgradableItemID = g.member(o, kUpItemId).int32;
            r.upgradeLevel = g.member(o, kUpLevel).int32;
            r.majorUpgradeStep = g.member(o, kUpMajorStep).int32;
            r.upgradeBasePrice = g.member(o, kUpBasePrice).single;
            r.upgradePriceMultiplier = g.member(o, kUpPriceMul).single;
            r.upgradeBaseIncome = g.member(o, kUpBaseIncome).single;
            r.upgradeIncomeMultiplier = g.member(o, kUpIncomeMul).single;
            r.upgradeBaseSpeed = g.member(o, kUpBaseSpeed).single;
            r.upgradeSpeedMultiplier = g.member(o, kUpSpeedMul).single;
        });
    d.storedEggPlatformDatas = DecodeList<StoredEggPlatformData>(
        g, g.member(root, kGdStoredEggPlatformDatas), [&](uint32_t o, StoredEggPlatformData& r) {
            r.platformType = static_cast<PetTier>(g.member(o, kEggPlatformType).int32);
            const NrbfValue& t = g.member(o, kEggLastCollectedTime);
            // A string member can be a null reference, in which case there is no text to look up
            // and the field keeps its initial value.
            if (t.kind == NrbfValueKind::String) r.lastCollectedTime = g.string(t.index);
            r.collectedCount = g.member(o, kEggCollectedCount).int32;
        });
    d.storedLootableDatas =
        DecodeList<StoredLootableData>(g, g.member(root, kGdStoredLootableDatas), [&](uint32_t o, StoredLootableData& r) {
            r.sectionID = g.member(o, kLootSectionId).int32;
            r.lootableID = g.member(o, kLootLootableId).int32;
            r.isCollected = g.member(o, kLootIsCollected).boolean;
        });
    // out is assigned in one step at the end, so a caller gets either the whole progress or, after
    // a failed read, the object it passed in unchanged.
    out = std::move(d);
    return NrbfStatus::Ok();
}

}  // namespace game
