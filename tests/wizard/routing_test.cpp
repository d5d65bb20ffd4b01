/*
 * Checks the wizard's routing functions table by table. Each row is both an input state and the
 * expected decision: the page, mode, setup type, wireless method and static address flag go into
 * RouteNext, RouteBack, RouteExit or RouteAfterProfile. A shared checker compares only the
 * decision fields that matter for the expected action, so rows that do not move leave target and
 * direction unchecked. The rows pin down how one page leads to the next and when the records copy
 * goes with a move.
 */
#include "wizard/base/navigation.h"
#include "wizard/logic/routing.h"

#include <gtest/gtest.h>

namespace {
using K = TRouteDecision::Kind;
using P = PageId;
constexpr int F = DIR_FORWARD, B = DIR_BACKWARD;
// Device mode values as the routing state carries them; the tables use only these two.
constexpr int AP = 1, BR = 2;

// One table row: the first five fields become the TRouteState through state(), and the rest are
// the expected decision.
struct Row {
    P Current;
    int Mode, SetupType, WlMethod;
    bool StaticIP;
    K Action;
    P Target;
    // Read only when Action is Move; in other rows it holds a value that check ignores.
    int Direction;
    bool Copy;
    // Expected ModalResult, compared only when Action is Close: for example 2 when Back closes on
    // the License page, and 1 when Exit closes on the Success page.
    int Result;
};

// Labels any failure with the table name and the row's input, so a failing row among dozens can be
// found; page ids print as their integer values.
void check(const char* table, const Row& r, const TRouteDecision& d) {
    SCOPED_TRACE(std::string(table) + " from page " + std::to_string(static_cast<int>(r.Current)) + " mode " +
                 std::to_string(r.Mode) + " setup " + std::to_string(r.SetupType) + " wl " +
                 std::to_string(r.WlMethod) + " static " + std::to_string(r.StaticIP));
    EXPECT_EQ(d.Action, r.Action);
    // Target and Direction stay unchecked for NoMove, Close, AskExit and AskProfile, whose
    // decisions need not set them.
    if (r.Action == K::Move) {
        EXPECT_EQ(d.Target, r.Target);
        EXPECT_EQ(d.Direction, r.Direction);
    }
    // Both flags are held to the single Copy column, so a row expecting a copy also fails if
    // SetupType is not switched, and the reverse.
    EXPECT_EQ(d.CopyRecords, r.Copy);
    EXPECT_EQ(d.SetSetupTypeToWireless, r.Copy); // the copy always comes with SetupType 1
    if (r.Action == K::Close) {
        EXPECT_EQ(d.ModalResult, r.Result);
    }
}
// The field order must match TRouteState's aggregate initialisation: page, mode, setup type,
// wireless method, static IP.
TRouteState state(const Row& r) {
    return {r.Current, r.Mode, r.SetupType, r.WlMethod, r.StaticIP};
}
} // namespace

// Forward moves from SetupMethod with SetupType 0 depend on the static flag. With a static address
// the wizard goes to DevIPCfg without a copy, and the copy comes when DevIPCfg moves on. Without
// one the copy comes at once, on the way to SetWlMethod for mode 1 or WlProfile for mode 2.
// SetupType 1 moves with no copy, and SetupType 2 does not move.
TEST(Routing, NextTable) {
    const Row rows[] = {
        {P::None, AP, 0, 0, false, K::Move, P::License, F, false, 0},
        {P::Welcome, AP, 0, 0, false, K::Move, P::License, F, false, 0},
        {P::License, AP, 0, 0, false, K::Move, P::Tutorial, F, false, 0},
        {P::Tutorial, AP, 0, 0, false, K::Move, P::Tutorial2, F, false, 0},
        {P::Tutorial2, AP, 0, 0, false, K::Move, P::DevList, F, false, 0},
        {P::DevList, AP, 0, 0, false, K::Move, P::Password, F, false, 0},
        {P::Password, AP, 0, 0, false, K::Move, P::WlModeSel, F, false, 0},
        {P::WlModeSel, AP, 0, 0, false, K::Move, P::SetupMethod, F, false, 0},
        {P::WlModeSel, BR, 0, 0, false, K::Move, P::SiteSurvey, F, false, 0},
        {P::SetupMethod, AP, 0, 0, true, K::Move, P::DevIPCfg, F, false, 0},
        {P::SetupMethod, BR, 0, 0, true, K::Move, P::DevIPCfg, F, false, 0},
        {P::SetupMethod, AP, 0, 0, false, K::Move, P::SetWlMethod, F, true, 0},
        {P::SetupMethod, BR, 0, 0, false, K::Move, P::WlProfile, F, true, 0},
        {P::SetupMethod, AP, 1, 0, true, K::Move, P::SetWlMethod, F, false, 0},
        {P::SetupMethod, BR, 1, 0, false, K::Move, P::WlProfile, F, false, 0},
        {P::SetupMethod, AP, 2, 0, false, K::NoMove, P::None, F, false, 0}, // advanced settings
        {P::DevIPCfg, AP, 0, 0, true, K::Move, P::SetWlMethod, F, true, 0},
        {P::DevIPCfg, BR, 0, 0, true, K::Move, P::WlProfile, F, true, 0},
        {P::SetWlMethod, AP, 1, 0, false, K::Move, P::WPSMethod, F, false, 0},
        {P::SetWlMethod, AP, 1, 1, false, K::Move, P::WlProfile, F, false, 0},
        {P::SetWlMethod, BR, 1, 1, false, K::Move, P::SiteSurvey, F, false, 0},
        {P::SetWlMethod, AP, 1, 2, false, K::NoMove, P::None, F, false, 0},
        {P::SiteSurvey, BR, 1, 1, false, K::Move, P::WlProfile, F, false, 0},
        {P::SiteSurvey, BR, 1, 0, false, K::Move, P::WPSMethod, F, false, 0},
        {P::SiteSurvey, BR, 1, 2, false, K::Move, P::SetupMethod, F, false, 0},
        {P::SiteSurvey, BR, 1, 3, false, K::NoMove, P::None, F, false, 0},
        {P::WlProfile, AP, 1, 1, false, K::AskProfile, P::None, F, false, 0},
        {P::WPSMethod, BR, 1, 0, false, K::Move, P::Success, F, false, 0},
        {P::Success, AP, 1, 0, false, K::Move, P::SetupMethod, F, false, 0},
        {P::AdhocMode, AP, 0, 0, false, K::NoMove, P::None, F, false, 0},
        {P::WlConfig, AP, 0, 0, false, K::NoMove, P::None, F, false, 0},
    };
    for (const Row& r : rows)
        check("next", r, RouteNext(state(r)));
}

