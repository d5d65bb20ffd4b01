#include "platform/prompt.h"
#include "support/tempdir.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
// Sends standard error to a file for the life of the object.
class StderrToFile {
public:
    explicit StderrToFile(const std::string& path) : m_saved(dup(2)) {
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        close(fd);
    }
    ~StderrToFile() {
        dup2(m_saved, 2);
        close(m_saved);
    }

private:
    int m_saved;
};
} // namespace

// A console program has nobody to answer a message box: the text goes to standard error and the safe answer
// is taken, so a question never counts as Yes.
TEST(ConsolePrompt, TextOnStandardErrorAndTheSafeAnswer) {
    struct Case {
        PromptKind Kind;
        int Expected;
    } cases[] = {{PromptKind::Question, IDNO}, {PromptKind::Information, IDOK}, {PromptKind::Error, IDOK}};
    for (const auto& c : cases) {
        TestDir dir;
        int answer = 0;
        {
            StderrToFile capture(dir.Path("stderr"));
            answer = Prompt::Service().MessageBox(c.Kind, "Unable to connect to the device.", "Setup");
        }
        EXPECT_EQ(answer, c.Expected) << static_cast<int>(c.Kind);
        EXPECT_EQ(dir.Read("stderr"), "Unable to connect to the device.\n");
    }
}
