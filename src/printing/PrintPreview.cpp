/*
 * Shows the pages of a print job in a modal dialog, with a tool bar for paging and zooming and
 * buttons to print or close. Once the dialog is built, drawPages makes the preview widget ask for
 * its pages; that request arrives in paintPages, which runs the job on a QtPage over the preview's
 * printer. A signal handler can return nothing to drawPages, so the reason for a failure travels
 * back through failure_. The widget alone holds the current page and the page count, and the label
 * is read from it.
 */
#include "printing/PrintPreview.h"

#include "printing/QtPage.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolBar>
#include <QVBoxLayout>

// pages_ is given printer_.get(), so printer_ must be declared before pages_ in the class: members
// are initialised in that order, and the parameter `printer` is already empty by then.
PrintPreview::PrintPreview(const PreviewRequest& request, std::unique_ptr<QPrinter> printer)
    : QDialog(request.window), request_(request), printer_(std::move(printer)),
      pages_(new QPrintPreviewWidget(printer_.get(), this)) {
    setObjectName(QStringLiteral("PrintPreview"));
    setWindowTitle(QStringLiteral("Print Preview - ") + request_.job.title);
    setModal(true);
    pages_->setObjectName(QStringLiteral("PreviewPages"));
    connect(pages_, &QPrintPreviewWidget::paintRequested, this, &PrintPreview::paintPages);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    buildToolBar(layout);
    layout->addWidget(pages_, 1);
    buildButtons(layout);
    if (request_.help) {
        auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
        connect(f1, &QShortcut::activated, this, [this] { request_.help(); });
    }
    // A whole page to begin with, in a window of most of the screen's height.
    pages_->fitInView();
    // The free area leaves out task bars and the like. With 1920 by 1040 pixels free the window
    // becomes 832 by 936; the width is held to the room there is on a screen narrower than that.
    const QRect room =
        (request_.window ? request_.window->screen() : QGuiApplication::primaryScreen())
            ->availableGeometry();
    resize(qMin(room.width(), room.height() * 8 / 10), room.height() * 9 / 10);
}

// Defined here because the header only forward-declares QPrinter, and unique_ptr can delete it
// only where the type is complete.
PrintPreview::~PrintPreview() = default;

void PrintPreview::buildToolBar(QVBoxLayout* layout) {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewToolBar"));
    layout->addWidget(bar);
    // An action with an empty key shows its bare text as the tool tip; the others add the key as
    // the platform writes it.
    const auto add = [this, bar](const char* name, const QString& text, const QKeySequence& key,
                                 auto&& slot) {
        QAction* action = bar->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(key);
        action->setToolTip(key.isEmpty() ? text
                                         : QStringLiteral("%1 (%2)").arg(
                                               text, key.toString(QKeySequence::NativeText)));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add("CmdFirstPage", QStringLiteral("<<"), QKeySequence(Qt::Key_Home), [this] { goToPage(1); });
    add("CmdPreviousPage", QStringLiteral("<"), QKeySequence(Qt::Key_PageUp),
        [this] { goToPage(pages_->currentPage() - 1); });
    pageNumber_ = new QLabel(bar);
    pageNumber_->setObjectName(QStringLiteral("LblPage"));
    pageNumber_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageNumber_);
    add("CmdNextPage", QStringLiteral(">"), QKeySequence(Qt::Key_PageDown),
        [this] { goToPage(pages_->currentPage() + 1); });
    add("CmdLastPage", QStringLiteral(">>"), QKeySequence(Qt::Key_End),
        [this] { goToPage(pages_->pageCount()); });
    bar->addSeparator();
    add("CmdZoomOut", QStringLiteral("Zoom Out"), QKeySequence::ZoomOut,
        [this] { pages_->zoomOut(); });
    add("CmdZoomIn", QStringLiteral("Zoom In"), QKeySequence::ZoomIn, [this] { pages_->zoomIn(); });
    add("CmdFitWidth", QStringLiteral("Fit Width"), QKeySequence(),
        [this] { pages_->fitToWidth(); });
    add("CmdWholePage", QStringLiteral("Whole Page"), QKeySequence(),
        [this] { pages_->fitInView(); });
    // Scrolling can bring up another page without goToPage, so the label also follows the widget's
    // own signal.
    connect(pages_, &QPrintPreviewWidget::previewChanged, this, &PrintPreview::showPageNumber);
}

// The print button and Close below the pages, as in any dialog; neither is
// pressed by Enter, so a key meant for the pages never prints them.
void PrintPreview::buildButtons(QVBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(8, 8, 8, 8);
    row->addStretch(1);
    const auto button = [this, row](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        row->addWidget(b);
        return b;
    };
    QPushButton* print = button("CmdPrintPreview", request_.printLabel);
    print->setShortcut(QKeySequence::Print);
    print->setToolTip(QStringLiteral("%1 (%2)").arg(
        request_.printLabel, QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText)));
    connect(print, &QPushButton::clicked, this, &PrintPreview::print);
    connect(button("CmdClosePreview", QStringLiteral("Close")), &QPushButton::clicked, this,
            &QDialog::reject);
    layout->addLayout(row);
}

// Each document of the printout is a page of the preview.
void PrintPreview::paintPages(QPrinter* printer) {
    // finish is reached only when the drawing succeeded, so the failure kept is the first one.
    QtPage page(*printer);
    if (const auto drawn = request_.job.printout(page); !drawn)
        failure_ = drawn.error();
    else if (const auto finished = page.finish(); !finished)
        failure_ = finished.error();
}

std::expected<void, QString> PrintPreview::drawPages() {
    // updatePreview emits paintRequested before it returns, so failure_ is settled by the check
    // below. Clearing it first keeps an earlier drawing's failure from being reported again.
    failure_.clear();
    pages_->updatePreview();
    // Checked before the page count, since a failed drawing may also leave no pages and its own
    // reason says more.
    if (!failure_.isEmpty())
        return std::unexpected(failure_);
    if (pages_->pageCount() == 0)
        return std::unexpected(
            QStringLiteral("There is nothing to preview: this printout has no pages."));
    showPageNumber();
    return {};
}

void PrintPreview::goToPage(int page) {
    // The label is written from what the widget then shows, not from `page`, which can be 0 or one
    // past the last.
    pages_->setCurrentPage(page);
    showPageNumber();
}

void PrintPreview::showPageNumber() {
    pageNumber_->setText(
        QStringLiteral("Page %1 of %2").arg(pages_->currentPage()).arg(pages_->pageCount()));
}

void PrintPreview::print() {
    // The dialog closes only when the request reports success; otherwise it stays open with its
    // pages.
    if (request_.print && request_.print())
        accept();
}
