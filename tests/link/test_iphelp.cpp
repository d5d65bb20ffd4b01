// The adapter list: default filter, explicit interfaces, FindAdapter and the broadcast destination rule.
#include "link/fakeadapters.h"
#include "link/iphelp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TAdapter Adapter(const char* name, unsigned index, std::uint8_t tail, std::vector<TAdapterAddress> addresses,
                 const char* gateway = "0.0.0.0") {
    TAdapter a;
    a.Name = name;
    a.Index = index;
    a.MacAddr = {0x00, 0x11, 0x22, 0x33, 0x44, tail};
    a.Addresses = std::move(addresses);
    a.Gateway = gateway;
    return a;
}

std::vector<std::string> Names(const std::vector<TAdapter>& list) {
    std::vector<std::string> names;
    for (const auto& a : list)
        names.push_back(a.Name);
    return names;
}

TEST(IPHelp, DefaultFilterLeavesOutLoopbackTunnelsAndDownAdapters) {
    auto lo = LoopbackAdapter(1);
    auto eth = Adapter("eth0", 2, 0xA0, {{"192.168.0.10", "255.255.255.0"}}, "192.168.0.1");
    auto tun = Adapter("tun0", 3, 0xA1, {{"10.8.0.2", "255.255.255.0"}});
    tun.CanBroadcast = false;
    auto down = Adapter("eth1", 4, 0xA2, {{"192.168.5.10", "255.255.255.0"}});
    down.Up = false;
    int reads = 0;
    CIPHelp help(std::make_unique<CFakeAdapterSource>(std::vector<TAdapter>{lo, eth, tun, down}, &reads));
    EXPECT_EQ(Names(help.GetAdapterList()), std::vector<std::string>{"eth0"});
    EXPECT_EQ(reads, 1);

    // An explicit choice takes any kind, loopback included, in the source's order.
    help.SetInterfaceFilter({"tun0", "lo"});
    EXPECT_EQ(Names(help.GetAdapterList()), (std::vector<std::string>{"lo", "tun0"}));
    EXPECT_EQ(reads, 2); // read afresh at each call
}

TEST(IPHelp, FindAdapterRules) {
    auto first =
        Adapter("eth0", 2, 0xA0, {{"0.0.0.0", "0.0.0.0"}, {"192.168.0.10", "255.255.255.0"}}, "192.168.0.1");
    auto second = Adapter("eth1", 3, 0xB0, {{"10.0.0.5", "255.0.0.0"}}, "10.0.0.1");
    auto empty = Adapter("eth2", 1, 0xC0, {{"0.0.0.0", "0.0.0.0"}});
    CIPHelp help(std::make_unique<CFakeAdapterSource>(std::vector<TAdapter>{empty, first, second}));

    std::uint32_t address = 0, mask = 0, gateway = 0;
    std::uint8_t mac[6] = {};
    ASSERT_TRUE(help.FindAdapter(address, mask, gateway, mac));
    EXPECT_EQ(address, DottedToHost("192.168.0.10")); // 0.0.0.0 entries are skipped
    EXPECT_EQ(mask, DottedToHost("255.255.255.0"));
    EXPECT_EQ(gateway, DottedToHost("192.168.0.1"));
    EXPECT_EQ(mac[5], 0xA0);

    address = DottedToHost("10.0.0.5");
    ASSERT_TRUE(help.FindAdapter(address, mask, gateway, mac));
    EXPECT_EQ(mask, DottedToHost("255.0.0.0"));
    EXPECT_EQ(mac[5], 0xB0);

    // No match: the first address's netmask and gateway, the hardware address untouched, false.
    address = DottedToHost("172.16.0.1");
    std::fill(std::begin(mac), std::end(mac), 0xEE);
    EXPECT_FALSE(help.FindAdapter(address, mask, gateway, mac));
    EXPECT_EQ(mask, DottedToHost("255.255.255.0"));
    EXPECT_EQ(gateway, DottedToHost("192.168.0.1"));
    EXPECT_EQ(mac[0], 0xEE);

    CIPHelp none(std::make_unique<CFakeAdapterSource>(std::vector<TAdapter>{empty}));
    address = 0;
    EXPECT_FALSE(none.FindAdapter(address, mask, gateway, nullptr));
}

