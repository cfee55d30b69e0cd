/*
 * Leads a new installation through three pages: company, first employee, then tax rates, currency
 * and stock switches, followed by a program restart. The functions in erste_schritte do the
 * storing and report an Ergebnis or an error text, while the window class reads the fields, shows
 * the messages and changes the page only when a step succeeded or its record already existed. The
 * ID of a company created here is kept for the life of the process, and mwst_speichern uses it to
 * decide whether the settings right must be asked for.
 */
#include "main/shell/erste_hinweise.h"

#include "main/core/bestand.h"
#include "main/core/betraege.h"
#include "main/core/datenbank.h"
#include "main/core/eingabehilfen.h"
#include "main/core/einstellungen.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/formhilfen.h"
#include "main/core/landeinstellung.h"
#include "main/core/mwst_saetze.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/people/eingriffsprotokoll.h"
#include "main/people/firmeneinstellungen.h"
#include "main/people/inhaber_abfrage.h"
#include "main/people/kennwoerter.h"
#include "main/people/kennwort_hash.h"
#include "main/people/mitarbeiter_anmeldung.h"
#include "main/people/pws_pruefen.h"
#include "main/schema/feldlaengen.h"
#include "main/schema/pruef_module.h"
#include "main/shell/anrufer.h"
#include "platform/ado/engine.h"
#include "platform/forms/forms.h"
#include "platform/text/vb.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>

