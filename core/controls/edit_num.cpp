/*
 * Runs a panel with a number field and a keypad that edits a string owned by the caller. SetParam
 * comes first, since it supplies that string and the height the panel needs; Create then builds
 * the keys. Touches and device keys end in the same few commands, and each change of the field
 * goes through Edit, which checks it, writes it to the caller's string and redraws. The string
 * must therefore outlive its use here. OK and Cancel post their messages to the parent and leave
 * closing the panel to it.
 */
#include "core/controls/edit_num.h"

#include "core/controls/control_images.h"
#include "core/controls/focus_mark.h"
#include "core/state/core_param.h"
#include "core/state/core_ui.h"
#include "core/state/messages.h"
#include "core/util/log.h"
#include "platform/window/message.h"

#include <algorithm>

namespace image = qv::control_image;

namespace {

/// The digits are their own commands.
enum Command { kLastDigit = 9, kBackspace, kLeft, kRight, kCancel, kOk };

// A key's command and its cell in the keypad grid; `span` is its width in columns.
struct Key {
    int command;
    int column;
    int row;
    int span = 1;
};

constexpr int kColumns = 4;
constexpr int kRows = 4;
constexpr Key kKeypad[] = {
    {1, 0, 0},       {2, 1, 0}, {3, 2, 0},      {kBackspace, 3, 0}, //
    {4, 0, 1},       {5, 1, 1}, {6, 2, 1},      {kLeft, 3, 1},      //
    {7, 0, 2},       {8, 1, 2}, {9, 2, 2},      {kRight, 3, 2},     //
    {kCancel, 0, 3}, {0, 1, 3}, {kOk, 2, 3, 2},
};

// The other commands get an empty picture, as CaptionOf gives them a text.
GUI_IMAGE GlyphOf(int command, bool pressed)
{
    switch (command) {
    case kBackspace:
        return pressed ? image::kBackspacePressed : image::kBackspace;
    case kLeft:
        return pressed ? image::kCursorLeftPressed : image::kCursorLeft;
    case kRight:
        return pressed ? image::kCursorRightPressed : image::kCursorRight;
    default:
        return {};
    }
}

std::u16string CaptionOf(int command)
{
    if (command <= kLastDigit)
        return qv::Format(u"%d", command);
    return command == kOk || command == kCancel ? Core_GetPubText("BUTTON", command == kOk ? "OK" : "CANCEL") : u"";
}

/// A default button that carries a glyph.
class KeypadButton : public CQV_Button {
public:
    explicit KeypadButton(int command) : m_command(command) {}

private:
    void Paint(HDC dc, const RECT& at) override
    {
        CQV_Button::Paint(dc, at);
        qv::CenterImage(dc, at, nullptr, GlyphOf(m_command, Look() == CONTROL_PRESSED));
    }

    int m_command;
};

// Takes the panel's rectangle as an argument because it is needed in three places: in the window
// for touches, in the drawing context for painting, and at the origin for laying out the keys.
RECT FieldRect(const RECT& panel)
{
    const auto& ui = g_pCoreUI->EDITNUM;
    return RECT::At(panel.left + ui.MARGIN, panel.top + ui.TITLE_CY, panel.Width() - 2 * ui.MARGIN, ui.FIELD_CY);
}

} // namespace

// Returns the panel's height, or 0 on failure. The new field is built aside and moved in after all
// the tests, so a failed call leaves the earlier settings in force.
int CQV_EditNum::SetParam(const CTL_EDITOR_PARAM& param, std::u16string_view range, EDITNUM_CHECK check)
{
    qv::NumberField field;
    field.SetMaxLength(param.maxLength);
    // The range is counted at two characters a place: one of 6 characters needs a maxLength of at
    // least 3.
    if (!param.text || param.maxLength == 0 || range.size() / 2 > param.maxLength || !field.SetRange(range)) {
        qv::Log("CQV_EditNum::SetParam: Wrong parameter!\r\n");
        return 0;
    }
    const auto& ui = g_pCoreUI->EDITNUM;
    // Each row of keys brings the gap above it, so four rows have four gaps, the first between
    // field and keys.
    const int height = ui.TITLE_CY + ui.FIELD_CY + kRows * (ui.GAP + ui.KEY_CY) + ui.MARGIN;
    const SIZE screen = Core_GetUiParam().lcdSize;
    if (height > screen.cy || ui.BKGND_CX > screen.cx) {
        qv::Log("CQV_EditNum::SetParam: %d x %d does not fit the screen!\r\n", ui.BKGND_CX, height);
        return 0;
    }
    m_editor = param;
    m_check = std::move(check);
    m_field = std::move(field);
    m_field.SetText(*param.text);
    return height;
}

