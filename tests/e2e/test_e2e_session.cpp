// End to end: discovery, login and every read and set of the real engine against the simulator over UDP; the
// changes run through the pages' request pattern.
#include "e2e/e2efixture.h"

namespace {

TEST_F(E2ETest, DiscoveryOfThreeDevices) {
    CSimProcess& sim = StartSim({"--devices=3", "--name=Unit"});
    const auto devices = Discover();
    ASSERT_EQ(devices.size(), 3u);
    for (std::size_t a = 0; a < devices.size(); ++a) {
        EXPECT_EQ(devices[a].DeviceIP, DottedToHost(sim.Address()));
        EXPECT_EQ(std::string(devices[a].DevName).rfind("Unit", 0), 0u) << devices[a].DevName;
        for (std::size_t b = a + 1; b < devices.size(); ++b)
            EXPECT_NE(std::memcmp(devices[a].MacAddr, devices[b].MacAddr, 6), 0);
    }
    EXPECT_EQ(Main.Count(UM_UDP_TIMEOUT), 1);
}

TEST_F(E2ETest, OneDeviceAnsweringTwiceIsListedOnce) {
    CLogCapture log;
    StartSim({"--fault.discover=duplicate"});
    EXPECT_EQ(Discover().size(), 1u);
    EXPECT_EQ(log.Count("  already exist"), 1);
}

TEST_F(E2ETest, BothAnswerModesCarryASession) {
    for (const char* mode : {"unicast", "broadcast"}) {
        SCOPED_TRACE(mode);
        StartSim({QString("--answer=") + mode});
        ASSERT_TRUE(DiscoverAndLogin().Result(1));
        EXPECT_TRUE(Engine->LoggedIn());
        EXPECT_TRUE(Run(UDP_REQ_GET_CONFIG, [&] { Engine->SendGetConfig(WAIT_GET_CONFIG); }).Result(1));
        Sims.back()->Stop();
    }
}

TEST_F(E2ETest, LoginOutcomes) {
    struct Case {
        const char* Name;
        QStringList SimArgs;
        const char* Password;
        bool Accepted;
        bool TimesOut;
    };
    const Case cases[] = {
        {"accepted", {}, "pylon", true, false},
        {"refused", {"--fault.login=result0"}, "pylon", false, false},
        {"wrong key refused", {"--wrong-key=refuse"}, "guess", false, false},
        {"wrong key silent", {}, "guess", false, true},
        {"empty password on both sides", {"--password="}, "", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        StartSim(c.SimArgs);
        g_Var.Password = c.Password;
        const TOutcome o = DiscoverAndLogin();
        EXPECT_EQ(o.TimedOut(), c.TimesOut);
        if (!c.TimesOut) {
            EXPECT_TRUE(o.Result(c.Accepted ? 1 : 0));
        }
        EXPECT_EQ(Engine->LoggedIn(), c.Accepted);
        Sims.back()->Stop();
    }
}

TEST_F(E2ETest, ReadsFillTheGlobalState) {
    StartSim({"--ssid=Attic", "--channels=1,6,11", "--wps-pin=87654325", "--station-pin=55554444"});
    ASSERT_TRUE(DiscoverAndLogin().Result(1));
    g_Var.IPSetting = {};
    g_Var.WlProfile = {};
    ASSERT_TRUE(Run(UDP_REQ_GET_CONFIG, [&] { Engine->SendGetConfig(WAIT_GET_CONFIG); }).Result(1));
    EXPECT_EQ(g_Var.DeviceMode, DEVICE_AP);
    EXPECT_EQ(g_Var.IPSetting.DHCP, 1);
    EXPECT_EQ(g_Var.IPSetting.IPAddr, DottedToHost("192.168.0.50"));
    EXPECT_STREQ(g_Var.WlProfile.SSID, "Attic");
    EXPECT_EQ(std::vector<std::uint8_t>(g_Var.WlProfile.ChannelList, g_Var.WlProfile.ChannelList + 4),
              (std::vector<std::uint8_t>{1, 6, 11, 0}));
    EXPECT_EQ(g_Var.WlProfile.WpsPin, 87654325u);

    g_Var.DeviceMode = 0;
    ASSERT_TRUE(Send(ModeQueryRequest()).Result(1));
    EXPECT_EQ(g_Var.DeviceMode, DEVICE_AP);

    ASSERT_TRUE(Send(SurveyRequest(WAIT_SURVEY_PAGE)).Result(0));
    std::vector<tag_AP_ROFIILE> survey, wps;
    Engine->GetSurveyList(survey);
    Engine->GetWPSSurveyList(wps);
    EXPECT_FALSE(survey.empty());
    EXPECT_LE(wps.size(), survey.size());
    for (const auto& ap : wps)
        EXPECT_EQ(ap.WpsFlag, 1);

    ASSERT_TRUE(Send(StationPinRequest()).Result(1));
    EXPECT_STREQ(g_Var.ClientPIN, "55554444");
}

// Each change as its page runs it: the request (logging in first when needed), the pause, the configuration
// read that shows the device's new settings.
TEST_F(E2ETest, EverySetIsAppliedAndReadBack) {
    StartSim({});
    ASSERT_TRUE(DiscoverAndLogin().Result(1));

    g_Var.NewIPSetting = {
        0, DottedToHost("10.20.30.40"), DottedToHost("255.255.0.0"), DottedToHost("10.20.0.1"), 0, 0};
    ASSERT_EQ(RunPattern(IPPageRequest(g_Var.NewIPSetting)).Result, 1);
    EXPECT_EQ(g_Var.IPSetting.DHCP, 0);
    EXPECT_EQ(g_Var.IPSetting.IPAddr, DottedToHost("10.20.30.40"));
    EXPECT_EQ(g_Var.IPSetting.NetMask, DottedToHost("255.255.0.0"));
    EXPECT_EQ(g_Var.IPSetting.Gateway, DottedToHost("10.20.0.1"));

    g_Var.NewWlProfile = {};
    CopyText(g_Var.NewWlProfile.SSID, "Garden");
    g_Var.NewWlProfile.StdChannel = 11;
    g_Var.NewWlProfile.WlMode = 9;
    g_Var.NewWlProfile.SecurityMode = 2;
    g_Var.NewWlProfile.WpaMode = 1;
    g_Var.NewWlProfile.WpaCipher = 1;
    CopyText(g_Var.NewWlProfile.Passphrase, "correct horse");
    ASSERT_EQ(RunPattern(ConfirmPageRequest(DEVICE_AP, g_Var.NewWlProfile)).Result, 1);
    EXPECT_STREQ(g_Var.WlProfile.SSID, "Garden");
    EXPECT_EQ(g_Var.WlProfile.StdChannel, 11);
    EXPECT_EQ(g_Var.WlProfile.SecurityMode, 2);
    EXPECT_EQ(g_Var.WlProfile.WpaMode, 1);
    EXPECT_EQ(g_Var.WlProfile.WpaCipher, 1);

    // The device mode page: no logout on its retry, the pause after the read.
    g_Var.DeviceMode = DEVICE_AP;
    ASSERT_EQ(RunPattern(DeviceModePageRequest(DEVICE_WBRIDGE)).Result, 1);
    EXPECT_EQ(g_Var.DeviceMode, DEVICE_WBRIDGE);

    // As a station: WEP profile of the access point to join.
    g_Var.NewWlProfile = {};
    CopyText(g_Var.NewWlProfile.SSID, "Upstairs");
    g_Var.NewWlProfile.WlMode = 9;
    g_Var.NewWlProfile.SecurityMode = 1;
    g_Var.NewWlProfile.AuthMode = 1;
    CopyText(g_Var.NewWlProfile.WepKey, "0123456789");
    g_Var.NewWlProfile.WepKeyIndex = 2;
    ASSERT_EQ(RunPattern(ConfirmPageRequest(DEVICE_WBRIDGE, g_Var.NewWlProfile)).Result, 1);
    EXPECT_STREQ(g_Var.WlProfile.SSID, "Upstairs");
    EXPECT_EQ(g_Var.WlProfile.SecurityMode, 1);
    EXPECT_EQ(g_Var.WlProfile.AuthMode, 1);

    // DHCP again: only IP_MODE travels.
    ASSERT_EQ(RunPattern(SetupMethodPageRequest(g_Var.NewIPSetting)).Result, 1);
    EXPECT_EQ(g_Var.IPSetting.DHCP, 1);
}

// The password page: a login whatever the state, then the configuration read.
TEST_F(E2ETest, PasswordPageLogsInAndReads) {
    StartSim({"--ssid=Porch"});
    const auto devices = Discover();
    ASSERT_EQ(devices.size(), 1u);
    g_Var.DevInfo = devices[0];
    g_Var.WlProfile = {};
    const TPatternEnd end = RunPattern(PasswordPageRequest());
    EXPECT_EQ(end.Result, 1);
    EXPECT_TRUE(Engine->LoggedIn());
    EXPECT_STREQ(g_Var.WlProfile.SSID, "Porch");

    g_Var.Password = "guess"; // the simulator stays silent to a wrong key
    const TPatternEnd refused = RunPattern(PasswordPageRequest());
    EXPECT_EQ(refused.Result, 2);
    EXPECT_EQ(refused.Reason, TPatternReason::TimedOut);
    EXPECT_EQ(refused.Code, UDP_REQ_LOGIN);
}

TEST_F(E2ETest, RefusedSetEndsThePatternWithFailure) {
    StartSim({"--fault.ip-setting=result0,times:1"});
    ASSERT_TRUE(DiscoverAndLogin().Result(1));
    g_Var.NewIPSetting = {1, 0, 0, 0, 0, 0};
    const TPatternEnd refused = RunPattern(IPPageRequest(g_Var.NewIPSetting));
    EXPECT_EQ(refused.Result, 2);
    EXPECT_EQ(refused.Reason, TPatternReason::Refused);
    EXPECT_EQ(refused.Code, UDP_REQ_IP_SETTING);
    EXPECT_EQ(RunPattern(IPPageRequest(g_Var.NewIPSetting)).Result, 1);
}

TEST_F(E2ETest, LostRequestIsRecoveredByOneLogoutAndLogin) {
    CLogCapture log;
    TickClock::SetTimeScale(40); // the 28 s wait runs out in 0.7 s
    // The logout (to the command port) and the new login (to the discovery port) leave back to back; the
    // repeated request needs the new session.
    StartSim({"--fault.set-mode=drop,times:1"});
    ASSERT_TRUE(DiscoverAndLogin().Result(1));
    // The pattern's own retry, a logout first (the device mode page itself skips that logout).
    TPageRequest setMode = DeviceModePageRequest(DEVICE_WBRIDGE);
    setMode.Options = RequestOnly();
    EXPECT_EQ(RunPattern(setMode).Result, 1);
    EXPECT_TRUE(log.Has("TFormUDP::TimerWaitTimer() 10"));
    EXPECT_EQ(log.Count("TFormUDP::SendLogout()"), 1);
    EXPECT_EQ(log.Count("TFormUDP::SendLogin()"), 2);
    EXPECT_EQ(log.Count("TFormUDP::SendSetMode()"), 2);
}

} // namespace
