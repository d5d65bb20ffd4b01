// The protocol engine on its UDP sockets over loopback, against a tiny in-test device: what only real sockets
// show - answers by broadcast, the command port, a second client refused the client port, the receiving
// socket's address. The engine's logic is covered on the in-memory transport (test_formudp.cpp).
#include "link/enginefixture.h"
#include "link/logcapture.h"
#include "support/scriptedprompt.h"

#include <unistd.h>

namespace {

TEST_F(UdpEngineTest, DiscoveryHearsUnicastAndBroadcastAnswersWithTheReceivingAddress) {
    CLogCapture log;
    Discover();
    Answer(0, golden::Bytes(golden::DiscoverAnswerEmptyName.Hex), golden::DeviceMac, "127.255.255.255");
    const std::uint8_t other[6] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x60};
    Answer(0, {0x01, 1, 'x'}, other);
    std::vector<tag_DEVICE_INFO> devices;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        devices.clear();
        Engine->GetDevList(devices);
        return devices.size() == 2;
    }));
    EXPECT_STREQ(devices[0].DevName, "");
    EXPECT_STREQ(devices[1].DevName, "x");
    EXPECT_EQ(devices[1].LocalIP, DottedToHost("127.0.0.1"));
    EXPECT_EQ(devices[1].DeviceIP, DottedToHost("127.0.0.1"));
    EXPECT_TRUE(log.Has("Local IP:127.0.0.1"));
    EXPECT_EQ(Engine->LastLocalIP(), "127.0.0.1");
}

TEST_F(UdpEngineTest, AfterTheLoginRequestsGoToTheCommandPort) {
    Discover();
    CPeerSocket command(FreeUdpPort(), "0.0.0.0");
    ASSERT_TRUE(Engine->SendLogin(5000));
    EXPECT_EQ(PayloadOf(NextRequest()), golden::Bytes(golden::LoginRequest.Hex));
    Answer(1, LoginAnswer(1, command.Port));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Engine->LoggedIn(); }));
    Engine->SendGetConfig(15000);
    EXPECT_EQ(PayloadOf(NextRequest("pylon", &command)), golden::Bytes(golden::GetConfigRequest.Hex));
    Answer(3, golden::Bytes(golden::ConfigAnswer.Hex));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Results(UDP_REQ_GET_CONFIG) == 1; }));
}

// Two clients on one interface would share the answers meant for one of them: the second is refused with
// the port and the program that holds it named, sends nothing and keeps nothing open; once the first is gone
// the port is free at once.
TEST_F(UdpEngineTest, ASecondClientOnTheInterfaceIsRefusedWithThePortNamed) {
    Discover(); // the fixture's engine holds the client port on lo
    CScriptedPromptGuard prompt;
    CLogCapture log;
    auto help = LoopbackHelp({LoopbackAdapter(0x02)});
    TFormUDP second(nullptr, help.get());
    second.SetPorts(ClientPort, DevicePort);
    EXPECT_FALSE(second.SendDiscover(4000, true));
    EXPECT_EQ(second.BusyInterfaces(), std::vector<std::string>{"lo"});
    EXPECT_TRUE(second.Endpoints().empty());
    ASSERT_EQ(prompt->Shown.size(), 1u);
    const std::string& text = prompt->Shown[0].Text;
    EXPECT_EQ(text.find("UDP port " + std::to_string(ClientPort) + " on lo is in use by "), 0u) << text;
    EXPECT_NE(text.find("(process " + std::to_string(getpid()) + ")"), std::string::npos) << text;
    EXPECT_EQ(text, second.PortInUseText());
    EXPECT_TRUE(log.Has("TFormUDP::SendDiscover() FAIL port in use"));
    EXPECT_TRUE(Device->Receive().empty()) << "nothing sent";

    Engine.reset();
    EXPECT_TRUE(second.SendDiscover(4000, true));
    EXPECT_TRUE(second.BusyInterfaces().empty());
    EXPECT_FALSE(Device->Receive().empty());
}

} // namespace
