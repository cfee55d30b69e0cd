// The Jet-to-SQLite translator on any statement text (UTF-8). A statement is either refused as a
// Jet syntax error or becomes exactly one SQLite statement: nothing SQLite would read as a
// comment, a statement end or the end of the text (NUL) may appear outside its literals, or the
// engine would run less than the program wrote.

#include "platform/ado/engine.h"
#include "platform/ado/jet/jet_translator.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using ado::jet::Statement;
using ado::jet::Translator;

// Scans the text as SQLite's tokenizer does and names the first thing that would cut it short.
const char *cutShort(const QString &sql)
{
    if (sql.contains(QChar(0)))
        return "NUL im SQLite-Text";
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"' || c == u'`' || c == u'[') {
            const QChar close = c == u'[' ? QChar(u']') : c;
            for (++i; i < n; ++i) {
                if (sql.at(i) != close)
                    continue;
                if (close != u']' && i + 1 < n && sql.at(i + 1) == close) {
                    ++i;
                    continue;
                }
                break;
            }
            continue; // an open quote is a syntax error for SQLite, not a cut
        }
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        if (c == u'-' && next == u'-')
            return "Kommentar '--' im SQLite-Text";
        if (c == u'/' && next == u'*')
            return "Kommentar '/*' im SQLite-Text";
        if (c == u';')
            return "';' im SQLite-Text";
    }
    return nullptr;
}

void checkSql(const QString &sql, const QString &jet)
{
    if (const char *problem = cutShort(sql))
        fuzz::fail(problem, (jet + QStringLiteral("\n => ") + sql).toUtf8());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString jet = QString::fromUtf8(fuzz::bytes(data, size));
    Statement s;
    try {
        s = Translator::translate(jet);
    } catch (const ado::Error &e) {
        fuzz::check(e.number == ado::hr::ErrorsInCommand, "anderer Fehler als Syntaxfehler",
                    e.description);
        return 0;
    }
    switch (s.kind) {
    case Statement::Kind::Plain:
    case Statement::Kind::SelectInto:
        checkSql(s.sql, jet);
        break;
    case Statement::Kind::AddColumn:
        checkSql(s.sql, jet);
        checkSql(ado::jet::columnSql(s.column), jet);
        break;
    case Statement::Kind::AlterColumn:
        checkSql(ado::jet::columnSql(s.column), jet);
        break;
    case Statement::Kind::DropIndex: // the engine quotes both names itself
        break;
    }
    return 0;
}