namespace erste_schritte {

// Refuses the texts the dialog itself puts into the fields: "Ihre Firma" with an untouched "Ort"
// must not reach the printed invoices. Street and telephone are optional here, so their preset or
// empty contents pass.
bool firma_gueltig(const Firma &firma)
{
    // Blanks alone are no entry either.
    return !firma.name.trimmed().isEmpty() && firma.name != QLatin1String("Ihre Firma")
        && !firma.plz.trimmed().isEmpty() && !firma.ort.trimmed().isEmpty()
        && firma.ort != QLatin1String("Ort");
}

// Works on the highest company number: an empty table has no maximum, its answer reads as 0 and
// the result is false. firma_anlegen stores number 1, so the result is true after it.
bool firma_vorhanden()
{
    return text::Val(Public::Datenbank_Abfrage(
               QStringLiteral("select max(Mandant_NR)   from mandanten ")))
        > 0;
}

// Gives 0 when the table has no row, which callers treat as no company.
int erste_firma_id()
{
    return int(
        text::Val(Public::Datenbank_Abfrage(QStringLiteral("SELECT MIN(ID) FROM Mandanten"))));
}

namespace {

// ID of the company that firma_anlegen inserted in this run, 0 if there is none. It is not stored,
// so after a restart the same company counts as an existing one.
int neue_firma_id = 0; // see neue_firma()

// Inserts one row on a connection of its own and returns the new row's ID.
int zeile_einfuegen(const QString &sql, const QVariantList &werte)
{
    ado::Connection verbindung;
    Public::verbindung_oeffnen(verbindung);
    // The values travel as parameters beside the SQL text. @@IDENTITY belongs to the connection,
    // so the insert and the query for the new ID must share this one.
    verbindung.Execute(sql, werte);
    ado::Recordset rs = verbindung.Execute(QStringLiteral("SELECT @@IDENTITY"));
    rs.MoveFirst();
    return rs.Fields(0).Value().toInt();
}

// Common end of both insert functions: fills the text for the caller's message box, logs the
// failure and returns the result, so that a catch block needs one line.
Ergebnis fehlgeschlagen(const ado::Error &e, QString &fehler)
{
    fehler = e.description;
    Public::fehler_protokollieren(e.number, Public::geheimnisse_maskieren(fehler),
                                  QStringLiteral("erste_hinweise"));
    return Ergebnis::fehler;
}

} // namespace

Ergebnis firma_anlegen(const Firma &firma, int &id, QString &fehler)
{
    // Makes a repeated call harmless: a second company is not inserted, and `id` and `fehler` keep
    // what the caller put there.
    if (firma_vorhanden())
        return Ergebnis::vorhanden;
    try {
        // The fixed number 1 is what firma_vorhanden finds afterwards.
        id = zeile_einfuegen(QStringLiteral("INSERT INTO Mandanten (Mandant_NR, Name, Strasse, "
                                            "PLZ, Ort, Tel1) VALUES (1, ?, ?, ?, ?, ?)"),
                             {firma.name, firma.strasse, firma.plz, firma.ort, firma.tel1});
        // Lets mwst_speichern store the rates of this company without asking for the settings
        // right.
        neue_firma_id = id;
        // IDs start above 0, so a smaller value means that the new row could not be identified,
        // and the caller must not use it as the current company.
        if (id <= 0) {
            fehler = QStringLiteral("Die neue Firma wurde nicht gefunden.");
            return Ergebnis::fehler;
        }
        return Ergebnis::angelegt;
    } catch (const ado::Error &e) {
        return fehlgeschlagen(e, fehler);
    }
}

// Counts rows instead of looking at numbers as firma_vorhanden does, so an employee without a
// number counts as well.
bool mitarbeiter_vorhanden()
{
    return text::Val(Public::Datenbank_Abfrage(QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter")))
        > 0;
}

// Creates the owner in one transaction: row, log-on password and log entry are committed together
// or not at all. The result is `vorhanden` when the table already has a row; for `fehler` the
// reason is in the reference parameter.
Ergebnis mitarbeiter_anlegen(const QString &name, const QString &kennwort, QString &fehler)
{
    // Checked ahead of hashing, since the hash of an empty password would no longer look empty.
    if (kennwort.isEmpty()) {
        fehler = QStringLiteral("Der Inhaber braucht ein Anmeldekennwort.");
        return Ergebnis::fehler;
    }
    // Hashing takes a moment: before the transaction.
    const QString hash = people::kennwort_hash(kennwort);
    try {
        ado::Connection verbindung;
        Public::verbindung_oeffnen(verbindung);
        verbindung.BeginTrans();
        try {
            // The window asked the same question before the password dialog, which can stay open
            // for long. Counting again here notices an employee who was added from another
            // workstation in the meantime.
            ado::Recordset rs =
                verbindung.Execute(QStringLiteral("SELECT COUNT(*) FROM Mitarbeiter"));
            rs.MoveFirst();
            // Any row ends the attempt, because this function gives owner rights and is meant for
            // the first employee only.
            if (rs.Fields(0).Value().toInt() > 0) {
                verbindung.RollbackTrans();
                return Ergebnis::vorhanden;
            }
            // The first employee must be able to manage the others: the owner.
            verbindung.Execute(QStringLiteral("INSERT INTO Mitarbeiter (Mitarbeiter_NR, Name, "
                                              "MASTERUSER, Inhaber) VALUES (1, ?, 'ja', 1)"),
                               {name});
            // Asked on the connection that did the insert, as the value belongs to that
            // connection.
            ado::Recordset neu = verbindung.Execute(QStringLiteral("SELECT @@IDENTITY"));
            neu.MoveFirst();
            const int id = neu.Fields(0).Value().toInt();
            // Uses the open connection, so the password is part of the transaction. If it cannot
            // be entered, the rollback takes the employee away too; otherwise an owner without a
            // password would remain and the page would skip the step next time.
            if (id <= 0 || !people::anmeldekennwort_eintragen(verbindung, id, name, hash)) {
                verbindung.RollbackTrans();
                fehler = QStringLiteral("Der neue Mitarbeiter wurde nicht gefunden.");
                return Ergebnis::fehler;
            }
            // Written before the commit and on the same connection: if the log entry throws, the
            // owner is not created either.
            eingriff::protokollieren(verbindung,
                                     QStringLiteral("Inhaber der Datenbank in den ersten "
                                                    "Schritten angelegt: Mitarbeiter ")
                                         + name + QStringLiteral(" (ID ") + QString::number(id)
                                         + QStringLiteral("), Anmeldekennwort am Arbeitsplatz ")
                                         + Hauptfenster::lbl_computer_name
                                         + QStringLiteral(" festgelegt"),
                                     1, id);
            verbindung.CommitTrans();
            return Ergebnis::angelegt;
        } catch (const ado::Error &) {
            // Undoes the work while the connection still exists, then passes the error to the
            // outer handler, which logs it and turns it into a result. Errors from opening the
            // connection reach only the outer handler, as there is no transaction to undo yet.
            verbindung.RollbackTrans();
            throw;
        }
    } catch (const ado::Error &e) {
        return fehlgeschlagen(e, fehler);
    }
}

int neue_firma()
{
    return neue_firma_id;
}

// From here on the company counts as an existing one, and mwst_speichern asks for the settings
// right again.
void neue_firma_vergessen()
{
    neue_firma_id = 0;
}

// Stores the last page and answers with a text: empty for success, "-" when the right was refused
// and no further message is due, otherwise the message to show. Rates, country, currency and log
// entry share one transaction; the switches of this workstation follow after the commit.
QString mwst_speichern(const MwStEinstellung &e)
{
    // Without a company nothing is stored (the save below refuses it).
    const bool fremde_firma =
        Hauptfenster::AKT_MANDANT_ID > 0 && Hauptfenster::AKT_MANDANT_ID != neue_firma_id;
    // With current company 5 and new company 5 nothing is asked; with current company 5 and new
    // company 0, as after a restart, the right is needed. Without a current company the question
    // is skipped.
    if (fremde_firma && !pws_pruefen::einstellungsrecht_pruefen())
        return QStringLiteral("-");
    // The old state has to be read before anything is saved, because the log entry below compares
    // old with new.
    const Public::Landeinstellung land_alt = Public::landeinstellung_lesen();
    const Public::MwStEinstellung mwst_alt = Public::mwst_einstellung_lesen();
    // Country, currency and short name in this order. Only an empty country falls back to the
    // stored one; empty currency texts are taken over as they are.
    Public::Landeinstellung land {e.land, e.waehrung, e.kurzname};
    if (land.land.isEmpty())
        land.land = land_alt.land;
    // Rates, country and currency are the company's: every workstation of the database reads
    // them there. One transaction, so the company never keeps half of them.
    std::unique_ptr<ado::Transaktion> transaktion;
    try {
        transaktion = Public::transaktion_beginnen();
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description, QStringLiteral("Erste Schritte"));
        return Public::mwst_speicherfehler;
    }
    // Starts as the stored setting, so with option -1 nothing is saved here and the comparison
    // below finds the rates unchanged.
    Public::MwStEinstellung mwst = mwst_alt;
    if (e.option >= 0) {
        // Starts from an empty setting: after a change from option 3 to option 0 no custom rates
        // of the earlier choice are carried along.
        mwst = {};
        mwst.vorgabe = e.option;
        if (e.option == 3) {
            mwst.satz_1 = e.satz_1;
            mwst.satz_2 = e.satz_2;
        }
        // This return and the ones below leave the function without a commit; the transaction
        // object goes with it.
        if (!Public::mwst_einstellung_speichern(mwst))
            return Public::mwst_speicherfehler;
    }
    if (!Public::landeinstellung_speichern(land))
        return Public::land_speicherfehler;
    // An empty text means that nothing differs, and no log entry is written. If there is a change
    // that cannot be logged, the function returns before the commit, so no setting changes without
    // its trace.
    const QString aenderung = people::einstellungsaenderung(mwst_alt, mwst, land_alt, land);
    if (!aenderung.isEmpty()
        && !eingriff::protokollieren(
            aenderung, people::einstellungsaenderungen(mwst_alt, mwst, land_alt, land)))
        return eingriff::nicht_protokolliert_text();
    try {
        transaktion->Commit();
    } catch (const ado::Error &f) {
        Public::fehler_protokollieren(f.number, f.description, QStringLiteral("Erste Schritte"));
        return Public::mwst_speicherfehler;
    }
    // The finished transaction is released before the settings are loaded again, so the reload
    // does not run while its object still exists.
    transaktion.reset();
    // The program keeps these settings in memory; loading them after the commit makes the stored
    // values effective in this run.
    Public::programmeinstellungen_laden();
    // The values from here on belong to this workstation and lie outside the transaction. Since
    // they follow the commit, a save that failed has returned before touching them.
    Public::config_ini_schreiben(QStringLiteral("Programmeinstellungen"),
                                 QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken"),
                                 e.ausblenden ? QStringLiteral("1") : QStringLiteral("0"));
    const auto schalter = [](bool an) {
        return an ? QStringLiteral("1") : QStringLiteral("0");
    };
    Public::config_ini_schreiben(QStringLiteral("Kasse"), QStringLiteral("Bestandspflege_Kasse"),
                                 schalter(e.bestandspflege_kasse));
    Public::config_ini_schreiben(QStringLiteral("Lagerverkauf"),
                                 QStringLiteral("Bestandspflege_Lagerverkauf"),
                                 schalter(e.bestandspflege_lagerverkauf));
    return QString();
}

// Supplies the starting and unloading steps. Releasing the ports is left unset, because only the
// caller knows how; cmd_reboot_Click fills it in.
Neustart standard_neustart()
{
    Neustart n;
    // Started detached, so the new program goes on running when this process ends.
    n.starten = [](const QString &programm, const QStringList &argumente) {
        return QProcess::startDetached(programm, argumente);
    };
    // Two windows stay loaded: the one named by the caller, whose click handler is still running,
    // and the main menu.
    n.fenster_entladen = [](const QString &ausser) {
        for (forms::Form *f : forms::loadedForms())
            if (f->formName() != ausser && f->formName() != QLatin1String("Hauptmenu"))
                f->Unload();
    };
    return n;
}

// Runs the steps in a fixed order: release the ports, start the new instance, unload the windows,
// end this one. A step that is unset is skipped.
void neu_starten(const Neustart &schritte, const QString &eigenes_fenster)
{
    // Testing and calling both lie inside the try, so neither a missing nor a failing step keeps
    // the program from reaching its end.
    const auto schritt = [](const auto &f, auto &&...args) {
        try {
            if (f)
                f(args...);
        } catch (...) {
            // Each step of the restart goes on after a failure of the one before.
        }
    };
    // The new instance opens the scanner port at once: this one lets go of it first.
    schritt(schritte.schnittstellen_freigeben);
    schritt(schritte.starten, QCoreApplication::applicationFilePath(), QStringList());
    schritt(schritte.fenster_entladen, eigenes_fenster);
    // Reached in every case, even when the new instance could not be started.
    forms::endProgram();
}

} // namespace erste_schritte

namespace {

// The parent widget owns the label and deletes it, as with the fields, buttons and pages created
// below.
QLabel *text_label(QWidget *parent, const QString &name, const QString &text, const QRect &ort)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    l->setGeometry(ort);
    return l;
}

QLineEdit *feld(QWidget *parent, const QString &name, const QString &text, const QRect &ort)
{
    auto *f = new QLineEdit(text, parent);
    f->setObjectName(name);
    f->setGeometry(ort);
    return f;
}

QPushButton *knopf(QWidget *parent, const QString &name, const QString &text, const QRect &ort)
{
    auto *k = new QPushButton(text, parent);
    k->setObjectName(name);
    k->setGeometry(ort);
    return k;
}

// The three pages get the same rectangle and start hidden; seite_zeigen later makes one of them
// visible.
QWidget *seite(QWidget *parent, const QString &name)
{
    auto *s = new QWidget(parent);
    s->setObjectName(name);
    s->setGeometry(forms::twipsRect(0, 1560, 13050, 4650));
    s->hide();
    return s;
}

} // namespace

