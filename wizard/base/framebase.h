// TFrameBase: the base of every wizard page, with the six hooks a host uses to initialise and move pages.
#pragma once

#include "platform/message.h"

#include <QPointer>
#include <QWidget>
#include <string>

class QAbstractButton;

class TFrameBase : public QWidget, public CMessageReceiver {
    Q_OBJECT
public:
    explicit TFrameBase(QWidget* parent = nullptr);

    // Once, when the host is created: the page's texts from its ini section.
    virtual void InitFrame();
    // Once, when the host is destroyed.
    virtual void DoneFrame();
    // Before the page is shown; false refuses the move. Notes where a forward move came from, then runs
    // EnterForward (going forward) and ShowAfresh. A page overrides it only to refuse or pass itself over.
    virtual bool CanEnter(TFrameBase* from, int direction, LPARAM param);
    // After the page has been shown.
    virtual void AfterEnter(TFrameBase* from, int direction, LPARAM param);
    // Before the page is hidden; false refuses the move.
    virtual bool CanLeave(TFrameBase* to, int direction, LPARAM param);
    // After the page has been hidden.
    virtual void AfterLeave(TFrameBase* to, int direction, LPARAM param);

    // The page this one was last entered from going forward; none after it was left going back.
    TFrameBase* PrevFrame() const { return m_prevFrame; }

    // The ini section of the page's texts: its class name.
    virtual std::string SectionName() const;

    // The button that moves the wizard on from this page (Next, or what the page calls it): Return presses it
    // when it is enabled. None by default.
    virtual QAbstractButton* ForwardButton() const { return nullptr; }
    // Whether Tab follows the order the controls are seen (the host sets it up); false for a page whose
    // design states a keyboard order of its own, kept as created.
    virtual bool TabsInVisualOrder() const { return true; }
    // Where the keyboard starts on a page just shown: the page's FirstFocus when it can take it; otherwise,
    // unless the page put the focus somewhere itself, the forward button when it is enabled, else the first
    // control in the order they are seen.
    void TakeFocusOnEntry();

protected:
    // Going forward into the page, before it is shown (a wizard's page initialisation): the page sets its
    // controls from the records it starts from. Coming back, it keeps what it holds.
    virtual void EnterForward() {}
    // On every entry, either way, after EnterForward and before the page is shown: what the page shows
    // afresh each time.
    virtual void ShowAfresh() {}
    // The control the keyboard starts on whenever the page is shown; none by default.
    virtual QWidget* FirstFocus() const { return nullptr; }

    bool event(QEvent* e) override;

private:
    QPointer<TFrameBase> m_prevFrame;
};
