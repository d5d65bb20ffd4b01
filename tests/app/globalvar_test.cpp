/*
 * Checks what g_Var.LoadConfig reads from the product ini and the services built on it: defaults,
 * fallbacks between keys, number parsing, reset records, message boxes, opening the user guide and
 * path resolution. Config writes the ini beside a program called Setup in a fresh temporary folder
 * and loads it. Its destructor loads from a path with no ini, so the globals go back to their
 * defaults.
 */
#include "app/globalvar.h"
#include "app/messages.h"
#include "platform/shell.h"
#include "support/fakeshell.h"
#include "support/scriptedprompt.h"
#include "support/tempdir.h"

#include <gtest/gtest.h>

namespace {
// Loads g_Var from an ini beside a program named "Setup" in a fresh folder.
struct Config {
    TestDir Dir;
    explicit Config(const std::string& ini = std::string()) {
        // An empty text writes no file at all, which is how the defaults are tested.
        if (!ini.empty()) Dir.Write("Setup.ini", ini);
        g_Var.LoadConfig(Dir.Path("Setup"));
    }
    ~Config() { g_Var.LoadConfig("/nonexistent/Setup"); }
};
} // namespace

TEST(GlobalVar, NoIniFileGivesTheBuiltInDefaults) {
    Config c;
    EXPECT_EQ(g_Var.AppPath, c.Dir.Path());
    EXPECT_EQ(g_Var.ShortName, "QVN-514WBR");
    EXPECT_EQ(g_Var.MutexName, "QVN-514WBR_Mutex");
    EXPECT_EQ(g_Var.AppTitle, "Setup");
    EXPECT_EQ(g_Var.MsgTitle, "Setup");
    EXPECT_EQ(g_Var.AcrobatReader, "");
    EXPECT_EQ(g_Var.AcrobatReaderTitle, "Adobe Reader 7.0.5 - Setup");
    EXPECT_EQ(g_Var.Password, "pylon");
    EXPECT_FALSE(g_Var.NonWorking);
    EXPECT_FALSE(g_Var.LicenseAccepted);
    EXPECT_EQ(g_Var.SecurityStr[2], "WPA-PSK");
    EXPECT_EQ(g_Var.WlModeStr[9], "2.4GHz 802.11 b/g/n mixed mode");
    EXPECT_EQ(MessageText("ER_LOGIN"), "Unable to login the deivce.");
    // Loading without an ini creates nothing in the folder.
    EXPECT_TRUE(c.Dir.Files().isEmpty());
}

TEST(GlobalVar, ProductValuesAndTheirFallbacks) {
    Config c("[Product]\nAppTitle=My Wizard\nAcrobatReader=Reader/setup.exe\n[String]\nWEP128=128-bit\n");
    EXPECT_EQ(g_Var.MsgTitle, "My Wizard"); // MsgTitle absent: the title read just before
    // A relative installer name is joined to the ini's folder.
    EXPECT_EQ(g_Var.AcrobatReader, c.Dir.Path("Reader/setup.exe"));
    EXPECT_EQ(g_Var.WepLenStr[1], "128-bit");
    // Only WEP128 was given, so the 64-bit text keeps its default.
    EXPECT_EQ(g_Var.WepLenStr[0], "64 bit");
    // A configuration read after it that names no installer forgets this one.
    Config next("[Product]\nAppTitle=Other\n");
    EXPECT_EQ(g_Var.AcrobatReader, "");
}

TEST(GlobalVar, NonWorkingIsReadAsANumber) {
    struct Case {
        const char* Value;
        bool Expected;
    } cases[] = {{"1", true}, {"7", true}, {"0x10", true}, {"0", false}, {"yes", false}, {"", false}};
    // Any nonzero number counts as true, hexadecimal included; text that is not a number and an
    // empty value count as false.
    for (const auto& k : cases) {
        Config c(std::string("[Setting]\nNonWorking=") + k.Value + "\n");
        EXPECT_EQ(g_Var.NonWorking, k.Expected) << k.Value;
    }
}

