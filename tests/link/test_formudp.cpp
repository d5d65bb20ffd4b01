// The protocol engine on the in-memory transport: every request and answer, the waits and their time-outs,
// the received-datagram checks, adapters and endpoints. No socket and no real-time wait: answers are handed
// to the engine directly and its waits run on the scaled tick clock.
#include "link/enginefixture.h"
#include "link/iphelp.h"
#include "link/logcapture.h"
#include "platform/timer.h"
#include "support/scriptedprompt.h"

#include <algorithm>

namespace {

const std::uint8_t DeviceB[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x60};
const std::uint8_t DeviceC[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x61};

TBytes Named(const char* name) {
    TBytes p = {0x01, static_cast<std::uint8_t>(std::strlen(name))};
    p.insert(p.end(), name, name + std::strlen(name));
    return p;
}

TEST_F(EngineTest, DiscoveryCollectsDevicesFirstAnswerWinsAndEndsWithOneTimeout) {
    CLogCapture log;
    const std::uint32_t sent = TickClock::GetTickCount();
    ASSERT_TRUE(Engine->SendDiscover(4000, true));
    const auto requests = Net.TakeSent();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Bytes, golden::Bytes(golden::DiscoverDatagram.Hex)); // stamped with the adapter
    EXPECT_EQ(requests[0].Port, DevicePort);
    EXPECT_EQ(requests[0].Address, "127.255.255.255"); // the loopback subnet's broadcast
    EXPECT_EQ(Engine->PendingCode(), UDP_REQ_DISCOVER);

    Answer(0, Named("first"));
    Answer(0, Named("second"), DeviceB);
    Answer(0, Named("again"), golden::DeviceMac); // the same device heard twice
    Answer(0, {}, DeviceC);                       // empty payload: nothing added
    EXPECT_EQ(log.Count("TFormUDP::RecvDiscover()"), 4);
    EXPECT_EQ(log.Count("  already exist"), 1);
    EXPECT_EQ(Main.Count(UM_UDP_TIMEOUT), 0) << "the answers leave the wait running";

    ASSERT_TRUE(RunUntil([&] { return Main.Count(UM_UDP_TIMEOUT) == 1; }));
    EXPECT_GE(TickClock::GetTickCount() - sent, 4000u) << "the wait lasts its full length";
    EXPECT_EQ(Main.Of(UM_UDP_TIMEOUT)[0].WParam, static_cast<WPARAM>(UDP_REQ_DISCOVER));
    EXPECT_EQ(Main.Count(UM_UDP_RESULT), 0);
    EXPECT_TRUE(log.Has("TFormUDP::TimerWaitTimer() 1"));

    std::vector<tag_DEVICE_INFO> devices;
    Engine->GetDevList(devices);
    ASSERT_EQ(devices.size(), 2u);
    EXPECT_STREQ(devices[0].DevName, "first");
    EXPECT_EQ(std::memcmp(devices[0].MacAddr, golden::DeviceMac, 6), 0);
    EXPECT_STREQ(devices[1].DevName, "second");
    EXPECT_EQ(devices[0].LocalIP, DottedToHost("127.0.0.1"));
    EXPECT_EQ(devices[0].LocalMask, DottedToHost("255.0.0.0"));
    EXPECT_EQ(devices[0].DeviceIP, DottedToHost(DeviceIP));

    // After the wait an answer is ignored; the list stays until the next reopening discovery.
    Answer(0, Named("late"), DeviceC);
    EXPECT_TRUE(log.Has("  ignore data"));
    EXPECT_FALSE(Engine->Waiting());
    EXPECT_EQ(Main.Count(UM_UDP_TIMEOUT), 1);
    ASSERT_TRUE(Engine->SendDiscover(0, true));
    devices.clear();
    Engine->GetDevList(devices);
    EXPECT_TRUE(devices.empty());
}

