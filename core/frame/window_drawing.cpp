// The frame's geometry and drawing.
#include "core/frame/window.h"

#include "platform/graphics/drawing.h"

namespace {

/// Between a text and the button or icon beside it.
constexpr int kTextGap = 6;

} // namespace

RECT CQV_Window::TitleBar() const
{
    return {0, 0, m_rect.Width(), g_pCoreUI->WINDOW.TITLE_BOTTOM};
}

RECT CQV_Window::IconBar() const
{
    if (!Has(WINDOW_ICONBAR))
        return {};
    return RECT::At(0, TitleBar().bottom, m_rect.Width(),
                    g_pCoreUI->WINDOW.ICONBAR_CY[CORE_UI::Window::kIconBarHeight]);
}

RECT CQV_Window::TitleTextRect() const
{
    RECT rect = TitleBar();
    const int taken = AreaRect(WINDOW_AREA_TITLE_BUTTONS).Union(m_content.titleIcon.rect).right;
    rect.left = std::max<int>(g_pCoreUI->WINDOW.TXT_MARGIN, taken + kTextGap);
    rect.right = AreaRect(WINDOW_AREA_TOPBAR).left - kTextGap;
    return rect;
}

RECT CQV_Window::InfoTextRect() const
{
    if (m_content.infoTextWidth <= 0)
        return {};
    const int left = m_content.infoIcon.rect.right;
    return {left + kTextGap, IconBar().top, left + m_content.infoTextWidth, IconBar().bottom};
}

RECT CQV_Window::IconBarTextRect() const
{
    const RECT inner = IconBar().Inflated(-g_pCoreUI->WINDOW.TXT_MARGIN, 0);
    RECT rect = m_content.freeIconBar.Inflated(-kTextGap, 0).Intersection(inner);
    if (m_content.textRight)
        rect.right = std::min(rect.right, *m_content.textRight - kTextGap);
    return rect;
}

RECT CQV_Window::AreaRect(WINDOW_AREA area) const
{
    const auto rectOf = [this](WINDOW_BUTTON button) {
        return HasTitleButton(button) ? m_content.titleButtons[button]->GetRect() : RECT{};
    };
    switch (area) {
    case WINDOW_AREA_ALL:
        return RECT::Of(m_rect.Size());
    case WINDOW_AREA_TITLE_BAR:
        return TitleBar();
    case WINDOW_AREA_TITLE_BUTTONS:
        return rectOf(WINDOW_BTN_EXIT).Union(rectOf(WINDOW_BTN_HOME));
    case WINDOW_AREA_TITLE_ICON:
        return m_content.titleIcon.rect;
    case WINDOW_AREA_TITLE_TEXT:
        return TitleTextRect();
    case WINDOW_AREA_TOPBAR:
        return m_content.topBar.Extent(TitleBar());
    case WINDOW_AREA_ICONBAR:
        return IconBar();
    case WINDOW_AREA_ICONBAR_TEXT:
        return Has(WINDOW_ICONBAR) ? IconBarTextRect() : TitleTextRect();
    case WINDOW_AREA_ICONBAR_INFO:
        return m_content.infoIcon.rect.Union(InfoTextRect()).Intersection(IconBar());
    }
    return {};
}

void CQV_Window::ArrangeIconBar()
{
    const RECT bar = IconBar();
    RECT free = bar.Inflated(-g_pCoreUI->WINDOW.ICONBAR_MARGIN, 0);
    free.right = std::min(free.right, m_content.iconRight.value_or(free.right));
    if (const RECT info = AreaRect(WINDOW_AREA_ICONBAR_INFO); info.Center().x < bar.Center().x)
        free.left = std::max(free.left, info.right);
    else
        free.right = std::min(free.right, info.left);

    for (const auto& [button, atLeft] : m_content.iconBarButtons) {
        const SIZE size = button->GetRect().Size();
        const int top = bar.Centered(size).top;
        if (atLeft) {
            button->MoveTo(free.left, top);
            free.left += size.cx;
        } else {
            free.right -= size.cx;
            button->MoveTo(free.right, top);
        }
    }
    m_content.freeIconBar = free;
}

void CQV_Window::PlaceVolumeButton()
{
    // The item moves when the time changes its format.
    const RECT item = m_content.topBar.ItemRect(TitleBar(), TOPBAR_VOLUME);
    if (HasVolumeButton() && !item.IsEmpty())
        m_content.titleButtons[WINDOW_BTN_VOLUME]->MoveTo(item.left, item.top);
}

bool CQV_Window::BuildBars()
{
    if (!IsValid() || !m_bars.Create(m_rect.Width(), m_rect.Height(), "CQV_Window"))
        return false;
    const HDC dc = m_bars.GetHdc();
    Control::PaintBackground(dc, m_bars.Bounds());
    if (!m_content.onlyBattery) {
        qv::FillImage(dc, TitleBar(), m_look.module, m_look.titleImage);
        if (Has(WINDOW_ICONBAR))
            qv::FillImage(dc, IconBar(), m_look.module, m_look.iconBarImage);
    }
    return true;
}

bool CQV_Window::ChangeWinBackground(HDC background)
{
    Control::ChangeWinBackground(background);
    return BuildBars();
}

void CQV_Window::Move(int dx, int dy)
{
    Control::Move(dx, dy);
    BuildBars();
}

void CQV_Window::PaintBackground(HDC dc, const RECT& at)
{
    // A hidden frame wipes its place.
    if (IsHidden())
        Control::PaintBackground(dc, at);
    else
        BitBlt(dc, at.left, at.top, at.Width(), at.Height(), m_bars.GetHdc(), 0, 0);
}

void CQV_Window::Paint(HDC dc, const RECT& at)
{
    const POINT corner = at.TopLeft();
    const auto paintIcon = [&](const Icon& icon) {
        if (icon.image)
            qv::CenterImage(dc, icon.rect.Offset(corner), icon.module, icon.image);
    };

    PlaceVolumeButton();
    for (CQV_Button* button : Buttons())
        button->PaintOver(dc, corner);
    paintIcon(m_content.titleIcon);
    m_content.title.Paint(dc, TitleTextRect().Offset(corner));
    m_content.topBar.Paint(dc, TitleBar().Offset(corner));
    if (Has(WINDOW_ICONBAR)) {
        paintIcon(m_content.infoIcon);
        m_content.infoText.Paint(dc, InfoTextRect().Offset(corner));
        m_content.iconBarText.Paint(dc, IconBarTextRect().Offset(corner));
    }
}

bool CQV_Window::Show(HDC dc, const RECT& part, POINT corner)
{
    if (!IsValid() || IsHidden() || part.IsEmpty())
        return false;
    const qv::OutputDc output(m_parent, m_lender, dc);
    return output && Present(output, part.Offset(GetPosition()), corner + part.TopLeft());
}

bool CQV_Window::Update(HDC dc, bool /*direct*/, WINDOW_AREA area)
{
    return Show(dc, AreaRect(area), GetPosition());
}

bool CQV_Window::UpdateToHDC(HDC dc, int x, int y, WINDOW_AREA area)
{
    return dc && Show(dc, AreaRect(area), {x, y});
}
