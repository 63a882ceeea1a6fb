// Where on the screen to tap for a key of the soft keypad, as the skin has laid it out.
#pragma once

#include "apppub/pub/pub.h"
#include "apppub/text/input/ctl_editor.h"

#include <gtest/gtest.h>

inline POINT KeyPoint(std::u16string_view text)
{
    constexpr int kStep = 10;
    const RECT keypad = CQV_CtlEditor::GetStandartKeyRect();
    const auto layout = qv::KeyLayout::Of(g_EditorInputMethod);
    for (int y = 0; y < keypad.Height(); y += kStep)
        for (int x = 0; x < keypad.Width(); x += kStep)
            if (const auto key = layout.KeyAt({x, y}); key && key->text == text)
                return key->rect.Center() + keypad.TopLeft();
    ADD_FAILURE() << "no key for " << static_cast<int>(text.front());
    return {};
}

inline POINT KeyPoint(WCHAR key)
{
    return KeyPoint({&key, 1});
}

inline POINT BarPoint(const QV_RECT& part)
{
    return part.ToRect().Center() + CQV_CtlEditor::GetStandartKeyRect().TopLeft();
}

inline POINT FirstCandidatePoint()
{
    QV_RECT cell = g_PubUI.EDITOR_PINYIN.CHN_TXT_RECT;
    cell.cx = cell.cy;
    return BarPoint(cell);
}