TEST_F(EngineTest, LoginBindsToTheDeviceAndMovesToTheCommandPort) {
    CLogCapture log;
    Discover();
    ASSERT_TRUE(Engine->SendLogin(5000));
    const TBytes login = NextRequest();
    ASSERT_EQ(login.size(), 119u);
    EXPECT_EQ(login[15], 1);
    EXPECT_EQ(PayloadOf(login), golden::Bytes(golden::LoginRequest.Hex));
    // The log shows the plain payload, phrase included: the first payload line of the dump.
    EXPECT_TRUE(log.Has("[Tx] size=119"));
    EXPECT_TRUE(log.Has("53 57 50 31 32 33 34 35 02 02 00 00 00 00 01 01 "));
    EXPECT_TRUE(log.Has("00 65 02 06 00 1A 2B 3C 4D 5E 90 5B 50 71 76 20 "));

    const std::uint16_t port = 6123;
    Answer(1, LoginAnswer(1, port));
    ASSERT_EQ(Results(UDP_REQ_LOGIN), 1);
    EXPECT_EQ(Main.Of(UM_UDP_RESULT)[0].LParam, 1);
    EXPECT_TRUE(Engine->LoggedIn());
    EXPECT_FALSE(Engine->Waiting());
    EXPECT_EQ(Engine->RemotePort(), port);
    EXPECT_EQ(std::memcmp(Engine->PeerAddr().data(), golden::DeviceMac, 6), 0);
    EXPECT_TRUE(log.Has("  Result=1"));
    EXPECT_TRUE(log.Has("  Port=6123"));

    // The next request goes to the command port; other devices are no longer heard.
    Engine->SendGetConfig(15000);
    const auto config = Sent();
    ASSERT_EQ(config.size(), 1u);
    EXPECT_EQ(config[0].Port, port);
    EXPECT_EQ(PayloadOf(config[0].Bytes), golden::Bytes(golden::GetConfigRequest.Hex));
    Answer(3, {0x00, 1, 2}, DeviceB);
    EXPECT_TRUE(log.Has("TFormUDP::ProcRecvData() FAIL destination address doesn't match"));
    EXPECT_EQ(Engine->PendingCode(), UDP_REQ_GET_CONFIG);

    // A second login goes to the device port again.
    Engine->SendLogin(5000);
    const auto again = Net.TakeSent();
    ASSERT_EQ(again.size(), 1u);
    EXPECT_EQ(again[0].Port, DevicePort);
}

TEST_F(EngineTest, LoginAnswerVariants) {
    struct Case {
        const golden::TVector& Vector;
        int Result;
        bool LoggedIn;
    };
    for (const Case& c : {Case{golden::LoginRefused, 0, false}, Case{golden::LoginNoResult, 0, false},
                          Case{golden::LoginAccepted, 1, true}}) {
        SCOPED_TRACE(c.Vector.Name);
        Main.Messages.clear();
        Discover();
        Engine->SendLogin(5000);
        Answer(1, golden::Bytes(c.Vector.Hex));
        ASSERT_EQ(Results(UDP_REQ_LOGIN), 1);
        EXPECT_EQ(Main.Of(UM_UDP_RESULT)[0].LParam, c.Result);
        EXPECT_EQ(Engine->LoggedIn(), c.LoggedIn);
        EXPECT_EQ(Engine->RemotePort(), 6000); // the port applies whatever the result
    }
}

TEST_F(EngineTest, SecondAnswerAndLateAnswersAreIgnored) {
    CLogCapture log;
    Discover();
    Engine->SendLogin(5000);
    Answer(1, golden::Bytes(golden::LoginRefused.Hex));
    Answer(1, golden::Bytes(golden::LoginAccepted.Hex));
    EXPECT_EQ(log.Count("TFormUDP::RecvLogin()"), 2);
    EXPECT_EQ(log.Count("  ignore data"), 1);
    EXPECT_EQ(Results(UDP_REQ_LOGIN), 1);
    EXPECT_FALSE(Engine->LoggedIn());

    // A configuration request replaces a pending login: the late login answer does not log in.
    Engine->SendLogin(5000);
    Engine->SendGetConfig(15000);
    EXPECT_EQ(Engine->PendingCode(), UDP_REQ_GET_CONFIG);
    Answer(1, golden::Bytes(golden::LoginAccepted.Hex));
    EXPECT_EQ(log.Count("  ignore data"), 2);
    EXPECT_FALSE(Engine->LoggedIn());

    // A request sent with wait 0 waits for nothing; its answer is ignored.
    Engine->SendLogout(0);
    EXPECT_EQ(Engine->PendingCode(), 0);
    Answer(2, golden::Bytes(golden::SetAccepted.Hex));
    EXPECT_EQ(log.Count("  ignore data"), 3);
}

