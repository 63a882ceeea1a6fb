// Creating a text display, its settings and its look.
#include "apppub/pub/pub.h"
#include "apppub/text/text_disp_impl.h"
#include "core/graphics/alpha_bitmap.h"
#include "core/graphics/gdi_obj.h"
#include "core/graphics/ibitmap.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/util/log.h"

namespace {

constexpr BYTE kOpaque = 255;
constexpr UINT kQuarterTurn = 90;
constexpr UINT kPanelStyle = 3;

} // namespace

TXTDSP_ADVPM TXTDSP_ADVPM::Default()
{
    const auto [horizontal, vertical, barGap, barMargin] = g_PubUI.TEXT_DISP.BKGND_MARGIN;
    return {.wHMargin = horizontal, .wScrBarGap = barGap, .wScrBarMargin = barMargin, .wVMargin = vertical};
}

CQV_TextDisp::Impl::Impl(CQV_TextDisp& display)
    : owner(display), dragFlag(g_PubUI.TEXT_DISP.DRAG_FLAG),
      pageEffect(g_PubUI.TEXT_DISP.SUPPORT_PAGE_EFFECT), ansi{Core_GetDefCodePage()}
{
}

CQV_TextDisp::CQV_TextDisp() : m(std::make_unique<Impl>(*this)) {}

CQV_TextDisp::~CQV_TextDisp()
{
    CQV_TextDisp::Destroy();
}

// Closes what was open before it checks the parameters, so a refused call also leaves the display
// closed. On success it holds an empty text, and the caller opens or sets the real one afterwards.
bool CQV_TextDisp::Create(HWND parent, const TXTDSP_PARAM& param, const DECODER_PARAM* decoder,
                          const TXTDSP_ADVPM* advanced, const SCRBAR_PARAM* scrollBar)
{
    Destroy();
    const RECT& rect = param.rect;
    if (!parent) {
        qv::Log("CQV_TextDisp::Create: Wrong parameter, parentWnd/rect is NULL!\r\n");
        return false;
    }
    if (rect.IsEmpty()) {
        qv::Log("CQV_TextDisp::Create: Wrong parameter, size is illegal: l: %d, t: %d, r: %d, b: %d!\r\n", rect.left,
                rect.top, rect.right, rect.bottom);
        return false;
    }
    if (!CreateControl("CQV_TextDisp", parent, rect, param.hBkgndDC, param.bkgndOffset))
        return false;
    m->param = param;
    m->advanced = advanced ? *advanced : TXTDSP_ADVPM::Default();
    // Only the default margin is dropped for a single line; a margin the caller has passed stays
    // as it is.
    if (!advanced && m->IsSingleLine())
        m->advanced.wVMargin = 0;
    // In a display 800 wide, with a margin of 10 and a bar 20 wide, the bar lies from 770 to 790.
    const int barRight = rect.Width() - m->advanced.wScrBarMargin;
    const RECT barRect{barRight - g_pCoreUI->SCRBAR.WIDTH, 0, barRight, rect.Height()};
    m->scrollBarParam = scrollBar ? *scrollBar : SCRBAR_PARAM{.rect = barRect};

    // The order matters: GetCharInfo measures with the font made here and may make the rectangle
    // taller, and the surfaces take their size from the result.
    m->MakeFont();
    m->GetCharInfo();
    if (!m->CreateSurfaces() || (m->IsFile() && decoder && !m->decoder.Init(parent, *decoder))) {
        Destroy();
        return false;
    }
    m->SetText({});
    return true;
}

// Also runs on a display that was never created or only half built, as Create calls it first and
// again after a failure. Each step must therefore cope with something that was never made.
void CQV_TextDisp::Destroy()
{
    CloseFile();
    m->decoder.UnInit();
    m->scrollBar.reset();
    for (CQV_DDrawHDC* surface : {&m->background, &m->backBuffer, &m->previousPage, &m->nextPage, &m->curlFrame})
        surface->Destroy();
    m->cursor.UnInit();
    // The edited string belongs to the caller, so only the pointer to it is dropped.
    m->edited = nullptr;
    m->singleLineShift = 0;
    m->penMode = false;
    Control::Destroy();
}

// Gives false only when a surface is missing; an editor whose cursor fails goes on without one.
// GetCharInfo calls this again when the rectangle or margins change under existing surfaces.
bool CQV_TextDisp::Impl::CreateSurfaces()
{
    const HWND window = owner.m_parent;
    const auto [width, height] = Bounds().Size();
    if (IsEditor())
        if (!cursor.Init(window, owner.m_rect, {advanced.wHMargin, advanced.wVMargin}, backBuffer))
            qv::Log("CQV_TextDisp::CreateSurfaces: the cursor could not be made!\r\n");

    // A surface of its own is needed when there is no window background to draw from, or when a
    // picture has to be laid over it. Otherwise `background` stays invalid, which
    // ComposeBackground accepts.
    if (owner.m_background && !advanced.dwBkgndRes && param.dwBkgndType != TXTDSP_BKGND_FILE) {
        qv::Log("CQV_TextDisp:: Do not create m_BkgndHDC for saving memory and improving speed if no bkgnd res!\r\n");
    } else {
        qv::Log("CQV_TextDisp:: Has background resource, create m_BkgndHDC!\r\n");
        if (!background.Create(window, width, height, "CQV_TextDisp::CreateBkgndHDC"))
            return false;
        ComposeBackground();
    }
    return backBuffer.Create(window, width, height, "CreateBkgndHDC::Create");
}

