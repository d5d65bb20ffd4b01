// After every test the process-wide state a test may have changed goes back to how a test starts: no main
// window, product time at full length, no disc configuration, the built-in display strings. One gtest
// listener does it for every test of a program that includes this header, so fixtures and tests need not each
// undo it.
#pragma once

#include "app/globalvar.h"
#include "platform/application.h"
#include "platform/tickclock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

class CGlobalResets final : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo&) override {
        TApplication::Instance().SetMainForm(nullptr);
        TickClock::SetTimeScale(1);
        g_Var.LoadConfig("/nonexistent/Setup");
        // A configuration keeps the display strings it does not name: a test's ini must not leave its texts
        // to the next test.
        static const CGlobalVar builtIn;
        std::copy(std::begin(builtIn.SecurityStr), std::end(builtIn.SecurityStr), g_Var.SecurityStr);
        std::copy(std::begin(builtIn.AuthenStr), std::end(builtIn.AuthenStr), g_Var.AuthenStr);
        std::copy(std::begin(builtIn.WepLenStr), std::end(builtIn.WepLenStr), g_Var.WepLenStr);
        std::copy(std::begin(builtIn.WpaModeStr), std::end(builtIn.WpaModeStr), g_Var.WpaModeStr);
        std::copy(std::begin(builtIn.CipherStr), std::end(builtIn.CipherStr), g_Var.CipherStr);
        std::copy(std::begin(builtIn.WlModeStr), std::end(builtIn.WlModeStr), g_Var.WlModeStr);
    }
};

// Listening from before main: gtest owns the listener from here on.
inline const bool g_globalResetsListening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new CGlobalResets);
    return true;
}();