TEST_F(EngineTest, ConfigurationModeSurveyAndStationPin) {
    LogIn();
    g_Var.IPSetting = {};
    g_Var.WlProfile = {};
    g_Var.DeviceMode = 0;
    Engine->SendGetConfig(15000);
    EXPECT_EQ(PayloadOf(NextRequest()), golden::Bytes(golden::GetConfigRequest.Hex));
    Answer(3, golden::Bytes(golden::ConfigAnswer.Hex));
    ASSERT_EQ(Results(UDP_REQ_GET_CONFIG), 1);
    EXPECT_EQ(Main.Of(UM_UDP_RESULT)[0].LParam, 1);
    EXPECT_EQ(g_Var.DeviceMode, DEVICE_AP);
    EXPECT_EQ(g_Var.IPSetting.IPAddr, 0xC0A80001u);
    EXPECT_STREQ(g_Var.WlProfile.SSID, "wireless");
    EXPECT_EQ(g_Var.WlProfile.WpsPin, 0x012C4B6Fu);

    const tag_IP_SETTING ipBefore = g_Var.IPSetting;
    Engine->SendGetMode(3000);
    EXPECT_EQ(PayloadOf(NextRequest()), golden::Bytes(golden::GetModeRequest.Hex));
    Answer(3, golden::Bytes(golden::ModeAnswerBridge.Hex));
    ASSERT_EQ(Results(UDP_REQ_GET_CONFIG), 2);
    EXPECT_EQ(g_Var.DeviceMode, DEVICE_WBRIDGE);
    EXPECT_EQ(g_Var.IPSetting, ipBefore);

    Engine->SendSiteSurvey(10000);
    const TBytes survey = NextRequest();
    ASSERT_EQ(survey.size(), 18u);
    EXPECT_EQ(survey[15], 7);
    Answer(7, golden::Bytes(golden::SurveyTwoEntries.Hex));
    ASSERT_EQ(Results(UDP_REQ_SITE_SURVEY), 1);
    EXPECT_EQ(Main.Of(UM_UDP_RESULT).back().LParam, 0);
    std::vector<tag_AP_ROFIILE> all, wps;
    Engine->GetSurveyList(all);
    Engine->GetWPSSurveyList(wps);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].SSID, "HomeAP");
    ASSERT_EQ(wps.size(), 1u);
    EXPECT_EQ(wps[0].SSID, "HomeAP");
    // An empty survey answer empties the list.
    Engine->SendSiteSurvey(10000);
    Answer(7, {});
    ASSERT_EQ(Results(UDP_REQ_SITE_SURVEY), 2);
    all.clear();
    Engine->GetSurveyList(all);
    EXPECT_TRUE(all.empty());

    std::memset(g_Var.ClientPIN, 0, sizeof g_Var.ClientPIN);
    Net.TakeSent();
    Engine->SendStationGetConfig(3000);
    EXPECT_EQ(NextRequest()[15], 8);
    Answer(8, golden::Bytes(golden::StationConfigAnswer.Hex));
    ASSERT_EQ(Results(UDP_REQ_STATION_GET_CONFIG), 1);
    EXPECT_EQ(Main.Of(UM_UDP_RESULT).back().LParam, 1);
    EXPECT_STREQ(g_Var.ClientPIN, "12345670");
}

