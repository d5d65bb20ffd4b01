// TFormMain: the wizard window - hosts every page, shows one at a time and routes Next, Back and Exit.
#pragma once

#include "platform/message.h"
#include "wizard/logic/routing.h"
#include "wizard/pageslot.h"

#include <QDialog>
#include <memory>
#include <utility>
#include <vector>

class TDragImage;
class TFrameBase;
class TFrameWelcome;
class TFrameLicense;
class TFrameTutorial;
class TFrameDevList;
class TFramePassword;
class TFrameSetupMethod;
class TFrameDevIPCfg;
class TFrameSetWlMethod;
class TFrameWPSMethod;
class TFrameSuccess;
class TFrameWlProfile;
class TFrameAdhocMode;
class TFrameWlModeSel;
class TFrameWlConfig;
class TFrameSiteSurvey;
class TFrameTutorial2;

class TFormMain : public QDialog, public CMessageReceiver {
    Q_OBJECT
public:
    // A shell until it is first opened: most users look at the start menu a while, and some never open it.
    explicit TFormMain(QWidget* parent = nullptr);
    ~TFormMain() override;

    // What the window does when it is first opened, once: the font and background, then the first move is
    // posted. Showing the window calls it; a test that drives the wizard hidden calls it itself.
    void Start();
    void setVisible(bool visible) override;

    // Moves from the current page to target through the page hooks; false when a page refuses.
    bool SwitchFrame(TFrameBase* target, int direction, LPARAM param);
    TFrameBase* CurFrame() const { return m_curFrame; }
    // The page, made now when it was not made yet.
    TFrameBase* Page(PageId id);
    // The page when it has been made, else null.
    TFrameBase* PageIfMade(PageId id) const;
    PageId IdOf(const TFrameBase* page) const;

    void WndProc(TMessage& msg) override;

    TDragImage* ImgBG;
    // The pages, each made the first time it is needed (Page, or a slot used like the page pointer).
    TPageSlot<TFrameWelcome> FrameWelcome1;
    TPageSlot<TFrameLicense> FrameLicense1;
    TPageSlot<TFrameTutorial> FrameTutorial1;
    TPageSlot<TFrameDevList> FrameDevList1;
    TPageSlot<TFramePassword> FramePassword1;
    TPageSlot<TFrameSetupMethod> FrameSetupMethod1;
    TPageSlot<TFrameDevIPCfg> FrameDevIPCfg1;
    TPageSlot<TFrameSetWlMethod> FrameSetWlMethod1;
    TPageSlot<TFrameWPSMethod> FrameWPSMethod1;
    TPageSlot<TFrameSuccess> FrameSuccess1;
    TPageSlot<TFrameWlProfile> FrameWlProfile1;
    TPageSlot<TFrameAdhocMode> FrameAdhocMode1;
    TPageSlot<TFrameWlModeSel> FrameWlModeSel1;
    TPageSlot<TFrameWlConfig> FrameWlConfig1;
    TPageSlot<TFrameSiteSurvey> FrameSiteSurvey1;
    TPageSlot<TFrameTutorial2> FrameTutorial21;

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void reject() override;
    // Return and Enter press the page's forward button when it is enabled (a focused button takes them
    // first).
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Texts, background and layout from the ini file and the skin.
    void FormCreate();
    // Makes a page as the window would have made it at its own creation: texts and layout from the ini file,
    // hidden, Tab order and accessible names set.
    TFrameBase* MakePage(PageId id);
    TRouteState RouteState() const;
    void Apply(const TRouteDecision& decision, LPARAM param);
    void GoNext(LPARAM param);
    void GoBack(LPARAM param);
    void AskExit();
    void CloseWithResult(int result);

    std::vector<std::pair<PageId, TFrameBase*>> m_pages;
    TFrameBase* m_curFrame = nullptr;
    bool m_closing = false; // closing with a modal result, not by the window manager
    bool m_started = false;
};

// The wizard window of the running program.
extern TFormMain* FormMain;
