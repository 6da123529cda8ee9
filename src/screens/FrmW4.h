#pragma once
// The W-4 window: the employee's Form W-4 of the stub on screen, and beside
// it Worksheet 1A of IRS Publication 15-T for this stub's gross, line by
// line, as the user edits. OK stores the W-4 in the paystub entries (the next
// save writes it); Cancel and Escape change nothing.

#include "calc/PaystubEntries.h"
#include "records/W4Form.h"

#include <QDialog>
#include <expected>

class QButtonGroup;
class QComboBox;
class QTableWidget;
struct ScreenContext;

class FrmW4 : public QDialog {
    Q_OBJECT
public:
    FrmW4(ScreenContext& context, PaystubEntries& entries, QWidget* paystubScreen);

    void accept() override;

private:
    // A box whose text is not what it must be: its name and the message.
    struct BadEntry {
        const char* box;
        QString message;
    };
    enum FormChoice { NoW4 = 0, From2020 = 1, Before2020 = 2 };

    void buildChoices();
    void connectEntries();
    void showStored();
    void fillStatuses();
    void updateEnabled();
    void refreshWorksheet();
    void showWorksheetNote(const QString& caption, const QString& note);

    FormChoice formChoice() const;
    std::expected<W4, BadEntry> w4OfEntries() const;
    QString boxText(const char* name) const;

    ScreenContext& context_;
    PaystubEntries& entries_;
    QButtonGroup* forms_ = nullptr;
    QComboBox* status_ = nullptr;
    QComboBox* periods_ = nullptr;
    QTableWidget* worksheet_ = nullptr;
    // The version whose statuses the status list holds.
    W4Version listed_ = W4Version::From2020;
};
