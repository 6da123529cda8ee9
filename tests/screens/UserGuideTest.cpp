// The user guide: F1 in every window opens that window's page, a page that
// cannot be found or opened is said, and every link of the guide leads to a
// page, a picture or a heading that is there.

#include "screens/UserGuide.h"

#include "PreviewScript.h"
#include "ScreenFixture.h"
#include "screens/FrmDeductions.h"
#include "screens/FrmEmployer.h"
#include "screens/FrmReports.h"
#include "screens/FrmW2.h"
#include "screens/FrmW4.h"

#include <QDir>
#include <QRegularExpression>
#include <QUrl>

namespace {

const QString kGuide = QDir::cleanPath(QStringLiteral(BRENVIK_TEST_DATA "/../../docs/guide"));

class UserGuideTest : public ScreenTest {
protected:
    UserGuideTest() {
        context.guide = {{kGuide}, [this](const QUrl& page) {
                             opened << page;
                             return browserStarts;
                         }};
    }
    // F1 as the user presses it, in the box or button that has the focus.
    void pressF1(QWidget* window) {
        activate(window);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && focus->window() == window) << window->windowTitle().toStdString();
        QTest::keyClick(focus, Qt::Key_F1);
    }
    void expectOpened(const char* page) {
        ASSERT_EQ(opened.size(), 1) << page;
        const QString file = opened.takeFirst().toLocalFile();
        EXPECT_EQ(file, QDir(kGuide).filePath(QString::fromLatin1(page)));
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
    }
    static void closeWindow(QWidget* window, const char* exit) {
        click(window, exit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<QUrl> opened;
    bool browserStarts = true;
};

TEST_F(UserGuideTest, F1InEveryWindowOpensItsPage) {
    start();
    pressF1(mainScreen());
    expectOpened("main-screen.html");

    click(mainScreen(), "CmdReports");
    auto* reports = mainScreen()->findChild<FrmReports*>();
    ASSERT_TRUE(reports);
    pressF1(reports);
    expectOpened("employer-reports.html");
    click(reports, "CmdEmployer");
    auto* employer = reports->findChild<FrmEmployer*>();
    ASSERT_TRUE(employer);
    pressF1(employer);
    expectOpened("employer.html");
    closeWindow(employer, "CmdCancel");
    click(reports, "CmdDeductions");
    auto* deductions = reports->findChild<FrmDeductions*>();
    ASSERT_TRUE(deductions);
    pressF1(deductions);
    expectOpened("deductions.html");
    closeWindow(deductions, "CmdCancel");
    QtReportDialogs reportDialogs(reports);
    FrmW2* w2 = OpenW2Window(context, reportDialogs, W2Sources{{}, {}, 2026, rates}, reports);
    pressF1(w2);
    expectOpened("w2.html");
    closeWindow(w2, "CmdClose");
    closeWindow(reports, "CmdClose");

    startNew();
    type(employeeBox(employeeScreen(), 0), "Mary Larsen");
    pressF1(employeeScreen());
    expectOpened("employee-screen.html");
    EXPECT_EQ(employeeBox(employeeScreen(), 0)->text(), "Mary Larsen") << "no key is lost";

    dialog.answers.push_back(folder.file("Mary Larsen 2024.pch"));
    click(employeeScreen(), "CmdNew");
    FrmPaystub* paystub = flow->paystubScreen();
    ASSERT_TRUE(paystub);
    pressF1(paystub);
    expectOpened("paystub-screen.html");
    {
        FrmW4 w4(context, paystub->entries(), paystub);
        w4.show();
        pressF1(&w4);
        expectOpened("w4.html");
    }

    // Each dialog over the paystub screen has its own page.
    const std::pair<const char*, const char*> dialogs[] = {
        {"CmdPrintStub", "print-stub.html"}, {"CmdPrintSummary", "print-summary.html"}};
    for (const auto& [command, page] : dialogs) {
        click(paystub, command);
        ASSERT_TRUE(paystub->openDialog());
        pressF1(paystub->openDialog());
        expectOpened(page);
        closeWindow(paystub->openDialog(), "CmdExit");
    }

    // The print preview (the same one for every print dialog) has the page
    // on printing; F1 there leaves the dialog under it alone.
    click(paystub, "CmdPrintStub");
    WhenPreviewShows preview([&](PrintPreview& shown) {
        pressF1(&shown);
        expectOpened("printing.html");
        QTest::keyClick(&shown, Qt::Key_Escape);
    });
    click(paystub->openDialog(), "CmdPreview");
    ASSERT_TRUE(preview.ran());
    EXPECT_TRUE(opened.isEmpty());
    closeWindow(paystub->openDialog(), "CmdExit");
    EXPECT_TRUE(scriptedMessages.shown.empty());
}

// What went wrong is said, with the file or the folders it concerns.
TEST_F(UserGuideTest, APageThatCannotBeFoundOrOpenedIsSaid) {
    TempFolder empty;
    const QString page = QDir(kGuide).filePath("paystub-screen.html");
    struct Case {
        QStringList folders;
        bool browserStarts;
        QString message; // empty: the page opens
        QString openedFile;
    };
    const Case cases[] = {
        {{empty.path()},
         true,
         "The user guide's page paystub-screen.html was not found; Brenvik looked for it in " +
             empty.path() + ".",
         {}},
        {{},
         true,
         "The user guide's page paystub-screen.html was not found; Brenvik looked for it in no "
         "folder.",
         {}},
        // The first folder that holds the page is taken.
        {{empty.path(), kGuide}, true, {}, page},
        {{kGuide},
         false,
         "No browser could be started for the user guide's page " + page +
             "; open that file in a browser yourself.",
         page},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folders.join(", ").toStdString());
        opened.clear();
        scriptedMessages.shown.clear();
        context.guide.folders = c.folders;
        browserStarts = c.browserStarts;
        OpenGuidePage(context, QStringLiteral("paystub-screen"));
        if (c.message.isEmpty())
            EXPECT_TRUE(scriptedMessages.shown.empty());
        else
            EXPECT_EQ(scriptedMessages.shown, std::vector<QString>{c.message});
        if (c.openedFile.isEmpty())
            EXPECT_TRUE(opened.isEmpty());
        else
            EXPECT_EQ(opened, QList<QUrl>{QUrl::fromLocalFile(c.openedFile)});
    }
}

// The guide is read on its own, as files, and installed as a folder: a link
// to a page, a picture or a heading that is not there is a broken guide.
TEST(UserGuidePages, EveryLinkLeadsToWhatIsThere) {
    const QDir guide(kGuide);
    const QStringList pages = guide.entryList({"*.html"}, QDir::Files);
    ASSERT_GE(pages.size(), 7);
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    const QRegularExpression link(QStringLiteral(R"re((?:href|src)="([^"]+)")re"));
    int links = 0;
    for (const QString& name : pages) {
        const QString html = read(guide.filePath(name));
        EXPECT_TRUE(html.contains("<title>")) << name.toStdString();
        EXPECT_TRUE(html.contains("href=\"guide.css\"")) << name.toStdString();
        for (const QRegularExpressionMatch& m : link.globalMatch(html)) {
            const QUrl url(m.captured(1));
            if (!url.scheme().isEmpty())
                continue; // a page on the web
            ++links;
            const QString target =
                url.path().isEmpty() ? guide.filePath(name) : guide.filePath(url.path());
            SCOPED_TRACE(name.toStdString() + " links to " + m.captured(1).toStdString());
            ASSERT_TRUE(QFileInfo(target).isFile());
            if (url.hasFragment()) {
                EXPECT_TRUE(read(target).contains(QStringLiteral("id=\"%1\"").arg(url.fragment())));
            }
        }
    }
    EXPECT_GT(links, pages.size()) << "the pages link to each other";
}

} // namespace
