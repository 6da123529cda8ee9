/*
 * Turns a page name into the path of an .html file, takes the first of the guide's folders that
 * holds it and passes it to the guide's browser function. Both ways to fail end in a message
 * through the context. The F1 shortcut goes through the same lookup with the page name it was
 * given.
 */
#include "screens/UserGuide.h"

#include "screens/ScreenContext.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QShortcut>
#include <QUrl>
#include <QWidget>

UserGuide InstalledUserGuide() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return {{QDir::cleanPath(programFolder.filePath(QStringLiteral(BRENVIK_GUIDE_FOLDER)))},
            [](const QUrl& page) { return QDesktopServices::openUrl(page); }};
}

namespace {

QString foldersLookedIn(const QStringList& folders) {
    if (folders.isEmpty())
        return QStringLiteral("no folder");
    QStringList shown;
    for (const QString& folder : folders)
        shown << QDir::toNativeSeparators(folder);
    return shown.join(QStringLiteral(" and "));
}

} // namespace

void OpenGuidePage(ScreenContext& context, const QString& page) {
    const UserGuide& guide = context.guide;
    const QString file = page + QStringLiteral(".html");
    for (const QString& folder : guide.folders) {
        const QString path = QDir(folder).filePath(file);
        // A folder that bears the page's name does not count, and the search goes on to the next
        // folder.
        if (!QFileInfo(path).isFile())
            continue;
        // A guide without a browser function is treated as a browser that did not start; calling
        // an empty std::function would throw.
        if (!guide.openInBrowser || !guide.openInBrowser(QUrl::fromLocalFile(path)))
            context.messages.inform(
                QStringLiteral("No browser could be started for the user guide's page %1; "
                               "open that file in a browser yourself.")
                    .arg(QDir::toNativeSeparators(path)));
        // The first page found ends the search even when the browser failed, so one call shows at
        // most one message.
        return;
    }
    context.messages.inform(
        QStringLiteral("The user guide's page %1 was not found; Brenvik looked for it in %2.")
            .arg(file, foldersLookedIn(guide.folders)));
}

void OpenGuideOnF1(QWidget* window, ScreenContext& context, const char* page) {
    // A window shortcut: a dialog over the window has its own.
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), window);
    // The handler copies the page name but holds the context by reference, so the context must
    // outlive the window.
    QObject::connect(
        f1, &QShortcut::activated, window,
        [&context, name = QString::fromLatin1(page)] { OpenGuidePage(context, name); });
}
