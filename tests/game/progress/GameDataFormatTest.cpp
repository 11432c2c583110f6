// The save file's bytes: a hand-made GameData stream, round trips, and refusals.
#include <gtest/gtest.h>

#include "tests/engine/serialization/NrbfTestSchema.h"
#include "game/progress/GameDataFormat.h"
#include "tests/game/progress/ProgressFixtures.h"

using namespace game;
using nrbf_test::Bytes;

namespace {

// Checks the save codec against a .NET binary stream assembled value by value, then against round
// trips and refused input. This helper builds the generic list class names that HandMadeSave puts
// into the stream, and Bytes appends each value in call order. The first test decodes that stream
// and encodes the result again, expecting identical bytes. The refusal test cuts or alters the
// same stream, so a change to HandMadeSave affects both.
std::string List(const char* cls) {
    return std::string("System.Collections.Generic.List`1[[") + cls + ", " + std::string(GameDataFormat::kLibraryName) + "]]";
}

// GameData{12.5, 1, 0, pets [Pet{3, Rare, unlocked, 2, 1}], upgrades [], slots 2,
// eggs [Egg{Common, "", 0}, Egg{Epic, "", 1}] sharing one empty text, scattered eggs null}.
std::vector<uint8_t> HandMadeSave() {
    Bytes b;
    b.u8(0).i32(1).i32(-1).i32(1).i32(0);
    b.u8(12).i32(2).str(GameDataFormat::kLibraryName);
    b.u8(5).i32(1).str("GameData").i32(8);
    // The eight names must agree with the count written just before them. The member types and the
    // values further down follow the same order, so a new member has to be added in all of these
    // places.
    for (const char* m : {"currentMoney", "moneyMultiplier", "currentGameExperience", "storedPetDatas",
                          "currentUpgradeModels", "totalEquippingSlotsUnlocked", "storedEggPlatformDatas",
                          "storedLootableDatas"})
        b.str(m);
    b.u8(0).u8(0).u8(0).u8(3).u8(3).u8(0).u8(3).u8(3);
    b.u8(11).u8(11).u8(11).str(List("StoredPetData")).str(List("UpgradeModel")).u8(8);
    b.str(List("StoredEggPlatformData")).str(List("StoredLootableData")).i32(2);
    b.f32(12.5f).f32(1.0f).f32(0.0f).u8(9).i32(3).u8(9).i32(4).i32(2).u8(9).i32(5).u8(10);
    // Writes one list object: its id, its class, the id of the array that holds its items, and its
    // size. The size is written twice, once for _size and once for _version. For example, list(5,
    // "StoredEggPlatformData", 8, 2) is object 5 with two entries kept in array 8.
    auto list = [&](int32_t id, const char* cls, int32_t items, int32_t size) {
        b.u8(4).i32(id).str(List(cls)).i32(3).str("_items").str("_size").str("_version");
        b.u8(4).u8(0).u8(0).str(std::string(cls) + "[]").i32(2).u8(8).u8(8);
        b.u8(9).i32(items).i32(size).i32(size);
    };
    list(3, "StoredPetData", 6, 1);
    list(4, "UpgradeModel", 7, 0);
    list(5, "StoredEggPlatformData", 8, 2);
    b.u8(7).i32(6).u8(0).i32(1).i32(4).u8(4).str("StoredPetData").i32(2).u8(9).i32(9).u8(13).u8(3);
    b.u8(7).i32(7).u8(0).i32(1).i32(0).u8(4).str("UpgradeModel").i32(2);
    b.u8(7).i32(8).u8(0).i32(1).i32(4).u8(4).str("StoredEggPlatformData").i32(2).u8(9).i32(10).u8(9).i32(11).u8(13).u8(2);
    b.u8(5).i32(9).str("StoredPetData").i32(5).str("petIndex").str("petTier").str("isUnlocked").str("petAmount").str("farmingAmount");
    b.u8(0).u8(4).u8(0).u8(0).u8(0).u8(8).str("PetTier").i32(2).u8(1).u8(8).u8(8).i32(2);
    b.i32(3).u8(5).i32(-12).str("PetTier").i32(1).str("value__").u8(0).u8(8).i32(2).i32(1).u8(1).i32(2).i32(1);
    b.u8(5).i32(10).str("StoredEggPlatformData").i32(3).str("platformType").str("lastCollectedTime").str("collectedCount");
    b.u8(4).u8(1).u8(0).str("PetTier").i32(2).u8(8).i32(2);
    // The text gets id 14 here, and the second egg on the next line refers back to that id instead
    // of writing its own copy. The encoder has to share it in the same way for the byte comparison
    // to hold.
    b.u8(1).i32(-13).i32(-12).i32(0).u8(6).i32(14).str("").i32(0);
    b.u8(1).i32(11).i32(10).u8(1).i32(-15).i32(-12).i32(2).u8(9).i32(14).i32(1);
    b.u8(11);
    return b.b;
}

TEST(GameDataFormatTest, HandMadeSaveDecodesAndIsWhatTheEncoderWrites) {
    GameDataFormat f;
    GameData d;
    engine::NrbfStatus st = f.Decode(HandMadeSave(), d);
    ASSERT_TRUE(st.ok()) << st.reason();
    EXPECT_EQ(d.currentMoney, 12.5f);
    EXPECT_EQ(d.moneyMultiplier, 1.0f);
    EXPECT_EQ(d.totalEquippingSlotsUnlocked, 2);
    ASSERT_TRUE(d.storedPetDatas);
    ASSERT_EQ(d.storedPetDatas->size(), 1u);
    EXPECT_EQ(*(*d.storedPetDatas)[0], (StoredPetData{3, PetTier::Rare, true, 2, 1}));
    ASSERT_TRUE(d.currentUpgradeModels);
    EXPECT_TRUE(d.currentUpgradeModels->empty());
    ASSERT_TRUE(d.storedEggPlatformDatas);
    ASSERT_EQ(d.storedEggPlatformDatas->size(), 2u);
    EXPECT_EQ(*(*d.storedEggPlatformDatas)[0], (StoredEggPlatformData{PetTier::Common, "", 0}));
    EXPECT_EQ(*(*d.storedEggPlatformDatas)[1], (StoredEggPlatformData{PetTier::Epic, "", 1}));
    // The codec keeps a null list null, distinct from the empty upgrade list above. Turning null
    // into empty is left to DataManager when it loads.
    EXPECT_FALSE(d.storedLootableDatas);

    std::vector<uint8_t> again;
    ASSERT_TRUE(f.Encode(d, again).ok());
    // Decoding alone would accept other layouts with the same meaning. Comparing whole streams
    // also pins the ids, the order of records and the array sizes that the encoder chooses.
    EXPECT_EQ(again, HandMadeSave());
}

TEST(GameDataFormatTest, ProgressRoundTripsExactly) {
    const GameData cases[] = {fixtures::FreshProgress(), fixtures::TypicalProgress(), fixtures::EmptyListProgress(),
                              fixtures::NullListProgress(), fixtures::LargeProgress()};
    GameDataFormat f;
    for (const GameData& d : cases) {
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(f.Encode(d, bytes).ok());
        // A new target for each case, so no value from the previous round trip can hide one that
        // was not decoded.
        GameData back;
        engine::NrbfStatus st = f.Decode(bytes, back);
        ASSERT_TRUE(st.ok()) << st.reason();
        EXPECT_TRUE(fixtures::SameProgress(d, back));
    }
}

TEST(GameDataFormatTest, DamagedOrForeignSavesAreRefused) {
    GameDataFormat f;
    GameData untouched = fixtures::TypicalProgress();
    const std::vector<uint8_t> good = HandMadeSave();

    std::vector<uint8_t> cut(good.begin(), good.begin() + 100);
    // The target starts as a full copy of known progress. If a failed decode had already stored
    // some members, the comparison below would show it.
    GameData d = untouched;
    EXPECT_NE(f.Decode(cut, d).reason().find("truncated"), std::string::npos);
    EXPECT_TRUE(fixtures::SameProgress(d, untouched)) << "a refused decode leaves the target as it was";

    // A stream whose root is one of the records, not a GameData.
    Bytes pet;
    pet.u8(0).i32(1).i32(-1).i32(1).i32(0).u8(12).i32(2).str(GameDataFormat::kLibraryName);
    pet.u8(5).i32(1).str("StoredPetData").i32(5).str("petIndex").str("petTier").str("isUnlocked").str("petAmount").str("farmingAmount");
    pet.u8(0).u8(4).u8(0).u8(0).u8(0).u8(8).str("PetTier").i32(2).u8(1).u8(8).u8(8).i32(2);
    // The stream is complete and ends properly, so the refusal comes from the class of its root
    // and not from damage.
    pet.i32(0).u8(5).i32(-3).str("PetTier").i32(1).str("value__").u8(0).u8(8).i32(2).i32(0).u8(0).i32(0).i32(0).u8(11);
    EXPECT_NE(f.Decode(pet.b, d).reason().find("root is not a GameData"), std::string::npos);

    // Any library name is accepted: the class names decide.
    std::vector<uint8_t> renamed = good;
    const std::string from(GameDataFormat::kLibraryName);
    const std::string to = "Shardpawz, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";  // same length
    auto at = std::search(renamed.begin(), renamed.end(), from.begin(), from.end());
    // Guards the copy below, which would write past the end of the buffer if the name were not
    // found.
    ASSERT_NE(at, renamed.end());
    // The name is overwritten in place. Its length is stored in front of it, so a text of another
    // size would break the reading of everything after it.
    std::copy(to.begin(), to.end(), at);
    EXPECT_TRUE(f.Decode(renamed, d).ok());
}

}  // namespace