TEST_F(EngineTest, EverySetRequestAndTheSharedSetAnswer) {
    LogIn();
    g_Var.NewIPSetting = {
        0, DottedToHost("192.168.10.100"), DottedToHost("255.255.255.0"), DottedToHost("192.168.10.1"), 0, 0};
    g_Var.NewWlProfile = {};
    CopyText(g_Var.NewWlProfile.SSID, "neighbour");
    g_Var.NewWlProfile.EnrolleePin = 1234567;
    g_Var.DeviceMode = DEVICE_WBRIDGE;

    struct Case {
        const char* Name;
        std::function<void()> Send;
        int Code;
        std::uint8_t OpCode;
        std::uint8_t AnswerOp;
        TBytes Payload;
    };
    const Case cases[] = {
        {"IP", [&] { Engine->SendIPSetting(32000); }, UDP_REQ_IP_SETTING, 4, 9,
         golden::Bytes(golden::IPSettingFixed.Hex)},
        {"wireless", [&] { Engine->SendWlSetting(60000); }, UDP_REQ_WL_SETTING, 4, 4,
         golden::Bytes("50 09 6E 65 69 67 68 62 6F 75 72 53 01 00 54 01 00 60 01 00")},
        {"station", [&] { Engine->SendWlStationSetting(60000); }, UDP_REQ_WL_STATION_SETTING, 9, 4,
         golden::Bytes("50 09 6E 65 69 67 68 62 6F 75 72 59 01 01 54 01 00 60 01 00")},
        {"WPS PBC", [&] { Engine->SendWPSPBC(10000); }, UDP_REQ_WPS_PBC, 4, 4,
         golden::Bytes(golden::WpsPbcRequest.Hex)},
        {"WPS PIN bridge", [&] { Engine->SendWPSPIN(10000); }, UDP_REQ_WPS_PIN, 4, 4,
         golden::Bytes(golden::WpsPinBridgeRequest.Hex)},
        {"set mode", [&] { Engine->SendSetMode(28000, DEVICE_WBRIDGE); }, UDP_REQ_SET_MODE, 4, 9,
         golden::Bytes(golden::SetModeBridgeRequest.Hex)},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Send();
        const TBytes request = NextRequest();
        ASSERT_GE(request.size(), 18u);
        EXPECT_EQ(request[15], c.OpCode);
        EXPECT_EQ(PayloadOf(request), c.Payload);
        EXPECT_EQ(Engine->PendingCode(), c.Code);
        // Either set operation code completes any of the six; results pass through unchanged.
        Answer(c.AnswerOp, {0x91, 1, static_cast<std::uint8_t>(n % 2 ? 0 : 7)});
        ASSERT_EQ(Results(c.Code), 1);
        EXPECT_EQ(Main.Of(UM_UDP_RESULT).back().LParam, n % 2 ? 0 : 7);
        EXPECT_EQ(Engine->PendingCode(), 0);
        EXPECT_FALSE(Engine->Waiting());
        ++n;
    }
    g_Var.DeviceMode = DEVICE_AP;
    Engine->SendWPSPIN(10000);
    EXPECT_EQ(PayloadOf(NextRequest()), golden::Bytes(golden::WpsPinApRequest.Hex));
}

TEST_F(EngineTest, EventsInEveryState) {
    CLogCapture log;
    LogIn();
    // Two statuses in one packet, while nothing is pending.
    Answer(6, golden::Bytes(golden::EventWpsTwoStatuses.Hex));
    const auto events = Main.Of(UM_UDP_EVENT);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].WParam, 150u);
    EXPECT_EQ(events[0].LParam, 3);
    EXPECT_EQ(events[1].LParam, 34);

    // A connect time-out while a request is pending clears the login but lets the request run on.
    Engine->SendGetConfig(15000);
    Answer(6, golden::Bytes(golden::EventConnectTimeout.Hex));
    EXPECT_FALSE(Engine->LoggedIn());
    EXPECT_EQ(Engine->PendingCode(), UDP_REQ_GET_CONFIG);
    EXPECT_TRUE(Engine->Waiting());
    EXPECT_TRUE(log.Has("  TLVTYPE_OTHER_CONNECTTIMEOUT"));

    Answer(6, golden::Bytes(golden::EventNegativeStatus.Hex));
    ASSERT_EQ(Main.Count(UM_UDP_EVENT), 3);
    EXPECT_EQ(Main.Of(UM_UDP_EVENT).back().LParam, -1);
    EXPECT_TRUE(log.Has("  TLV=0x99"));
}

