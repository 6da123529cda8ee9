#pragma once
// The user guide: HTML pages, one for each window and a few on the year's
// work, that open in the desktop's browser. F1 in a window opens its page.

#include <QStringList>
#include <functional>

class QUrl;
class QWidget;
struct ScreenContext;

// Where the guide's pages are looked for (the first folder that holds the
// page wins) and how a page is handed to the desktop's browser: false when no
// browser could be started. A guide with no folders finds no page.
struct UserGuide {
    QStringList folders;
    std::function<bool(const QUrl&)> openInBrowser;
};

// The guide installed with the program: share/brenvik/guide of the prefix
// the program is in (the build tree keeps a copy in the same place beside
// the program), opened through QDesktopServices.
UserGuide InstalledUserGuide();

// Opens `page` of the guide ("paystub-screen" for paystub-screen.html). A
// page that is not found, or a browser that cannot be started, is said in a
// message that names the file or the folders looked in.
void OpenGuidePage(ScreenContext& context, const QString& page);

// F1 anywhere in `window` (not in a window over it) opens `page` of the guide.
// Every window calls this once with its own page.
void OpenGuideOnF1(QWidget* window, ScreenContext& context, const char* page);
