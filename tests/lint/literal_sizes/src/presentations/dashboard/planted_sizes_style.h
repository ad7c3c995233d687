/*
 * Holds two sizes: a compile-time constant and a per-object default.
 */
#pragma once

struct PlantedStyle {
    static constexpr int cardWidth = 240;
    int cornerRadius = 6;
};
