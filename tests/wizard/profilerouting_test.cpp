#include "wizard/logic/profilerouting.h"

#include <gtest/gtest.h>
#include <string>

namespace {
using I = InnerId;
using Step = TInnerStep::Kind;

std::string name(I id) {
    static const char* const names[] = {"None", "SSID", "WlMode",  "Security",
                                        "WEP",  "PSK",  "Confirm", "Band"};
    return names[static_cast<int>(id)];
}
} // namespace

TEST(ProfileRouting, NextTable) {
    struct Row {
        I Current;
        int Security;
        Step Action;
        I Target;
    } rows[] = {
        {I::SSID, 0, Step::Move, I::WlMode},
        {I::WlMode, 0, Step::Move, I::Security},
        {I::Security, 0, Step::Move, I::Confirm},
        {I::Security, 1, Step::Move, I::WEP},
        {I::Security, 2, Step::Move, I::PSK},
        {I::Security, 3, Step::Stay, I::None}, // WPA enterprise is never offered: no page for it
        {I::Security, -1, Step::Stay, I::None},
        {I::WEP, 1, Step::Move, I::Confirm},
        {I::PSK, 2, Step::Move, I::Confirm},
        {I::Confirm, 2, Step::Leave, I::None},
        {I::None, 0, Step::Stay, I::None},
        {I::Band, 0, Step::Move, I::SSID},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(name(r.Current) + " security " + std::to_string(r.Security));
        EXPECT_EQ(InnerNextStep(r.Current, r.Security), (TInnerStep{r.Action, r.Target}));
    }
}

TEST(ProfileRouting, BackFollowsWhereThePageWasEnteredFrom) {
    struct Row {
        I Current, Prev;
        Step Action;
        I Target;
    } rows[] = {
        {I::Confirm, I::WEP, Step::Move, I::WEP},
        {I::Confirm, I::PSK, Step::Move, I::PSK},
        {I::Confirm, I::Security, Step::Move, I::Security},
        {I::WEP, I::Security, Step::Move, I::Security},
        {I::Security, I::WlMode, Step::Move, I::WlMode},
        {I::WlMode, I::SSID, Step::Move, I::SSID},
        // The network name page is the way out, whatever it was entered from.
        {I::SSID, I::None, Step::Leave, I::None},
        {I::SSID, I::Confirm, Step::Leave, I::None},
        // A page that does not know where it came from leaves the sub-wizard.
        {I::PSK, I::None, Step::Leave, I::None},
        {I::None, I::None, Step::Leave, I::None},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(name(r.Current) + " from " + name(r.Prev));
        EXPECT_EQ(InnerBackStep(r.Current, r.Prev), (TInnerStep{r.Action, r.Target}));
    }
}

// The band page stays out of every path: no Next from any page with any security mode leads to it.
TEST(ProfileRouting, NoStepLeadsToTheBandPage) {
    for (I from : {I::None, I::SSID, I::WlMode, I::Security, I::WEP, I::PSK, I::Confirm, I::Band})
        for (int security = -1; security <= 4; ++security)
            EXPECT_NE(InnerNextStep(from, security).Target, I::Band) << name(from);
}