TEST(GlobalVar, ResetRecordsUseTheConfiguredNetworkNameCutTo32) {
    // A 40-character name ends up as its first 32 characters in the record.
    Config c("[Setting]\nSSID=" + std::string(40, 'n') + "\n");
    tag_WL_PROFILE a, b;
    a.WlMode = 5;
    std::memset(a.WepKey, 'k', sizeof a.WepKey);
    g_Var.ResetWlProfile(a);
    g_Var.ResetWlProfile(b);
    EXPECT_EQ(FieldText(a.SSID), std::string(32, 'n'));
    EXPECT_EQ(a.WlMode, 5); // kept
    EXPECT_EQ(a.AuthMode, 2);
    EXPECT_EQ(a.WepKeyIndex, 1);
    EXPECT_EQ(a.WpaMode, 2);
    EXPECT_EQ(a.WpaCipher, 2);
    EXPECT_EQ(FieldText(a.WepKey), "");
    b.WlMode = 5;
    // After the same reset and the same WlMode, a record first filled with k's and a fresh one are
    // equal byte for byte, so the reset leaves nothing of the old contents but WlMode.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);

    tag_IP_SETTING ip{0, 1, 2, 3, 4, 5};
    g_Var.ResetIPSetting(ip);
    // The IP record is reset to a first field of 1 and zeros after it, whatever it held.
    EXPECT_EQ(ip, (tag_IP_SETTING{1, 0, 0, 0, 0, 0}));
}

TEST(Messages, WepMessagesFallBackToTheWepKeyText) {
    {
        Config c("[Message]\nER_WEPKey=Bad key\nER_WEP128=Bad 128\n");
        // ER_WEP64 is not in the ini, so it takes ER_WEPKey's text; ER_WEP128 has its own.
        EXPECT_EQ(MessageText("ER_WEP64"), "Bad key");
        EXPECT_EQ(MessageText("ER_WEP128"), "Bad 128");
    }
    Config c;
    EXPECT_EQ(MessageText("ER_WEP64Hex"), "You have entered an incorrect WEP key. Please try again.");
}

TEST(Messages, BoxesCarryTheMessageTitleAndTheirKind) {
    Config c("[Product]\nMsgTitle=Titled\n[Message]\nMSG_Exit=Leave?\n");
    CScriptedPromptGuard prompt;
    // The scripted prompt answers the question with IDNO, which AskQuestion turns into false; both
    // boxes are recorded in order, with MsgTitle as their caption.
    prompt->Answers = {IDNO};
    EXPECT_FALSE(AskQuestion("MSG_Exit"));
    ShowMessage("ER_CONNECT");
    ASSERT_EQ(prompt->Shown.size(), 2u);
    EXPECT_EQ(prompt->Shown[0].Kind, PromptKind::Question);
    EXPECT_EQ(prompt->Shown[0].Text, "Leave?");
    EXPECT_EQ(prompt->Shown[1].Kind, PromptKind::Information);
    EXPECT_EQ(prompt->Shown[1].Text, "Unable to connect to the device.");
    EXPECT_EQ(prompt->Shown[1].Caption, "Titled");
}

TEST(GlobalVar, OpenUserGuideResults) {
    struct Case {
        const char* Ini;
        bool CreateFile, Associated, OpenWorks;
        int Expected;
        bool ShellAsked;
    } cases[] = {
        {"", false, true, true, 2, false},
        {"[Product]\nUserGuide=UG/guide.pdf\n", false, true, true, 2, false},
        {"[Product]\nUserGuide=UG/guide.pdf\n", true, false, true, 3, true},
        {"[Product]\nUserGuide=UG/guide.pdf\n", true, true, false, 2, true},
        {"[Product]\nUserGuide=UG/guide.pdf\n", true, true, true, 0, true},
    };
    // Traced: no guide key or a missing file gives 2 without asking the shell; a file with no
    // association gives 3; an association whose open fails gives 2; a successful open gives 0 and
    // asks the shell to open the resolved path.
    for (const auto& k : cases) {
        Config c(k.Ini);
        if (k.CreateFile) {
            QDir().mkpath(QString::fromStdString(c.Dir.Path("UG")));
            c.Dir.Write("UG/guide.pdf", "%PDF");
        }
        FakeShellGuard shell;
        shell->Associated = k.Associated;
        shell->OpenResult = k.OpenWorks;
        EXPECT_EQ(g_Var.OpenUserGuide(), k.Expected) << k.Ini << k.CreateFile << k.Associated;
        EXPECT_EQ(!shell->Calls.empty(), k.ShellAsked);
        if (k.Expected == 0) {
            EXPECT_EQ(shell->Calls.back(), "open " + c.Dir.Path("UG/guide.pdf"));
        }
    }
}

