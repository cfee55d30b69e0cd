/*
 * Prepares what a test of the settings window needs and takes it down again: a database with one
 * company and one owner, stored passwords, a fixed tab strip, a password prompt that answers
 * itself, and a fresh set of program hooks. daten_anlegen fills the tables first, then logs the
 * owner on and connects the hooks; TearDown unloads the windows before it takes back the hooks
 * they may call. In between, a test writes config.ini, opens the window through fenster and reads
 * back the file or the recorded values. Two further helpers make writing a file fail on purpose.
 */
#pragma once

// The settings window on a fresh program folder and database of either kind: config.ini is a
// real file, Mandanten and Datenbank_Version real tables. The owner is logged on with the
// settings right's password, which the password prompt types whenever it is asked.

#include "main/core/verbindung.h"
#include "main/people/bediener.h"
#include "main/people/kennwort_ablage.h"
#include "main/people/kennwort_hash.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/reports/Druckformulare_DatenFeld_Auswahl.h"
#include "main/schema/pruef_module.h"
#include "main/schema/tabellen_pruefung.h"
#include "main/settings/Konfiguration.h"
#include "platform/forms/scripteddialogs.h"
#include "platform/ini/ini.h"
#include "platform/text/cp1252.h"
#include "tests/main/core/datenbank_arten.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <csignal>
#include <fcntl.h>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

// A file the process cannot replace, also as root: the immutable flag where the file system has
// it, else no write permission (enough for other users). False when neither holds.
inline bool unveraenderlich(const QString &pfad, bool an)
{
    // Reading access is enough here, because the flags are changed through ioctl and not by
    // writing to the file.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY);
    if (fd >= 0) {
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            // Only the immutable bit changes; the file's other flags are written back as they were
            // read.
            flags = an ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            const bool ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
            ::close(fd);
            if (ok)
                return true;
        } else {
            ::close(fd);
        }
    }
    // Reached when the file could not be opened, the file system has no such flags, or setting
    // them was refused, as it is for a process without the needed privilege.
    QFile::setPermissions(pfad, an ? QFile::ReadOwner : QFile::ReadOwner | QFile::WriteOwner);
    // Root ignores permission bits, so for root the fallback counts as having no effect.
    return ::geteuid() != 0;
}

// Limits the size of the files this process writes, so a copy fails halfway even for root;
// writes past the limit fail instead of ending the process.
class Dateigroesse_begrenzt
{
public:
    // The limit holds for the whole process, so other files written during the object's life are
    // bound by it too. SIGXFSZ is ignored before the limit drops, because its default action would
    // end the process.
    explicit Dateigroesse_begrenzt(qint64 bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &vorher_);
        signal_vorher_ = ::signal(SIGXFSZ, SIG_IGN);
        // Copying the old limits keeps the hard limit, so the destructor can raise the soft one
        // again without privileges.
        rlimit neu = vorher_;
        neu.rlim_cur = rlim_t(bytes);
        ::setrlimit(RLIMIT_FSIZE, &neu);
    }
    // Undone in reverse: the limit goes up first, so the signal's old handling never meets the low
    // limit.
    ~Dateigroesse_begrenzt()
    {
        ::setrlimit(RLIMIT_FSIZE, &vorher_);
        ::signal(SIGXFSZ, signal_vorher_);
    }
    // A copy would restore the limit a second time, possibly while another object still relies on
    // its own.
    Dateigroesse_begrenzt(const Dateigroesse_begrenzt &) = delete;
    Dateigroesse_begrenzt &operator=(const Dateigroesse_begrenzt &) = delete;

private:
    rlimit vorher_ {};
    void (*signal_vorher_)(int) = nullptr;
};

// The operator's tab strip: one tab, the owner's, selected.
class Inhaberreiter : public people::TabLeiste
{
public:
    // The owner's ID in Mitarbeiter, known only after daten_anlegen has inserted the row;
    // schluessel hands it out for the one tab.
    int id = 0;
    void leeren() override { }
    void hinzufuegen(const QString &, int) override { }
    int anzahl() const override { return 1; }
    int ausgewaehlt() const override { return 0; }
    void auswaehlen(int) override { }
    QString beschriftung(int) const override { return QStringLiteral("Inhaberin"); }
    int schluessel(int) const override { return id; }
};