bool CQV_EditNum::Create(HWND parent, const EDITNUM_PARAM& param)
{
    if (!m_editor.text) {
        qv::Log("CQV_EditNum::Create: Please call SetParam first!\r\n");
        return false;
    }
    if (!CreateControl("CQV_EditNum", parent, param.rect, param.bkgndDC, param.bkgndOffset))
        return false;
    m_param = param;
    // A failure here comes after the control has become valid, so Destroy has to undo that and
    // drop the keys made so far.
    if (!CaptureBackground() || !CreateKeypad()) {
        Destroy();
        return false;
    }
    return true;
}

// The settings from SetParam stay, so the panel can be created again without another call to it.
void CQV_EditNum::Destroy()
{
    m_keys.clear();
    Control::Destroy();
}

// The keys' rectangles are relative to the panel, which may move.
bool CQV_EditNum::CreateKeypad()
{
    const auto& ui = g_pCoreUI->EDITNUM;
    const RECT field = FieldRect(RECT::Of(m_rect.Size()));
    // One gap is added because the last column has none after it. A field 230 wide with gaps of 10
    // gives a pitch of 60: four keys of 50 and three gaps fill it, and the OK key with its span of
    // 2 is 110 wide.
    const int pitch = (field.Width() + ui.GAP) / kColumns;
    m_keys.clear();
    for (const Key& key : kKeypad) {
        const RECT rect =
            RECT::At(field.left + key.column * pitch, field.bottom + ui.GAP + key.row * (ui.KEY_CY + ui.GAP),
                     key.span * pitch - ui.GAP, ui.KEY_CY);
        auto& button = *m_keys.emplace_back(std::make_unique<KeypadButton>(key.command));
        if (!button.Create(m_parent, {.rect = rect}))
            return false;
        button.SetText(CaptionOf(key.command));
        if (key.command <= kLastDigit)
            button.SetTextFontSize(ui.KEY_FSIZE);
        // The keys take no focus: the keys of the device press OK whatever is touched, and the digit under the
        // cursor is the panel's one accent.
        button.DisableFocus(true);
        button.DisableAutoUnfocus();
        button.Focused(true);
        // The keys are parts of the panel: a change of one redraws the whole panel, and a click
        // runs OnKeypad directly with no message posted. The handlers may hold `this` because the
        // panel owns the keys.
        button.SetRedrawHandler([this] { Redraw(); });
        button.SetNotifyHandler([this, command = key.command](WPARAM code, LPARAM) {
            if (code == CTL_NOTIFY_CLICK)
                OnKeypad(command);
        });
    }
    return true;
}

// `lParam` carries the message for Cancel here. A zero for either message means that nothing is
// posted.
void CQV_EditNum::AttachMessage(UINT okMessage, LPARAM cancelMessage)
{
    Control::AttachMessage(okMessage);
    m_cancelMessage = static_cast<UINT>(cancelMessage);
}

bool CQV_EditNum::SetRange(std::u16string_view range)
{
    if (!m_editor.text || range.size() / 2 > m_editor.maxLength || !m_field.SetRange(range))
        return false;
    // The text is read in again so that the field holds it under the new range.
    m_field.SetText(*m_editor.text);
    return true;
}

bool CQV_EditNum::SetEditorFocusID(int position)
{
    return IsValid() && m_field.SetCursor(std::max(position, 0));
}

bool CQV_EditNum::Hide(bool hide, bool redraw)
{
    // The caller may have changed its string while the panel was hidden, so it is read again on
    // showing, with the cursor put back where it was. A panel already in sight is left alone.
    if (!hide && !m_shown && IsValid()) {
        const std::size_t cursor = m_field.Cursor();
        m_field.SetText(*m_editor.text);
        m_field.SetCursor(cursor);
    }
    return Control::Hide(hide, redraw);
}