TEST_F(EngineTest, MalformedDatagramsAreDroppedWithTheirLineAndTheWaitGoesOn) {
    CLogCapture log;
    Discover();
    auto withMac = [](const char* hex, const std::uint8_t* mac) {
        TBytes b = golden::Bytes(hex);
        std::copy(mac, mac + 6, b.begin() + 9);
        return b;
    };
    struct Case {
        TBytes Datagram;
        const char* Line;
    };
    const Case cases[] = {
        {golden::Bytes(golden::ShortDatagram.Hex), "TFormUDP::ProcRecvData() FAIL length"},
        {golden::Bytes(golden::BadMagicDatagram.Hex), "TFormUDP::ProcRecvData() FAIL magic word"},
        {golden::Bytes(golden::BadVersionDatagram.Hex), "TFormUDP::ProcRecvData() FAIL version"},
        {golden::Bytes(golden::WrongTotalLengthDatagram.Hex), "TFormUDP::ProcRecvData() FAIL total length"},
        // A well-formed discovery answer carrying this machine's adapter address is our own request.
        {withMac(golden::DiscoverAnswerDatagram.Hex, golden::ClientMac),
         "TFormUDP::ProcRecvData() FAIL received a request"},
    };
    for (const Case& c : cases) {
        log.Clear();
        SendRaw(c.Datagram);
        EXPECT_TRUE(log.Has(c.Line)) << c.Line;
        EXPECT_EQ(Engine->PendingCode(), UDP_REQ_DISCOVER);
        EXPECT_TRUE(Engine->Waiting());
    }
    // An overrunning item in a discovery answer adds nothing; the header-only answer neither.
    SendRaw(DeviceDatagram(0, golden::Bytes(golden::OverrunningItem.Hex), golden::DeviceMac, ""));
    SendRaw(golden::Bytes(golden::HeaderOnlyDatagram.Hex));
    EXPECT_EQ(log.Count("TFormUDP::RecvDiscover()"), 2);
    EXPECT_TRUE(log.Has("  not enough bytes in buffer"));
    std::vector<tag_DEVICE_INFO> devices;
    Engine->GetDevList(devices);
    EXPECT_TRUE(devices.empty());
    // Codes 5 and above 9 are logged (their dump) and dropped.
    SendRaw(DeviceDatagram(5, {0x91, 1, 1}, golden::DeviceMac, "pylon"));
    SendRaw(DeviceDatagram(10, {0x91, 1, 1}, golden::DeviceMac, "pylon"));
    EXPECT_TRUE(log.Has("53 57 50 31 32 33 34 35 02 00 1A 2B 3C 4D 5E 05 "));
    EXPECT_TRUE(log.Has("53 57 50 31 32 33 34 35 02 00 1A 2B 3C 4D 5E 0A "));
    EXPECT_EQ(Main.Count(UM_UDP_RESULT), 0);
}

TEST_F(EngineTest, EmptyPasswordUsesTheFixedKey) {
    g_Var.Password = "";
    Discover();
    Engine->SendGetConfig(15000);
    const auto fixedKey = Net.TakeSent();
    ASSERT_EQ(fixedKey.size(), 1u);
    EXPECT_EQ(fixedKey[0].Bytes, golden::Bytes(golden::GetConfigFixedKeyDatagram.Hex));
    g_Var.Password = "pylon";
    Engine->SendGetConfig(15000);
    const auto pylon = Net.TakeSent();
    ASSERT_EQ(pylon.size(), 1u);
    EXPECT_EQ(pylon[0].Bytes, golden::Bytes(golden::GetConfigPylonDatagram.Hex));
}

