#include "compactor/verdichter.h"

#include "platform/ado/jet/jet_engine.h"
#include "platform/ado/jet/jet_functions.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace dbverdichter {

Begleitdateien begleitdateien(const QString &datenbank)
{
    Begleitdateien b;
    b.sicherung = datenbank + QStringLiteral(".bak");
    b.ziel = datenbank + QStringLiteral(".tmp");
    if (datenbank.isEmpty())
        return b;
    b.sperren << datenbank.left(qMax(0, int(datenbank.size()) - 4)) + QStringLiteral(".ldb");
    const QString engine = ado::jet::lockFilePath(datenbank);
    if (QDir::cleanPath(engine) != QDir::cleanPath(b.sperren.first()))
        b.sperren << engine;
    return b;
}

QString pfadAufloesen(const QString &pfad, const QString &programmordner)
{
    QString p = pfad.trimmed();
    if (p.isEmpty())
        return p;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isRelativePath(p))
        p = QDir(programmordner).filePath(p);
    return QDir::cleanPath(p);
}

QString datenbankPfadLesen(const QString &configIni, const QString &programmordner)
{
    const QString app = ini::readString(configIni, QStringLiteral("Programmeinstellungen"),
                                        QStringLiteral("DB_PFAD_APP"));
    if (text::Val(app) == 1.0)
        return pfadAufloesen(QStringLiteral("daten001.mdb"), programmordner);
    return pfadAufloesen(ini::readString(configIni, QStringLiteral("Programmeinstellungen"),
                                         QStringLiteral("DB_PFAD")),
                         programmordner);
}

Startpruefung Verdichter::pruefen(const QString &datenbank) const
{
    if (datenbank.trimmed().isEmpty())
        return Startpruefung::PfadLeer;
    for (const QString &sperre : begleitdateien(datenbank).sperren) {
        if (m_dateien.istDatei(sperre))
            return Startpruefung::SperrdateiVorhanden;
    }
    return Startpruefung::Frei;
}

Ergebnis Verdichter::verdichten(const QString &datenbank, double mindestalterTage,
                                const QDateTime &jetzt)
{
    Begleitdateien b = begleitdateien(datenbank);
    Ergebnis e;

    if (m_dateien.istDatei(b.sicherung)) {
        const double alterTage = m_dateien.geaendert(b.sicherung).msecsTo(jetzt) / 86400000.0;
        if (alterTage < mindestalterTage) {
            e.ausgang = Ausgang::Uebersprungen;
            return e;
        }
    }

    // Held alone for the whole run: a workstation that opens the database meanwhile waits, and
    // one that has it open makes the run refuse.
    const std::shared_ptr<void> wache =
        ado::jet::holdLockFileAlone(ado::jet::lockFilePath(datenbank));
    if (!wache) {
        e.ausgang = Ausgang::InGebrauch;
        e.fehler = QStringLiteral("Die Datenbank '%1' ist noch an einem Arbeitsplatz geöffnet "
                                  "(Sperrdatei '%2').")
                       .arg(datenbank, ado::jet::lockFilePath(datenbank));
        return e;
    }

    // The old backup may be the last copy of a database that has gone missing: keep it then.
    if (!m_dateien.istDatei(datenbank)) {
        e.fehler = QStringLiteral("Datenbankdatei '%1' nicht gefunden.").arg(datenbank);
        return e;
    }
    // A journal left by an interrupted transaction belongs to the name P; moving the file away
    // from it would compact a half-written state and let the journal spoil the new file.
    for (const QString &journal :
         QStringList {datenbank + QStringLiteral("-journal"), datenbank + QStringLiteral("-wal")}) {
        if (m_dateien.vorhanden(journal)) {
            e.fehler = QStringLiteral("Journal '%1' einer nicht abgeschlossenen Transaktion "
                                      "gefunden.")
                           .arg(journal);
            return e;
        }
    }

    m_dateien.loeschen(b.sicherung);
    if (!m_dateien.umbenennen(datenbank, b.sicherung)) {
        e.fehler = QStringLiteral("'%1' konnte nicht in '%2' umbenannt werden.")
                       .arg(datenbank, b.sicherung);
        return e;
    }

    const bool zielWarDa = m_dateien.vorhanden(b.ziel);
    QString fehler = vacuumInto(b.sicherung, b.ziel);
    if (fehler.isEmpty() && !m_dateien.sichern(b.ziel))
        fehler =
            QStringLiteral("'%1' konnte nicht auf den Datenträger geschrieben werden.").arg(b.ziel);
    if (fehler.isEmpty()) {
        if (m_dateien.umbenennen(b.ziel, datenbank)) {
            e.ausgang = Ausgang::Erfolg;
            return e;
        }
        fehler =
            QStringLiteral("'%1' konnte nicht in '%2' umbenannt werden.").arg(b.ziel, datenbank);
    } else {
        fehler = QStringLiteral("Verdichten von '%1' nach '%2' fehlgeschlagen: %3")
                     .arg(b.sicherung, b.ziel, fehler);
        if (zielWarDa)
            b.ziel.clear(); // not ours: left as it was
    }

    // Not compacted: the file before compaction takes its name again.
    QString zurueck;
    if (zurueckbenennen(b.sicherung, datenbank, zurueck)) {
        if (!b.ziel.isEmpty())
            m_dateien.loeschen(b.ziel);
        e.ausgang = Ausgang::Fehlgeschlagen;
        e.fehler = fehler;
    } else {
        // Both files stay: the backup holds the database, the target perhaps its compacted copy.
        e.ausgang = Ausgang::DatenbankUnterSicherungsname;
        e.fehler = fehler + QLatin1Char(' ') + zurueck;
    }
    return e;
}

bool Verdichter::zurueckbenennen(const QString &sicherung, const QString &datenbank,
                                 QString &fehler)
{
    if (m_dateien.umbenennen(sicherung, datenbank))
        return true;
    // The backup keeps its own name as well; a copy under P serves the shop until the next run.
    if (m_dateien.kopieren(sicherung, datenbank))
        return true;
    fehler = QStringLiteral("Die Datenbank liegt weiterhin unter '%1'; '%2' konnte nicht "
                            "wiederhergestellt werden.")
                 .arg(sicherung, datenbank);
    return false;
}

QString vacuumInto(const QString &quelle, const QString &ziel)
{
    sqlite3 *db = nullptr;
    int rc =
        sqlite3_open_v2(QFile::encodeName(quelle).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QString fehler;
    // The copy rebuilds the indexes, which sort text by the engine's own collation.
    if (rc == SQLITE_OK)
        rc = ado::jet::registerJetFunctions(db);
    if (rc == SQLITE_OK) {
        sqlite3_stmt *stmt = nullptr;
        rc = sqlite3_prepare_v2(db, "VACUUM INTO ?1", -1, &stmt, nullptr);
        if (rc == SQLITE_OK) {
            const QByteArray name = QFile::encodeName(ziel);
            sqlite3_bind_text(stmt, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(stmt) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
        }
        if (rc != SQLITE_OK)
            fehler = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(stmt);
    } else {
        fehler = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("kein Speicher");
    }
    sqlite3_close(db);
    return fehler;
}

} // namespace dbverdichter