void CQV_EditNum::Publish()
{
    *m_editor.text = m_field.Text();
}

// Without a check function everything is accepted. The function works on the caller's string, so
// the field is written there first; what the string holds afterwards goes back through Correct,
// and the field's result is written out again.
bool CQV_EditNum::Check()
{
    if (!m_check || !m_editor.text)
        return true;
    Publish();
    const bool accepted = m_check(*m_editor.text);
    m_field.Correct(*m_editor.text);
    Publish();
    return accepted;
}

void CQV_EditNum::Edit(const std::function<void()>& edit)
{
    // The copy keeps the cursor as well as the text, so undoing a refused digit also puts the
    // cursor back.
    const qv::NumberField before = m_field;
    edit();
    const bool checks = m_param.style & (EDITNUM_CHECK_AND_UNDO | EDITNUM_CHECK_ALWAYS);
    // Moving the cursor alone runs no check. With EDITNUM_CHECK_ALWAYS but not
    // EDITNUM_CHECK_AND_UNDO, a refused text stays in the field.
    if (checks && m_field.Text() != before.Text() && !Check() && (m_param.style & EDITNUM_CHECK_AND_UNDO))
        m_field = before;
    // Needed after an undo too, since Check has already written the refused text to the caller's
    // string.
    Publish();
    Redraw();
}

void CQV_EditNum::Finish(UINT message) const
{
    if (message)
        PostMessage(m_parent, message, CTL_NOTIFY_CLICK);
}

void CQV_EditNum::OnKeypad(int command)
{
    if (command == kOk) {
        // The string is brought up to date before the message is posted, so the parent finds the
        // final number in it.
        Publish();
        Finish(m_message);
    } else if (command == kCancel) {
        Finish(m_cancelMessage);
    } else if (command == kBackspace) {
        Edit([&] { m_field.Backspace(); });
    } else if (command == kLeft || command == kRight) {
        Edit([&] { m_field.MoveCursor(command == kRight ? 1 : -1); });
    } else {
        Edit([&] { m_field.Type(command); });
    }
}

bool CQV_EditNum::HandleMessage(const MSG& msg)
{
    if (PUB_IsKeyMessage(msg))
        return OnKey(msg);
    if (!PUB_IsTouchMessage(msg))
        return false;

    const POINT point = PointFromLParam(msg.lParam);
    // Single places can be chosen by touch only when the field has a range.
    if (msg.message == WM_LBUTTONDOWN && m_field.HasRange() && FieldRect(m_rect).Contains(point)) {
        std::size_t place = 0;
        // Stops at the first character whose right edge lies beyond the touch. With characters 20
        // wide from x = 100, a touch at 145 passes the edges 120 and 140 and gives place 2.
        while (place < GetText().size() && point.x >= CharacterRect(FieldRect(m_rect), place).right)
            ++place;
        Edit([&] { m_field.SetCursor(place); });
    }
    // The keys' rectangles start from the panel's corner, so the touch is shifted to match: with
    // the panel at (50, 80), (60, 100) becomes (10, 20).
    MSG relative = msg;
    relative.lParam = LParamFromPoint(point - m_rect.TopLeft());
    const auto takes = [&](const auto& key) { return key->PreTranslateMessage(relative); };
    // A touch inside the panel is consumed even between the keys, so it does not reach what lies
    // behind.
    return std::ranges::any_of(m_keys, takes) || m_rect.Contains(point);
}

