// The calculator's arithmetic. It works from left to right without precedence, keeps its operands as
// the texts that were shown, and repeats the last operation on "=".
#pragma once

#include "platform/types.h"

#include <functional>
#include <string>
#include <string_view>

/// In the order of the grid.
enum CALCU_KEY {
    // clang-format off
    CALCU_KEY_7, CALCU_KEY_8,     CALCU_KEY_9,    CALCU_KEY_ADD, CALCU_KEY_CE, CALCU_KEY_C,
    CALCU_KEY_4, CALCU_KEY_5,     CALCU_KEY_6,    CALCU_KEY_SUB, CALCU_KEY_MS, CALCU_KEY_BACK,
    CALCU_KEY_1, CALCU_KEY_2,     CALCU_KEY_3,    CALCU_KEY_MUL, CALCU_KEY_MR, CALCU_KEY_SQRT,
    CALCU_KEY_0, CALCU_KEY_POINT, CALCU_KEY_SIGN, CALCU_KEY_DIV, CALCU_KEY_MC, CALCU_KEY_EQUAL,
    // clang-format on
    CALCU_KEY_COUNT
};

/// The square root's caption stands for a picture.
inline constexpr std::u16string_view kKeyCaptions[CALCU_KEY_COUNT] = {
    // clang-format off
    u"7", u"8", u"9", u"+", u"CE", u"C",
    u"4", u"5", u"6", u"-", u"MS", u"←",
    u"1", u"2", u"3", u"×", u"MR", u"²",
    u"0", u".", u"±", u"÷", u"MC", u"=",
    // clang-format on
};

/// Posted to the owner whenever there is a new text to show.
inline constexpr UINT WM_CALCU_SHOW_RESULT = 32869;
static_assert(WM_CALCU_SHOW_RESULT == 0x8065);

class CQV_CalculatorOper {
public:
    /// Gets the language key of what cannot be computed.
    using Complain = std::function<void(std::string_view key)>;

    explicit CQV_CalculatorOper(Complain complain) : m_complain(std::move(complain)) {}

    void SetWndHandle(HWND owner) { m_owner = owner; }
    void KeyManages(CALCU_KEY key);
    const std::string& ReturnCalCuResult() const { return m_state.display; }

private:
    struct State {
        std::string first = "0";
        std::string second = "0";
        std::string display = "0";
        std::string memory = "0";
        CALCU_KEY operation = CALCU_KEY_EQUAL;
        bool startsNewNumber = true;
        bool pointKeyed = false;
        bool enteringFirst = true;
        bool secondEntered = false;
        bool pending = false;
        bool showsResult = false;
    };

    std::string& Operand() { return m_state.enteringFirst ? m_state.first : m_state.second; }
    void NumberManages(char digitOrPoint);
    void OperandEntered();
    void OperatorManages();
    double Calculate();
    void SquareRoot();
    void SignManages();
    void BackPlaceManages();
    void ResetOperation(CALCU_KEY operation);
    void ResetCalculator();
    void SetCalcuResult(std::string text);
    void ShowResult(const std::string& text);

    Complain m_complain;
    HWND m_owner = 0;
    State m_state;
};

/// The engine's text as the display has it: small exponents written out, and always a point.
std::u16string DetecAndConvert(std::string text);
