#pragma once
// The print preview driven by a test through its real widgets.

#include "printing/PrintPreview.h"

#include <QAction>
#include <QApplication>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <functional>
#include <gtest/gtest.h>

// Acts on the print preview once it is shown: it is modal, so the click
// that opens it returns only when it has closed.
class WhenPreviewShows {
public:
    explicit WhenPreviewShows(std::function<void(PrintPreview&)> act) : act_(std::move(act)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* preview = qobject_cast<PrintPreview*>(QApplication::activeModalWidget());
            if (!preview || !preview->isVisible())
                return;
            timer_.stop();
            ran_ = true;
            act_(*preview);
        });
        timer_.start(10);
    }
    bool ran() const { return ran_; }

private:
    std::function<void(PrintPreview&)> act_;
    QTimer timer_;
    bool ran_ = false;
};

inline QPrintPreviewWidget* PagesOf(PrintPreview& preview) {
    return preview.findChild<QPrintPreviewWidget*>(QStringLiteral("PreviewPages"));
}

// A button of the preview (its tool bar's, or Print and Close below the
// pages), clicked as the user clicks it.
inline void ClickInPreview(PrintPreview& preview, const char* name) {
    QWidget* button = preview.findChild<QPushButton*>(QString::fromLatin1(name));
    if (!button)
        if (auto* action = preview.findChild<QAction*>(QString::fromLatin1(name)))
            button = preview.findChild<QToolBar*>()->widgetForAction(action);
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

inline QString PrintButtonText(PrintPreview& preview) {
    return preview.findChild<QPushButton*>(QStringLiteral("CmdPrintPreview"))->text();
}
