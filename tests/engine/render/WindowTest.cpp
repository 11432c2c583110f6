/*
 * Runs a table of strings through Window::ParseSize and checks which ones it takes as a width and
 * height.
 */
#include <gtest/gtest.h>

#include "engine/render/Window.h"

using namespace engine;

TEST(WindowTest, ParsesWindowSizes) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {{"540x960", true, 540, 960}, {"1080X1920", true, 1080, 1920}, {"0x960", false, 0, 0},
                 {"540x", false, 0, 0},       {"x960", false, 0, 0},          {"540*960", false, 0, 0},
                 {"-5x10", false, 0, 0},      {"99999999x2", false, 0, 0},    {"", false, 0, 0}};
    for (const auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(Window::ParseSize(c.text, w, h), c.ok) << c.text;
        // The numbers are compared on success alone; a refused text promises nothing about w and
        // h.
        if (c.ok) {
            EXPECT_EQ(w, c.w);
            EXPECT_EQ(h, c.h);
        }
    }
}
