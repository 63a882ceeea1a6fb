/*
 * Turns key presses into operand texts, computes on them and tells the owner window when there is
 * something to show. A digit or point fills the operand that enteringFirst selects, while an
 * operator key first lets OperatorManages() finish what is pending. Results go back into the first
 * operand, so a chain runs from left to right. Results keep a trailing point that the display text
 * drops unless it was typed, and DetecAndConvert() puts it back for the screen.
 */
#include "tools/calculator/calculator_oper.h"

#include "core/util/log.h"
#include "platform/text/unicode.h"
#include "platform/window/message.h"

#include <charconv>
#include <cmath>

namespace {

constexpr std::size_t kMaxTyped = 15;
// A first operand beyond this is refused by Calculate(), so a larger result can be shown but not
// carried on.
constexpr double kLargestOperand = 1e200;
constexpr int kLargestPlainExponent = 10;

bool Holds(std::string_view text, char character)
{
    return text.find(character) != text.npos;
}

/// 0 for an empty text.
double Parse(std::string_view text)
{
    // std::from_chars takes no leading plus, and the exponent of "1.e+18" arrives here as "+18".
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

/// Fifteen significant digits, and always a point: "12.", "1.e+20".
std::string Format15(double value)
{
    // Zero is replaced so that -5*0 shows "0." and not "-0.". Fifteen digits also hide binary
    // rounding: 0.1+0.2 gives 0.3.
    std::string text = qv::Format("%.15g", value == 0 ? 0.0 : value);
    if (!Holds(text, '.'))
        text.insert(std::min(text.find('e'), text.size()), ".");
    return text;
}

} // namespace

void CQV_CalculatorOper::KeyManages(CALCU_KEY key)
{
    switch (key) {
    case CALCU_KEY_ADD:
    case CALCU_KEY_SUB:
    case CALCU_KEY_MUL:
    case CALCU_KEY_DIV:
        OperatorManages();
        ResetOperation(key);
        break;
    case CALCU_KEY_EQUAL:
        // Set even when nothing new was typed, so that "=" repeats the last operation with the
        // same second operand: 2+3*4== gives 20, then 80.
        m_state.pending = true;
        OperatorManages();
        m_state.enteringFirst = true;
        break;
    case CALCU_KEY_SQRT:
        SquareRoot();
        break;
    case CALCU_KEY_SIGN:
        SignManages();
        break;
    case CALCU_KEY_BACK:
        BackPlaceManages();
        break;
    case CALCU_KEY_CE:
        Operand() = m_state.second = "0";
        ShowResult("0");
        m_state.startsNewNumber = true;
        break;
    case CALCU_KEY_C:
        ResetCalculator();
        break;
    case CALCU_KEY_MS:
        m_state.startsNewNumber = m_state.enteringFirst = true;
        m_state.memory = m_state.display;
        break;
    case CALCU_KEY_MR:
        Operand() = m_state.memory;
        ShowResult(Operand());
        OperandEntered();
        break;
    case CALCU_KEY_MC:
        m_state.memory = "0";
        break;
    default:
        NumberManages(static_cast<char>(kKeyCaptions[key].front()));
    }
}

void CQV_CalculatorOper::NumberManages(char digitOrPoint)
{
    const bool isPoint = digitOrPoint == '.';
    std::string text = m_state.display;
    if (m_state.startsNewNumber)
        text = isPoint ? "0" : "";
    if (isPoint && Holds(text, '.'))
        return;
    if (text.size() < kMaxTyped)
        text += digitOrPoint;

    m_state.pointKeyed = Holds(text, '.');
    // Without a point the number is rebuilt, which drops leading zeros: 007 becomes "7.". With one
    // the text stays as typed, or 0.00 would shrink to "0.".
    Operand() = m_state.pointKeyed ? text : Format15(Parse(text));
    ShowResult(Operand());
    OperandEntered();
    m_state.startsNewNumber = false;
}

void CQV_CalculatorOper::OperandEntered()
{
    if (!m_state.enteringFirst)
        m_state.secondEntered = m_state.pending = true;
    m_state.showsResult = false;
}

void CQV_CalculatorOper::OperatorManages()
{
    if (m_state.pending) {
        const double result = Calculate();
        m_state.first = Format15(result);
        m_state.showsResult = true;
        ShowResult(m_state.first);
    }
    m_state.pending = m_state.secondEntered = m_state.pointKeyed = false;
    m_state.startsNewNumber = true;
}

double CQV_CalculatorOper::Calculate()
{
    const double first = Parse(m_state.first), second = Parse(m_state.second);
    double result = first;
    if (m_state.operation == CALCU_KEY_ADD)
        result += second;
    else if (m_state.operation == CALCU_KEY_SUB)
        result -= second;
    else if (m_state.operation == CALCU_KEY_MUL)
        result *= second;
    else if (m_state.operation == CALCU_KEY_DIV && second != 0)
        result /= second;

    if (std::abs(first) > kLargestOperand || !std::isfinite(result)) {
        m_complain("OVERFLOW_INFOR");
        return first;
    }
    // The reset clears the memory too, and the 0 returned becomes the new first operand in
    // OperatorManages().
    if (m_state.operation == CALCU_KEY_DIV && second == 0) {
        m_complain("DIV_INFOR");
        ResetCalculator();
        return 0;
    }
    return result;
}

void CQV_CalculatorOper::SquareRoot()
{
    // Finishes a pending operation first, so 9+7 followed by the root gives 4.
    OperatorManages();
    if (const double value = Parse(m_state.first); value < 0) {
        m_complain("SQRT_INFOR");
    } else {
        m_state.first = Format15(std::sqrt(value));
        ShowResult(m_state.first);
    }
    m_state.enteringFirst = true;
}

void CQV_CalculatorOper::SignManages()
{
    // Until a second operand is entered, the sign goes to the first one, even after an operator
    // key.
    std::string& operand = m_state.secondEntered ? m_state.second : m_state.first;
    operand = Format15(-Parse(m_state.display));
    ShowResult(operand);
}

void CQV_CalculatorOper::BackPlaceManages()
{
    if (m_state.showsResult) {
        qv::Log("CQV_CalculatorDlg::BackPlaceManages m_bResult\r\n");
        return;
    }
    qv::Log("CQV_CalculatorDlg::BackPlaceManages CALCU_KEY_BACK\r\n");

    std::string& operand = Operand();
    // A whole number usually ends in a point that was not typed, so "123." has to lose it as well
    // as the 3 to become "12".
    if (operand.ends_with('.')) {
        operand.pop_back();
        m_state.pointKeyed = false;
    }
    operand.pop_back();
    // Taking a digit off an exponent would give a quite different number.
    if (operand.empty() || operand == "-" || Holds(operand, 'e')) {
        operand = "0";
        m_state.startsNewNumber = true;
    }
    ShowResult(operand);
}

void CQV_CalculatorOper::ResetOperation(CALCU_KEY operation)
{
    m_state.operation = operation;
    m_state.enteringFirst = false;
}

void CQV_CalculatorOper::ResetCalculator()
{
    m_state = {};
    ShowResult("0");
}

void CQV_CalculatorOper::SetCalcuResult(std::string text)
{
    // NumberManages() appends digits to this text: with the point left on, 2 and then 3 would read
    // "2.3".
    if (!m_state.pointKeyed && text.ends_with('.'))
        text.pop_back();
    m_state.display = std::move(text);
}

void CQV_CalculatorOper::ShowResult(const std::string& text)
{
    SetCalcuResult(text);
    PostMessage(m_owner, WM_CALCU_SHOW_RESULT);
}

std::u16string DetecAndConvert(std::string text)
{
    const std::size_t exponent = text.find('e');
    // Format15() writes an exponent from 15 upwards or below -4, so of its texts just those from
    // -5 to -10 are written out: "1.e-05" becomes "0.00001".
    if (exponent != text.npos && std::abs(Parse(text.substr(exponent + 1))) <= kLargestPlainExponent) {
        text = qv::Format("%.15lf", Parse(text));
        text.erase(text.find_last_not_of('0') + 1);
    }
    return qv::FromUtf8(Holds(text, '.') ? text : text + '.');
}