// Art picks the kind of database. Since the base class depends on it, inherited members need
// this-> to be found.
template<typename Art> class KonfigurationTest : public ArtTestdatenbank<Art>
{
protected:
    void daten_anlegen() override
    {
        this->anlegen(QStringLiteral("CREATE TABLE Mandanten (ID AUTOINCREMENT, Name Text(50), "
                                     "Bild1 Memo)"));
        this->anlegen(QStringLiteral("CREATE TABLE Datenbank_Version (DB_Version INTEGER)"));
        this->anlegen(QStringLiteral(
            "CREATE TABLE configs (ID AUTOINCREMENT, Kategorie Text(100), Objekt Text(100), "
            "Objekt_Eigenschaft Text(100), Wert Text(200), Value_Wert Integer, Arbeitsplatz "
            "Text(50), Mandant_ID Integer)"));
        this->ausfuehren(QStringLiteral("INSERT INTO Mandanten (Name) VALUES ('Papeterie Huber')"));
        this->ausfuehren(QStringLiteral("INSERT INTO Datenbank_Version (DB_Version) VALUES (14)"));
        // The table has just received its only row, so the highest ID is that of the new company.
        Hauptfenster::AKT_MANDANT_ID =
            Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Mandanten")).toInt();
        // Takes just the three tables needed here out of the program's own definitions.
        QVector<schema::Tabelle> personal;
        for (const schema::Tabelle &t : pruef_DB_Mitarbeiter::tabellen())
            if (t.name == QLatin1String("Mitarbeiter")
                || t.name == QLatin1String("Eingriffsprotokoll"))
                personal << t;
        for (const schema::Tabelle &t : pruef_DB_Mandanten::tabellen())
            if (t.name == QLatin1String("PWs"))
                personal << t;
        // The filters go by name, so a renamed table would silently drop out; the count catches
        // that before the inserts run into a missing table.
        ASSERT_EQ(personal.size(), 3);
        ASSERT_TRUE(schema::tabellen_pruefen(personal));
        // Switched on before the first password is hashed below, and off again in TearDown.
        people::kennwort_hash_schnell(true);
        this->ausfuehren(
            QStringLiteral("INSERT INTO Mitarbeiter (Name, Inhaber) VALUES ('Inhaberin', 1)"));
        // Has to be known before kennwort_setzen, which stores the passwords under this ID.
        reiter_.id =
            Public::Datenbank_Abfrage(QStringLiteral("SELECT MAX(ID) FROM Mitarbeiter")).toInt();
        kennwort_setzen(QStringLiteral("PW_Mitarbeiter_login"), QStringLiteral("inhaberin"));
        kennwort_setzen(QStringLiteral("PW_Konfiguration"), einstellungskennwort);
        Mitarbeiter::MA_angemeldet = true;
        Mitarbeiter::Bediener_ID = reiter_.id;
        // The environment holds a pointer to reiter_ and a lambda that captures this, so TearDown
        // must replace it before the fixture is gone.
        people::bedienerumgebung_setzen(
            {&reiter_, nullptr, [this](const QString &meldung) -> std::optional<QString> {
                 kennwortfragen << meldung;
                 return einstellungskennwort;
             }});
        // The hooks are global: they are kept for TearDown and then emptied, so a test starts with
        // the main window's hook alone and connects others itself.
        umgebung_vorher_ = konfiguration::umgebung();
        konfiguration::umgebung() = {};
        konfiguration::umgebung().hauptfenster_setzen =
            [this](const konfiguration::Hauptfensterwerte &w) {
                gesetzt = w;
            };
    }

    void TearDown() override
    {
        // The question comes first because instance() would otherwise create a window just to
        // unload it.
        if (forms::isInstanceLoaded<Druckformulare_DatenFeld_Auswahl>())
            forms::instance<Druckformulare_DatenFeld_Auswahl>()->Unload();
        if (forms::isInstanceLoaded<Konfiguration>())
            forms::instance<Konfiguration>()->Unload();
        konfiguration::umgebung() = umgebung_vorher_;
        people::bedienerumgebung_setzen({});
        Mitarbeiter::MA_angemeldet = false;
        Mitarbeiter::Bediener_ID = 0;
        people::kennwort_hash_schnell(false);
        // Last, so that the windows unload while the test database still exists.
        ArtTestdatenbank<Art>::TearDown();
    }

    // A failed ASSERT leaves only this helper, and the test itself runs on. The function may share
    // its name with the namespace, since a name before :: is looked up among namespaces and types
    // only.
    static void ini(const char *sektion, const QString &schluessel, const QString &wert)
    {
        ASSERT_TRUE(
            ini::writeString(ini::configPath(), QString::fromUtf8(sektion), schluessel, wert));
    }
    static QString lesen(const char *sektion, const QString &schluessel)
    {
        return ini::readString(ini::configPath(), QString::fromUtf8(sektion), schluessel);
    }
    // Opened without QIODevice::Text, so line ends stay as stored and a test can compare \r\n. A
    // file that is missing or cannot be opened gives an empty string.
    static QString datei()
    {
        QFile f(ini::configPath());
        return f.open(QIODevice::ReadOnly) ? text::fromCp1252(f.readAll()) : QString();
    }
    static Konfiguration *fenster() { return forms::instance<Konfiguration>(); }

    // A mouse event at a place of the box (pixels); moves carry the buttons held.
    static void maus(QWidget *box, QEvent::Type art, QPointF lokal,
                     Qt::MouseButtons knoepfe = Qt::NoButton,
                     Qt::MouseButton knopf = Qt::LeftButton)
    {
        // Qt expects no causing button on a move, so knopf is dropped there and only knoepfe
        // counts.
        QMouseEvent e(art, lokal, lokal, box->mapToGlobal(lokal),
                      art == QEvent::MouseMove ? Qt::NoButton : knopf, knoepfe, Qt::NoModifier);
        QCoreApplication::sendEvent(box, &e);
    }

    // Stays empty until the window hands values to the main window, so a test can tell "nothing
    // handed over" from "handed over".
    std::optional<konfiguration::Hauptfensterwerte> gesetzt;
    inline static const QString einstellungskennwort = QStringLiteral("einstellen");
    QStringList kennwortfragen; // what the password prompt asked
    Inhaberreiter reiter_;

    // Stores the owner's password for one right where the program keeps it.
    void kennwort_setzen(const QString &spalte, const QString &klartext)
    {
        // The column name is joined into the statement because a placeholder can stand only for a
        // value; the ID, company and hash are bound. Each call adds a row of its own.
        ado::Connection c;
        Public::verbindung_oeffnen(c);
        c.Execute(QStringLiteral("INSERT INTO PWs (PW_Mitarbeiter_ID, PW_Mitarbeiter_NAME, "
                                 "PW_Mandant_ID, ")
                      + spalte + QStringLiteral(") VALUES (?, 'Inhaberin', ?, ?)"),
                  {reiter_.id, people::kennwort_mandant(spalte), people::kennwort_hash(klartext)});
    }

private:
    konfiguration::Umgebung umgebung_vorher_;
};
