#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace neulader {

// The record of one install in the staging folder, so that an install cut off at any point
// (killed, power lost) is finished or rolled back by the next start. Text lines, each flushed
// to disk before the step it announces is taken:
//
//   vexa-neulader-journal 1
//   release <n>
//   datei <sha256 hex of the new file> <name>     one line per file to be installed
//   beginn                                        the plan is complete; no file touched before
//   gesichert <sha256 hex of the copy> <name>     the installed file is kept as <name>.old
//   neu <name>                                    the new file is about to be put in place
//   fertig                                        every file is in place, the release noted
//
// A last line without its line end was cut off while being written and does not count.
class Journal
{
public:
    struct Datei
    {
        QString name;
        QByteArray neu; // SHA-256 of the new file
        std::optional<QByteArray> sicherung; // SHA-256 of the .old copy, once it is made
        bool neuBegonnen = false; // the new file may stand in place
    };
    enum class Stand {
        Keins, // no journal (or something else stands in its place)
        Unvollstaendig, // cut off before "beginn": nothing was touched
        Offen, // the install began and did not end
        Fertig
    };

    static QString pfad(const QString &updateordner);

    // Writes the plan and makes it durable; only then may the first file be touched.
    static std::optional<Journal> anlegen(const QString &updateordner, qint64 release,
                                          const QList<Datei> &plan, QString *grund);
    // Reads the journal of an earlier start; an open one is kept open to go on writing.
    static Journal lesen(const QString &updateordner);

    Journal(Journal &&anderes) noexcept;
    Journal &operator=(Journal &&) = delete;
    ~Journal();

    Stand stand() const { return m_stand; }
    qint64 release() const { return m_release; }
    const QList<Datei> &dateien() const { return m_dateien; }

    bool gesichert(const QString &name, const QByteArray &sha256, QString *grund);
    bool neuBeginnt(const QString &name, QString *grund);
    bool fertig(QString *grund);
    // Removes the journal; the install it recorded is over.
    bool entfernen();

private:
    explicit Journal(QString updateordner);
    bool zeileAnfuegen(const QByteArray &zeile, QString *grund);
    bool einlesen(const QByteArray &text);
    Datei *finden(const QString &name);

    QString m_updateordner;
    int m_fd = -1;
    Stand m_stand = Stand::Keins;
    qint64 m_release = 0;
    QList<Datei> m_dateien;
    qint64 m_gueltigeLaenge = 0; // bytes up to the last complete line
};

} // namespace neulader
