// The sample disc beside the program speaks to a Linux user: the user guide question leads somewhere, and its
// texts spell the product's words one way.
#include "app/messages.h"
#include "controls/stateimage.h"
#include "controls/trifacebtn.h"
#include "platform/timer.h"
#include "startmenu.h"

#include <QTest>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
} // namespace

// No PDF viewer on the machine and none to install from the disc: Yes says where a viewer comes from instead
// of reporting a missing setup file, and nothing is started.
TEST(SampleDisc, UserGuideWithoutAViewerSaysHowToGetOne) {
    g_Var.LoadConfig("/nonexistent/Setup");
    const std::string builtInQuestion = MessageText("MSG_InstAcrobat");
    const std::string builtInNoSetup = MessageText("ER_FILE_Acrobat");

    WizardFixture m(StartMenuOnDisc(SAMPLE_DISC "/corvana-setup"));
    m.Shell->Associated = false;
    m.Prompt->Answers = {IDYES};
    MouseClick(FormAutorun->BtnUG);
    MouseClick(FormAutorun->BtnUG_UG);
    ASSERT_EQ(m.Prompt->Shown.size(), 2u);
    const auto& question = m.Prompt->Shown[0];
    const auto& answer = m.Prompt->Shown[1];
    EXPECT_EQ(question.Kind, PromptKind::Question);
    EXPECT_NE(question.Text, builtInQuestion);
    EXPECT_NE(question.Text.find("PDF viewer"), std::string::npos) << question.Text;
    EXPECT_EQ(answer.Kind, PromptKind::Information);
    EXPECT_NE(answer.Text, builtInNoSetup);
    EXPECT_NE(answer.Text.find("software center"), std::string::npos) << answer.Text;
    EXPECT_NE(answer.Text.find("User Guide"), std::string::npos) << answer.Text; // the way back to the guide
    for (const std::string& call : m.Shell->Calls)
        EXPECT_NE(call.rfind("start ", 0), 0u) << call;
    EXPECT_FALSE(FormAutorun->TimerInstAcrobat->Enabled());
}

// The product's texts say "License"; the disc's licence, guides and ini follow them. (The guide's PDF keeps
// its text uncompressed, so its bytes can be searched.)
TEST(SampleDisc, EveryTextSpellsLicenseOneWay) {
    for (const char* file :
         {"corvana-setup.ini", "License.rtf", "QIG/QuickInstallationGuide.txt", "Docs/UserGuide.pdf"}) {
        SCOPED_TRACE(file);
        const std::string text = Lower(ReadFile(std::string(SAMPLE_DISC "/") + file));
        EXPECT_EQ(text.find("licence"), std::string::npos);
    }
    EXPECT_NE(ReadFile(SAMPLE_DISC "/License.rtf").find("SOFTWARE LICENSE AGREEMENT"), std::string::npos);
}

// What demo and package users read is proofread: the window and message boxes carry the product name of the
// desktop entry, the disc names no other model, the slips of the built-in texts are mended, and the pages
// that end on Configure say so. (The built-in texts themselves stay as they are.)
TEST(SampleDisc, TextsAreProofreadAndNameOneProduct) {
    const std::string desktop = ReadFile(SAMPLE_DISC "/../../dist/org.corvana.Setup.desktop");
    const std::size_t name = desktop.find("\nName=");
    ASSERT_NE(name, std::string::npos);
    const std::string product = desktop.substr(name + 6, desktop.find('\n', name + 1) - name - 6);
    ASSERT_EQ(product, "Corvana Setup Wizard");

    g_Var.LoadConfig(SAMPLE_DISC "/corvana-setup");
    EXPECT_EQ(g_Var.AppTitle, product);
    EXPECT_EQ(g_Var.MsgTitle, product);
    EXPECT_NE(g_Var.ReadIni("TFrameSuccess", "LbSuccess2", "").find("Corvana"), std::string::npos);
    EXPECT_NE(g_Var.ReadIni("TFrameDevIPCfg", "LbClickNext", "").find("Configure"), std::string::npos);

    const std::string ini = ReadFile(SAMPLE_DISC "/corvana-setup.ini");
    for (const char* slip : {"deivce", "purposed", "charachers", "between 8 to", "upgrade you ", "inputing",
                             "Invaild", "is setup", "in to an", "a Access", "Tarvolink", "300Mbps"})
        EXPECT_EQ(ini.find(slip), std::string::npos) << slip;
    // The model number is the disc's identity (its single-instance name), never a name the user reads.
    std::size_t at = 0;
    for (std::size_t next; (next = ini.find("QVN-", at)) != std::string::npos; at = next + 1)
        EXPECT_EQ(ini.rfind("ShortName=", next), ini.rfind('\n', next) + 1) << ini.substr(next, 20);
    // The texts the wizard shows on failure read as proofread English.
    EXPECT_EQ(MessageText("ER_LOGIN"), "Unable to log in to the device.");
    EXPECT_EQ(MessageText("ER_PSKKey"), "The passphrase must be 8 to 63 characters long.");
    g_Var.LoadConfig("/nonexistent/Setup");
}