// Builds all controls in code: the initialisers create them, the body sets texts, limits and
// handlers. Members are initialised in the order of their declaration, so each page has to be
// declared before the fields that take it as their parent.
erste_hinweise::erste_hinweise()
    : Picture7(new QWidget(this))
    , Label2(text_label(this, QStringLiteral("Label2"), QStringLiteral("Programmhilfe anzeigen"),
                        forms::twipsRect(9600, 960, 2400, 255)))
    , lbl_pruef_Update(text_label(this, QStringLiteral("lbl_pruef_Update"),
                                  QStringLiteral("nach Updates suchen"),
                                  forms::twipsRect(9600, 1230, 2400, 255)))
    , Picture_Mandant_create(seite(this, QStringLiteral("Picture_Mandant_create")))
    , txt_Firmen_name(feld(Picture_Mandant_create, QStringLiteral("txt_Firmen_name"),
                           QStringLiteral("Ihre Firma"), forms::twipsRect(2760, 1200, 4000, 315)))
    , txt_Firmen_strasse(feld(Picture_Mandant_create, QStringLiteral("txt_Firmen_strasse"),
                              QStringLiteral("Strasse und Hausnummer"),
                              forms::twipsRect(2760, 1620, 4000, 315)))
    , txt_Firmen_plz(feld(Picture_Mandant_create, QStringLiteral("txt_Firmen_plz"), QString(),
                          forms::twipsRect(2760, 2040, 1000, 315)))
    , txt_Firmen_ort(feld(Picture_Mandant_create, QStringLiteral("txt_Firmen_ort"),
                          QStringLiteral("Ort"), forms::twipsRect(3840, 2040, 2920, 315)))
    , txt_Firmen_tel1(feld(Picture_Mandant_create, QStringLiteral("txt_Firmen_tel1"), QString(),
                           forms::twipsRect(2760, 2460, 4000, 315)))
    , cmd_save_mandant(knopf(Picture_Mandant_create, QStringLiteral("cmd_save_mandant"),
                             QStringLiteral("&weiter"), forms::twipsRect(10800, 3840, 1815, 495)))
    , Picture_Mitarbeiter_create(seite(this, QStringLiteral("Picture_Mitarbeiter_create")))
    , txt_mitarbeiter_name(feld(Picture_Mitarbeiter_create, QStringLiteral("txt_mitarbeiter_name"),
                                QStringLiteral("Mitarbeiter1"),
                                forms::twipsRect(2760, 1200, 4000, 315)))
    , cmd_save_mitarbeiter(knopf(Picture_Mitarbeiter_create, QStringLiteral("cmd_save_mitarbeiter"),
                                 QStringLiteral("&weiter"),
                                 forms::twipsRect(10800, 3840, 1815, 495)))
    , Label5(text_label(Picture_Mitarbeiter_create, QStringLiteral("Label5"),
                        QStringLiteral("Mitarbeiterverwaltung anzeigen..."),
                        forms::twipsRect(2760, 1680, 4000, 255)))
    , Picture_konfiguration_zeigen(seite(this, QStringLiteral("Picture_konfiguration_zeigen")))
    , Combo_Land(new forms::ComboBox(Picture_konfiguration_zeigen))
    , Option_MwSt_Satz_Vorgabe(Picture_konfiguration_zeigen,
                               QStringLiteral("Option_MwSt_Satz_Vorgabe"))
    , Picture_mwst_satz_benutzerdef(new QWidget(Picture_konfiguration_zeigen))
    , MwSt_Satz_1(feld(Picture_mwst_satz_benutzerdef, QStringLiteral("MwSt_Satz_1"),
                       QStringLiteral("7,5"), forms::twipsRect(0, 0, 700, 315)))
    , MwSt_Satz_2(feld(Picture_mwst_satz_benutzerdef, QStringLiteral("MwSt_Satz_2"),
                       QStringLiteral("2,4"), forms::twipsRect(800, 0, 700, 315)))
    , txt_waehrung_name(feld(Picture_konfiguration_zeigen, QStringLiteral("txt_währung_name"),
                             QStringLiteral("Euro"), forms::twipsRect(240, 2400, 1500, 315)))
    , txt_waehrung_Kurzname(feld(Picture_konfiguration_zeigen,
                                 QStringLiteral("txt_währung_Kurzname"), QStringLiteral("€"),
                                 forms::twipsRect(1800, 2400, 700, 315)))
    , Check_MwSt_ausblenden_inFormularen_Drucken(new QCheckBox(
          QStringLiteral("keine Mehrwertsteuer Beträge in Rechnungen und Mahnungen und "
                         "Rechnungsabschlüssen anzeigen (gemäß § 19 UStG keine Umsatzsteuer bei "
                         "Kleinunternehmer ausweisen)"),
          Picture_konfiguration_zeigen))
    , Bestandspflege_Kasse(
          new QCheckBox(QStringLiteral("Bestandspflege Kasse aktiv"), Picture_konfiguration_zeigen))
    , Bestandspflege_Lagerverkauf(new QCheckBox(QStringLiteral("Bestandspflege Lagerverkauf aktiv"),
                                                Picture_konfiguration_zeigen))
    , cmd_save_MWSt(knopf(Picture_konfiguration_zeigen, QStringLiteral("cmd_save_MWSt"),
                          QStringLiteral("MwSt Satz speichern"),
                          forms::twipsRect(240, 3840, 2400, 495)))
    , cmd_change_first_RE_number(knopf(Picture_konfiguration_zeigen,
                                       QStringLiteral("cmd_change_first_RE_number"),
                                       QStringLiteral("erste Rechnungsnummer ändern..."),
                                       forms::twipsRect(6600, 1200, 3000, 495)))
    , cmd_reboot(knopf(Picture_konfiguration_zeigen, QStringLiteral("cmd_reboot"),
                       QStringLiteral("Programm neu starten"),
                       forms::twipsRect(6600, 3840, 3000, 495)))
    , Label3(text_label(Picture_konfiguration_zeigen, QStringLiteral("Label3"),
                        QStringLiteral("Konfiguration bitte hier klicken"),
                        forms::twipsRect(6600, 2400, 3000, 255)))
{
    setWindowTitle(QStringLiteral("Erste Schritte"));
    // Without a frame there is no title bar to drag the window by; eventFilter lets Picture7 take
    // over that part.
    setWindowFlags(Qt::FramelessWindowHint);
    Picture7->setObjectName(QStringLiteral("Picture7"));
    Picture7->setGeometry(forms::twipsRect(0, 0, 13050, 900));
    text_label(Picture7, QStringLiteral("Label1"),
               QStringLiteral("Willkommen! Bitte legen Sie in wenigen Schritten Ihre Firma, einen "
                              "Mitarbeiter und die Mehrwertsteuer an."),
               forms::twipsRect(240, 120, 12000, 600));
    text_label(Picture_Mandant_create, QStringLiteral("Label_Mandant"),
               QStringLiteral("Ihre Firmendaten erscheinen auf Rechnungen und Abschlüssen und "
                              "können später in der Mandantenverwaltung ergänzt werden."),
               forms::twipsRect(240, 120, 12000, 600));
    text_label(Picture_Mandant_create, QStringLiteral("Label_Name"),
               QStringLiteral("Name des Unternehmen:"), forms::twipsRect(240, 1200, 2400, 255));
    text_label(Picture_Mandant_create, QStringLiteral("Label_Strasse"), QStringLiteral("Strasse:"),
               forms::twipsRect(240, 1620, 2400, 255));
    text_label(Picture_Mandant_create, QStringLiteral("Label_PLZ"), QStringLiteral("PLZ,Ort"),
               forms::twipsRect(240, 2040, 2400, 255));
    text_label(Picture_Mandant_create, QStringLiteral("Label_Telefon"), QStringLiteral("Telefon"),
               forms::twipsRect(240, 2460, 2400, 255));
    text_label(Picture_Mitarbeiter_create, QStringLiteral("Label_Mitarbeiter"),
               QStringLiteral("Wie lautet der Name des Mitarbeiter der diese Software bedienen "
                              "wird?"),
               forms::twipsRect(240, 120, 12000, 600));
    // The owner learns here that the database tools wait for his password.
    text_label(Picture_Mitarbeiter_create, QStringLiteral("Label_Werkzeugrecht"),
               pws_pruefen::werkzeugrecht_ohne_kennwort_text(),
               forms::twipsRect(240, 2160, 10400, 900))
        ->setWordWrap(true);
    text_label(Picture_konfiguration_zeigen, QStringLiteral("Label_Neustart"),
               QStringLiteral("Nach dem Anlegen der Firma und des Mitarbeiters muss das Programm "
                              "einmal neu gestartet werden."),
               forms::twipsRect(6600, 3120, 6000, 600));

    Combo_Land->setObjectName(QStringLiteral("Combo_Land"));
    Combo_Land->setGeometry(forms::twipsRect(240, 240, 2400, 315));
    for (const QString &land : Public::laenderliste())
        Combo_Land->AddItem(land);
    // Chosen before the click handler is connected further down, so this selection cannot run
    // Combo_Land_Click, which would switch from the standard rates to custom ones.
    Combo_Land->setListIndex(0);

    // The position in this list is the option number that is stored, and number 3 is tested as the
    // custom choice in several places. Inserting or moving an entry would change the meaning of
    // stored values.
    const QStringList optionen = {QStringLiteral("MwSt. Satz 19% und 7 % (standard)"),
                                  QStringLiteral("MwSt. Satz 20% und 10 %"),
                                  QStringLiteral("MwSt. Satz 16% und 7 %"),
                                  QStringLiteral("MwSt Satz Benutzerdefiniert:")};
    for (int i = 0; i < optionen.size(); ++i) {
        auto *option = Option_MwSt_Satz_Vorgabe.add(
            i, new QRadioButton(optionen.at(i), Picture_konfiguration_zeigen));
        // Options 0 to 2 share the row at 720, while option 3 sits at 720 + 360 = 1080, level with
        // the panel for the custom rates.
        option->setGeometry(forms::twipsRect(240, 720 + (i == 3 ? 1 : 0) * 360, 3600, 315));
        // Options 1 and 2 exist but stay hidden, so the user chooses between the standard and
        // custom rates.
        option->setVisible(i == 0 || i == 3);
    }
    // The toggled handler is not connected yet, therefore the panel is hidden explicitly below
    // instead of by mwst_panel_anpassen.
    Option_MwSt_Satz_Vorgabe(0)->setChecked(true);
    Picture_mwst_satz_benutzerdef->setObjectName(QStringLiteral("Picture_mwst_satz_benutzerdef"));
    Picture_mwst_satz_benutzerdef->setGeometry(forms::twipsRect(3960, 1080, 1600, 315));
    Picture_mwst_satz_benutzerdef->hide();
    Check_MwSt_ausblenden_inFormularen_Drucken->setObjectName(
        QStringLiteral("Check_MwSt_ausblenden_inFormularen_Drucken"));
    Check_MwSt_ausblenden_inFormularen_Drucken->setGeometry(forms::twipsRect(240, 2880, 6000, 600));
    // Without them this workstation sells without lowering the stock; asked here, not found later.
    text_label(Picture_konfiguration_zeigen, QStringLiteral("Label_Bestandspflege"),
               QStringLiteral("Lagerbestand bei jedem Verkauf verringern:"),
               forms::twipsRect(3000, 1500, 3500, 255));
    const QString bestand_tipp = QStringLiteral(
        "Bei aktivierter Bestandspflege wird bei jedem Verkauf eines Artikels an diesem "
        "Arbeitsplatz dessen Bestand im Lager um die Verkaufsmenge verringert. Später in der "
        "Konfiguration zu ändern, für jeden Arbeitsplatz einzeln.");
    // The object names equal the keys under which mwst_speichern writes these switches. Both boxes
    // start ticked, so stock keeping is on unless the user clears them.
    for (const auto &[box, name, y] :
         {std::tuple {Bestandspflege_Kasse, "Bestandspflege_Kasse", 1800},
          std::tuple {Bestandspflege_Lagerverkauf, "Bestandspflege_Lagerverkauf", 2100}}) {
        box->setObjectName(QLatin1String(name));
        box->setGeometry(forms::twipsRect(3000, y, 3500, 285));
        box->setToolTip(bestand_tipp);
        box->setChecked(true);
    }

    // Each box takes as many characters as its column holds.
    const std::pair<QLineEdit *, const char *> firma[] = {{txt_Firmen_name, "Name"},
                                                          {txt_Firmen_strasse, "Strasse"},
                                                          {txt_Firmen_plz, "PLZ"},
                                                          {txt_Firmen_ort, "Ort"},
                                                          {txt_Firmen_tel1, "Tel1"}};
    for (const auto &[box, spalte] : firma)
        schema::feld_begrenzen(box, pruef_DB_Mandanten::tabellen(), QStringLiteral("Mandanten"),
                               QLatin1String(spalte));
    schema::feld_begrenzen(txt_mitarbeiter_name, pruef_DB_Mitarbeiter::tabellen(),
                           QStringLiteral("Mitarbeiter"), QStringLiteral("Name"));

    forms::onClick(cmd_save_mandant, this, [this] { cmd_save_mandant_Click(); });
    forms::onClick(cmd_save_mitarbeiter, this, [this] { cmd_save_mitarbeiter_Click(); });
    forms::onClick(Combo_Land, this, [this] { Combo_Land_Click(); });
    // Changing the option fires this twice, for the button going off and the one going on. The
    // handler only looks at the state of option 3, so the repetition does no harm.
    Option_MwSt_Satz_Vorgabe.on(&QRadioButton::toggled, this, [this] { mwst_panel_anpassen(); });
    forms::onClick(cmd_save_MWSt, this, [this] { cmd_save_MWSt_Click(); });
    forms::onClick(cmd_change_first_RE_number, this, [] { Public::nummernkreis_festlegen(); });
    forms::onClick(cmd_reboot, this, [this] { cmd_reboot_Click(); });

    // Labels and plain widgets have no click signal; their mouse events arrive in eventFilter.
    // Picture7 is included for dragging.
    for (QWidget *w : {static_cast<QWidget *>(Label2), static_cast<QWidget *>(lbl_pruef_Update),
                       static_cast<QWidget *>(Label3), static_cast<QWidget *>(Label5), Picture7})
        w->installEventFilter(this);
    // The filter gives these fields their selection on focus and the step to the next field on
    // Enter. The rate and currency fields are not included and keep the usual behaviour.
    for (QLineEdit *f : {txt_Firmen_name, txt_Firmen_strasse, txt_Firmen_plz, txt_Firmen_ort,
                         txt_Firmen_tel1, txt_mitarbeiter_name})
        f->installEventFilter(this);
}