// The system lists a labelled alias address ("eth0:1") as an entry of its own, without a hardware address
// and, by name, without an index.
TEST(IPHelp, AliasLabelsFoldIntoTheirInterface) {
    auto alias = Adapter("eth0:1", 0, 0, {{"10.0.0.5", "255.0.0.0"}});
    alias.MacAddr = {};
    auto eth = Adapter("eth0", 2, 0xA0, {{"192.168.0.10", "255.255.255.0"}}, "192.168.0.1");
    auto second = Adapter("eth0:2", 0, 0, {{"172.16.0.5", "255.255.0.0"}});
    second.MacAddr = {};
    auto wlan = Adapter("wlan0", 3, 0xB0, {{"10.1.0.2", "255.255.0.0"}});
    auto orphan = Adapter("eth9:1", 0, 0, {{"10.9.0.2", "255.255.0.0"}});
    CIPHelp help(
        std::make_unique<CFakeAdapterSource>(std::vector<TAdapter>{alias, eth, second, wlan, orphan}));

    const auto list = help.GetAdapterList();
    ASSERT_EQ(Names(list), (std::vector<std::string>{"eth0", "wlan0", "eth9"}));
    EXPECT_EQ(list[0].MacAddr[5], 0xA0);
    ASSERT_EQ(list[0].Addresses.size(), 3u);
    EXPECT_EQ(list[0].Addresses[0].IP, "192.168.0.10"); // its own address first, then the aliases in order
    EXPECT_EQ(list[0].Addresses[1].IP, "10.0.0.5");
    EXPECT_EQ(list[0].Addresses[2].IP, "172.16.0.5");
    EXPECT_EQ(list[0].Labels, (std::vector<std::string>{"eth0:1", "eth0:2"}));
    EXPECT_EQ(list[0].Gateway, "192.168.0.1");
    EXPECT_EQ(list[2].Labels, std::vector<std::string>{"eth9:1"}); // an alias without its interface stands in

    // The client address is the interface's, never the empty one of the alias entry listed first.
    std::uint32_t address = 0, mask = 0, gateway = 0;
    std::uint8_t mac[6] = {};
    ASSERT_TRUE(help.FindAdapter(address, mask, gateway, mac));
    EXPECT_EQ(mac[5], 0xA0);
    EXPECT_EQ(address, DottedToHost("192.168.0.10"));

    // An interface choice may name the interface or one of its labels.
    help.SetInterfaceFilter({"eth0:2"});
    EXPECT_EQ(Names(help.GetAdapterList()), std::vector<std::string>{"eth0"});
    help.SetInterfaceFilter({"eth0"});
    EXPECT_EQ(Names(help.GetAdapterList()), std::vector<std::string>{"eth0"});
}

TEST(IPHelp, BroadcastDestination) {
    auto eth = Adapter("eth0", 2, 0xA0, {{"192.168.0.10", "255.255.255.0"}});
    EXPECT_EQ(CIPHelp::BroadcastAddress(eth, eth.Addresses[0]), "255.255.255.255");
    auto lo = LoopbackAdapter(1);
    EXPECT_EQ(CIPHelp::BroadcastAddress(lo, lo.Addresses[0]), "127.255.255.255");
    // Never the limited broadcast on loopback, whatever its mask says.
    TAdapterAddress host{"127.0.0.2", "255.255.255.255"};
    EXPECT_EQ(CIPHelp::BroadcastAddress(lo, host), "127.0.0.2");
}

TEST(IPHelp, SystemListHasLoopbackInIndexOrder) {
    CSystemAdapterSource source;
    const auto adapters = source.Adapters();
    const auto lo =
        std::find_if(adapters.begin(), adapters.end(), [](const TAdapter& a) { return a.Loopback; });
    ASSERT_NE(lo, adapters.end());
    ASSERT_FALSE(lo->Addresses.empty());
    EXPECT_EQ(lo->Addresses[0].IP, "127.0.0.1");
    EXPECT_EQ(lo->Addresses[0].Mask, "255.0.0.0");
    EXPECT_TRUE(std::is_sorted(adapters.begin(), adapters.end(),
                               [](const TAdapter& a, const TAdapter& b) { return a.Index < b.Index; }));
    // The default list never holds the loopback adapter.
    CIPHelp help;
    for (const auto& a : help.GetAdapterList())
        EXPECT_FALSE(a.Loopback) << a.Name;
}

TEST(IPHelp, DottedConversions) {
    EXPECT_EQ(DottedToHost("192.168.10.1"), 0xC0A80A01u);
    EXPECT_EQ(DottedToHost("not an address"), 0u);
    EXPECT_EQ(DottedToHost(""), 0u);
    EXPECT_EQ(HostToDotted(0xC0A80A01u), "192.168.10.1");
}

} // namespace
