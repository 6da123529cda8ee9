#pragma once
// Helpers for the printing tests: a line built from texts at given columns, and
// the texts of a recorded document found by their content.

#include "printing/Printout.h"
#include "printing/RecordingPage.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <utility>

// Test failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

// Runs a print job on `page`, or gives why it was refused.
inline std::expected<void, QString> RunJobOn(const std::expected<PrintJob, QString>& job,
                                             TextPage& page) {
    if (!job)
        return std::unexpected(job.error());
    return job->printout(page);
}

// A rendered line with each text starting at its (1-based) column.
inline QString LineOf(std::initializer_list<std::pair<int, const char*>> parts) {
    QString line;
    for (auto [column, text] : parts) {
        const QString t = QString::fromUtf8(text);
        if (line.size() < column - 1 + t.size())
            line.resize(column - 1 + t.size(), u' ');
        line.replace(column - 1, t.size(), t);
    }
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

// The first recorded text of the document that equals `text`.
inline PlacedText FindText(const RecordingPage& page, int document, const QString& text) {
    for (const PlacedText& t : page.texts(document))
        if (t.text == text)
            return t;
    ADD_FAILURE() << "no text \"" << text.toStdString() << "\" on document " << document;
    return {};
}

inline bool HasText(const RecordingPage& page, int document, const QString& text) {
    for (const PlacedText& t : page.texts(document))
        if (t.text == text)
            return true;
    return false;
}

inline void ExpectLines(const QStringList& actual, const QStringList& expected) {
    EXPECT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < std::max(actual.size(), expected.size()); ++i)
        EXPECT_EQ(actual.value(i).toStdString(), expected.value(i).toStdString()) << "line " << i;
}