void CQV_TextDisp::Impl::ComposeBackground()
{
    if (!background.IsValid())
        return;
    // A fully opaque colour would hide any picture, so none is loaded. With an alpha of 128 the
    // picture is drawn first and the colour then covers about half of it.
    if (param.byBkgndAlpha == kOpaque)
        return background.Clean(param.crBkgnd);
    LoadBkgndImage();
    background.DrawMask(param.crBkgnd, param.byBkgndAlpha);
}

void CQV_TextDisp::Impl::LoadBkgndImage()
{
    const HDC dc = background.GetHdc();
    const GUI_IMAGE image = advanced.dwBkgndRes;
    // The window's background goes in first, so there is something to see where no picture
    // follows. After it a picture file has precedence, then a ready bitmap, then a resource.
    owner.PaintBackground(dc, Bounds());
    if (param.dwBkgndType == TXTDSP_BKGND_FILE)
        DrawBkgndFile();
    else if (image.bitmap)
        background.FillAlphaBitmap(*image.bitmap, Bounds());
    else if (image)
        CQV_Image::LoadImageFromRes(dc, image.id, Bounds(), advanced.hResModule ? advanced.hResModule : g_hPubResDLL);
}

void CQV_TextDisp::Impl::DrawBkgndFile()
{
    const bool turned = advanced.dwOrientation != 0;
    CQV_IBitmap file;
    bool drawn = AlphaBitmap_LoadFromBmpFile(file.Receive(), advanced.szBkgndPic);
    if (drawn) {
        const BitmapData& picture = file.Data();
        const SIZE size = Bounds().Size();
        // True when the picture has the display's sides exchanged: one of 800 by 480 for a display
        // of 480 by 800 is turned to fit. A square display is left out, since there every picture
        // of its size would match and be turned needlessly.
        const bool liesAcross = size.cx != size.cy && picture.Width == size.cy && picture.Height == size.cx;
        drawn = turned || liesAcross ? background.RotateAlphaBitmap(picture, kQuarterTurn)
                                     : background.FillAlphaBitmap(picture, Bounds());
    }
    // Reached when the file could not be loaded and also when drawing it failed; the desktop
    // picture takes its place.
    if (!drawn)
        CQV_Pub::DrawDsktpBkgnd(background, CQV_Pub::kCurrentPicture, turned ? kQuarterTurn : 0);
    if (g_PubUI.COM.DLG_BKGND_STYLE == kPanelStyle)
        CQV_Pub::DialogDrawPubBkgnd(background, nullptr, kPanelStyle, turned);
}

// Changes only the composed background. Nothing is drawn on the screen here, so the new colour
// shows with the next redraw.
void CQV_TextDisp::ChangeBkgndColor(COLORREF color, BYTE alpha)
{
    const Impl::Lock lock(m->mutex);
    m->param.crBkgnd = color;
    m->param.byBkgndAlpha = alpha;
    m->ComposeBackground();
}

bool CQV_TextDisp::ChangeWinBackground(HDC background)
{
    const Impl::Lock lock(m->mutex);
    if (!Control::ChangeWinBackground(background))
        return false;
    // The composed surface contains a copy of the window's background, so it has to be made again
    // from the new one.
    m->ComposeBackground();
    return true;
}

// Keeps the path only. The file is read the next time the background is composed, and only if the
// type is TXTDSP_BKGND_FILE.
void CQV_TextDisp::SetBkgndPic(std::u16string_view path)
{
    m->advanced.szBkgndPic = path;
}

void CQV_TextDisp::Impl::MakeFont()
{
    // The number is also an index into the tables of line gaps in GetCharInfo, so it must not
    // exceed the last size.
    param.byFontID = std::min<BYTE>(param.byFontID, kLastFontSize);
    std::string codes;
    for (const WORD code : ansi.blanked) {
        // Only two-byte codes count. Their high byte goes first, as GBK text has it: 0xB0A1
        // becomes the bytes B0 A1.
        if (HIBYTE(code))
            codes += {static_cast<char>(HIBYTE(code)), static_cast<char>(LOBYTE(code))};
    }
    // The decoder measures with a font of its own. It must have the same size as the one used for
    // drawing, or lines would be broken at widths that do not match what is shown.
    decoder.SetFont(param.byFontID, MultiByteToWideChar(CP_GBK, codes));

    // A failure is logged; the font is kept all the same, and the next call tries the context again.
    if (!measuring.IsValid())
        (void)measuring.Create(1, 1, "CQV_TextDisp::MakeFont");
    qv::OwnedFont newFace(CQV_GdiObj::CreateHFONT(param.byFontID));
    // As in the decoder, the new font is selected before the old one is freed.
    SelectObject(measuring.GetHdc(), newFace.Get());
    face = std::move(newFace);
    headingFace = qv::OwnedFont(
        CreateFontIndirect({.lfHeight = -CQV_GdiObj::GetFontHeight(param.byFontID), .lfWeight = FW_MEDIUM}));
    font.SetHDC(measuring.GetHdc());
}