// The engine is made while the program starts; it asks the system for its adapters when the first request
// needs the client address, not then, and it carries the first adapter's address from there on.
TEST_F(EngineTest, TheClientAddressIsLookedUpWhenTheFirstRequestNeedsIt) {
    int reads = 0;
    MakeEngine({LoopbackAdapter(0x07)}, &reads);
    EXPECT_EQ(reads, 0);
    Discover();
    EXPECT_GT(reads, 0);
    EXPECT_EQ(Engine->ClientAddr()[5], 0x07);
    const int afterFirst = reads;
    Engine->SendGetConfig(15000);
    const auto sent = Net.TakeSent();
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_GE(sent[0].Bytes.size(), UDP_HEADER_SIZE);
    EXPECT_EQ(HeaderMac(sent[0].Bytes.data())[5], 0x07);
    EXPECT_EQ(reads, afterFirst) << "the address is not looked up again";
}

TEST_F(EngineTest, OneEndpointPerAdapterOnItsFirstAddressThatOpens) {
    TAdapter second = LoopbackAdapter(0x02, "10.9.0.1");
    second.Addresses = {{"0.0.0.0", "0.0.0.0"}, {"10.9.0.1", "255.255.0.0"}, {"10.9.0.2", "255.255.0.0"}};
    MakeEngine({LoopbackAdapter(0x01), second});
    EXPECT_EQ(Engine->ClientAddr()[5], 0x01); // the first adapter's address
    Net.Refused = {"10.9.0.1"};
    ASSERT_TRUE(Engine->SendDiscover(60000, true));
    ASSERT_EQ(Engine->Endpoints().size(), 2u);
    EXPECT_EQ(Engine->Endpoints()[1]->Info().LocalIP, "10.9.0.2") << "the address 0.0.0.0 is skipped";
    EXPECT_EQ(Net.Opened, 3);

    // One request leaves as one copy per endpoint, stamped with its adapter and otherwise equal.
    Net.TakeSent();
    Engine->SendGetConfig(15000);
    auto copies = Net.TakeSent();
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_EQ(copies[0].Bytes[14], 0x01);
    EXPECT_EQ(copies[1].Bytes[14], 0x02);
    EXPECT_EQ(copies[1].Address, "10.9.255.255");
    copies[1].Bytes[14] = 0x01;
    EXPECT_EQ(copies[0].Bytes, copies[1].Bytes);

    // An answer names the endpoint that heard it.
    Engine->SendDiscover(60000, false);
    Answer(0, Named("far"), golden::DeviceMac, 1);
    std::vector<tag_DEVICE_INFO> devices;
    Engine->GetDevList(devices);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].LocalIP, DottedToHost("10.9.0.2"));
    EXPECT_EQ(devices[0].LocalMask, DottedToHost("255.255.0.0"));
    EXPECT_EQ(Engine->LastLocalIP(), "10.9.0.2");
}

TEST_F(EngineTest, NoAdapterShowsTheMessageAndSendsNothing) {
    CScriptedPromptGuard prompt;
    CLogCapture log;
    Net.Refused = {"127.0.0.1"};
    EXPECT_FALSE(Engine->SendDiscover(4000, true));
    ASSERT_EQ(prompt->Shown.size(), 1u);
    EXPECT_EQ(prompt->Shown[0].Text, "Unable to initialize adapter interface.");
    EXPECT_TRUE(log.Has("TFormUDP::SendDiscover() FAIL init interface"));
    EXPECT_EQ(Engine->PendingCode(), 0);
    EXPECT_FALSE(Engine->Waiting());
    EXPECT_TRUE(Net.Sent.empty());
}

