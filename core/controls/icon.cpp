/*
 * Shows a picture with an optional caption and steps through its frames when the owner calls
 * ShowNextFrame. Paint draws in layers: the focus plate, the picture that CurrentPicture picks
 * from the present state, then the caption where LayOut puts it. Focus and normal animation share
 * one frame counter, which starts again when the focus or the resource changes. No timer runs
 * here, so without those calls the picture stands still.
 */
#include "core/controls/icon.h"

#include "core/controls/control_images.h"
#include "core/graphics/ibitmap.h"
#include "core/state/core_ui.h"
#include "platform/kernel/clock.h"

#include <algorithm>

namespace {

constexpr DWORD kDelayUnitMs = 10;

} // namespace

ICON_RES ICON_RES::Of(HMODULE module, SIZE size, GUI_IMAGE normal, GUI_IMAGE focused, GUI_IMAGE disabled)
{
    return {.module = module,
            .normal = {normal, size},
            .focused = {{{focused, size}}},
            .focusedCount = focused ? 1 : 0,
            .disabled = {disabled, size}};
}

CQV_Icon::CQV_Icon()
{
    m_focusBeforeClick = true;
}

CQV_Icon::~CQV_Icon() = default;

bool CQV_Icon::Create(HWND parent, const ICON_PARAM& param, const ICON_RES* res)
{
    if (!CreateControl("CQV_Icon", parent, param.rect, param.bkgndDC, param.bkgndOffset))
        return false;
    m_param = param;
    // Without a resource an empty one is set, which succeeds. If the picture file fails, the
    // control just created is destroyed again, so a false result leaves no half-built icon.
    if (SetResource(res ? *res : ICON_RES{}))
        return true;
    Destroy();
    return false;
}

bool CQV_Icon::SafeNewPIcon(std::unique_ptr<CQV_Icon>& slot, HWND parent, const ICON_PARAM& param, const ICON_RES* res,
                            UINT message)
{
    return qv::SafeNew(slot, message, parent, param, res);
}

bool CQV_Icon::SetResource(const ICON_RES& res)
{
    // The file is loaded into a local first, so a failure leaves the old pictures in place. When
    // `normal` has an image the file is not read, and an earlier strip is released.
    std::unique_ptr<CQV_IBitmap> strip;
    if (!res.normal.image && !res.normalFile.empty()) {
        strip = std::make_unique<CQV_IBitmap>();
        if (!strip->CreateBitmapDataFromFile(res.normalFile))
            return false;
    }
    m_fileStrip = std::move(strip);
    m_res = res;
    // The count is used as a divisor and a bound for indexes into `focused`, so it must not exceed
    // the array.
    m_res.focusedCount = std::clamp(res.focusedCount, 0, ICON_RES::kMaxFrames);
    m_specialFrame = 0;
    RestartAnimation();
    return true;
}

void CQV_Icon::SetResource(GUI_IMAGE normal, GUI_IMAGE focused)
{
    SetNormalRes(normal);
    // The focused image takes over the cell size of the normal one, so both should be cut alike.
    m_res.focused[0] = {focused, m_res.normal.size};
    m_res.focusedCount = focused ? 1 : 0;
}

void CQV_Icon::SetNormalRes(GUI_IMAGE image, int frameCount)
{
    m_res.normal.image = image;
    m_res.normalCount = frameCount;
    RestartAnimation();
}

bool CQV_Icon::SetFocusRes(int n, GUI_IMAGE image, SIZE size)
{
    if (n < 0 || n >= ICON_RES::kMaxFrames)
        return false;
    m_res.focused[n] = {image, size};
    return true;
}

void CQV_Icon::SetAniDelay(int first, int next)
{
    // SetAniDelay(50, 10) keeps the first frame for 500 ms and the others for 100 ms; with a
    // `next` of 0 all stay 500 ms. A negative `first` counts as 0.
    m_firstDelayMs = std::max(first, 0) * kDelayUnitMs;
    m_nextDelayMs = next > 0 ? next * kDelayUnitMs : m_firstDelayMs;
}

void CQV_Icon::RestartAnimation()
{
    m_frame = 0;
    m_frameShownAt = GetTickCount();
}

bool CQV_Icon::Focused(bool focus, bool redraw)
{
    // Compared before the base class takes the new state. Setting the same focus again does not
    // throw the animation back to its first frame.
    if (focus != IsFocused()) {
        RestartAnimation();
        m_specialFrame = 0;
    }
    return PushControl::Focused(focus, redraw);
}

bool CQV_Icon::ShowsFocusFrames() const
{
    return m_res.focusedCount > 0 && (Look() == CONTROL_FOCUSED || Look() == CONTROL_PRESSED);
}

bool CQV_Icon::ShowsPlate() const
{
    // The plate marks the focus where focus frames alone do not: behind a caption, or when there
    // are no such frames. Text over the picture gets no plate.
    const bool hasCaption = !m_text.empty() && m_param.style != ICON_NO_TEXT;
    return IsFocusVisible() && (hasCaption || m_res.focusedCount == 0) && m_param.style != ICON_TEXT_OVER;
}