void CQV_TextDisp::Impl::GetCharInfo()
{
    const auto& ui = g_PubUI.TEXT_DISP;
    metrics.lineGap = IsSingleLine() ? 0 : (turnedGaps ? ui.VER_YGAP_LIST : ui.HOR_YGAP_LIST)[param.byFontID];
    // At least 1, because the usable height is divided by it below.
    const int lineHeight = metrics.lineHeight = std::max(font.GetCharHeight() + metrics.lineGap, 1);

    RECT& rect = owner.m_rect;
    // A function rather than a value, because the rectangle and the margin may change before the
    // later calls.
    const auto usable = [&] { return std::max(rect.Height() - param.nPageInfoCY - 2 * advanced.wVMargin, 0); };
    if (usable() < lineHeight) {
        qv::Log("CQV_TextDisp::GetCharInfo() error height\r\n");
        // Makes room for one line. With a line height of 40, a display 30 high grows to 40 and
        // loses its margin. One 60 high with margins of 20 keeps its height, and its margins
        // shrink to 10.
        rect.bottom = std::max(rect.bottom, rect.top + lineHeight);
        advanced.wVMargin = static_cast<WORD>((rect.Height() - lineHeight) / 2);
        // During Create there are no surfaces yet and they are made afterwards; here only existing
        // ones are replaced.
        if (backBuffer.IsValid())
            (void)CreateSurfaces(); // the surface logs its failure; the text keeps its new margins
    }
    metrics.linesPerPage = IsSingleLine() ? 1 : std::max(usable() / lineHeight, 1);
    // Whole lines rarely fill the height, so half of what is left over goes above them.
    verticalOffset = std::max(usable() - metrics.PageHeight(), 0) / 2;
}

void CQV_TextDisp::ChangeFontInfo(COLORREF color, BYTE fontSize, bool newFont)
{
    if (!IsValid())
        return;
    StopAutoDraging();
    m->param.crText = color;
    // A new colour does not move any line, so the layout is kept unless the size changes too.
    if (!newFont || fontSize == m->param.byFontID)
        return;
    // Paused before the font changes; otherwise the worker could add lines measured with the new
    // font to a table made with the old one.
    m->decoder.PauseDecoder();
    m->param.byFontID = fontSize;
    m->MakeFont();
    m->LayOutAgain();
}

void CQV_TextDisp::SetYGapID(WORD id)
{
    // All numbers other than 0 mean the same, so going from 1 to 2 lays nothing out again. The
    // choice is kept even before Create, which then uses it.
    if (std::exchange(m->turnedGaps, id != 0) != (id != 0) && IsValid())
        m->LayOutAgain();
}

void CQV_TextDisp::SetLineHeight(UINT height)
{
    StopAutoDraging();
    // Holds until GetCharInfo next computes the height from the font. The number of lines on a
    // page does not change here.
    m->metrics.lineHeight = std::max(static_cast<int>(height), 1);
}

void CQV_TextDisp::SetScrBarMinLen(UINT length)
{
    m->minThumbLength = static_cast<int>(length);
}

void CQV_TextDisp::SetDragFlag(BYTE flag)
{
    m->dragFlag = flag;
}

void CQV_TextDisp::DisableInertia(bool disable)
{
    // Text that is still running on is stopped whichever way the setting changes.
    StopAutoDraging();
    m->inertia = !disable;
}

void CQV_TextDisp::SetSlideTurnPage(bool on)
{
    m->slideTurn = on;
}

bool CQV_TextDisp::GetSlideTurnPage() const
{
    return m->slideTurn;
}

void CQV_TextDisp::SetTurnPageAnimation(bool on)
{
    m->turnAnimation = on;
}

bool CQV_TextDisp::GetTurnPageAnimation() const
{
    return m->turnAnimation;
}

void CQV_TextDisp::SetMinTurnPageDelay(WORD ms)
{
    m->minTurnDelay = ms;
}

void CQV_TextDisp::SetBkPlayPageSleep(WORD ms)
{
    m->musicPageSleep = ms;
}

// Decides whether later strokes may select text; a selection that already exists is not cleared
// here.
void CQV_TextDisp::SetReverse(bool on)
{
    m->selectable = on;
}
