/*
 * Checks that no top-level window is found by title while DISPLAY is unset, then restores DISPLAY.
 */
#include "platform/windowfinder.h"

#include <QByteArray>
#include <gtest/gtest.h>

TEST(WindowFinder, NoWindowIsFoundWithoutAnX11Display) {
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    EXPECT_FALSE(FindTopLevelWindowByTitle("Reader Setup"));
    if (!display.isEmpty()) qputenv("DISPLAY", display);
}