// Prepares the window at loading: icon, size, position, corners, registration with the main
// window, and the company page as the start.
void erste_hinweise::Form_Load()
{
    // At this moment the active window is usually another one; the test keeps the dialog from
    // copying its own icon.
    if (QWidget *haupt = QApplication::activeWindow(); haupt && haupt != this)
        setWindowIcon(haupt->windowIcon());
    resize(forms::twips(13050), forms::twips(6210));
    // Centring needs a parent to measure against; without one, position and palette stay as they
    // are. A parent 1000 wide and a dialog 800 wide give a left edge of (1000 - 800) / 2 = 100.
    if (QWidget *eltern = container()->parentWidget()) {
        container()->move((eltern->width() - width()) / 2, (eltern->height() - height()) / 2);
        setPalette(eltern->palette());
    }
    Public::form_runde_ecken(this, 20);
    raise();
    // The functions in `anbindung` are optional and tested before each call, because calling an
    // empty std::function throws. Form_Unload calls the counterpart with the same form name.
    if (anbindung.taskmanager)
        anbindung.taskmanager(formName());
    raise();
    // Holds for the company and employee pages; cmd_save_mitarbeiter_Click clears the flag when it
    // moves on to the last page.
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    seite_zeigen(Picture_Mandant_create);
}

void erste_hinweise::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    if (anbindung.task_kill)
        anbindung.task_kill(formName());
}

