#pragma once

#include <functional>

class QWidget;

namespace quorvel {

// Runs `work` once, on the window's thread, as soon as `window` has been drawn for the first
// time, so that the work does not hold back the window's first appearance; or after half a
// second if the window has not been drawn by then (started minimised, say).
void AfterFirstFrame(QWidget* window, std::function<void()> work);

} // namespace quorvel
