/*
 * Writes the collected problems to the error log in order, keeping the list.
 */
#include "game/content/ContentProblems.h"

#include "engine/log/Debug.h"

namespace game {

void ContentProblems::LogAll() const {
    for (const std::string& line : lines_) engine::Debug::LogError(line);
}

}  // namespace game
