// TPageSlot: a page of the wizard window that is made the first time it is needed. It reads like the page
// pointer it stands for (wizard->FrameDevList1->BtnNext), so no caller has to know when the page was made.
#pragma once

#include "wizard/logic/routing.h"

class TFrameBase;
class TFormMain;

// The part that does not depend on the page's class: the host makes the page through TFormMain::Page.
class TPageSlotBase {
public:
    TPageSlotBase(TFormMain* host, PageId id) : m_host(host), m_id(id) {}
    TPageSlotBase(const TPageSlotBase&) = delete;
    TPageSlotBase& operator=(const TPageSlotBase&) = delete;

protected:
    // The page, made now when it was not made yet.
    TFrameBase* Get() const;

private:
    TFormMain* m_host;
    PageId m_id;
};

template <class T> class TPageSlot : public TPageSlotBase {
public:
    using TPageSlotBase::TPageSlotBase;
    T* get() const { return static_cast<T*>(Get()); }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }
};
