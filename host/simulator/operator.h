// Works the device that this process belongs to, as its user would: keys, pen, and a look at the screen.
// What cannot be done throws a Refusal.
#pragma once

#include "platform/types.h"

#include <functional>
#include <string>
#include <string_view>

namespace qv::simulator {

class Operator {
public:
    /// An operator inside the device handles the calling thread's messages whenever it waits.
    enum class Place { Outside, Inside };

    explicit Operator(Place place) : m_place(place) {}

    // Durations are on the device's clock.
    void Key(std::string_view name, DWORD holdMs) const;
    void Tap(POINT point, DWORD holdMs) const;
    void Drag(POINT from, POINT to, DWORD ms) const;
    /// The action is "down", "move" or "up".
    void Pen(std::string_view action, POINT point) const;

    DWORD Launch(std::string_view path, std::string_view commandLine) const;
    void Post(std::string_view title, UINT message, WPARAM wParam, LPARAM lParam) const;

    void Shot(const std::string& hostPath) const;
    COLORREF Pixel(POINT point) const;
    /// A line for each.
    std::string Windows() const;
    std::string Texts() const;
    /// The focus marks that can be seen, a line each: program, window title, control, rectangle in the window.
    std::string FocusMarks() const;
    /// The controls drawn disabled that can be seen, a line each: program, window title, control, rectangle
    /// on the screen, so that a touch there can be told to have rightly done nothing.
    std::string DisabledControls() const;

    // Time-outs are on the host's clock.
    void WaitForWindow(std::string_view title, int timeoutMs) const;
    void WaitForProgram(std::string_view name, int timeoutMs) const;
    void WaitForText(std::string_view part, int timeoutMs) const;
    void WaitForLog(std::string_view part, int timeoutMs) const;
    void WaitUntilIdle(int timeoutMs) const;

private:
    void Pass(DWORD ms) const;
    void Await(const std::string& what, int timeoutMs, const std::function<bool()>& condition) const;

    Place m_place;
};

/// The names that Key takes.
std::string KeyNames();

/// The debug output of the home's device, whether it is on or off.
std::string ReadLog(const std::string& home);

} // namespace qv::simulator