bool CQV_Icon::DrawsFocusMark() const
{
    return ShowsPlate() || ShowsFocusFrames();
}

bool CQV_Icon::ShowNextFrame()
{
    const int count = ShowsFocusFrames() ? m_res.focusedCount : m_res.normalCount;
    const DWORD now = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 32 ms.
    if (!m_shown || count < 2 || now - m_frameShownAt < (m_frame == 0 ? m_firstDelayMs : m_nextDelayMs))
        return false;
    m_frame = (m_frame + 1) % count;
    m_frameShownAt = now;
    Redraw();
    return true;
}

bool CQV_Icon::ShowSpecialFrame(int n)
{
    n = std::clamp(n, 0, ICON_RES::kMaxFrames - 1);
    // Frame 0 is accepted without an image because it means the normal picture.
    if (!IsValid() || (n > 0 && !m_res.focused[n].image))
        return false;
    m_specialFrame = n;
    Redraw();
    return true;
}

CQV_Icon::Picture CQV_Icon::CurrentPicture() const
{
    Picture picture{m_res.normal, m_res.cell};
    // The first match wins: disabled, focus animation, special frame, normal. A disabled icon
    // without a picture of its own falls through to the others, and a special frame stays hidden
    // while focus frames play.
    if (IsDisabled() && m_res.disabled.image) {
        picture.frame = m_res.disabled;
    } else if (ShowsFocusFrames()) {
        // Focus frames are separate images, so the counter picks the image and the cell stays. The
        // remainder keeps the index valid when the counter was last advanced for a longer normal
        // strip.
        picture.frame = m_res.focused[m_frame % m_res.focusedCount];
    } else if (m_specialFrame > 0) {
        picture.frame = m_res.focused[m_specialFrame];
    } else {
        const int count = std::max(m_res.normalCount, 1);
        // Normal frames are neighbouring cells of one strip: cell 2 with the counter at 3 of 4
        // draws cell 5.
        picture.cell += m_frame % count;
        if (m_fileStrip && !picture.frame.image)
            picture.frame.image = &m_fileStrip->Data();
        if (picture.frame.size == SIZE{}) {
            const SIZE whole = qv::ImageSize(m_res.module, picture.frame.image);
            // A strip 192 wide and 48 high with 4 frames gives cells of 48 x 48.
            picture.frame.size = {whole.cx / count, whole.cy};
        }
    }
    if (picture.frame.size == SIZE{})
        picture.frame.size = qv::ImageSize(m_res.module, picture.frame.image);
    return picture;
}

CQV_Icon::Layout CQV_Icon::LayOut(const RECT& at, SIZE picture) const
{
    const RECT inner = at.Inflated(-m_param.marginX, -m_param.marginY);
    const int gap = g_pCoreUI->ICON.TXT_GAP;
    Layout layout{inner, inner};
    // A set text start puts the picture on the left whatever the style. It is measured from the
    // control's edge, not from the margin: with `at.left` 10 and a start of 60 the caption begins
    // at 70.
    if (m_param.style == ICON_TEXT_RIGHT || m_textBegin > 0) {
        layout.picture.right = inner.left + picture.cx;
        layout.caption.left = m_textBegin > 0 ? at.left + m_textBegin : layout.picture.right + gap;
    } else if (m_param.style == ICON_TEXT_LEFT) {
        layout.picture.left = inner.right - picture.cx;
        layout.caption.right = layout.picture.left - gap;
    } else if (m_param.style == ICON_TEXT_BELOW && (m_param.textHeight > 0 || !m_text.empty())) {
        // A fixed text height is cut off the bottom and the picture is centred in the rest;
        // otherwise the picture keeps its own height at the top and the caption gets what remains.
        layout.picture.bottom = m_param.textHeight > 0 ? inner.bottom - m_param.textHeight : inner.top + picture.cy;
        // A caption may use the margins, which are there for the picture.
        layout.caption = {at.left + gap / 2, layout.picture.bottom, at.right - gap / 2, inner.bottom};
    }
    layout.picture = layout.picture.Centered(picture);
    return layout;
}

void CQV_Icon::Paint(HDC dc, const RECT& at)
{
    const CONTROL_STATUS look = Look();
    const bool hasCaption = !m_text.empty() && m_param.style != ICON_NO_TEXT;
    if (ShowsPlate())
        qv::FillImage(dc, at, nullptr, qv::control_image::kIconPlate);

    const Picture picture = CurrentPicture();
    const Layout layout = LayOut(at, picture.frame.size);
    qv::DrawImageCell(dc, layout.picture, m_res.module, picture.frame.image, picture.cell);

    if (hasCaption) {
        // A caption to the left of the picture is not counted here, so it is centred by default.
        const bool isBeside = m_param.style == ICON_TEXT_RIGHT || m_textBegin > 0;
        const UINT format = m_textFormat.value_or(isBeside ? qv::kLeftLine : qv::kCenteredLine);
        CTL_DrawText(dc, m_text, layout.caption, m_colors.value_or(qv::DefaultTextColors())[look],
                     m_fontSize.value_or(g_pCoreUI->FONT.DEF_FONT_SIZE), format | DT_END_ELLIPSIS);
    }
}
