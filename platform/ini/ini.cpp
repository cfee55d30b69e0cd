/*
 * Reads and edits an INI file as a list of lines that keep their exact bytes, so that a write
 * touches only the lines it concerns. Loading splits the file and sorts the lines into sections,
 * keys and others; look-ups walk that list, and saving joins it again and replaces the file only
 * when the bytes differ. The free functions load the file on each call, Snapshot turns one load
 * into hash tables, and Batch gathers writes and applies them to one fresh load in commit().
 * Single writes and batches share applyWrite(), which expects names already trimmed and checked.
 */
#include "platform/ini/ini.h"

#include "platform/text/cp1252.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QSaveFile>
#include <QSet>
#include <optional>
#include <vector>

Q_LOGGING_CATEGORY(logIni, "vexa.platform.ini")

namespace ini {

namespace {

// Six ASCII characters only: QChar::isSpace() would also accept the no-break space, and a value
// ending in one would lose it.
bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\r' || u == '\n' || u == '\v' || u == '\f';
}

// Trims what the profile API trims (not Unicode spaces such as the no-break space 0xA0).
QString trimBlanks(const QString &s)
{
    qsizetype begin = 0;
    qsizetype end = s.size();
    // In a text of blanks alone begin runs up to end, the second loop does nothing and the result
    // is empty.
    while (begin < end && isBlank(s.at(begin)))
        ++begin;
    while (end > begin && isBlank(s.at(end - 1)))
        --end;
    return s.mid(begin, end - begin);
}

// Compares by Unicode case folding without regard to the locale, so the result does not depend on
// the user's language.
bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString stripQuotes(const QString &value)
{
    // Both ends must be the same quote, and one pair goes: ""x"" becomes "x". The size check keeps
    // a lone quote from counting as both ends.
    if (value.size() >= 2 && value.front() == value.back()
        && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')))
        return value.mid(1, value.size() - 2);
    return value;
}

// Keys that hold a password: txt_passwort, Support_Mail_Passwort, DB_Passwort_MDB, a key of
// the password scrambler (Schluessel_Kennwoerter), pwd.
bool isSecretName(const QString &name)
{
    const QString n = name.toLower();
    // Parts of names are matched, so "kennw" covers Kennwort as well as Kennwoerter. A name
    // matched needlessly only narrows the rights of the file.
    return n.contains(QLatin1String("passw")) || n.contains(QLatin1String("kennw"))
        || n.contains(QLatin1String("pwd"));
}

// content and eol are what gets written; the other fields are a parsed view of content. Content is
// changed by building a new line with classify(), which keeps the view in step.
struct IniLine
{
    // Other covers blank lines, comments, headers without "]" and lines without a usable key:
    // look-ups pass over them, writing keeps them.
    enum Kind { Other, Section, Key };
    QByteArray content; // bytes without line end
    QByteArray eol; // "\r\n", "\n" or "" (last line without line end)
    Kind kind = Other;
    QString name; // section or key name, trimmed
    QString value; // key value, trimmed, quotes still on
};

// Parses a decoded copy while the raw bytes stay in content, so an unedited line is written back
// unchanged whatever the parse made of it.
IniLine classify(const QByteArray &content, const QByteArray &eol)
{
    IniLine line {content, eol};
    const QString t = trimBlanks(text::fromCp1252(content));
    if (t.startsWith(QLatin1Char('['))) {
        // The last "]" closes the name, so "[a]b]" names the section "a]b", and text behind the
        // bracket is ignored.
        const qsizetype close = t.lastIndexOf(QLatin1Char(']'));
        if (close > 0) {
            line.kind = IniLine::Section;
            line.name = trimBlanks(t.mid(1, close - 1));
        }
        // A line starting with "[" is never a key, even when it lacks the "]" and holds a "=".
        return line;
    }
    if (t.startsWith(QLatin1Char(';')))
        return line;
    // The first "=" separates, so "a=b=c" is the key "a" with the value "b=c".
    const qsizetype eq = t.indexOf(QLatin1Char('='));
    if (eq < 0)
        return line;
    const QString name = trimBlanks(t.left(eq));
    if (name.isEmpty())
        return line;
    line.kind = IniLine::Key;
    line.name = name;
    line.value = trimBlanks(t.mid(eq + 1));
    return line;
}

// The file split into lines that keep their exact bytes.
class IniDocument
{
public:
    // No value when the file exists but cannot be read; an empty document when it is missing.
    static std::optional<IniDocument> load(const QString &path)
    {
        IniDocument doc;
        QFile file(path);
        // A missing file must stay distinct from an unreadable one: it may be created by a write,
        // while an unreadable one must not be replaced by a nearly empty document.
        if (!file.exists())
            return doc;
        if (!file.open(QIODevice::ReadOnly)) {
            qCWarning(logIni) << "Datei nicht lesbar:" << path << file.errorString();
            return std::nullopt;
        }
        doc.original = file.readAll();
        qsizetype start = 0;
        const QByteArray &bytes = doc.original;
        while (start < bytes.size()) {
            const qsizetype nl = bytes.indexOf('\n', start);
            // The rest has no line end, and its empty eol records that. A file that does end in a
            // line feed leaves the loop by its condition, without an extra empty line.
            if (nl < 0) {
                doc.lines.push_back(classify(bytes.mid(start), {}));
                break;
            }
            // Without nl > start a file beginning with a line feed would read the byte at -1. In
            // "a=1\r\nb=2" the line feed is at 4, so the first content ends at 3.
            const bool crlf = nl > start && bytes.at(nl - 1) == '\r';
            const qsizetype end = crlf ? nl - 1 : nl;
            doc.lines.push_back(classify(bytes.mid(start, end - start), crlf ? "\r\n" : "\n"));
            start = nl + 1;
        }
        return doc;
    }

    QByteArray bytes() const
    {
        QByteArray out;
        // The spare bytes leave room for a few added lines without growing the buffer again.
        out.reserve(original.size() + 256);
        for (const IniLine &line : lines)
            out += line.content + line.eol;
        return out;
    }

    // Index of the first matching section header, or -1.
    int findSection(const QString &section) const
    {
        for (int i = 0; i < int(lines.size()); ++i) {
            if (lines[i].kind == IniLine::Section && sameName(lines[i].name, section))
                return i;
        }
        return -1;
    }

    // One past the last line of the section whose header is at index header.
    int sectionEnd(int header) const
    {
        int i = header + 1;
        // A broken header such as "[Mail" is of kind Other and does not end the section.
        while (i < int(lines.size()) && lines[i].kind != IniLine::Section)
            ++i;
        return i;
    }

    // Index of the first matching key of the first matching section, or -1.
    int findKey(const QString &section, const QString &key) const
    {
        // Later sections of the same name are not searched: a key that stands only there counts as
        // missing.
        const int header = findSection(section);
        if (header < 0)
            return -1;
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i) {
            if (lines[i].kind == IniLine::Key && sameName(lines[i].name, key))
                return i;
        }
        return -1;
    }

    // Inserts a CR LF line before index at; a line end is given to a last line that had none.
    void insertLine(int at, const QString &textLine)
    {
        // Without this, adding "b=2" behind a last line "a=1" would give the single line "a=1b=2".
        if (at > 0 && lines[at - 1].eol.isEmpty())
            lines[at - 1].eol = "\r\n";
        // The line is classified from the encoded bytes, so its parsed name and value match what
        // the file will hold. Indexes from at onwards move up by one.
        lines.insert(lines.begin() + at, classify(text::toCp1252(textLine), "\r\n"));
    }

    // True when a key that names a password holds a value.
    bool holdsSecret() const
    {
        for (const IniLine &line : lines) {
            // The quotes are removed before the test, so pwd="" counts as holding nothing.
            if (line.kind == IniLine::Key && isSecretName(line.name)
                && !stripQuotes(line.value).isEmpty())
                return true;
        }
        return false;
    }

    // Writes the document unless nothing changed. A file that holds a password is readable by
    // its owner only: the temporary file gets the permissions before it holds a byte and before
    // it replaces the old file; what an existing file allowed its owner more strictly stays.
    bool save(const QString &path, QString *reason = nullptr) const
    {
        const QByteArray out = bytes();
        // The existence check matters when the file vanished after loading: the same bytes must
        // then still be written.
        if (out == original && QFile::exists(path))
            return true;
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            qCWarning(logIni) << "Datei nicht schreibbar:" << path << file.errorString();
            if (reason)
                *reason = file.errorString();
            return false;
        }
        if (holdsSecret()) {
            constexpr QFileDevice::Permissions ownerOnly =
                QFileDevice::ReadOwner | QFileDevice::WriteOwner;
            // The mask only takes rights away: 0644 becomes 0600, and an owner right that was
            // missing is not added. A new file starts with both.
            const QFileDevice::Permissions permissions =
                QFile::exists(path) ? QFile::permissions(path) & ownerOnly : ownerOnly;
            // A failure here ends the save before the first byte, since the password would
            // otherwise land in a file with wider rights.
            if (!file.setPermissions(permissions)) {
                qCWarning(logIni) << "Rechte nicht setzbar, nicht geschrieben:" << path
                                  << file.errorString();
                if (reason)
                    *reason = file.errorString();
                file.cancelWriting();
                return false;
            }
        }
        // After a short write commit() is not reached, so the old file is not replaced by a
        // truncated one.
        if (file.write(out) != out.size() || !file.commit()) {
            qCWarning(logIni) << "Schreiben fehlgeschlagen:" << path << file.errorString();
            if (reason)
                *reason = file.errorString();
            file.cancelWriting();
            return false;
        }
        return true;
    }

