// TFrameNavPage: the common page pattern - skin background, the Exit, Back and forward face buttons, and the
// device wait in the progress window with the engine's messages routed to it.
#pragma once

#include "wizard/base/framebase.h"
#include "wizard/base/progresswait.h"

#include <QRect>
#include <functional>
#include <string>

class QGroupBox;
class QLabel;
struct TPageRequest;
class TTrifaceBtn;

class TFrameNavPage : public TFrameBase {
    Q_OBJECT
public:
    // The forward button carries its page's name and caption ("BtnNext", "BtnCfg", "BtnLogin"); its ini key
    // is that name.
    explicit TFrameNavPage(QWidget* parent = nullptr, const char* nextName = "BtnNext",
                           const char* nextCaption = "Next");

    // Puts the skin's page background and button faces on the page, then loads the texts.
    void InitFrame() override;
    // Engine messages go to a running wait first, otherwise to IdleMessage.
    void WndProc(TMessage& msg) override;
    QAbstractButton* ForwardButton() const override;

    QLabel* ImgBG;
    TTrifaceBtn* BtnExit;
    TTrifaceBtn* BtnBack;
    // The forward button, whatever its name.
    TTrifaceBtn* BtnNext;

protected:
    // The page's white content box, captioned, at the common place above the button row (ContentBox).
    QGroupBox* AddContentBox(const char* name, const char* caption, int height);
    // A further face button of the page (Refresh, Save, ...); the page connects its click.
    TTrifaceBtn* AddButton(const char* name, const char* caption, int left, int top = 290);
    // Button handlers: post the navigation message; pages do their checks first and then call these.
    virtual void BtnExitClick();
    virtual void BtnBackClick();
    virtual void BtnNextClick();

    // For the pages that were never finished: their buttons stay on show and do nothing.
    void DisconnectButtons();

    // Runs `pattern` in the progress window over this page: 1 success, 2 failure.
    int RunWait(CRequestPattern& pattern) { return Wait.Run(this, pattern); }
    // The page's request on the program's engine, run the common way with the page's options: 1 success,
    // 2 failure. Without an engine nothing is shown and the result is 2, as when no adapter answers.
    // `beforeSend` (when given) runs before each send of the request (the page's own log line).
    int RunRequest(const TPageRequest& request, const std::function<void()>& beforeSend = {});
    // After a page's wait: on to the next page, or the [Message] text of `failureKey` (with `reason` beneath
    // it when there is one), the focus back on `focus`, and in demonstration mode on to the next page all the
    // same.
    void NextAfterWait(bool succeeded, const char* failureKey, QWidget* focus = nullptr,
                       const std::string& reason = std::string());
    // UM_UDP_RESULT, UM_UDP_TIMEOUT and UM_UDP_EVENT that arrive while no wait runs; ignored by default.
    virtual void IdleMessage(TMessage& msg);

    TProgressWait Wait;
};

// A face button of a page at `left`, `top` (85 x 21), captioned; the skin's faces come with ApplyPageSkin.
TTrifaceBtn* MakePageButton(QWidget* page, const char* name, const char* caption, int left, int top = 290);
// A picture of a page: never captioned from the ini.
QLabel* MakePagePicture(QWidget* page, const char* name, const QRect& bounds);
// Skin pictures onto a page: ImgFrameBG on its ImgBG and the three faces on every face button it owns. A face
// that cannot shape its button is reported in the exception box and the built-in face is used instead.
void ApplyPageSkin(QWidget* page);

// The button row of every page.
constexpr int kButtonTop = 290;
constexpr int kExitLeft = 25;
constexpr int kBackLeft = 390;
constexpr int kNextLeft = 480;

// The content box of a page: from the left end of the button row, near the top of the page; its height by the
// kind of page - the wireless pages', the device pages', and a text page's, which leaves a line beneath it.
constexpr int kWirelessBoxHeight = 274;
constexpr int kDeviceBoxHeight = 270;
constexpr int kTextBoxHeight = 250;
constexpr QRect ContentBox(int height) {
    return QRect(kExitLeft, 8, 550, height);
}
