#include "main/admin/sicherungslauf.h"

#include "main/core/dateien.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/geheimnisse.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "platform/ado/jet/jet_backup.h"
#include "platform/ado/jet/jet_functions.h"
#include "platform/forms/forms.h"
#include "platform/ini/ini.h"

#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <sqlite3.h>

namespace sicherung {

namespace {

QString zeit()
{
    return uhr::zeit().toString(QStringLiteral("hh:mm:ss"));
}

// A step that failed: the reason for the user's status box.
struct Fehlschlag
{
    QString grund;
};

QString pfad_in(const QString &ordner, const QString &name)
{
    return QDir(ordner).filePath(name);
}

// The folder relative to the work folder when it lies below it; "" otherwise.
QString unterordner_von(const QString &ordner, const QString &arbeitspfad)
{
    const QString relativ = QDir(arbeitspfad).relativeFilePath(QDir(ordner).absolutePath());
    if (relativ.isEmpty() || relativ == QLatin1String(".")
        || relativ.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relativ))
        return {};
    return relativ;
}

// The path with every link resolved, also when its last folders do not exist yet.
QString aufgeloest(const QString &pfad)
{
    QString rest;
    QString da = QDir::cleanPath(QDir(pfad).absolutePath());
    while (!QFileInfo::exists(da)) {
        const QFileInfo info(da);
        rest = QLatin1Char('/') + info.fileName() + rest;
        const QString oben = info.absolutePath();
        if (oben == da)
            break;
        da = oben;
    }
    const QString echt = QFileInfo(da).canonicalFilePath();
    return QDir::cleanPath((echt.isEmpty() ? da : echt) + rest);
}

bool gleich_oder_darin(const QString &ordner, const QString &oben)
{
    return ordner == oben || ordner.startsWith(oben + QLatin1Char('/'));
}

void ziel_pruefen(const Auftrag &a)
{
    if (ordner_der_laufenden_daten(a.ziel, a.arbeitspfad, a.programmordner,
                                   a.mysql ? QString() : a.db_pfad))
        throw Fehlschlag {QStringLiteral("Das Sicherungsverzeichnis ") + a.ziel
                          + QStringLiteral(" ist ein Ordner der laufenden Datenbank oder des "
                                           "Programms. Bitte ein eigenes Verzeichnis für die "
                                           "Datensicherung wählen.")};
}

void ausfuehren_pruefen(const QString &name, const Prozessergebnis &e)
{
    if (!e.gestartet)
        throw Fehlschlag {name + QStringLiteral(" konnte nicht gestartet werden.")};
    if (e.abgestuerzt)
        throw Fehlschlag {name + QStringLiteral(" wurde abgebrochen.")};
    if (e.exitcode != 0) {
        QString grund = name + QStringLiteral(" meldet Fehlercode ") + QString::number(e.exitcode);
        if (!e.ausgabe.isEmpty())
            grund += QStringLiteral(": ") + e.ausgabe;
        throw Fehlschlag {grund};
    }
}

// The generations of an archive moved aside, newest first: "<archive>.<date time>.old" (and the
// plain "<archive>.old" of older versions).
QFileInfoList generationen_von(const QString &archiv)
{
    const QFileInfo info(archiv);
    return QDir(info.absolutePath())
        .entryInfoList({info.fileName() + QStringLiteral("*.old")}, QDir::Files, QDir::Time);
}

// The archive as it stood becomes a dated generation; of these the newest
// `aufbewahrte_generationen` stay, so one bad run never replaces the last good backup.
void beiseite_legen(const QString &archiv)
{
    if (!QFileInfo::exists(archiv))
        return;
    const QString stamm = archiv + QLatin1Char('.')
        + QFileInfo(archiv).lastModified().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString alt = stamm + QStringLiteral(".old");
    for (int n = 2; QFileInfo::exists(alt); ++n)
        alt = stamm + QLatin1Char('_') + QString::number(n) + QStringLiteral(".old");
    if (!QFile::rename(archiv, alt))
        throw Fehlschlag {QStringLiteral("Die frühere Sicherung ") + archiv
                          + QStringLiteral(" konnte nicht in ") + alt
                          + QStringLiteral(" umbenannt werden.")};
    const QFileInfoList alte = generationen_von(archiv);
    for (qsizetype i = aufbewahrte_generationen; i < alte.size(); ++i)
        if (!QFile::remove(alte.at(i).absoluteFilePath()))
            Public::fehler_protokollieren(0,
                                          QStringLiteral("Alte Sicherung ")
                                              + alte.at(i).absoluteFilePath()
                                              + QStringLiteral(" kann nicht gelöscht werden."),
                                          QStringLiteral("Datensicherung"));
}

// Where the packer writes before the archive is tested: beside it, with its suffix kept (7-Zip
// chooses the format by it).
QString teilname(const QString &archiv)
{
    const QFileInfo info(archiv);
    return QDir(info.absolutePath())
        .filePath(info.completeBaseName() + QStringLiteral(".teil.") + info.suffix());
}

void packer_fehlt_melden(const QString &name, const QString &programmordner)
{
    forms::MsgBox(name
                      + QStringLiteral(" wurde nicht gefunden. Bitte das Packprogramm installieren "
                                       "(Suchpfad) oder nach  ")
                      + programmordner
                      + QStringLiteral(" kopieren um eine Datensicherung mit dieser Methode "
                                       "durchführen zu können."),
                  forms::vbInformation,
                  QStringLiteral("Datensicherung: Packprogramm nicht finden"));
}

// Option-file value in quotes: backslash and quote escaped, so no value ends it.
QString optionswert(const QString &wert)
{
    QString w = wert;
    w.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    w.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + w + QLatin1Char('"');
}

// The dump of the MariaDB database into `datei`. The log-in goes through an option file only
// the owner may read, never the command line (which every user of the machine sees).
void datenbank_abziehen(const Auftrag &a, const QString &datei, const QString &tmp)
{
    const Public::Serverzugang &server = a.server;
    const QString dump = programm_finden(QStringLiteral("mariadb-dump"), {});
    if (dump.isEmpty())
        throw Fehlschlag {QStringLiteral("mariadb-dump wurde nicht gefunden.")};
    if (server.datenbank.isEmpty() || server.datenbank.startsWith(QLatin1Char('-')))
        throw Fehlschlag {QStringLiteral("Keine gültige SQL Datenbank konfiguriert.")};
    const QString optionen = pfad_in(tmp, QStringLiteral("sicherung_zugang.cnf"));
    QFile::remove(optionen);
    {
        QFile f(optionen);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            throw Fehlschlag {QStringLiteral("Die Zugangsdatei für mariadb-dump kann in ") + tmp
                              + QStringLiteral(" nicht angelegt werden.")};
        QStringList zeilen = {QStringLiteral("[client]"),
                              QStringLiteral("user=") + optionswert(server.user),
                              QStringLiteral("password=") + optionswert(server.passwort),
                              QStringLiteral("host=") + optionswert(server.server)};
        if (!server.socket.isEmpty())
            zeilen << QStringLiteral("socket=") + optionswert(server.socket);
        else
            zeilen << QStringLiteral("protocol=TCP");
        if (server.port != 0)
            zeilen << QStringLiteral("port=") + QString::number(server.port);
        // As the program's own sessions: with the setting on, TLS is required and the server's
        // certificate (authority and name) checked.
        if (a.tls_pruefen || !a.tls_ca.isEmpty()) {
            zeilen << QStringLiteral("ssl") << QStringLiteral("ssl-verify-server-cert");
            if (!a.tls_ca.isEmpty())
                zeilen << QStringLiteral("ssl-ca=") + optionswert(a.tls_ca);
        }
        f.write((zeilen.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    }
    const Prozessergebnis e = programm_abwarten(
        dump,
        {QStringLiteral("--defaults-extra-file=") + optionen,
         QStringLiteral("--single-transaction"), QStringLiteral("--default-character-set=utf8mb4"),
         QStringLiteral("--result-file=") + datei, server.datenbank});
    QFile::remove(optionen);
    ausfuehren_pruefen(QStringLiteral("mariadb-dump"), e);
    if (!abzug_vollstaendig(datei))
        throw Fehlschlag {QStringLiteral("Der Datenbankabzug ") + datei
                          + QStringLiteral(" ist unvollständig (das Endezeichen von mariadb-dump "
                                           "fehlt).")};
}

// The database as it stands now, in `tmp`: the snapshot file or the dump. Returns its path.
QString datenbank_festhalten(const Auftrag &a, const QString &tmp, const Statuszeile &status)
{
    status(QStringLiteral("lösche temporäre Datenbanken falls vorhanden..."));
    for (const QString &alt :
         QDir(tmp).entryList({QStringLiteral("*.mdb"), QStringLiteral("*.sql")}, QDir::Files))
        QFile::remove(pfad_in(tmp, alt));
    if (a.mysql) {
        const QString datei = pfad_in(tmp, a.server.datenbank + QStringLiteral(".sql"));
        status(QStringLiteral("erstelle Datenbankabzug (mariadb-dump) in /data/tmp/..."));
        datenbank_abziehen(a, datei, tmp);
        return datei;
    }
    const QString datei = pfad_in(tmp, QFileInfo(a.db_pfad).fileName());
    status(QStringLiteral("erstelle temporäre Datenbank in /data/tmp/..."));
    try {
        ado::jet::backupDatabase(a.db_pfad, datei);
    } catch (const ado::Error &e) {
        throw Fehlschlag {e.description};
    }
    return datei;
}

// A backup holds every row and the settings: only the owner reads it.
void nur_fuer_den_eigentuemer(const QString &datei)
{
    if (!QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw Fehlschlag {QStringLiteral("Die Zugriffsrechte von ") + datei
                          + QStringLiteral(" konnten nicht gesetzt werden.")};
}

// Writes the new file beside its place (`schreiben` gets that path), checks what was written
// (`pruefen`) and only then moves the earlier file aside as a generation and puts the new one in
// its place. A failure of either step leaves the earlier file as it was.
void geprueft_einsetzen(const QString &ziel,
                        const std::function<void(const QString &teil)> &schreiben,
                        const std::function<void(const QString &teil)> &pruefen)
{
    const QString teil = teilname(ziel);
    QFile::remove(teil);
    try {
        schreiben(teil);
        nur_fuer_den_eigentuemer(teil);
        pruefen(teil);
        beiseite_legen(ziel);
        if (!QFile::rename(teil, ziel))
            throw Fehlschlag {teil + QStringLiteral(" konnte nicht in ") + ziel
                              + QStringLiteral(" umbenannt werden.")};
    } catch (const Fehlschlag &) {
        QFile::remove(teil);
        throw;
    }
}

// Packs the archive and tests it with the packer's own test.
void packen(const QString &packer, const QString &name, const QString &archiv,
            const QStringList &vorn, const QStringList &quellen)
{
    const auto schreiben = [&](const QString &teil) {
        ausfuehren_pruefen(name, programm_abwarten(packer, vorn + QStringList {teil} + quellen));
    };
    const auto pruefen = [&](const QString &teil) {
        const Prozessergebnis test = programm_abwarten(packer, {QStringLiteral("t"), teil});
        if (test.gestartet && !test.abgestuerzt && test.exitcode != 0) {
            Public::fehler_protokollieren(
                0, QStringLiteral("Prüfung von ") + teil + QStringLiteral(": ") + test.ausgabe,
                QStringLiteral("Datensicherung"));
            throw Fehlschlag {QStringLiteral("Die Prüfung des Archivs ") + archiv
                              + QStringLiteral(" schlägt fehl (") + name
                              + QStringLiteral(" meldet Fehlercode ")
                              + QString::number(test.exitcode) + QStringLiteral(").")};
        }
        ausfuehren_pruefen(name, test);
    };
    geprueft_einsetzen(archiv, schreiben, pruefen);
}

// The files of the program folder that belong into a complete backup: the settings and the
// letter templates kept there (body ".vor", subject ".btf", as the example Briefvorlage1). The
// key file of the stored passwords stays out: whoever holds the archive would hold the key with
// the data.
QStringList programmordner_dateien(const QString &programmordner)
{
    QStringList dateien;
    for (const QString &name : {QStringLiteral("config.ini"), QStringLiteral("installation.ini")})
        if (const QString pfad = pfad_in(programmordner, name); QFileInfo(pfad).isFile())
            dateien << pfad;
    if (programmordner.isEmpty())
        return dateien;
    const QFileInfoList vorlagen =
        QDir(programmordner)
            .entryInfoList({QStringLiteral("*.vor"), QStringLiteral("*.btf")},
                           QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &vorlage : vorlagen)
        dateien << vorlage.absoluteFilePath();
    return dateien;
}

// config.ini goes into a complete backup: an old clear database password in it is sealed first,
// and where it cannot be the settings stay out of every backup rather than be read there.
void kennwort_versiegeln()
{
    QString grund;
    if (!Public::datenbankpasswort_versiegeln(Public::Geheimnisspeicher::programm(), &grund))
        throw Fehlschlag {QStringLiteral("Das Datenbankkennwort steht unverschlüsselt in ")
                          + ini::configPath()
                          + QStringLiteral(" und kann nicht verschlüsselt werden (") + grund
                          + QStringLiteral("). Bitte speichern Sie die Datenquelle neu.")};
}

void mit_packer_sichern(const Auftrag &a, const QString &datenbank, const Statuszeile &status)
{
    const bool rar = a.werkzeug == Werkzeug::Rar;
    const QString name = rar ? QStringLiteral("rar") : QStringLiteral("7zz");
    const QString packer = programm_finden(name, a.programmordner);
    if (packer.isEmpty()) {
        packer_fehlt_melden(name, a.programmordner);
        throw Fehlschlag {name + QStringLiteral(" wurde nicht gefunden.")};
    }
    status(QStringLiteral("Datenbank jetzt sichern..."));
    packen(packer, name, pfad_in(a.ziel, rar ? datenbankarchiv_rar : datenbankarchiv_7z),
           rar ? QStringList {QStringLiteral("a"), QStringLiteral("-r"), QStringLiteral("-ep")}
               : QStringList {QStringLiteral("a")},
           {datenbank});
    if (!a.komplett)
        return;
    kennwort_versiegeln();
    status(QStringLiteral("Arbeitsverzeichnis jetzt sichern..."));
    const QString archiv = pfad_in(a.ziel, rar ? arbeitsarchiv_rar : arbeitsarchiv_7z);
    // A backup folder inside the work folder stays out: the archive would hold every earlier one.
    const QString innen = unterordner_von(a.ziel, a.arbeitspfad);
    const QString eintrag = QFileInfo(a.arbeitspfad).fileName() + QLatin1Char('/') + innen;
    const QString schluessel = Public::geheimschluessel_dateiname;
    QStringList argumente = {QStringLiteral("a")};
    if (rar) {
        argumente << QStringLiteral("-r") << QStringLiteral("-x*.mdb")
                  << QStringLiteral("-x") + schluessel;
        if (!innen.isEmpty())
            argumente << QStringLiteral("-x") + QDir(a.ziel).absolutePath()
                      << QStringLiteral("-x") + QDir(a.ziel).absolutePath() + QStringLiteral("/*");
    } else {
        argumente << QStringLiteral("-xr!*.mdb") << QStringLiteral("-xr!") + schluessel;
        if (!innen.isEmpty())
            argumente << QStringLiteral("-x!") + eintrag;
    }
    packen(packer, name, archiv, argumente,
           QStringList {a.arbeitspfad} + programmordner_dateien(a.programmordner));
}

void kopierend_sichern(const Auftrag &a, const QString &datenbank, const Statuszeile &status)
{
    status(QStringLiteral("Datenbank jetzt sichern..."));
    const QString ziel = pfad_in(a.ziel, QFileInfo(datenbank).fileName());
    if (!a.mysql && aufgeloest(ziel) == aufgeloest(a.db_pfad))
        throw Fehlschlag {QStringLiteral("Die laufende Datenbank ") + a.db_pfad
                          + QStringLiteral(" wird nicht ersetzt.")};
    const auto schreiben = [&](const QString &teil) {
        if (!QFile::copy(datenbank, teil))
            throw Fehlschlag {datenbank + QStringLiteral(" konnte nicht nach ") + teil
                              + QStringLiteral(" kopiert werden.")};
    };
    const auto pruefen = [&](const QString &teil) {
        if (const auto befund = kopie_pruefen(teil, a.mysql))
            throw Fehlschlag {QStringLiteral("Die Prüfung der Kopie ") + ziel
                              + QStringLiteral(" schlägt fehl: ") + *befund};
    };
    geprueft_einsetzen(ziel, schreiben, pruefen);
    if (!a.komplett)
        return;
    kennwort_versiegeln();
    status(QStringLiteral("Arbeitsverzeichnis jetzt sichern..."));
    if (const auto fehler = ordner_kopieren(a.arbeitspfad, a.ziel, a.ziel))
        throw Fehlschlag {*fehler};
    for (const QString &datei : programmordner_dateien(a.programmordner)) {
        const QString kopie = pfad_in(a.ziel, QFileInfo(datei).fileName());
        QFile::remove(kopie);
        if (!QFile::copy(datei, kopie))
            throw Fehlschlag {datei + QStringLiteral(" konnte nicht nach ") + kopie
                              + QStringLiteral(" kopiert werden.")};
        nur_fuer_den_eigentuemer(kopie);
    }
}

QString werkzeugzeile(Werkzeug w)
{
    switch (w) {
    case Werkzeug::Rar:
        return QStringLiteral("Sicherungsmethode: RAR");
    case Werkzeug::Kopie:
        return QStringLiteral("Sicherungsmethode: XCOPY");
    case Werkzeug::SiebenZip:
        break;
    }
    return QStringLiteral("Sicherungsmethode: 7zip");
}

} // namespace

// A copy never goes where the live data are: the live database's folder (a copy there replaces
// the open file), the program folder (config.ini, the key file), the work folder (its copy would
// land on itself) or the folder of the snapshots.
bool ordner_der_laufenden_daten(const QString &ziel, const QString &arbeitspfad,
                                const QString &programmordner, const QString &db_pfad)
{
    const QString echt = aufgeloest(ziel);
    QStringList eigene = {programmordner, arbeitspfad};
    if (!db_pfad.isEmpty())
        eigene << QFileInfo(db_pfad).absolutePath();
    bool verboten = gleich_oder_darin(echt, aufgeloest(arbeitspfad + QStringLiteral("/data/tmp")));
    for (const QString &ordner : std::as_const(eigene))
        verboten = verboten || (!ordner.isEmpty() && echt == aufgeloest(ordner));
    return verboten;
}

bool gleiche_datei(const QString &a, const QString &b)
{
    return aufgeloest(a) == aufgeloest(b);
}

void datenbank_der_einstellungen(Auftrag &a)
{
    a.mysql = Public::ist_mysql();
    a.db_pfad = Public::DB_Pfad;
    a.server = {Public::DB_Server, Public::DB_Port,     Public::DB_Socket,
                Public::DB_User,   Public::DB_Passwort, Public::DB_Name};
    a.tls_pruefen = Public::DB_TLS_Pruefen;
    a.tls_ca = Public::DB_TLS_CA;
}

void fehlschlag_zeigen()
{
    const QString fehlschlag = gemerkter_fehlschlag();
    if (fehlschlag.isEmpty())
        return;
    forms::MsgBox(QStringLiteral("Die letzte Datensicherung ist fehlgeschlagen:\n") + fehlschlag
                      + QStringLiteral("\n\nBitte prüfen Sie die Einstellungen der "
                                       "Datensicherung und starten Sie die Sicherung erneut. "
                                       "Dieser Hinweis erscheint bei jedem Programmstart, bis "
                                       "eine Datensicherung gelingt."),
                  forms::vbExclamation, QStringLiteral("Datensicherung fehlgeschlagen"));
}

QString programm_finden(const QString &name, const QString &programmordner)
{
    if (!programmordner.isEmpty()) {
        const QFileInfo eigenes(pfad_in(programmordner, name));
        if (eigenes.isFile() && eigenes.isExecutable())
            return eigenes.absoluteFilePath();
    }
    return QStandardPaths::findExecutable(name);
}

Prozessergebnis programm_abwarten(const QString &programm, const QStringList &argumente)
{
    Prozessergebnis ergebnis;
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setStandardInputFile(QProcess::nullDevice());
    QByteArray ausgabe;
    QEventLoop schleife;
    QObject::connect(&p, &QProcess::readyRead, &schleife, [&] {
        ausgabe += p.readAll();
        if (ausgabe.size() > 8192)
            ausgabe = ausgabe.right(4096);
    });
    QObject::connect(&p, &QProcess::finished, &schleife, &QEventLoop::quit);
    QObject::connect(&p, &QProcess::errorOccurred, &schleife, [&](QProcess::ProcessError f) {
        if (f == QProcess::FailedToStart)
            schleife.quit();
    });
    p.start(programm, argumente);
    if (p.state() != QProcess::NotRunning)
        schleife.exec();
    if (p.error() == QProcess::FailedToStart) {
        ergebnis.ausgabe = p.errorString();
        return ergebnis;
    }
    ausgabe += p.readAll();
    ergebnis.gestartet = true;
    ergebnis.abgestuerzt = p.exitStatus() == QProcess::CrashExit;
    ergebnis.exitcode = p.exitCode();
    QStringList zeilen = QString::fromLocal8Bit(ausgabe).split(QLatin1Char('\n'));
    zeilen.removeIf([](const QString &z) { return z.trimmed().isEmpty(); });
    ergebnis.ausgabe = zeilen.mid(std::max<qsizetype>(0, zeilen.size() - 2)).join(u' ').trimmed();
    return ergebnis;
}

std::optional<QString> kopie_pruefen(const QString &datei, bool abzug)
{
    if (abzug) {
        if (abzug_vollstaendig(datei))
            return std::nullopt;
        return QStringLiteral("das Endezeichen von mariadb-dump fehlt.");
    }
    sqlite3 *db = nullptr;
    QString befund;
    if (sqlite3_open_v2(QFile::encodeName(datei).constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        befund = QString::fromUtf8(db ? sqlite3_errmsg(db) : "kein Speicher");
    } else {
        // The indexes sort text by the engine's own collation: the check reads them.
        ado::jet::registerJetFunctions(db);
        sqlite3_stmt *st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            befund = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        else
            befund = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    if (befund == QLatin1String("ok"))
        return std::nullopt;
    return befund.isEmpty() ? QStringLiteral("keine Antwort") : befund;
}

bool abzug_vollstaendig(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // mariadb-dump ends a finished dump with this comment; a cut one lacks it.
    f.seek(std::max<qint64>(0, f.size() - 512));
    const QList<QByteArray> zeilen = f.readAll().trimmed().split('\n');
    return !zeilen.isEmpty() && zeilen.last().startsWith("-- Dump completed");
}

std::optional<QString> ordner_kopieren(const QString &quelle, const QString &ziel,
                                       const QString &auslassen)
{
    const QDir von(quelle);
    const QString aus = auslassen.isEmpty() ? QString() : QDir(auslassen).absolutePath();
    if (!QDir().mkpath(ziel))
        return QStringLiteral("Das Verzeichnis ") + ziel
            + QStringLiteral(" konnte nicht angelegt werden.");
    QDirIterator it(quelle, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        const QString pfad = info.absoluteFilePath();
        if (!aus.isEmpty() && (pfad == aus || pfad.startsWith(aus + QLatin1Char('/'))))
            continue;
        const QString neu = QDir(ziel).filePath(von.relativeFilePath(pfad));
        if (info.isDir() && !info.isSymLink()) {
            if (!QDir().mkpath(neu))
                return QStringLiteral("Das Verzeichnis ") + neu
                    + QStringLiteral(" konnte nicht angelegt werden.");
            continue;
        }
        if (info.suffix().compare(QLatin1String("mdb"), Qt::CaseInsensitive) == 0
            || info.fileName() == Public::geheimschluessel_dateiname)
            continue;
        QFile::remove(neu);
        if (!QFile::copy(pfad, neu)
            || !QFile::setPermissions(neu, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return pfad + QStringLiteral(" konnte nicht nach ") + neu
                + QStringLiteral(" kopiert werden.");
    }
    return std::nullopt;
}

bool sichern(const Auftrag &a, const Statuszeile &status)
{
    const QString tmp = a.arbeitspfad + QStringLiteral("/data/tmp");
    QString festgehalten;
    bool erfolgreich = true;
    try {
        if (!a.mysql && a.db_pfad.isEmpty()) {
            status(QStringLiteral(
                "Keine Datenbankdatei konfiguriert. Sicherung kann nicht durchgeführt werden!"));
            throw Fehlschlag {QStringLiteral("keine Datenbankdatei")};
        }
        status(QStringLiteral("Beginne Datensicherung (") + zeit() + QLatin1Char(')'));
        status(werkzeugzeile(a.werkzeug));
        status(a.komplett ? QStringLiteral("Sicherungsart: Komplettsicherung")
                          : QStringLiteral("Sicherungsart: nur Datenbank"));
        ziel_pruefen(a);
        Public::verzeichnis_anlegen(a.ziel);
        if (!QFileInfo(a.ziel).isDir())
            throw Fehlschlag {QStringLiteral("Das Sicherungsverzeichnis ") + a.ziel
                              + QStringLiteral(" konnte nicht angelegt werden.")};
        Public::verzeichnis_anlegen(tmp);
        festgehalten = datenbank_festhalten(a, tmp, status);
        status(QStringLiteral("Datenbank zur Sicherung: ") + festgehalten);
        if (a.werkzeug == Werkzeug::Kopie)
            kopierend_sichern(a, festgehalten, status);
        else
            mit_packer_sichern(a, festgehalten, status);
        status(QStringLiteral("Datensicherung beendet. (") + zeit() + QLatin1Char(')'));
    } catch (const Fehlschlag &f) {
        erfolgreich = false;
        Public::fehler_protokollieren(
            0, QStringLiteral("Datensicherung nach ") + a.ziel + QStringLiteral(": ") + f.grund,
            QStringLiteral("Datensicherung"));
        status(QStringLiteral("Datensicherung NICHT ERFOLGREICH. (") + zeit() + QStringLiteral(", ")
               + f.grund + QLatin1Char(')'));
    }
    // The snapshot and the dump hold every row: they do not stay behind in the work folder.
    if (!festgehalten.isEmpty())
        QFile::remove(festgehalten);
    return erfolgreich;
}

} // namespace sicherung