    // In file order. The find functions return indexes into it, which are stale after an insertion
    // or removal.
    std::vector<IniLine> lines;
    // The bytes as loaded, kept to tell whether anything changed; empty for a missing file.
    QByteArray original;
};

bool hasLineBreak(const QString &s)
{
    return s.contains(QLatin1Char('\r')) || s.contains(QLatin1Char('\n'));
}

// A "]" in the name is allowed because reading takes the last one as the end.
bool validSection(const QString &section)
{
    return !section.isEmpty() && !hasLineBreak(section);
}

// The refused characters would change how the line is read back: "a=b" would become the key "a", a
// leading "[" a header, a leading ";" a comment. The name must come trimmed, as " ;a" would pass
// the test.
bool validKey(const QString &key)
{
    return !key.isEmpty() && !hasLineBreak(key) && !key.contains(QLatin1Char('='))
        && !key.startsWith(QLatin1Char('[')) && !key.startsWith(QLatin1Char(';'));
}

} // namespace

QString readString(const QString &path, const QString &section, const QString &key,
                   const QString &defaultValue)
{
    const auto doc = IniDocument::load(path);
    if (doc) {
        const int at = doc->findKey(trimBlanks(section), trimBlanks(key));
        // Cutting comes after the quotes are removed, so they do not use up any of the 199
        // characters.
        if (at >= 0)
            return stripQuotes(doc->lines[at].value).left(maxValueLength);
    }
    return defaultValue.left(maxValueLength);
}

