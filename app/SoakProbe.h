// The soak probe (--probe): watches a long run from outside the game's logic. Between frames it
// reads the balance from the state dump every second of game time, and every minute of game time
// it checks the save file on disk with the save reader, looks for saves moved aside, reads the
// process's resident memory and prints one JSON line:
//   {"probe": MINUTE, "money": M, "minMoney": M, "badMoney": N, "save": "valid" | reason,
//    "saveBytes": B, "savesChecked": N, "savesValid": N, "movedAside": N, "rssKb": KB,
//    "heapKb": KB, "allocatorKb": KB}
// "heapKb" is the game's own live heap (the bytes its allocations hold now); "allocatorKb" is what
// the allocator keeps mapped for it, free lists and (under AddressSanitizer) the quarantine of
// recent frees included, so the resident memory can be told apart into the game's and the tools'.
// A last line ("probe": "end") sums the run up. It only reads what a harness may read: the dump,
// the files in the data folder, /proc/self/status and the allocator's statistics.
#pragma once
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "app/ScriptRunner.h"

namespace app {

class SoakProbe {
public:
    explicit SoakProbe(std::FILE* out = stdout) : out_(out) {}

    // Call after each frame with the frame's game time.
    void AfterFrame(ScriptHost& host, double dt);
    // Prints the summary line (once).
    void Finish(ScriptHost& host);

    // Resident memory of this process in kB from /proc/self/status (0 when it cannot be read).
    static long ResidentKb();
    struct Heap {
        long liveKb = 0;       // held by live allocations
        long allocatorKb = 0;  // mapped by the allocator (live, free and quarantined)
    };
    // The heap of this process now: AddressSanitizer's allocator when the game runs under it,
    // otherwise the C library's (mallinfo2).
    static Heap HeapNow();
    // Empty when the file at `path` is a valid save, otherwise why not. Reads into `buffer`.
    static std::string CheckSave(const std::string& path, std::vector<uint8_t>& buffer, size_t* bytes = nullptr);

private:
    void SampleMoney(ScriptHost& host);
    void Report(const char* label, ScriptHost& host);

    std::FILE* out_;
    bool finished_ = false;
    double time_ = 0;
    double nextMoney_ = 0;
    double nextMinute_ = 60;
    int minute_ = 0;
    double minMoney_ = std::numeric_limits<double>::infinity();
    double lastMoney_ = 0;
    int moneySamples_ = 0;
    int badMoney_ = 0;
    int savesChecked_ = 0;
    int savesValid_ = 0;
    long firstRssKb_ = 0;
    long peakRssKb_ = 0;
    long firstHeapKb_ = 0;
    std::vector<uint8_t> buffer_;
};

}  // namespace app
