#include "printing/PrintPreview.h"

#include "printing/QtPage.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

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
    buildToolBar();
    layout->addWidget(pages_, 1);
    // A whole page to begin with, in a window of most of the screen's height.
    pages_->fitInView();
    const QRect room =
        (request_.window ? request_.window->screen() : QGuiApplication::primaryScreen())
            ->availableGeometry();
    resize(qMin(room.width(), room.height() * 8 / 10), room.height() * 9 / 10);
}

PrintPreview::~PrintPreview() = default;

void PrintPreview::buildToolBar() {
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("PreviewToolBar"));
    layout()->addWidget(bar);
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
    add("CmdFirstPage", QStringLiteral("<<"), QKeySequence(Qt::Key_Home),
        [this] { pages_->setCurrentPage(1); });
    add("CmdPreviousPage", QStringLiteral("<"), QKeySequence(Qt::Key_PageUp),
        [this] { pages_->setCurrentPage(pages_->currentPage() - 1); });
    pageNumber_ = new QLabel(bar);
    pageNumber_->setObjectName(QStringLiteral("LblPage"));
    pageNumber_->setContentsMargins(8, 0, 8, 0);
    bar->addWidget(pageNumber_);
    add("CmdNextPage", QStringLiteral(">"), QKeySequence(Qt::Key_PageDown),
        [this] { pages_->setCurrentPage(pages_->currentPage() + 1); });
    add("CmdLastPage", QStringLiteral(">>"), QKeySequence(Qt::Key_End),
        [this] { pages_->setCurrentPage(pages_->pageCount()); });
    bar->addSeparator();
    add("CmdZoomOut", QStringLiteral("Zoom Out"), QKeySequence::ZoomOut,
        [this] { pages_->zoomOut(); });
    add("CmdZoomIn", QStringLiteral("Zoom In"), QKeySequence::ZoomIn, [this] { pages_->zoomIn(); });
    add("CmdFitWidth", QStringLiteral("Fit Width"), QKeySequence(),
        [this] { pages_->fitToWidth(); });
    add("CmdWholePage", QStringLiteral("Whole Page"), QKeySequence(),
        [this] { pages_->fitInView(); });
    bar->addSeparator();
    add("CmdPrintPreview", request_.printLabel, QKeySequence::Print, [this] { print(); });
    add("CmdClosePreview", QStringLiteral("Close"), QKeySequence(), [this] { reject(); });
    connect(pages_, &QPrintPreviewWidget::previewChanged, this, &PrintPreview::showPageNumber);
}

// Each document of the printout is a page of the preview.
void PrintPreview::paintPages(QPrinter* printer) {
    QtPage page(*printer);
    if (const auto drawn = request_.job.printout(page); !drawn)
        failure_ = drawn.error();
    else if (const auto finished = page.finish(); !finished)
        failure_ = finished.error();
}

std::expected<void, QString> PrintPreview::drawPages() {
    failure_.clear();
    pages_->updatePreview();
    if (!failure_.isEmpty())
        return std::unexpected(failure_);
    if (pages_->pageCount() == 0)
        return std::unexpected(
            QStringLiteral("There is nothing to preview: this printout has no pages."));
    showPageNumber();
    return {};
}

void PrintPreview::showPageNumber() {
    pageNumber_->setText(
        QStringLiteral("Page %1 of %2").arg(pages_->currentPage()).arg(pages_->pageCount()));
}

void PrintPreview::print() {
    if (request_.print && request_.print())
        accept();
}
