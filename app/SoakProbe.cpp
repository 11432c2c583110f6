/*
 * Samples a running game on a game-time schedule and prints the findings as JSON lines. AfterFrame
 * adds up frame times and calls SampleMoney and Report when their next due times pass; SampleMoney
 * leaves the balance figures in fields that Report later prints. Report adds a check of the save
 * on disk and the memory readings. Finish forces a last sample and a closing report. ResidentKb,
 * HeapNow and CheckSave are static and touch none of the probe's fields.
 */
#include "app/SoakProbe.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
// gcc says AddressSanitizer is on with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif
#ifndef SOAK_ASAN
#include <malloc.h>
#endif

#include <nlohmann/json.hpp>

#include "engine/platform/Application.h"
#include "engine/platform/FileUtil.h"
#include "game/progress/DataManager.h"
#include "game/progress/GameDataFormat.h"

#ifdef SOAK_ASAN
// The sanitizer allocator's statistics (declared here: not every compiler ships the header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
extern "C" size_t __sanitizer_get_heap_size();
#endif

namespace app {

SoakProbe::Heap SoakProbe::HeapNow() {
    Heap h;
#ifdef SOAK_ASAN
    h.liveKb = long(__sanitizer_get_current_allocated_bytes() / 1024);
    h.allocatorKb = long(__sanitizer_get_heap_size() / 1024);
#elif defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    // Blocks that malloc maps directly are counted only in hblkhd, so it is added to both sums.
    // Without the sanitizer or glibc 2.33, which brought mallinfo2, both figures stay 0.
    const struct mallinfo2 m = mallinfo2();
    h.liveKb = long((m.uordblks + m.hblkhd) / 1024);
    h.allocatorKb = long((m.arena + m.hblkhd) / 1024);
#endif
    return h;
}

long SoakProbe::ResidentKb() {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            // strtol skips the blanks after the label and stops at the unit, so "VmRSS:   2048 kB"
            // gives 2048.
            kb = std::strtol(line + 6, nullptr, 10);
            break;
        }
    std::fclose(f);
    return kb;
}

std::string SoakProbe::CheckSave(const std::string& path, std::vector<uint8_t>& buffer, size_t* bytes) {
    std::string error;
    switch (engine::FileUtil::ReadRegular(path, game::DataManager::kMaxSaveFileBytes, buffer, &error)) {
        case engine::FileUtil::ReadStatus::Ok: break;
        case engine::FileUtil::ReadStatus::Missing: return "no save file";
        case engine::FileUtil::ReadStatus::TooLarge: return "too large for a save: " + error;
        default: return "cannot be read: " + error;
    }
    // Set only once the file has been read, so a missing file leaves the caller's value alone,
    // while one that fails to decode still reports its size.
    if (bytes) *bytes = buffer.size();
    game::GameData data;
    const engine::NrbfStatus st = game::GameDataFormat().Decode(buffer, data);
    if (!st.ok()) return st.reason();
    // A file can decode well and still hold a bad balance. NaN needs the isfinite test, because
    // NaN < 0 is false.
    if (!std::isfinite(data.currentMoney) || data.currentMoney < 0) return "the saved balance is not a finite amount >= 0";
    return {};
}

void SoakProbe::SampleMoney(ScriptHost& host) {
    const nlohmann::json d = host.dump();
    const auto it = d.find("money");
    // The dump writes a balance that is not finite as null.
    const bool number = it != d.end() && it->is_number();
    const double m = number ? it->get<double>() : std::nan("");
    ++moneySamples_;
    if (!number || !std::isfinite(m) || m < 0) {
        // A bad sample is only counted: lastMoney_ and minMoney_ keep their values from good
        // samples.
        ++badMoney_;
        return;
    }
    lastMoney_ = m;
    if (m < minMoney_) minMoney_ = m;
}

void SoakProbe::Report(const char* label, ScriptHost& host) {
    (void)host;
    const std::string path = engine::Application::persistentDataPath() + "/" + game::DataManager::kDefaultFileName + ".dat";
    size_t bytes = 0;
    const std::string why = CheckSave(path, buffer_, &bytes);
    ++savesChecked_;
    if (why.empty()) ++savesValid_;
    // A save the game could not read would have been moved aside as .corrupt-* or .bak.
    int movedAside = 0;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty loop and a count of 0
    // instead of an exception.
    for (const auto& e : std::filesystem::directory_iterator(engine::Application::persistentDataPath(), ec)) {
        const std::string name = e.path().filename().string();
        // The dot after ".dat" keeps the live save itself out of the count.
        if (name.rfind(std::string(game::DataManager::kDefaultFileName) + ".dat.", 0) == 0 && name.find(".tmp") == std::string::npos)
            ++movedAside;
    }
    const long rss = ResidentKb();
    // The peak covers only the moments of reports, so a spike between two of them does not show.
    if (rss > peakRssKb_) peakRssKb_ = rss;
    nlohmann::json j;
    j["probe"] = label[0] ? nlohmann::json(label) : nlohmann::json(minute_);
    j["money"] = lastMoney_;
    // The minimum is infinity until a good sample arrives, and JSON has no number for that.
    j["minMoney"] = std::isfinite(minMoney_) ? minMoney_ : 0.0;
    j["badMoney"] = badMoney_;
    j["save"] = why.empty() ? std::string("valid") : why;
    j["saveBytes"] = bytes;
    j["savesChecked"] = savesChecked_;
    j["savesValid"] = savesValid_;
    j["movedAside"] = movedAside;
    j["rssKb"] = rss;
    const Heap heap = HeapNow();
    j["heapKb"] = heap.liveKb;
    j["allocatorKb"] = heap.allocatorKb;
    if (label[0]) {
        j["moneySamples"] = moneySamples_;
        j["minutes"] = time_ / 60.0;
        j["firstMinuteRssKb"] = firstRssKb_;
        j["peakRssKb"] = peakRssKb_;
        // From 200000 kB to 210000 kB is 5.0. A run that ends before its first minute has no
        // baseline and reports 0.
        j["rssGrowthPct"] = firstRssKb_ > 0 ? 100.0 * double(rss - firstRssKb_) / double(firstRssKb_) : 0.0;
        j["firstMinuteHeapKb"] = firstHeapKb_;
        j["heapGrowthPct"] = firstHeapKb_ > 0 ? 100.0 * double(heap.liveKb - firstHeapKb_) / double(firstHeapKb_) : 0.0;
    }
    std::fprintf(out_, "%s\n", j.dump().c_str());
    std::fflush(out_);
}

void SoakProbe::AfterFrame(ScriptHost& host, double dt) {
    time_ += dt;
    // Due at once on the first frame. After a 3 s frame the missed samples are taken one per
    // frame, not all together.
    if (time_ >= nextMoney_) {
        SampleMoney(host);
        nextMoney_ += 1.0;
    }
    if (time_ >= nextMinute_) {
        ++minute_;
        nextMinute_ += 60.0;
        Report("", host);
        if (minute_ == 1) {
            // Read after the first report, so memory which that report leaves in use belongs to
            // the baseline and not to the growth.
            firstRssKb_ = ResidentKb();
            firstHeapKb_ = HeapNow().liveKb;
        }
    }
}

void SoakProbe::Finish(ScriptHost& host) {
    if (finished_) return;
    finished_ = true;
    SampleMoney(host);
    Report("end", host);
}

}  // namespace app