// On License and Tutorial, Back closes the wizard with result 2. From WPSMethod in mode 1 it
// returns to SetWlMethod with a forward direction, as that row notes; in mode 2 it goes back to
// SiteSurvey.
TEST(Routing, BackTable) {
    const Row rows[] = {
        {P::None, AP, 0, 0, false, K::NoMove, P::None, B, false, 0},
        {P::Welcome, AP, 0, 0, false, K::NoMove, P::None, B, false, 0},
        {P::AdhocMode, AP, 0, 0, false, K::NoMove, P::None, B, false, 0},
        {P::WlConfig, AP, 0, 0, false, K::NoMove, P::None, B, false, 0},
        {P::License, AP, 0, 0, false, K::Close, P::None, B, false, 2},
        {P::Tutorial, AP, 0, 0, false, K::Close, P::None, B, false, 2},
        {P::Tutorial2, AP, 0, 0, false, K::Move, P::Tutorial, B, false, 0},
        {P::DevList, AP, 0, 0, false, K::Move, P::Tutorial2, B, false, 0},
        {P::Password, AP, 0, 0, false, K::Move, P::DevList, B, false, 0},
        {P::WlModeSel, AP, 0, 0, false, K::Move, P::DevList, B, false, 0},
        {P::SetupMethod, AP, 0, 0, false, K::Move, P::WlModeSel, B, false, 0},
        {P::SetupMethod, BR, 0, 0, false, K::Move, P::SiteSurvey, B, false, 0},
        {P::DevIPCfg, AP, 0, 0, true, K::Move, P::SetupMethod, B, false, 0},
        {P::SetWlMethod, AP, 1, 0, true, K::Move, P::DevIPCfg, B, false, 0},
        {P::SetWlMethod, AP, 1, 0, false, K::Move, P::SetupMethod, B, false, 0},
        {P::SiteSurvey, BR, 0, 0, false, K::Move, P::WlModeSel, B, false, 0},
        {P::WlProfile, AP, 1, 1, false, K::AskProfile, P::None, B, false, 0},
        {P::WPSMethod, AP, 1, 0, false, K::Move, P::SetWlMethod, F, false, 0}, // entered forward on purpose
        {P::WPSMethod, BR, 1, 0, false, K::Move, P::SiteSurvey, B, false, 0},
        {P::Success, AP, 1, 0, false, K::Move, P::WlModeSel, B, false, 0},
    };
    for (const Row& r : rows)
        check("back", r, RouteBack(state(r)));
}

// Exit asks its question on every page but the success page: there the device holds its settings already.
TEST(Routing, ExitTable) {
    // The rows mix modes and setup types to show that the page alone decides between asking and
    // closing with result 1.
    const Row rows[] = {
        {P::License, AP, 0, 0, false, K::AskExit, P::None, F, false, 0},
        {P::DevList, AP, 0, 0, false, K::AskExit, P::None, F, false, 0},
        {P::WlProfile, AP, 1, 1, false, K::AskExit, P::None, F, false, 0},
        {P::WPSMethod, BR, 1, 0, false, K::AskExit, P::None, F, false, 0},
        {P::Success, AP, 1, 0, false, K::Close, P::None, F, false, 1},
        {P::Success, BR, 1, 1, false, K::Close, P::None, F, false, 1},
    };
    for (const Row& r : rows)
        check("exit", r, RouteExit(state(r)));
}

// Leaving the profile sub-wizard: the forward row leads to Success. Going backward picks the page
// before WlProfile from the mode, the wireless method and the static flag. For example, mode 2
// with method 2 goes to DevIPCfg if static and to SetupMethod otherwise, while method 0 in mode 2
// stays.
TEST(Routing, AfterTheProfileSubWizardIsLeft) {
    struct Case {
        // Passed as RouteAfterProfile's second argument; the label given to check follows it as
        // well.
        bool Forward;
        Row Expect;
    } cases[] = {
        {true, {P::WlProfile, BR, 1, 1, false, K::Move, P::Success, F, false, 0}},
        {false, {P::WlProfile, AP, 1, 1, false, K::Move, P::SetWlMethod, B, false, 0}},
        {false, {P::WlProfile, BR, 1, 1, false, K::Move, P::SiteSurvey, B, false, 0}},
        {false, {P::WlProfile, BR, 1, 2, true, K::Move, P::DevIPCfg, B, false, 0}},
        {false, {P::WlProfile, BR, 1, 2, false, K::Move, P::SetupMethod, B, false, 0}},
        {false, {P::WlProfile, BR, 1, 0, false, K::NoMove, P::None, B, false, 0}},
    };
    // Expect serves as both the input state and the expected decision.
    for (const auto& c : cases)
        check(c.Forward ? "profile end" : "profile start", c.Expect,
              RouteAfterProfile(state(c.Expect), c.Forward));
}
