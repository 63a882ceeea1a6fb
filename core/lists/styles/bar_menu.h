// What the photo bar, the wheel and the zoom bar share: up to 30 items whose icons come in several
// sizes, composed off screen over a copy of the window's background.
#pragma once

#include "core/graphics/ddraw_hdc.h"
#include "core/lists/styles/animated_menu.h"
#include "core/lists/styles/icon_place.h"
#include "core/state/messages.h"

#include <array>
#include <mutex>
#include <optional>

inline constexpr int MAINMENU_MAX_FRAMES = 15;
inline constexpr int MAINMENU_MAX_ITEMS = 30;

/// One bitmap ("frame") for each icon size, smallest first, each with all the icons side by side.
/// The bitmaps stay their owner's, and may also come later, through SetResource.
struct MAINMENU_FRAMES {
    int wFrameNumber = 0;
    int wIconNumber = 0;
    std::array<const BitmapData*, MAINMENU_MAX_FRAMES> pFrame{};
    /// The transparent border around each frame's icons, which needs no blending.
    std::array<WORD, MAINMENU_MAX_FRAMES> wFrameXMargin{};
    std::array<WORD, MAINMENU_MAX_FRAMES> wFrameYMargin{};
};

namespace qv {

class BarMenu : public AnimatedMenu {
public:
    /// The menu stays valid, but draws nothing until it is created again.
    void Destroy() override;
    void FreeTempMemory(bool full = false) override;
    void AttachMessage(UINT message) override { m_message = message; }
    bool SetItemText(int page, int index, std::u16string_view text) override;
    /// An index that is no item's takes the focus away. False when nothing changes.
    bool ChangeFocus(int index, bool redraw, int* oldIndex = nullptr) override;
    bool ChangeWinBackground(HDC background) override;
    bool PreTranslateMessage(MSG& msg) override;
    void Update(HDC dc = nullptr) override;
    int GetItemNumber(int = 0) const override { return static_cast<int>(m_items.size()); }
    int GetFocusedItemID() const override { return m_focus; }
    RECT GetRect() const override { return m_rect; }
    bool IsValid() const override { return m_parent != 0; }

    bool SetResource(int frame, const BitmapData* bitmap);

protected:
    using AnimatedMenu::AnimatedMenu;

    // Create is these two, with the style's own preparations between them.

    /// `recordName` is for the log, and `fits` whether the style's own sizes fit into `rect`.
    bool BeginCreate(std::string_view recordName, HWND parent, const RECT& rect, const MAINMENU_FRAMES& frames,
                     bool fits);
    /// The same for a style whose only size is that of its background image.
    bool BeginCreate(std::string_view recordName, HWND parent, const RECT& rect, const MAINMENU_FRAMES& frames,
                     SIZE image);
    bool FinishCreate(HWND parent, HDC background);

    // What a style fills in. Everything is relative to the menu, and runs under m_lock.

    virtual void PaintBackground(HDC dc) = 0;
    virtual void Paint(HDC dc) = 0;
    virtual bool HandleKey(WPARAM key) = 0;
    /// Also gets the long press.
    virtual bool HandleTouch(UINT message, POINT point) = 0;
    /// `index` is an item or -1.
    virtual void SetFocus(int index) { m_focus = index; }

    void SetItems(std::span<const WORD> icons);
    bool HasItem(int index) const { return index >= 0 && index < GetItemNumber(); }
    void Notify(CTL_NOTIFY code) const;
    /// Reports the focused item as chosen and plays the select animation.
    void Choose();

    std::vector<SIZE> FrameSizes() const;
    RECT Bounds() const { return RECT::Of(m_rect.Size()); }
    /// A box of that width around the middle of `icon`, but inside the menu.
    RECT BoxOver(const RECT& icon, int width, int top, int bottom) const;
    void DrawIcon(HDC dc, const IconPlace& place) const;
    void DrawItemText(HDC dc, int index, const RECT& rect, QV_TXT_PARAM look, UINT format = 0) const;
    void RestoreBackground(HDC dc, const RECT& area) const;
    /// The back buffer's context; null, with a log line in the name of `operation`, when there can be none.
    HDC TempDc(std::string_view operation);

    // The two select animations, for PlaySelectAniInThread.

    void ShowStrip(const RECT& where);
    void ShowBounce();
    bool IsBouncing() const { return m_drop.has_value(); }
    /// The place of an icon that is on its way to or from `top`, if it is the one that bounces.
    IconPlace Bounced(IconPlace place, int top) const;

    mutable std::recursive_mutex m_lock; ///< held for every frame and every change, against the animation
    MAINMENU_FRAMES m_frames;
    std::vector<Item> m_items;
    int m_focus = -1;

private:
    struct StripFrame {
        RECT where;
        RECT source;
    };

    const BitmapData* FrameBitmap(int frame) const;
    bool ShowAnimationFrame();

    HWND m_parent = 0;
    UINT m_message = 0;
    RECT m_rect;
    CQV_DDrawHDC m_background;
    CQV_DDrawHDC m_temp;
    std::optional<StripFrame> m_stripFrame;
    std::optional<double> m_drop;
};

} // namespace qv
