// MarkerSpread: keeps markers on a rectangle's border from piling up when their targets lie in
// nearly the same direction. Each marker's place on the border becomes a distance along the border
// (its perimeter, counter-clockwise from the bottom-left corner); markers closer than `gap` there are
// pushed apart as little as possible (each group of touching markers keeps its mean place), around
// corners too, and put back on the border. Works in place on a caller's array: nothing allocated.
//
//   Spread(points, count, min, max, gap)   at most kMaxPoints points; any further are left as they are
#pragma once
#include "engine/math/Vector2.h"

namespace game::MarkerSpread {

inline constexpr int kMaxPoints = 32;

// The distance along the border, from the bottom-left corner counter-clockwise, of the border point
// nearest `p`.
float ToBorder(engine::Vector2 p, engine::Vector2 min, engine::Vector2 max);
// The border point at distance `t` along it (any t: it wraps around).
engine::Vector2 FromBorder(float t, engine::Vector2 min, engine::Vector2 max);
// Moves the points (on the border of [min, max]) along it until no two are closer than `gap`, or
// evenly round it when the border is too short for that many.
void Spread(engine::Vector2* points, int count, engine::Vector2 min, engine::Vector2 max, float gap);

}  // namespace game::MarkerSpread