// Compares pointers, so of the three pages exactly the given one is visible afterwards.
void erste_hinweise::seite_zeigen(QWidget *seite)
{
    for (QWidget *s :
         {Picture_Mandant_create, Picture_Mitarbeiter_create, Picture_konfiguration_zeigen})
        s->setVisible(s == seite);
}

// Moves on to the employee page if a company exists or has just been created. Wrong entries or a
// failed insert return early, and the page stays open with what was typed.
void erste_hinweise::cmd_save_mandant_Click()
{
    const erste_schritte::Firma firma {txt_Firmen_name->text(), txt_Firmen_strasse->text(),
                                       txt_Firmen_plz->text(), txt_Firmen_ort->text(),
                                       txt_Firmen_tel1->text()};
    // Asked before the fields are checked: with an existing company their contents do not matter,
    // and the preset texts must not block the way.
    if (erste_schritte::firma_vorhanden()) {
        forms::MsgBox(QStringLiteral("Es wurde schon eine Firma angelegt. Speichern wird "
                                     "übersprungen..."));
        // The VAT rates of the last page are stored for this company.
        if (Hauptfenster::AKT_MANDANT_ID <= 0)
            Hauptfenster::AKT_MANDANT_ID = erste_schritte::erste_firma_id();
    } else {
        if (!erste_schritte::firma_gueltig(firma)) {
            forms::MsgBox(QStringLiteral("Bitte geben Sie die Firmenbezeichnung und Adresse "
                                         "korrekt ein! Diese Daten werden im Programm z.B. für "
                                         "den Rechnungsdruck benötigt."),
                          forms::vbOKOnly | forms::vbExclamation,
                          QStringLiteral("Firmenstamm Daten eingeben."));
            return;
        }
        int id = 0;
        QString fehler;
        const auto ergebnis = erste_schritte::firma_anlegen(firma, id, fehler);
        if (ergebnis == erste_schritte::Ergebnis::fehler) {
            forms::MsgBox(QStringLiteral("Die Firma konnte nicht gespeichert werden.\r") + fehler,
                          forms::vbOKOnly | forms::vbExclamation,
                          QStringLiteral("Firmenstamm Daten eingeben."));
            return;
        }
        // Only this result comes with a valid `id`; for `vorhanden` it is still 0 and must not
        // become the current company.
        if (ergebnis == erste_schritte::Ergebnis::angelegt)
            Hauptfenster::AKT_MANDANT_ID = id;
    }
    seite_zeigen(Picture_Mitarbeiter_create);
}

