// The withholding table reader and the W-4 fields over any bytes: neither
// crashes; tables it accepts have every schedule rising from 0 to an open
// top row; and a W-4 read from the first seven lines writes and reads back
// as the same W-4.

#include "FuzzCheck.h"
#include "records/W4Form.h"
#include "records/WithholdingTables.h"

#include <QStringList>

namespace {

void checkTables(const WithholdingTables& tables) {
    for (const auto& kind : tables.schedules)
        for (const std::vector<TaxBracket>& rows : kind) {
            FUZZ_CHECK(!rows.empty(), QStringLiteral("an empty schedule"));
            FUZZ_CHECK(rows.front().atLeast.isZero(), QStringLiteral("a schedule from above 0"));
            FUZZ_CHECK(!rows.back().lessThan, QStringLiteral("no open top row"));
            for (std::size_t r = 0; r + 1 < rows.size(); ++r)
                FUZZ_CHECK(rows[r].lessThan && *rows[r].lessThan == rows[r + 1].atLeast &&
                               rows[r].atLeast < *rows[r].lessThan,
                           QStringLiteral("row %1 does not rise into the next").arg(r));
        }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = FuzzBytes(data, size);
    if (const auto tables = ParseWithholdingTables(bytes, QStringLiteral("fuzz.txt"), 2026))
        checkTables(*tables);

    const QStringList lines = QString::fromLatin1(bytes).split(u'\n');
    W4Texts texts;
    for (std::size_t i = 0; i < texts.size() && i < static_cast<std::size_t>(lines.size()); ++i)
        texts[i] = lines[static_cast<qsizetype>(i)];
    const StubW4 read = ReadW4(texts);
    if (read.kind == StubW4::Kind::OnFile) {
        const StubW4 again = ReadW4(W4TextsOf(read.w4));
        FUZZ_CHECK(again.kind == StubW4::Kind::OnFile && again.w4.version == read.w4.version &&
                       again.w4.status == read.w4.status && again.w4.periods == read.w4.periods &&
                       again.w4.allowances == read.w4.allowances &&
                       again.w4.exempt == read.w4.exempt && again.w4.typed == read.w4.typed &&
                       again.w4.step2 == read.w4.step2,
                   QStringLiteral("a W-4 does not read back: ") + again.problem);
    }
    return 0;
}
