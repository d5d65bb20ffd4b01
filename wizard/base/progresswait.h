// TProgressWait: a page's device request run inside the modal progress window - the window opens over the
// page, the request pattern starts on its first tick, the pattern's end closes the window.
#pragma once

#include "link/requestpattern.h"
#include "platform/message.h"
#include "wizard/formprogress.h"

#include <QPointer>
#include <QString>

class QWidget;

class TProgressWait {
public:
    TProgressWait() = default;
    TProgressWait(const TProgressWait&) = delete;
    TProgressWait& operator=(const TProgressWait&) = delete;

    // Shows the progress window centred over the window that holds `page` and runs `pattern` in it. Returns
    // the window's result: 1 when the pattern succeeded, 2 when it failed or the window's own time limit
    // ran out, 0 when the window could not be shown or a wait is already running. The pattern is cancelled
    // when the window has closed, so an answer that comes late finds nothing to end.
    int Run(QWidget* page, CRequestPattern& pattern);

    // The page hands the engine's messages here first; true when a running wait took the message.
    bool Handle(TMessage& msg);
    bool Running() const { return m_pattern != nullptr; }
    // Ends a running wait with `result` (a limit of the page's own, such as the WPS time limit).
    void End(int result);
    // How the last run ended: the pattern's end, or a failure with reason Custom when the window ended it.
    const TPatternEnd& LastEnd() const { return m_end; }
    // The window of the running wait; null while none runs.
    TFormProgress* Window() const { return m_window; }
    // The window's status line: set before Run it is there from the first moment; kept for that run only.
    void SetStatus(const QString& text);

private:
    QPointer<TFormProgress> m_window;
    QString m_status;
    CRequestPattern* m_pattern = nullptr;
    TPatternEnd m_end;
};