// Creates the owner unless there is an employee already, then opens the last page. An empty name,
// a missing password or a failed insert leaves the page open for another try.
void erste_hinweise::cmd_save_mitarbeiter_Click()
{
    // The name is the caption of the employee's operator tab.
    if (!eingabe::Eingabepruefung(QStringLiteral("Erste Schritte"))
             .pflichtfeld(txt_mitarbeiter_name, QStringLiteral("Name"),
                          QStringLiteral("Es muss ein Name angegeben werden!"))
             .ok())
        return;
    QString fehler;
    // Preset for the case that the block below is skipped, so that the message about an existing
    // employee appears.
    auto ergebnis = erste_schritte::Ergebnis::vorhanden;
    // With an employee present no password is asked for, as it would not be stored anywhere.
    if (!erste_schritte::mitarbeiter_vorhanden()) {
        // The owner is made with her log-on password or not at all: the page stays open.
        const QString titel = QStringLiteral("Anmeldekennwort des Inhabers");
        const std::optional<QString> kennwort =
            people::neues_anmeldekennwort_erfragen(txt_mitarbeiter_name->text(), titel);
        // No value means that no password was set in the dialog. Returning here comes before any
        // database work, so nothing has to be undone.
        if (!kennwort) {
            forms::MsgBox(QStringLiteral("Ohne Anmeldekennwort wird der Inhaber nicht angelegt. ")
                              + txt_mitarbeiter_name->text()
                              + QStringLiteral(" ist der Inhaber dieser Datenbank und meldet sich "
                                               "mit dem Anmeldekennwort an seinem Reiter an; "
                                               "bitte legen Sie es fest."),
                          forms::vbOKOnly | forms::vbExclamation, titel);
            return;
        }
        ergebnis =
            erste_schritte::mitarbeiter_anlegen(txt_mitarbeiter_name->text(), *kennwort, fehler);
    }
    // Handled before the other two results, because both of them lead on to the next page.
    if (ergebnis == erste_schritte::Ergebnis::fehler) {
        forms::MsgBox(QStringLiteral("Der Mitarbeiter konnte nicht gespeichert werden.\r") + fehler,
                      forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Erste Schritte"));
        return;
    }
    if (ergebnis == erste_schritte::Ergebnis::vorhanden)
        forms::MsgBox(QStringLiteral("Es wurde schon ein Mitarbeiter angelegt. Speichern wird "
                                     "übersprungen..."));
    else // the new employee, the owner, can log on at his tab at once
        Mitarbeiter::mitarbeiter_tabs_aktualisieren();
    seite_zeigen(Picture_konfiguration_zeigen);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
}

// Takes over the presets of the chosen country. A country without an entry in the presets leaves
// currency, option and rates untouched.
void erste_hinweise::Combo_Land_Click()
{
    for (const Public::Landvorgabe &land : Public::landvorgaben()) {
        if (land.land != Combo_Land->currentText())
            continue;
        txt_waehrung_name->setText(land.waehrung_name);
        txt_waehrung_Kurzname->setText(land.waehrung_kurzname);
        // The rates of a country are always entered as custom ones, even if they equal the
        // standard option. Checking the button also shows the panel with the two fields through
        // its toggled signal.
        Option_MwSt_Satz_Vorgabe(3)->setChecked(true);
        MwSt_Satz_1->setText(land.satz_1);
        MwSt_Satz_2->setText(land.satz_2);
    }
}

// Reads the button's state and not the signal's argument, so it gives the right result for
// whichever button triggered it.
void erste_hinweise::mwst_panel_anpassen()
{
    Picture_mwst_satz_benutzerdef->setVisible(Option_MwSt_Satz_Vorgabe(3)->isChecked());
}

// Collects the page into one structure, checks and converts custom rates, and leaves the storing
// to mwst_speichern. The window stays on this page afterwards, since the restart has a button of
// its own.
void erste_hinweise::cmd_save_MWSt_Click()
{
    erste_schritte::MwStEinstellung e;
    // Stays -1 if no button is checked, which mwst_speichern takes as an order to leave the stored
    // rates alone.
    e.option = -1;
    for (int i : Option_MwSt_Satz_Vorgabe.indices())
        if (Option_MwSt_Satz_Vorgabe(i)->isChecked())
            e.option = i;
    e.satz_1 = MwSt_Satz_1->text();
    e.satz_2 = MwSt_Satz_2->text();
    e.waehrung = txt_waehrung_name->text();
    e.kurzname = txt_waehrung_Kurzname->text();
    e.land = Combo_Land->currentText();
    e.ausblenden = Check_MwSt_ausblenden_inFormularen_Drucken->isChecked();
    e.bestandspflege_kasse = Bestandspflege_Kasse->isChecked();
    e.bestandspflege_lagerverkauf = Bestandspflege_Lagerverkauf->isChecked();
    // Only the custom rates are stored; what the documents compute with must be a rate.
    if (e.option == 3
        && !eingabe::Eingabepruefung(QStringLiteral("Erste Schritte"))
                .zahlenfeld(MwSt_Satz_1, QStringLiteral("MwSt. Satz 1"), 0, 100)
                .zahlenfeld(MwSt_Satz_2, QStringLiteral("MwSt. Satz 2"), 0, 100)
                .ok())
        return;
    // The results are dereferenced without a test; this relies on the field check above having
    // accepted both texts. Moving the conversion ahead of that check would break it.
    if (e.option == 3) {
        // Stored as amounts are, so every reader takes 7,5 % as 7.5 and not as 7.
        e.satz_1 = eingabe::zahl_lesen(e.satz_1)->toText();
        e.satz_2 = eingabe::zahl_lesen(e.satz_2)->toText();
    }
    if (const QString fehler = erste_schritte::mwst_speichern(e); !fehler.isEmpty()) {
        // "-" stands for a refused settings right and is not a text for the user, so the function
        // ends without a box of its own.
        if (fehler != QLatin1String("-"))
            forms::MsgBox(fehler, forms::vbOKOnly | forms::vbCritical,
                          QStringLiteral("Erste Schritte"));
        return;
    }
    forms::MsgBox(QStringLiteral("Die MwSt. Einstellungen wurden gespeichert. In der "
                                 "Konfiguration lassen sie sich ändern, sobald der Inhaber in der "
                                 "Mitarbeiterverwaltung ein Passwort für \"Konfiguration, "
                                 "Update\" festgelegt hat."),
                  forms::vbOKOnly | forms::vbInformation, QStringLiteral(" "));
}

// A set of steps placed in `neustart` replaces the standard as a whole, and whether it has a start
// function decides. The function for releasing the ports is added separately if the chosen set has
// none.
void erste_hinweise::cmd_reboot_Click()
{
    erste_schritte::Neustart schritte =
        neustart.starten ? neustart : erste_schritte::standard_neustart();
    if (!schritte.schnittstellen_freigeben)
        schritte.schnittstellen_freigeben = anbindung.schnittstellen_freigeben;
    // Passing its own name keeps this window loaded while its click handler is still running.
    erste_schritte::neu_starten(schritte, formName());
}

// Handles everything that the controls offer no signal for: dragging at the header, clicks on
// labels, selection on focus and Enter in the entry fields. Dragging and Enter are consumed; all
// other events go on to the base class, even after they were handled here.
bool erste_hinweise::eventFilter(QObject *watched, QEvent *event)
{
    // The header strip drags the borderless dialog (its frame in the main window, if any).
    if (watched == Picture7 && event->type() == QEvent::MouseMove
        && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
        Public::fenster_ziehen(container());
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        // The watched object decides what happens; a release over Picture7 or an entry field
        // matches no branch.
        forms::guarded(formName(), [&] {
            if (watched == Label2) {
                QDesktopServices::openUrl(QUrl::fromLocalFile(anrufer::hilfe_lokal_pfad()));
            } else if (watched == lbl_pruef_Update) {
                if (anbindung.programm_update_zeigen)
                    anbindung.programm_update_zeigen();
            } else if (watched == Label3) {
                // Hidden while the configuration is open and shown again afterwards. This depends
                // on the call returning only when that window is closed; otherwise the dialog
                // would reappear at once.
                hide();
                if (anbindung.konfiguration_modal_zeigen)
                    anbindung.konfiguration_modal_zeigen();
                show();
            } else if (watched == Label5) {
                if (anbindung.mitarbeiterverwaltung_zeigen)
                    anbindung.mitarbeiterverwaltung_zeigen();
            }
        });
    }
    auto *f = qobject_cast<QLineEdit *>(watched);
    if (f && event->type() == QEvent::FocusIn) {
        // Selecting the content lets the first keystroke replace a preset text such as "Ihre
        // Firma". The event is not consumed, so the field still receives its focus in the normal
        // way.
        f->selectAll();
    } else if (f && event->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(event)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            // The default applies to txt_mitarbeiter_name, the one filtered field without a branch
            // below. The company fields lead from name through street, postcode and place to
            // telephone, and from there to the button of their page.
            QWidget *naechstes = cmd_save_mitarbeiter;
            if (f == txt_Firmen_name)
                naechstes = txt_Firmen_strasse;
            else if (f == txt_Firmen_strasse)
                naechstes = txt_Firmen_plz;
            else if (f == txt_Firmen_plz)
                naechstes = txt_Firmen_ort;
            else if (f == txt_Firmen_ort)
                naechstes = txt_Firmen_tel1;
            else if (f == txt_Firmen_tel1)
                naechstes = cmd_save_mandant;
            naechstes->setFocus();
            // Consumed, so that the field does not process the same key press after the focus has
            // moved.
            return true;
        }
    }
    return forms::Form::eventFilter(watched, event);
}