namespace {

QString oneLineValue(const QString &value)
{
    QString oneLine = value;
    // The pair goes first: "a\r\nb" becomes "a b", where replacing single characters first would
    // leave two blanks.
    oneLine.replace(QLatin1String("\r\n"), QLatin1String(" "));
    oneLine.replace(QLatin1Char('\r'), QLatin1Char(' '));
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return oneLine;
}

// Sets the key in the document; names already trimmed and checked.
void applyWrite(IniDocument &doc, const QString &sectionName, const QString &keyName,
                const QString &value)
{
    const QString oneLine = oneLineValue(value);
    const int at = doc.findKey(sectionName, keyName);
    if (at >= 0) {
        IniLine &line = doc.lines[at];
        // Classifying again renews the parsed value too, so later look-ups in this document see
        // it. " Port = 25" set to 587 becomes "Port=587".
        line = classify(text::toCp1252(line.name + QLatin1Char('=') + oneLine), line.eol);
    } else if (const int header = doc.findSection(sectionName); header >= 0) {
        // Steps back over blank lines so that the gap before the next section stays below the new
        // key. With header 0, key 1, blank 2 and next header 3, last goes from 2 to 1 and the key
        // is inserted at 2.
        int last = doc.sectionEnd(header) - 1;
        while (last > header && trimBlanks(text::fromCp1252(doc.lines[last].content)).isEmpty())
            --last;
        doc.insertLine(last + 1, keyName + QLatin1Char('=') + oneLine);
    } else {
        // Taken before the header is inserted, so the header lands at end and the key right behind
        // it.
        const int end = int(doc.lines.size());
        doc.insertLine(end, QLatin1Char('[') + sectionName + QLatin1Char(']'));
        doc.insertLine(end + 1, keyName + QLatin1Char('=') + oneLine);
    }
}

} // namespace

bool writeString(const QString &path, const QString &section, const QString &key,
                 const QString &value)
{
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    if (!validSection(sectionName) || !validKey(keyName)) {
        qCWarning(logIni) << "Ungültiger Name, nicht geschrieben:" << path << section << key;
        return false;
    }
    auto doc = IniDocument::load(path);
    if (!doc)
        return false;
    applyWrite(*doc, sectionName, keyName, value);
    return doc->save(path);
}

struct Snapshot::Data
{
    // section (case-folded) -> key (case-folded) -> value as read, first spelling wins.
    QHash<QString, QHash<QString, QString>> values;
};

Snapshot::Snapshot(const QString &path)
    : d_(std::make_unique<Data>())
{
    const auto doc = IniDocument::load(path);
    if (!doc)
        return;
    // Null before the first section and inside a repeated one, whose keys are skipped. It is set
    // anew whenever the outer table gains an entry, so it never points into a table that has since
    // been rebuilt.
    QHash<QString, QString> *current = nullptr;
    QSet<QString> seenSections;
    for (const IniLine &line : doc->lines) {
        if (line.kind == IniLine::Section) {
            const QString name = line.name.toCaseFolded();
            // Only the first section of a name counts.
            current = seenSections.contains(name) ? nullptr : &d_->values[name];
            seenSections.insert(name);
        } else if (line.kind == IniLine::Key && current) {
            const QString name = line.name.toCaseFolded();
            // insert() would overwrite, so the check is what lets the first key win.
            if (!current->contains(name))
                current->insert(name, stripQuotes(line.value).left(maxValueLength));
        }
    }
}