// Another client holds the client port on one of the adapters: the search goes out through the others only
// (answers behind the busy one go to the other client), without a message box; the busy interface is listed
// for the caller to name. Busy everywhere, nothing is sent and the message names the port.
TEST_F(EngineTest, AClientPortHeldElsewhereLeavesThatInterfaceOutOfTheSearch) {
    TAdapter wired = LoopbackAdapter(0x02, "10.9.0.1");
    wired.Name = "eth7";
    wired.Addresses = {{"10.9.0.1", "255.255.0.0"}, {"10.9.0.2", "255.255.0.0"}};
    MakeEngine({LoopbackAdapter(0x01), wired});
    Help->SetInterfaceFilter({"lo", "eth7"});
    CScriptedPromptGuard prompt;
    CLogCapture log;
    Net.Busy = {"eth7"};
    EXPECT_TRUE(Engine->SendDiscover(4000, true));
    EXPECT_EQ(Engine->BusyInterfaces(), std::vector<std::string>{"eth7"});
    EXPECT_EQ(Net.Opened, 2) << "the interface's next address is not tried: the port is the interface's";
    ASSERT_EQ(Net.Endpoints().size(), 1u);
    EXPECT_EQ(Net.Endpoints()[0]->Info().Interface, "lo");
    EXPECT_EQ(Net.Sent.size(), 1u) << "one discovery, through lo";
    EXPECT_EQ(Engine->PendingCode(), UDP_REQ_DISCOVER);
    EXPECT_TRUE(prompt->Shown.empty());
    EXPECT_EQ(Engine->PortInUseText().rfind("UDP port 5433 on eth7 is in use by ", 0), 0u);
    EXPECT_TRUE(log.Has("TFormUDP::SendDiscover() port in use on eth7, searching without it"));

    // Busy on both: no search, and the message.
    Net.Busy = {"lo", "eth7"};
    Net.Sent.clear();
    EXPECT_FALSE(Engine->SendDiscover(4000, true));
    EXPECT_EQ(Engine->BusyInterfaces(), (std::vector<std::string>{"lo", "eth7"}));
    EXPECT_TRUE(Net.Endpoints().empty());
    EXPECT_TRUE(Net.Sent.empty());
    ASSERT_EQ(prompt->Shown.size(), 1u);
    EXPECT_EQ(prompt->Shown[0].Text.rfind("UDP port 5433 on lo, eth7 is in use by ", 0), 0u)
        << prompt->Shown[0].Text;
    EXPECT_TRUE(log.Has("TFormUDP::SendDiscover() FAIL port in use"));

    // Once it is free the search goes out through both.
    Net.Busy.clear();
    EXPECT_TRUE(Engine->SendDiscover(4000, true));
    EXPECT_TRUE(Engine->BusyInterfaces().empty());
    EXPECT_EQ(Net.Endpoints().size(), 2u);
}

// An interface with a labelled alias address is one adapter: one endpoint, the interface's hardware address
// as the client address (the alias entry carries none), every request leaving that link once.
TEST_F(EngineTest, AnAliasLabelIsNoAdapterOfItsOwn) {
    TAdapter alias = LoopbackAdapter(0x00, "127.0.0.9");
    alias.Name = "lo:9";
    alias.Index = 0; // the system gives a label no index of its own
    alias.MacAddr = {};
    MakeEngine({alias, LoopbackAdapter(0x01)});
    EXPECT_EQ(Engine->ClientAddr()[5], 0x01);
    Discover();
    ASSERT_EQ(Engine->Endpoints().size(), 1u);
    EXPECT_EQ(Engine->Endpoints()[0]->Info().LocalIP, "127.0.0.1");
    Engine->SendGetConfig(15000);
    EXPECT_EQ(Net.TakeSent().size(), 1u);
}

