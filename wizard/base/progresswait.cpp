#include "wizard/base/progresswait.h"

#include "link/messages_udp.h"
#include "wizard/formprogress.h"

#include <QWidget>

int TProgressWait::Run(QWidget* page, CRequestPattern& pattern) {
    if (Running()) return 0;
    // Owned by the wizard window, so it is never a parentless last window whose closing ends the program.
    auto* window = new TFormProgress(page ? page->window() : nullptr);
    m_window = window;
    if (!m_status.isEmpty()) window->SetStatus(m_status);
    m_pattern = &pattern;
    m_end = {};
    bool ended = false;
    window->OnProcess = [this, window, &pattern, &ended] {
        pattern.Start([this, window, &ended](const TPatternEnd& end) {
            ended = true;
            m_end = end;
            window->SetModalResult(end.Result == 1 ? 1 : 2);
        });
    };
    const int result = window->ShowCentered(page);
    pattern.Cancel();
    m_pattern = nullptr;
    if (!ended) m_end = TPatternEnd{2, TPatternReason::Custom, pattern.RequestCode()};
    if (m_window) delete m_window.data();
    m_status.clear();
    return result;
}

void TProgressWait::SetStatus(const QString& text) {
    m_status = text;
    if (m_window) m_window->SetStatus(text);
}

bool TProgressWait::Handle(TMessage& msg) {
    if (!m_pattern) return false;
    // While the window is up every engine message belongs to the wait, even after the pattern has ended
    // and the window is about to close.
    m_pattern->Handle(msg);
    return msg.Msg == UM_UDP_RESULT || msg.Msg == UM_UDP_TIMEOUT || msg.Msg == UM_UDP_EVENT;
}

void TProgressWait::End(int result) {
    if (!m_pattern) return;
    if (m_pattern->Running())
        m_pattern->Finish(result);
    else if (m_window)
        m_window->SetModalResult(result);
}