// An installed copy has no ini beside it: it reads the one in its data folder, and the files the ini names
// are found there. One beside the program (a disc) comes first.
TEST(GlobalVar, TheIniComesFromBesideTheProgramThenFromTheDataFolder) {
    struct Case {
        const char* Name;
        bool Beside, Installed;
        const char* ExpectedTitle;
        const char* ExpectedFolder; // under the root
    };
    const Case cases[] = {
        {"disc", true, false, "Disc", "usr/bin/"},
        {"both: the disc wins", true, true, "Disc", "usr/bin/"},
        {"installed", false, true, "Installed", "usr/share/corvana-setup/"},
        {"none: defaults", false, false, "corvana-setup", "usr/bin/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TestDir root;
        QDir().mkpath(QString::fromStdString(root.Path("usr/bin")));
        QDir().mkpath(QString::fromStdString(root.Path("usr/share/corvana-setup")));
        if (c.Beside) root.Write("usr/bin/corvana-setup.ini", "[Product]\nAppTitle=Disc\n");
        if (c.Installed)
            root.Write("usr/share/corvana-setup/corvana-setup.ini",
                       "[Product]\nAppTitle=Installed\nAcrobatReader=reader.bin\n");
        // The program path is usr/bin/corvana-setup, so the ini beside it is corvana-setup.ini and
        // the data folder is usr/share/corvana-setup.
        g_Var.LoadConfig(root.Path("usr/bin/corvana-setup"));
        EXPECT_EQ(g_Var.AppTitle, c.ExpectedTitle);
        EXPECT_EQ(g_Var.AppPath, root.Path(c.ExpectedFolder));
        EXPECT_EQ(g_Var.IniPath, root.Path(c.ExpectedFolder) + "corvana-setup.ini");
        // Names in an ini read from the data folder resolve against that folder.
        if (!c.Beside && c.Installed) {
            EXPECT_EQ(g_Var.AcrobatReader, root.Path("usr/share/corvana-setup/reader.bin"));
        }
        // Reset so the next case starts from the defaults.
        g_Var.LoadConfig("/nonexistent/Setup");
    }
    // The data folder is the program folder's parent, then share, then the program name without
    // its extension: /opt/x/bin/Setup.exe gives /opt/x/share/Setup/.
    EXPECT_EQ(CGlobalVar::DataFolderOf("/usr/bin/corvana-setup"), "/usr/share/corvana-setup/");
    EXPECT_EQ(CGlobalVar::DataFolderOf("/opt/x/bin/Setup.exe"), "/opt/x/share/Setup/");
}

TEST(GlobalVar, PathsFromTheIniResolveAgainstItsFolder) {
    Config c;
    const std::string folder = c.Dir.Path();
    struct Case {
        const char* Value;
        std::string Expected;
    };
    const Case cases[] = {
        {"QIG", folder + "QIG"},
        {"docs/quick guide", folder + "docs/quick guide"},
        {"../shared/QIG", folder + "../shared/QIG"},
        {"/srv/guides/QIG", "/srv/guides/QIG"},
        {"https://register.example.com/x?a=1", "https://register.example.com/x?a=1"},
        {"mailto:support@example.com", "mailto:support@example.com"},
        {"file:///srv/guide.pdf", "file:///srv/guide.pdf"},
        {"guide:v2.pdf", "guide:v2.pdf"}, // a scheme-shaped name is taken as an address
        {"a b:c", folder + "a b:c"},      // not a scheme: a blank before the colon
        {"C:\\Docs", folder + "C:\\Docs"},
        {"", ""},
    };
    // Relative names are joined to the folder without folding .. away; absolute paths and
    // scheme-shaped names stay as given; C:\Docs and a name with a blank before its colon count as
    // relative; an empty value stays empty.
    for (const Case& k : cases)
        EXPECT_EQ(g_Var.ResolvePath(k.Value), k.Expected) << k.Value;
}