// Defined here because unique_ptr needs the complete Data type to destroy it, and the header only
// declares it.
Snapshot::~Snapshot() = default;
Snapshot::Snapshot(Snapshot &&) noexcept = default;
Snapshot &Snapshot::operator=(Snapshot &&) noexcept = default;

QString Snapshot::value(const QString &section, const QString &key) const
{
    const auto s = d_->values.constFind(trimBlanks(section).toCaseFolded());
    if (s == d_->values.cend())
        return {};
    // A missing key gives an empty string, the same as a key without a value.
    return s->value(trimBlanks(key).toCaseFolded());
}

Batch::Batch(QString path)
    : path_(std::move(path))
{ }

bool Batch::set(const QString &section, const QString &key, const QString &value)
{
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    if (!validSection(sectionName) || !validKey(keyName)) {
        qCWarning(logIni) << "Ungültiger Name, nicht vorgemerkt:" << path_ << section << key;
        return false;
    }
    // The value is kept as given; line breaks are replaced when it is applied or looked up.
    writes_.append({sectionName, keyName, value});
    return true;
}

QString Batch::value(const QString &section, const QString &key) const
{
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    // Searched from the back because commit() applies in order, so the last write to a key wins.
    for (auto it = writes_.crbegin(); it != writes_.crend(); ++it) {
        if (sameName(it->section, sectionName) && sameName(it->key, keyName))
            return stripQuotes(trimBlanks(oneLineValue(it->value))).left(maxValueLength);
    }
    return readString(path_, section, key);
}

bool Batch::commit()
{
    error_.clear();
    auto doc = IniDocument::load(path_);
    if (!doc) {
        error_ = QStringLiteral("Die Datei %1 kann nicht gelesen werden.")
                     .arg(QDir::toNativeSeparators(path_));
        return false;
    }
    // Each write sees the ones before it: the first key of a new section creates the section, the
    // next one is added below it.
    for (const Write &w : std::as_const(writes_))
        applyWrite(*doc, w.section, w.key, w.value);
    QString reason;
    if (!doc->save(path_, &reason)) {
        error_ = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2")
                     .arg(QDir::toNativeSeparators(path_), reason);
        // The pending writes stay, so commit() can be called again.
        return false;
    }
    writes_.clear();
    return true;
}

bool deleteKey(const QString &path, const QString &section, const QString &key)
{
    auto doc = IniDocument::load(path);
    if (!doc)
        return false;
    const int at = doc->findKey(trimBlanks(section), trimBlanks(key));
    if (at < 0)
        return true;
    // The line goes together with its own line end and leaves no blank line behind.
    doc->lines.erase(doc->lines.begin() + at);
    return doc->save(path);
}

QStringList keys(const QString &path, const QString &section)
{
    QStringList result;
    const auto doc = IniDocument::load(path);
    if (!doc)
        return result;
    const int header = doc->findSection(trimBlanks(section));
    if (header < 0)
        return result;
    const int end = doc->sectionEnd(header);
    for (int i = header + 1; i < end; ++i) {
        const IniLine &line = doc->lines[i];
        if (line.kind == IniLine::Key && !result.contains(line.name, Qt::CaseInsensitive))
            result.append(line.name);
    }
    return result;
}

QStringList sections(const QString &path)
{
    QStringList result;
    const auto doc = IniDocument::load(path);
    if (!doc)
        return result;
    for (const IniLine &line : doc->lines) {
        if (line.kind == IniLine::Section && !result.contains(line.name, Qt::CaseInsensitive))
            result.append(line.name);
    }
    return result;
}

QString programFolder()
{
    const QString overridden = qEnvironmentVariable("VEXA_PROGRAMMORDNER").trimmed();
    // A relative folder is resolved against the current directory; a variable holding only blanks
    // counts as not set.
    if (!overridden.isEmpty())
        return QDir::cleanPath(QDir(overridden).absolutePath());
    return QCoreApplication::applicationDirPath();
}

QString configPath()
{
    const QString folder = programFolder();
    // For the root folder "/" a second slash would give "//config.ini".
    return folder.endsWith(QLatin1Char('/')) ? folder + QLatin1String("config.ini")
                                             : folder + QLatin1String("/config.ini");
}

} // namespace ini
