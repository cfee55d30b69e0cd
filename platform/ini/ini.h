#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// config.ini with the rules of the Windows profile API (GetPrivateProfileString /
// WritePrivateProfileString), which the settings of the program and the update list rely on.
// QSettings has other rules (escaping, sorting, rewriting the whole file); it is not used.
//
// The file: Windows-1252, CR LF. "[Section]" opens a section (blanks around allowed), "key=value"
// holds a value (blanks around key and value trimmed); lines starting with ";" and lines without
// "=" are ignored on read and kept as they are on write. Section and key names are trimmed and
// compared without regard to case, umlauts included ("größe" matches "GRÖßE"). The first matching
// section and, in it, the first matching key win. Nothing is cached: each call reads the file.
namespace ini {

// The callers read into a 200-character buffer: a value comes back cut to 199 characters.
inline constexpr int maxValueLength = 199;

// The value of the key: trimmed, one pair of enclosing double or single quotes removed, cut to
// maxValueLength. A missing file, section or key gives defaultValue (also cut).
QString readString(const QString &path, const QString &section, const QString &key,
                   const QString &defaultValue = QString());

// Sets the key. An existing key's line becomes "key=value" (the key as spelled in the file, its
// line end kept); a missing key is added after the last non-blank line of its section; a missing
// section is appended at the end of the file with the key; a missing file is created. Every
// other line stays byte for byte as it was. Line breaks in the value become one blank each (they
// would start new lines, that is new keys). Characters outside Windows-1252 are stored as "?".
// The file is replaced through a temporary file in the same folder, so it is never half written.
// While a key naming a password (…passw…, …kennw…, …pwd…) holds a value, the file is readable
// and writable by its owner only (0600, or stricter owner rights the file already had); the
// temporary file has those rights before it is written.
// Returns false, file unchanged, when the file cannot be read or written, or for a name that
// cannot stand in the file (empty, holding a line break, a key holding "=" or starting with
// "[" or ";").
bool writeString(const QString &path, const QString &section, const QString &key,
                 const QString &value);

// The file read once, for many look-ups with the rules of readString (a window that loads a
// hundred keys reads the file once, not a hundred times).
class Snapshot
{
public:
    explicit Snapshot(const QString &path);
    ~Snapshot();
    Snapshot(Snapshot &&) noexcept;
    Snapshot &operator=(Snapshot &&) noexcept;
    QString value(const QString &section, const QString &key) const;

private:
    struct Data;
    std::unique_ptr<Data> d_;
};

// Several writes to one file as one replacement of it. The writes are kept in order; commit()
// reads the file as it is then (so keys that others wrote meanwhile survive), applies every
// write with the rules of writeString and replaces the file once. A failure leaves the file as
// it was and says why in error(). value() sees the pending writes over the file.
class Batch
{
public:
    explicit Batch(QString path);

    // False (and nothing kept) for a name that writeString would refuse.
    bool set(const QString &section, const QString &key, const QString &value);
    // The pending value when this batch sets the key, else the file's (rules of readString).
    QString value(const QString &section, const QString &key) const;
    bool isEmpty() const { return writes_.isEmpty(); }
    // Writes everything pending; empties the batch when it succeeded.
    bool commit();
    // Why the last commit failed, in German for the user; "" after a success.
    QString error() const { return error_; }

private:
    struct Write
    {
        QString section;
        QString key;
        QString value;
    };
    QString path_;
    QList<Write> writes_;
    QString error_;
};

// Removes the first matching key line of the first matching section. True when the key is gone
// afterwards (also when it was never there); false when the file cannot be read or written.
bool deleteKey(const QString &path, const QString &section, const QString &key);

// The keys of the first matching section in file order, each name once (first spelling).
QStringList keys(const QString &path, const QString &section);

// The sections of the file in file order, each name once (first spelling).
QStringList sections(const QString &path);

// The program folder: the environment variable VEXA_PROGRAMMORDNER when set (tests, read-only
// installs), else the folder of the running executable. Without trailing "/" (except "/").
QString programFolder();

// programFolder() + "/config.ini".
QString configPath();

} // namespace ini
