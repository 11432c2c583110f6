#include "engine/core/Graveyard.h"

namespace engine {

namespace {
std::vector<std::unique_ptr<Object>>& Buried() {
    static std::vector<std::unique_ptr<Object>> list;
    return list;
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
