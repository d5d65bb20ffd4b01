// Many devices at once on one port: a session per device, each with its own key, logs in, changes its
// device's IP and wireless settings and reads them back, all side by side on one event loop; every answer
// reaches the session of the device that sent it.
#include "e2e/e2efixture.h"
#include "link/devicesession.h"
#include "link/pagewaits.h"
#include "support/tempdir.h"

#include <algorithm>

namespace {

// One device's run: its session, its receiver (which hands the session's messages to the running pattern)
// and the steps still to go.
struct TFlow {
    CMessageRecorder Receiver;
    std::unique_ptr<CDeviceSession> Session;
    std::unique_ptr<CRequestPattern> Pattern;
    tag_IP_SETTING IP;
    tag_WL_PROFILE Profile;
    std::vector<TPatternEnd> Ends;
    bool LoggedOut = false;
};

tag_WL_PROFILE OpenProfile(const std::string& ssid, int channel) {
    tag_WL_PROFILE p{};
    CopyText(p.SSID, ssid);
    p.StdChannel = static_cast<std::uint8_t>(channel);
    p.ExtChannel = 0;
    p.WlMode = 9;
    p.SecurityMode = 0;
    return p;
}

// A change page's pattern with the timer pause, as sessions run it.
TPatternOptions SessionChange() {
    TPatternOptions o;
    o.Pause = TPatternPause::BeforeRead;
    o.AsyncPause = true;
    return o;
}

TEST_F(E2ETest, SessionsServeSeveralDevicesAtOnceOnOnePort) {
    constexpr int N = 3;
    const char* passwords[N] = {"pylon", "alpha-key", "bravo-key"};
    // Answers by broadcast: every answer reaches the port whoever asked, so only the header's address can
    // tell the sessions apart.
    std::string scenario = "answer = broadcast\n";
    for (int n = 0; n < N; ++n)
        scenario += "[device]\nname = Unit" + std::to_string(n) + "\nmac = 02:53:57:50:00:0" +
                    std::to_string(n + 1) + "\npassword = " + passwords[n] + "\n";
    TestDir dir;
    dir.Write("site.ini", scenario);
    StartSim({"--scenario", QString::fromStdString(dir.Path("site.ini"))});
    auto devices = Discover();
    ASSERT_EQ(devices.size(), static_cast<std::size_t>(N));
    std::sort(devices.begin(), devices.end(),
              [](const tag_DEVICE_INFO& a, const tag_DEVICE_INFO& b) { return a.MacAddr[5] < b.MacAddr[5]; });
    const tag_IP_SETTING wizardIP = g_Var.IPSetting;

    TFlow flows[N];
    // Each device's second step, once its IP change has been read back: the wireless change.
    const auto wireless = [&](TFlow& f) {
        f.Pattern = std::make_unique<CRequestPattern>(
            *f.Session, [&f] { f.Session->SendWlSetting(WAIT_WL_SETTING, f.Profile); }, SessionChange());
        f.Pattern->Start([&f](const TPatternEnd& end) {
            f.Ends.push_back(end);
            f.Session->SendLogout(PATTERN_LOGIN_WAIT);
        });
    };
    for (int n = 0; n < N; ++n) {
        TFlow& f = flows[n];
        f.Session = std::make_unique<CDeviceSession>(*Engine, &f.Receiver);
        f.Session->SetDevice(devices[n]);
        f.Session->SetKey(passwords[n]);
        f.IP = {0,
                DottedToHost("10.0.0." + std::to_string(10 + n)),
                DottedToHost("255.255.255.0"),
                DottedToHost("10.0.0.1"),
                0,
                0};
        f.Profile = OpenProfile("Site" + std::to_string(n), 1 + n);
        f.Receiver.OnMessage = [&f, &wireless](TMessage& msg) {
            if (msg.Msg == UM_UDP_RESULT && static_cast<int>(msg.WParam) == UDP_REQ_LOGOUT)
                f.LoggedOut = true;
            if (f.Pattern) f.Pattern->Handle(msg);
        };
        f.Pattern = std::make_unique<CRequestPattern>(
            *f.Session, [&f] { f.Session->SendIPSetting(WAIT_IP_SETTING_IP_PAGE, f.IP); }, SessionChange());
        f.Pattern->Start([&f, &wireless](const TPatternEnd& end) {
            f.Ends.push_back(end);
            if (end.Result == 1)
                QTimer::singleShot(0, [&f, &wireless] { wireless(f); }); // not from inside the ending pattern
        });
    }

    // Side by side: at some moment every pattern pauses at once.
    int mostPausing = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            int pausing = 0;
            for (const TFlow& f : flows)
                pausing += f.Pattern && f.Pattern->Step() == CRequestPattern::TStep::Pausing;
            mostPausing = std::max(mostPausing, pausing);
            return std::all_of(std::begin(flows), std::end(flows),
                               [](const TFlow& f) { return f.LoggedOut; });
        },
        60000));
    EXPECT_EQ(mostPausing, N);

    for (int n = 0; n < N; ++n) {
        SCOPED_TRACE(n);
        const TFlow& f = flows[n];
        ASSERT_EQ(f.Ends.size(), 2u);
        EXPECT_EQ(f.Ends[0].Result, 1) << "the IP change";
        EXPECT_EQ(f.Ends[1].Result, 1) << "the wireless change";
        // What each session read back is what it sent to its own device.
        const TDeviceRecords& r = f.Session->Records();
        EXPECT_EQ(r.IPSetting.IPAddr, f.IP.IPAddr);
        EXPECT_EQ(r.IPSetting.DHCP, 0);
        EXPECT_EQ(FieldText(r.WlProfile.SSID), FieldText(f.Profile.SSID));
        EXPECT_EQ(r.WlProfile.StdChannel, f.Profile.StdChannel);
        EXPECT_EQ(f.Session->PeerAddr()[5], devices[n].MacAddr[5]);
        EXPECT_FALSE(f.Session->LoggedIn());
        EXPECT_EQ(f.Receiver.Count(UM_UDP_TIMEOUT), 0);
    }
    EXPECT_EQ(g_Var.IPSetting, wizardIP) << "the wizard's records are its own session's only";
    EXPECT_EQ(Main.Count(UM_UDP_RESULT), 0) << "nothing of the sessions reaches the main form";
}

} // namespace
