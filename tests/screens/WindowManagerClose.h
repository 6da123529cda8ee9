#pragma once
// The close that a window manager asks for (the title bar's close button,
// Alt+F4), delivered through the window's platform window as the window
// system delivers it. True when the window accepted it.

#include <QWidget>
#include <QWindow>

inline bool CloseAsTheWindowManagerDoes(QWidget* window) {
    return window->windowHandle() && window->windowHandle()->close();
}
