#pragma once
// The print preview: Qt's preview of a job's pages, page after page, with a
// tool bar to go from page to page and to zoom, and the one button that
// prints the pages (Print, or Save PDF . . . when no default printer is set
// up). Escape or Close closes it; F1 runs the request's help. The pages are
// drawn by the same Qt page that prints them, on a printer laid out as the
// real one.

#include "printing/Printout.h"

#include <QDialog>
#include <QString>
#include <memory>

class QLabel;
class QPrintPreviewWidget;
class QPrinter;
class QVBoxLayout;

class PrintPreview final : public QDialog {
    Q_OBJECT
public:
    // The preview of the request's job, on `printer` (PreviewPrinterFor).
    PrintPreview(const PreviewRequest& request, std::unique_ptr<QPrinter> printer);
    ~PrintPreview() override;

    // Draws the pages. Gives why they could not be drawn, or that there are
    // none to show.
    std::expected<void, QString> drawPages();

private:
    void buildToolBar(QVBoxLayout* layout);
    void buildButtons(QVBoxLayout* layout);
    void paintPages(QPrinter* printer);
    // Shows page `page` (the first or last when there is no such page).
    void goToPage(int page);
    void showPageNumber();
    void print();

    PreviewRequest request_;
    std::unique_ptr<QPrinter> printer_;
    QPrintPreviewWidget* pages_;
    QLabel* pageNumber_ = nullptr;
    QString failure_;
};