bool CQV_EditNum::OnKey(const MSG& msg)
{
    const KEY_TRANS_PARAM& keys = Core_GetParam().KeyTrans;
    if (const int direction = qv::ArrowDirection(msg.wParam)) {
        const bool isUpOrDown = msg.wParam == APP_KEY_UP || msg.wParam == APP_KEY_DOWN;
        // The sign is turned for the up and down keys, and once more when EDITNUM_REV_UD is set.
        const int more = (isUpOrDown ? -direction : direction) * (keys.EDITNUM_REV_UD ? -1 : 1);
        if (qv::EndsKeyHold(msg))
            return true;
        // Normally left and right move the cursor while up and down count. With EDITNUM_EXCH_DIR
        // set the comparison turns round and the pairs swap roles.
        if (isUpOrDown == (keys.EDITNUM_EXCH_DIR != 0))
            OnKeypad(direction > 0 ? kRight : kLeft);
        else
            Edit([&] { m_field.Count(more, m_param.style & EDITNUM_CARRY, m_param.style & EDITNUM_FROM_ONE ? 1 : 0); });
        return true;
    }

    // Excluding APP_KEY_NONE keeps a panel that has no menu key from matching a message without a
    // key.
    const bool isMenuKey = msg.wParam == m_param.menuKey && msg.wParam != APP_KEY_NONE;
    if (!isMenuKey && !qv::IsOkKey(msg.wParam) && msg.wParam != APP_KEY_ESC)
        return false;
    // The key's other messages are consumed without effect, so holding OK does not confirm
    // repeatedly.
    if (!qv::BeginsKeyPress(msg))
        return true;
    // Without left and right keys, OK walks through the digits before it confirms.
    const bool walks = keys.NO_LEFTRIGHT_KEY && !isMenuKey && !m_field.IsAtLastDigit();
    OnKeypad(msg.wParam == APP_KEY_ESC ? kCancel : walks ? kRight : kOk);
    return true;
}

RECT CQV_EditNum::CharacterRect(const RECT& box, std::size_t place) const
{
    // Counting at least one character avoids a division by zero for an empty text.
    const auto count = static_cast<LONG>(std::max<std::size_t>(GetText().size(), 1));
    // Characters shrink when they would not fit. In a box 200 wide with DIGIT_CX 30, four take 30
    // each, a line of 120 that starts 40 from the left; ten would take 20 each.
    const LONG width = std::min<LONG>(g_pCoreUI->EDITNUM.DIGIT_CX, box.Width() / count);
    const RECT line = box.Centered({count * width, box.Height()});
    return RECT::At(line.left + static_cast<LONG>(place) * width, line.top, width, line.Height());
}

// This must agree with the choice of `lit` in PaintField: a mark is there when one place or the
// whole selected text is lit.
bool CQV_EditNum::DrawsFocusMark() const
{
    return !IsHidden() && (m_field.HasRange() || (m_field.IsSelected() && !GetText().empty()));
}

void CQV_EditNum::PaintField(HDC dc, const RECT& box)
{
    const auto& ui = g_pCoreUI->EDITNUM;
    const std::u16string& text = GetText();
    qv::FillImage(dc, box, nullptr, image::kNumberField);

    RECT lit;
    if (m_field.HasRange())
        lit = CharacterRect(box, m_field.Cursor());
    else if (m_field.IsSelected() && !text.empty())
        lit = CharacterRect(box, 0).Union(CharacterRect(box, text.size() - 1));
    qv::FillImage(dc, lit.Inflated(0, -ui.GAP), nullptr, image::kNumberCursor);

    for (std::size_t place = 0; place < text.size(); ++place) {
        // A skipped zero still keeps its cell, so the other digits stay in place and match the
        // cells used for touches.
        if (m_field.IsLeadingZero(place))
            continue;
        const RECT cell = CharacterRect(box, place);
        // The cell's centre is tested because neighbouring cells share an edge with the lit one.
        const COLORREF color = lit.Contains(cell.Center()) ? g_pCoreUI->BTN.DEF_TXT_LIT_CL : ui.FIELD_TXT_PARAM.color;
        CTL_DrawText(dc, text.substr(place, 1), cell, color, ui.FIELD_TXT_PARAM.fontSize,
                     DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    qv::RecordDrawnText(m_field.Written());
}

void CQV_EditNum::Paint(HDC dc, const RECT& at)
{
    const auto& ui = g_pCoreUI->EDITNUM;
    const RECT field = FieldRect(at);
    qv::FillImage(dc, at, nullptr, image::kPanel);
    CTL_DrawText(dc, m_editor.title, {field.left, at.top, field.right, field.top}, ui.TITLE_TXT_PARAM.color,
                 ui.TITLE_TXT_PARAM.fontSize, qv::kCenteredLine);
    PaintField(dc, field);
    // The keys come last, as the panel picture would cover them, and are shifted by the panel's
    // corner in this context, which need not be its place in the window.
    for (const auto& key : m_keys)
        key->PaintOver(dc, at.TopLeft());
}
