// The desktop's tools: the widget that the user has chosen, and the sliding panel of quick entries.
#pragma once

#include "desktop/home/widgets.h"

#include <string>

class CQV_CtlExpressTool;
class CQV_DDrawHDC;
struct BitmapData;
struct LISTCTRL_ITEM;
struct MSG;

namespace qv::desktop {
class RecentItems;
}

class CQV_DsktpTool {
public:
    CQV_DsktpTool(qv::desktop::Bitmaps& bitmaps, const qv::desktop::RecentItems& recent);
    ~CQV_DsktpTool();

    /// False where there is no widget to show.
    [[nodiscard]] bool InitDsktpTool(HWND window);
    void FreeDsktpTool();
    /// Null without one, and while it is lifted.
    qv::desktop::Widget* Widget() const { return m_lifted ? nullptr : m_widget.get(); }
    void DrawDsktpTool(HDC dc) const;
    /// Takes the widget off the desktop for a drag, or puts it back.
    void Lift(bool lifted) { m_lifted = lifted; }

    /// The panel posts WM_DSKTP_EXPRESS_ITEM.
    [[nodiscard]] bool InitExpressTool(HWND window, HDC background);
    void FreeExpressTool();
    /// Null without one.
    CQV_CtlExpressTool* ExpressTool() const { return m_pExpressTool.get(); }
    void SetExpressTitle();
    void DrawExpressTool(HDC dc) const;
    void CollapseExpressTool();
    bool IsExpressToolBusy() const;
    bool IsPointInExpressTool(POINT point) const;
    bool PreTranslateMessage(MSG& msg);

private:
    bool DrawExpressItem(CQV_DDrawHDC& surface, const LISTCTRL_ITEM& item) const;
    RECT ExpressArea() const;

    qv::desktop::Bitmaps& m_bitmaps;
    const qv::desktop::RecentItems& m_recent;
    std::unique_ptr<qv::desktop::Widget> m_widget;
    bool m_lifted = false;
    const BitmapData* m_expressIcons = nullptr;
    std::unique_ptr<CQV_CtlExpressTool> m_pExpressTool;
};
