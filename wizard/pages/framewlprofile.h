// TFrameWlProfile: the wireless profile sub-wizard - one page of the wizard window stepping through inner
// pages of its own (network name, 802.11 mode, security, WEP key or passphrase, confirmation). It hosts the
// inner pages and has no background or buttons of its own.
#pragma once

#include "wizard/base/framebase.h"
#include "wizard/logic/profilerouting.h"

#include <utility>
#include <vector>

class TFrameWlProfSSID;
class TFrameWlProfWlMode;
class TFrameWlProfSecurity;
class TFrameWlProfWEP;
class TFrameWlProfPSK;
class TFrameWlProfConfirm;
class TFrameWlProfBand;

class TFrameWlProfile : public TFrameBase {
    Q_OBJECT
public:
    explicit TFrameWlProfile(QWidget* parent = nullptr);

    // Prepares and hides every inner page.
    void InitFrame() override;
    void DoneFrame() override;
    // Every forward entry starts at the network name page; a backward one shows the inner page left there.
    void AfterEnter(TFrameBase* from, int direction, LPARAM param) override;
    // The engine's messages go on to the inner page shown.
    void WndProc(TMessage& msg) override;
    // The inner page's forward button.
    QAbstractButton* ForwardButton() const override;

    // Moves inside the sub-wizard; true when it is left at its end (forward) or its start (backward).
    virtual bool Navigate(bool forward);
    bool InnerNext();
    bool InnerBack();
    // The inner twin of the wizard window's page switch: asks only the target's CanEnter.
    bool SwitchInner(TFrameBase* to, int direction);

    TFrameBase* CurInner() const { return m_curInner; }
    TFrameBase* Inner(InnerId id) const;
    InnerId IdOf(const TFrameBase* page) const;

    TFrameWlProfSSID* FrameWlProfSSID1;
    TFrameWlProfWlMode* FrameWlProfWlMode1;
    TFrameWlProfSecurity* FrameWlProfSecurity1;
    TFrameWlProfWEP* FrameWlProfWEP1;
    TFrameWlProfPSK* FrameWlProfPSK1;
    TFrameWlProfConfirm* FrameWlProfConfirm1;
    // Built and initialised, never shown: no step leads to it.
    TFrameWlProfBand* FrameWlProfBand1;

private:
    template <class T> T* AddInner(InnerId id, const char* name);

    std::vector<std::pair<InnerId, TFrameBase*>> m_inner;
    TFrameBase* m_curInner = nullptr;
};
