// The config.ini reader and writer on any file; the snapshot reads every key as readString does.
// Input (FuzzedDataProvider): section, key and value of one write, each ended by a lone backslash,
// then the file's bytes. Every key listed must read back; the write must store exactly its value
// (after the documented rules: line breaks become blanks, blanks around it go, one pair of quotes
// goes, 199 characters) and leave every other key as it was; deleting the key again must also leave
// the others alone.

#include "platform/ini/ini.h"
#include "platform/text/cp1252.h"
#include "tests/fuzz/fuzz_support.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>
#include <fuzzer/FuzzedDataProvider.h>

namespace {

// No value read from the file holds a line feed.
const QString missing = QStringLiteral("\n");

struct Entry
{
    QString section;
    QString key;
    QString value;
};

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f';
}

QString trimBlanks(QString s)
{
    while (!s.isEmpty() && isBlank(s.front()))
        s.remove(0, 1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool writable(const QString &section, const QString &key)
{
    const auto oneLine = [](const QString &s) {
        return !s.isEmpty() && !s.contains(u'\r') && !s.contains(u'\n');
    };
    return oneLine(section) && oneLine(key) && !key.contains(u'=') && !key.startsWith(u'[')
        && !key.startsWith(u';');
}

QString expectedValue(const QString &written)
{
    QString v = written;
    v.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    v.replace(u'\r', u' ');
    v.replace(u'\n', u' ');
    v = trimBlanks(text::fromCp1252(text::toCp1252(v)));
    if (v.size() >= 2 && v.front() == v.back() && (v.front() == u'"' || v.front() == u'\''))
        v = v.mid(1, v.size() - 2);
    return v.left(ini::maxValueLength);
}

QList<Entry> allEntries(const QString &path)
{
    QList<Entry> entries;
    const ini::Snapshot snapshot(path);
    const QStringList sections = ini::sections(path);
    for (qsizetype i = 0; i < sections.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j)
            fuzz::check(!sameName(sections[i], sections[j]), "Abschnitt doppelt aufgeführt",
                        sections[i]);
        const QStringList keys = ini::keys(path, sections[i]);
        for (qsizetype k = 0; k < keys.size(); ++k) {
            for (qsizetype j = 0; j < k; ++j)
                fuzz::check(!sameName(keys[k], keys[j]), "Schlüssel doppelt aufgeführt", keys[k]);
            const QString value = ini::readString(path, sections[i], keys[k], missing);
            fuzz::check(value != missing, "aufgeführter Schlüssel nicht lesbar",
                        sections[i] + u" / " + keys[k]);
            fuzz::check(value.size() <= ini::maxValueLength, "Wert länger als 199 Zeichen", value);
            fuzz::check(snapshot.value(sections[i], keys[k]) == value,
                        "Snapshot liest anders als readString", sections[i] + u" / " + keys[k]);
            entries.append({sections[i], keys[k], value});
        }
    }
    return entries;
}

// Every entry other than section/key still reads as before.
void othersUnchanged(const QString &path, const QList<Entry> &before, const QString &section,
                     const QString &key, const char *what)
{
    for (const Entry &e : before) {
        if (sameName(e.section, trimBlanks(section)) && sameName(e.key, trimBlanks(key)))
            continue;
        fuzz::check(ini::readString(path, e.section, e.key, missing) == e.value, what,
                    e.section + u" / " + e.key);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::quietQt();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Each write is synced to disk; in memory that costs nothing.
    static QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                    ? QStringLiteral("/dev/shm/vexa-ini-fuzz-XXXXXX")
                                    : QString());
    const QString path = folder.filePath(QStringLiteral("config.ini"));

    FuzzedDataProvider input(data, size);
    const QString section = QString::fromStdString(input.ConsumeRandomLengthString(64));
    const QString key = QString::fromStdString(input.ConsumeRandomLengthString(64));
    const QString value = QString::fromStdString(input.ConsumeRandomLengthString(400));
    const std::vector<char> content = input.ConsumeRemainingBytes<char>();
    {
        QFile file(path);
        fuzz::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "Testdatei");
        file.write(content.data(), qint64(content.size()));
    }

    const QList<Entry> before = allEntries(path);
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    const bool ok = ini::writeString(path, section, key, value);
    fuzz::check(ok == writable(sectionName, keyName), "writeString nimmt/verweigert falsch",
                section + u" / " + key);
    if (!ok)
        return 0;
    if (text::fitsCp1252(sectionName) && text::fitsCp1252(keyName)) {
        const QString expected = expectedValue(value);
        const QString read = ini::readString(path, section, key, missing);
        fuzz::check(read == expected, "geschriebener Wert liest anders zurück",
                    value + u"\n => " + read);
    }
    othersUnchanged(path, before, section, key, "Schreiben ändert einen anderen Schlüssel");
    allEntries(path);

    fuzz::check(ini::deleteKey(path, section, key), "deleteKey scheitert");
    othersUnchanged(path, before, section, key, "Löschen ändert einen anderen Schlüssel");
    allEntries(path);
    return 0;
}