TEST_F(EngineTest, ReopeningWhileLoggedInLogsOutFirst) {
    LogIn();
    ASSERT_TRUE(Engine->SendDiscover(60000, true));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Bytes.size(), 18u);
    EXPECT_EQ(sent[0].Bytes[15], 2) << "the logout, through the old endpoint";
    EXPECT_EQ(sent[1].Bytes[15], 0) << "then the discovery through the new one";
    EXPECT_FALSE(Engine->LoggedIn());
    EXPECT_EQ(Net.Endpoints().size(), 1u);
    // The peer is broadcast again: any device is heard until the next login.
    EXPECT_EQ(Engine->PeerAddr(), (TMacAddr{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST_F(EngineTest, TimeOutReportsThePendingCodeOnceAfterTheWholeWait) {
    Discover();
    CLogCapture log;
    const std::uint32_t sent = TickClock::GetTickCount();
    Engine->SendGetConfig(15000);
    ASSERT_TRUE(RunUntil([&] { return Main.Count(UM_UDP_TIMEOUT) == 1; }));
    EXPECT_GE(TickClock::GetTickCount() - sent, 15000u);
    EXPECT_EQ(Main.Of(UM_UDP_TIMEOUT)[0].WParam, static_cast<WPARAM>(UDP_REQ_GET_CONFIG));
    EXPECT_EQ(Main.Of(UM_UDP_TIMEOUT)[0].LParam, 0);
    EXPECT_TRUE(log.Has("TFormUDP::TimerWaitTimer() 6"));
    EXPECT_EQ(Engine->PendingCode(), 0);
    EXPECT_FALSE(Engine->Waiting()) << "no retry inside the engine";

    // A new request restarts the wait from its own start.
    Engine->SendGetConfig(15000);
    const std::uint32_t second = TickClock::GetTickCount();
    Engine->SendLogin(5000);
    ASSERT_TRUE(RunUntil([&] { return Main.Count(UM_UDP_TIMEOUT) == 2; }));
    EXPECT_GE(TickClock::GetTickCount() - second, 5000u);
    EXPECT_EQ(Main.Of(UM_UDP_TIMEOUT)[1].WParam, static_cast<WPARAM>(UDP_REQ_LOGIN));
}

// A logout without a wait abandons the request it replaces, wait included: a time-out of it arriving later
// would end whatever the next page started, such as a running device search.
TEST_F(EngineTest, ALogoutWithoutAWaitAbandonsThePendingWait) {
    Discover();
    const int before = Main.Count(UM_UDP_TIMEOUT);
    Engine->SendGetConfig(15000);
    Engine->SendLogout(0);
    EXPECT_EQ(Engine->PendingCode(), 0);
    EXPECT_FALSE(Engine->Waiting());
    bool passed = false;
    TTimer later(nullptr, 20000, false);
    later.OnTimer = [&passed](TTimer* t) {
        passed = true;
        t->SetEnabled(false);
    };
    later.SetEnabled(true);
    ASSERT_TRUE(RunUntil([&] { return passed; }));
    EXPECT_EQ(Main.Count(UM_UDP_TIMEOUT), before);
}

TEST_F(EngineTest, ReadsLogTheLocalAddressOfTheReceivingEndpoint) {
    CLogCapture log;
    Discover();
    Answer(0, Named("x"));
    EXPECT_TRUE(log.Has("Local IP:127.0.0.1"));
    EXPECT_EQ(Engine->LastLocalIP(), "127.0.0.1");
    EXPECT_TRUE(log.Has("  DevName=x"));
    // A read that fails is logged with its result and changes nothing.
    ASSERT_TRUE(Net.InjectReadError());
    DeliverPosted();
    EXPECT_TRUE(log.Has("TFormUDP::UDPSocketRead() -1"));
    EXPECT_EQ(Engine->PendingCode(), UDP_REQ_DISCOVER);
}

TEST_F(EngineTest, OnlyItsOwnOpenEndpointsAreRead) {
    CLogCapture log;
    Discover();
    // A closed endpoint may still have an announcement on its way; one of another owner is none of ours.
    ITransportEndpoint* closed = Engine->Endpoints()[0];
    Engine->CloseInterface();
    ITransportEndpoint* foreign = Net.Open(TEndpointInfo{}, &Main, UM_UDP_READ, nullptr);
    for (ITransportEndpoint* endpoint : {closed, foreign})
        SendMessage(Engine.get(), UM_UDP_READ, 1, reinterpret_cast<LPARAM>(endpoint));
    EXPECT_FALSE(log.Has("Local IP:127.0.0.1"));
    EXPECT_FALSE(log.Has("Local IP:"));
}

} // namespace
