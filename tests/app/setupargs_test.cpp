/*
 * Checks that TakeSetupArgs takes the setup program's own options out of argc and argv, fills
 * TSetupArgs, and leaves every other word for Qt, program name first. The parse helper builds a
 * null-terminated argv, calls the function and copies whatever remains. Each case can then compare
 * both the options taken and the words left over.
 */
#include "app/setupargs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
struct Parsed {
    bool Ok;
    TSetupArgs Args;
    std::string Error;
    std::vector<std::string> Left; // what stays for Qt, the program name first
};

// Prepends the program name and points argv into the words' own buffers, so words must stay alive
// until Left is copied; argc is then read back as the count the call left.
Parsed parse(std::vector<std::string> words) {
    words.insert(words.begin(), "corvana-setup");
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    // The null after the last word lets the check below confirm that the call moves it to the new
    // end of the shortened argv.
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    Parsed p;
    p.Ok = TakeSetupArgs(argc, argv.data(), p.Args, p.Error);
    for (int i = 0; i < argc; ++i)
        p.Left.emplace_back(argv[static_cast<std::size_t>(i)]);
    EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
    return p;
}
} // namespace

TEST(SetupArgs, OwnOptionsAreTakenAndQtsAreLeft) {
    struct Case {
        std::vector<std::string> Words;
        std::vector<std::string> Interfaces;
        std::string Log;
        bool Help, Version;
        std::vector<std::string> Left;
    };
    // Both --interface forms add to the list in the order given, a value after = is taken whole
    // (spaces included), and Qt's words such as -platform offscreen stay in their order after the
    // program name.
    const Case cases[] = {
        {{}, {}, "", false, false, {"corvana-setup"}},
        {{"--interface", "lo", "--interface=eth0"}, {"lo", "eth0"}, "", false, false, {"corvana-setup"}},
        {{"--log", "/tmp/x.log", "-platform", "offscreen"},
         {},
         "/tmp/x.log",
         false,
         false,
         {"corvana-setup", "-platform", "offscreen"}},
        {{"--log=a b.log"}, {}, "a b.log", false, false, {"corvana-setup"}},
        {{"-h"}, {}, "", true, false, {"corvana-setup"}},
        {{"--help", "--version"}, {}, "", true, true, {"corvana-setup"}},
        // Look-alikes are not ours.
        {{"--interfaces", "--logfile"}, {}, "", false, false, {"corvana-setup", "--interfaces", "--logfile"}},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.Words);
        SCOPED_TRACE(::testing::PrintToString(c.Words));
        ASSERT_TRUE(p.Ok) << p.Error;
        EXPECT_EQ(p.Args.Interfaces, c.Interfaces);
        EXPECT_EQ(p.Args.LogFile, c.Log);
        EXPECT_EQ(p.Args.Help, c.Help);
        EXPECT_EQ(p.Args.Version, c.Version);
        EXPECT_EQ(p.Left, c.Left);
    }
}

TEST(SetupArgs, AnOptionWithoutItsValueIsAnError) {
    for (const std::vector<std::string>& words :
         std::vector<std::vector<std::string>>{{"--interface"}, {"--log"}, {"--interface="}, {"--log="}}) {
        const Parsed p = parse(words);
        EXPECT_FALSE(p.Ok) << words[0];
        EXPECT_NE(p.Error.find("needs a value"), std::string::npos) << p.Error;
    }
}
