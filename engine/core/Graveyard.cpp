#include "engine/core/Graveyard.h"

namespace engine {

namespace {
std::vector<std::unique_ptr<Object>>& Buried() {
    static auto* list = new std::vector<std::unique_ptr<Object>>();  // never freed: outlives static teardown
    return *list;
}
}  // namespace

void Graveyard::Bury(std::unique_ptr<Object> obj) {
    if (obj) Buried().push_back(std::move(obj));
}

void Graveyard::Flush() {
    auto& list = Buried();
    while (!list.empty()) {
        std::vector<std::unique_ptr<Object>> batch;
        batch.swap(list);
        batch.clear();  // destructors may bury more
    }
}

}  // namespace engine
