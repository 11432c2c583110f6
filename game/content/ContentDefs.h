// ContentDefs: the designers' data once read and checked, one plain ...Def struct per kind, looked up
// by its type. The features' load steps fill it at start; their build steps read from it. A kind
// that was never stored reads as its default-constructed Def (the code's own defaults).
//
//   defs.Set(EffectsDef{...});                 // in a load step
//   const EffectsDef& fx = defs.Get<EffectsDef>();   // in a build step
#pragma once
#include <map>
#include <memory>

namespace game {

class ContentDefs {
public:
    template <class Def>
    void Set(Def def) {
        slots_[Key<Def>()] = std::make_shared<const Def>(std::move(def));
    }
    template <class Def>
    const Def* Find() const {
        auto it = slots_.find(Key<Def>());
        return it == slots_.end() ? nullptr : static_cast<const Def*>(it->second.get());
    }
    template <class Def>
    const Def& Get() const {
        if (const Def* d = Find<Def>()) return *d;
        static const Def fallback{};
        return fallback;
    }
    void Clear() { slots_.clear(); }

private:
    // One address per Def type: a key without run-time type information.
    template <class Def>
    static const void* Key() {
        static const char key = 0;
        return &key;
    }
    std::map<const void*, std::shared_ptr<const void>> slots_;
};

}  // namespace game
