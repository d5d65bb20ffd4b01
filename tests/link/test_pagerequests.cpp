// Choosing the device, and the pages' requests on the real engine (in-memory transport): each sends the
// record it was given, not what the global state holds at the time, under its own request code; sent again
// after a new login it carries the same record.
#include "link/chosendevice.h"
#include "link/enginefixture.h"
#include "link/pagerequests.h"
#include "link/pagewaits.h"

#include <functional>

namespace {

tag_IP_SETTING FixedIP() {
    return {0, DottedToHost("192.168.10.100"), DottedToHost("255.255.255.0"), DottedToHost("192.168.10.1"), 0,
            0};
}

// The profile of the golden wireless and WPS requests: network "neighbour", PIN 01234567.
tag_WL_PROFILE Neighbour() {
    tag_WL_PROFILE profile{};
    CopyText(profile.SSID, "neighbour");
    profile.EnrolleePin = 1234567;
    return profile;
}

// What the global state holds meanwhile: none of it may reach the device.
void SpoilGlobalRecords() {
    g_Var.NewIPSetting = {1, 1, 2, 3, 4, 5};
    g_Var.NewWlProfile = {};
    CopyText(g_Var.NewWlProfile.SSID, "stale");
    g_Var.NewWlProfile.EnrolleePin = 99999999;
}

TEST_F(EngineTest, EachPageRequestSendsTheRecordItWasGiven) {
    struct Case {
        const char* Name;
        std::function<TPageRequest()> Make;
        int Code;
        std::uint32_t Wait;
        TBytes Payload;
    };
    const Case cases[] = {
        {"IP page", [] { return IPPageRequest(FixedIP()); }, UDP_REQ_IP_SETTING, WAIT_IP_SETTING_IP_PAGE,
         golden::Bytes(golden::IPSettingFixed.Hex)},
        {"set-up method page: DHCP whatever the record says",
         [] { return SetupMethodPageRequest(FixedIP()); }, UDP_REQ_IP_SETTING, WAIT_IP_SETTING_METHOD_PAGE,
         golden::Bytes(golden::IPSettingDhcp.Hex)},
        {"device mode page", [] { return DeviceModePageRequest(DEVICE_WBRIDGE); }, UDP_REQ_SET_MODE,
         WAIT_SET_MODE, golden::Bytes(golden::SetModeBridgeRequest.Hex)},
        {"confirmation page, access point", [] { return ConfirmPageRequest(DEVICE_AP, Neighbour()); },
         UDP_REQ_WL_SETTING, WAIT_WL_SETTING,
         golden::Bytes("50 09 6E 65 69 67 68 62 6F 75 72 53 01 00 54 01 00 60 01 00")},
        {"confirmation page, bridge", [] { return ConfirmPageRequest(DEVICE_WBRIDGE, Neighbour()); },
         UDP_REQ_WL_STATION_SETTING, WAIT_WL_SETTING,
         golden::Bytes("50 09 6E 65 69 67 68 62 6F 75 72 59 01 01 54 01 00 60 01 00")},
        {"WPS push button",
         [] {
             return WpsPageRequest({true, DEVICE_AP, Neighbour()});
         },
         UDP_REQ_WPS_PBC, WAIT_WPS_REQUEST, golden::Bytes(golden::WpsPbcRequest.Hex)},
        {"WPS PIN, access point",
         [] {
             return WpsPageRequest({false, DEVICE_AP, Neighbour()});
         },
         UDP_REQ_WPS_PIN, WAIT_WPS_REQUEST, golden::Bytes(golden::WpsPinApRequest.Hex)},
        {"WPS PIN, bridge",
         [] {
             return WpsPageRequest({false, DEVICE_WBRIDGE, Neighbour()});
         },
         UDP_REQ_WPS_PIN, WAIT_WPS_REQUEST, golden::Bytes(golden::WpsPinBridgeRequest.Hex)},
    };
    LogIn();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const TPageRequest request = c.Make();
        EXPECT_EQ(request.Code, c.Code);
        EXPECT_EQ(request.Wait, c.Wait);
        SpoilGlobalRecords();
        g_Var.DeviceMode = -1; // neither mode: the request names its own
        request.Send(*Engine);
        EXPECT_EQ(PayloadOf(NextRequest()), c.Payload);
        EXPECT_EQ(Engine->PendingCode(), c.Code);
        Answer(4, golden::Bytes(golden::SetAccepted.Hex));
    }
}

// The pattern sends the request again after a time-out and a new login: the same record, though the global
// state changed in between.
TEST_F(EngineTest, APageRequestSentAgainCarriesTheSameRecord) {
    TickClock::SetTimeScale(100); // the IP page's 32 s wait runs out after 320 ms
    LogIn();
    CRequestPattern pattern = IPPageRequest(FixedIP()).Pattern(*Engine);
    Main.OnMessage = [&pattern](TMessage& msg) { pattern.Handle(msg); };
    pattern.Start([](const TPatternEnd&) {});
    EXPECT_EQ(PayloadOf(NextRequest()), golden::Bytes(golden::IPSettingFixed.Hex));
    SpoilGlobalRecords();
    ASSERT_TRUE(RunUntil([&] { return pattern.Step() == CRequestPattern::TStep::LoggingIn; }));
    Net.TakeSent(); // the logout and the login
    Answer(1, LoginAnswer(1, DevicePort));
    EXPECT_EQ(PayloadOf(NextRequest()), golden::Bytes(golden::IPSettingFixed.Hex));
    pattern.Cancel();
}

// A device chosen: requests go to it, and nothing read from or meant for the one before stays; without a
// device (the demonstration) the record stays and the settings are forgotten all the same.
TEST(ChooseDevice, TakesTheDeviceAndForgetsTheSettingsOfTheOneBefore) {
    tag_DEVICE_INFO first{}, second{};
    first.MacAddr[5] = 1;
    second.MacAddr[5] = 2;
    const tag_DEVICE_INFO* const choices[] = {&second, nullptr};
    for (const tag_DEVICE_INFO* device : choices) {
        g_Var.DevInfo = first;
        SpoilGlobalRecords();
        g_Var.IPSetting = g_Var.NewIPSetting;
        g_Var.WlProfile = g_Var.NewWlProfile;
        ChooseDevice(device);
        EXPECT_EQ(g_Var.DevInfo.MacAddr[5], device ? 2 : 1);
        tag_IP_SETTING ip;
        g_Var.ResetIPSetting(ip);
        tag_WL_PROFILE wl{};
        g_Var.ResetWlProfile(wl);
        EXPECT_EQ(g_Var.IPSetting, ip);
        EXPECT_EQ(g_Var.NewIPSetting, ip);
        EXPECT_STREQ(g_Var.WlProfile.SSID, wl.SSID);
        EXPECT_STREQ(g_Var.NewWlProfile.SSID, wl.SSID);
    }
}

} // namespace
