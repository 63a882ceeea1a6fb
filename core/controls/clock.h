// A digital, hand or ball clock with date and weekday. It shows the top bar's time as last read, so
// its owner refreshes that and redraws it when CheckNeedUpdate says so.
#pragma once

#include "core/controls/control.h"
#include "core/ini/layout_types.h"
#include "platform/kernel/clock.h"

#include <optional>

enum CLOCK_KIND { CLOCK_DIGITAL = 0, CLOCK_HAND = 1, CLOCK_BALL = 2 };

/// An order and a separator.
enum CLOCK_DATE_FORMAT : BYTE {
    CLOCK_DATE_YMD = 0x0,
    CLOCK_DATE_MDY = 0x1,
    CLOCK_DATE_DMY = 0x2,
    CLOCK_DATE_MD = 0x3,
    CLOCK_DATE_DASH = 0x00,
    CLOCK_DATE_SLASH = 0x10,
    CLOCK_DATE_DOT = 0x20,
};

/// A text of the clock; it is left out when its rectangle, which is relative to the face, is empty.
struct CLOCK_TEXT {
    RECT rect;
    QV_TXT_PARAM style;
};

struct CLOCK_PARAM {
    HDC bkgndDC = nullptr;
    SIZE bkgndOffset;
    RECT rect;
    CLOCK_KIND kind = CLOCK_DIGITAL;
    /// How far the face lies inside the rectangle on every side.
    SIZE faceOffset;
    BYTE dateFormat = CLOCK_DATE_YMD; ///< CLOCK_DATE_FORMAT bits
    CLOCK_TEXT date;
    CLOCK_TEXT week;

    // The digital clock.
    CLOCK_TEXT time;
    CLOCK_TEXT amPm;
    bool hideAmPmIf24h = true;
    int colonWidth = 0; ///< 0: as wide as a digit

    /// What hands and balls turn about, relative to `rect`; zero: its middle.
    POINT center;
    /// A hand's picture points up and turns about the pixel this far from its left and bottom edges.
    /// Zero: about its middle.
    SIZE handMargin;
    /// The width of the hands that are drawn where there is no picture.
    int handThickness = 0;

    // The ball clock: hour, minute and second. The first two balls carry their numbers.
    std::array<int, 3> radius{};
    QV_TXT_PARAM hourStyle;
    QV_TXT_PARAM minuteStyle;
};

/// Seconds are shown only with a picture for them.
struct CLOCK_RES {
    HMODULE module = nullptr;
    GUI_IMAGE face;
    GUI_IMAGE hour;
    GUI_IMAGE minute;
    GUI_IMAGE second;
};

class CQV_Clock : public qv::Control {
public:
    [[nodiscard]] bool Create(HWND parent, const CLOCK_PARAM& param, const CLOCK_RES* res = nullptr);

    // Images that hold `characters` side by side, in place of the font.
    void SetTimeImage(HMODULE module, GUI_IMAGE image, std::u16string_view characters);
    void SetDateImage(HMODULE module, GUI_IMAGE image, std::u16string_view characters);
    /// An image that holds AM and PM side by side.
    void SetAmPmImage(HMODULE module, GUI_IMAGE image);
    /// Sunday comes first.
    void AddWeekName(std::u16string_view name) { m_weekNames.emplace_back(name); }
    void CleanWeekName() { m_weekNames.clear(); }
    /// At first the clock counts hours as the top bar does.
    void Set12HourMode(bool twelveHours) { m_twelveHours = twelveHours; }

    /// Whether the clock would look different at `time` than it does, or than it would now.
    bool CheckNeedUpdate(const SYSTEMTIME& time) const;

    /// Without a background the clock is drawn over whatever its owner has put there.
    bool ChangeWinBackground(HDC background) override;
    CONTROL_TYPE GetControlType() const override { return CONTROL_CLOCK; }

protected:
    void Paint(HDC dc, const RECT& at) override;

private:
    bool LooksAlike(const SYSTEMTIME& a, const SYSTEMTIME& b) const;
    bool Is12Hours() const;
    int ShownHour() const;
    void PaintDigits(HDC dc, POINT face) const;
    void PaintHands(HDC dc, const RECT& at, POINT center) const;
    void PaintBalls(HDC dc, POINT center) const;

    CLOCK_PARAM m_param;
    CLOCK_RES m_res;
    qv::ImageFont m_timeFont;
    qv::ImageFont m_dateFont;
    qv::ImageFont m_amPmFont;
    std::vector<std::u16string> m_weekNames;
    std::optional<bool> m_twelveHours;
    SYSTEMTIME m_time{};
};
