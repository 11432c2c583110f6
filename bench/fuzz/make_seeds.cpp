// Writes a few saves of typical shapes into a folder, as the fuzzer's starting corpus.
#include <cstdio>
#include <string>
#include <vector>

#include "game/progress/GameDataFormat.h"
#include "tests/game/progress/ProgressFixtures.h"

// Seeds are numbered in array order, seed0.dat for the first entry up to seed4.dat for the fifth,
// so reordering the array renames them.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_seeds DIR\n");
        return 2;
    }
    using namespace game::fixtures;
    const game::GameData seeds[] = {FreshProgress(), TypicalProgress(), EmptyListProgress(), NullListProgress(),
                                    Progress(3, 2)};
    game::GameDataFormat format;
    int n = 0;
    for (const auto& d : seeds) {
        std::vector<uint8_t> bytes;
        if (!format.Encode(d, bytes).ok()) return 1;
        const std::string path = std::string(argv[1]) + "/seed" + std::to_string(n++) + ".dat";
        // The folder has to exist already, since fopen creates no directories; a failure here
        // returns 1 and leaves the earlier seeds in place.
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return 1;
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
    return 0;
}
