/*
 * Defines the one shared clock state; Reset restores its default values.
 */
#include "engine/time/Time.h"

namespace engine {
Time::State Time::s{};
void Time::Reset() { s = State{}; }
}  // namespace engine
