#include "main/documents/rechnung_ausgabe.h"

#include "main/core/dateien.h"
#include "main/core/drucker.h"
#include "main/core/email.h"
#include "main/core/fehlerprotokoll.h"
#include "main/core/programmwerte.h"
#include "main/core/uhr.h"
#include "main/core/verbindung.h"
#include "main/documents/beleg_ausgabe.h"
#include "main/documents/beleg_pdf.h"
#include "main/documents/pdf_ziel.h"
#include "platform/ado/connection.h"
#include "platform/forms/dialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

namespace belege {

namespace {

const QString belegausgabe_modul = QStringLiteral("Belegverwaltung.ausgabe");

Ausgabe &ausgabe_hook()
{
    static Ausgabe a = pdf_ausgabe;
    return a;
}

// A file as it stood before the output, to tell a new document from one left by an earlier one.
struct Dateistand
{
    bool vorhanden = false;
    QDateTime geaendert;
    qint64 groesse = 0;
    explicit Dateistand(const QString &pfad)
    {
        const QFileInfo f(pfad);
        vorhanden = f.isFile();
        if (vorhanden) {
            geaendert = f.lastModified();
            groesse = f.size();
        }
    }
};

void protokoll(const QString &text)
{
    Public::fehler_protokollieren(0, text, belegausgabe_modul, QStringLiteral("nein"));
}

} // namespace

Ausgabe ausgabe_setzen(Ausgabe ausgabe)
{
    return std::exchange(ausgabe_hook(), ausgabe ? std::move(ausgabe) : Ausgabe(pdf_ausgabe));
}

bool pdf_ausgabe(const Belegsorte &sorte, const Ausgabeauftrag &a)
{
    using namespace public_pdf_tools;
    const bool serie = a.aktion == QLatin1String("Seriendruck") && !a.datei.isEmpty();
    // Outside a serial print the document gets a run folder of its own (pdf_ziel_festlegen), so
    // a file found there afterwards is this output's. A serial print's file is removed first for
    // the same reason.
    QString ordner = serie ? a.ordner : QString();
    QString datei = serie ? a.datei : QString();
    if (serie) {
        QFile::remove(ordner + datei);
        Public::verzeichnis_anlegen(ordner);
        QDir().mkpath(ordner);
    }

    // The archive's file may be there from an earlier output.
    nummern_praefix_bestimmen();
    const Dateistand ablage(ablage_ordner(sorte.art, a.kunde)
                            + nummerierter_name(sorte.art, QString::number(a.nummer)));

    // A direct print is rendered into the file first and printed here, so that a refused print
    // is known. "Seriendruck" chosen by hand, without a run's folder, prints as "Direktdruck"
    // does: a file left in a temporary folder would book the document without any output.
    const bool direkt = a.aktion == QLatin1String("Direktdruck")
        || (a.aktion == QLatin1String("Seriendruck") && !serie);
    QString art = sorte.art;
    QVariant nummer = a.nummer;
    QVariant kunde = a.kunde;
    pdf_ziel_ordner.clear();
    pdf_ziel_datei.clear();
    // A document that failed, or a mail not handed over, is not booked.
    const bool erstellt =
        beleg_als_pdf_erstellen(ordner, datei, art, nummer, kunde, a.formular,
                                direkt ? QStringLiteral("Seriendruck") : a.aktion, 0, QString());
    const QString pfad = pdf_ziel_datei.isEmpty() ? QString() : pdf_ziel_ordner + pdf_ziel_datei;
    const QFileInfo ziel(pfad);
    // A mailed run's file is gone once the mail window took it.
    const bool gemailt = a.aktion == QLatin1String("per E-Mail senden");
    if (!erstellt || pfad.isEmpty() || (!gemailt && (!ziel.isFile() || ziel.size() == 0))) {
        protokoll(QStringLiteral("%1 %2 nicht ausgegeben (%3)")
                      .arg(sorte.art)
                      .arg(a.nummer)
                      .arg(a.aktion));
        return false;
    }
    if (a.aktion == QLatin1String("in Dokument Ablage speichern") && ablage.vorhanden
        && ziel.lastModified() == ablage.geaendert && ziel.size() == ablage.groesse) {
        protokoll(QStringLiteral("%1 %2 nicht neu abgelegt").arg(sorte.art).arg(a.nummer));
        return false;
    }
    if (serie)
        return pdf_drucken(pfad);
    if (!direkt)
        return true;

    const QString abschnitt = QStringLiteral("DataReport_") + a.formular;
    const QString drucker = Public::standarddrucker_lesen(abschnitt);
    bool gedruckt = false;
    if (public_drucker_tools::drucker_umschalten(drucker, abschnitt))
        gedruckt = pdf_drucken(pfad);
    else
        forms::MsgBox(QStringLiteral("Der Zieldrucker ") + drucker
                          + QStringLiteral(" konnte nicht angesprochen werden."),
                      forms::vbExclamation | forms::vbOKOnly);
    public_drucker_tools::drucker_zuruecksetzen(drucker);
    laufdatei_entfernen(pfad);
    return gedruckt;
}

Zustandsbuchung zustand_buchen(belegzustand::Art art, qint64 nummer, qint64 mandant, qint64 kunde,
                               belegzustand::Wechsel wechsel, const QString &modul,
                               const belegzustand::Zusatz &zusatz)
{
    Zustandsbuchung z;
    z.lauf = Public::buchung_ausfuehren(
        Public::buchungsschluessel_neu(), modul, [&](ado::Connection &v) {
            z.ergebnis = belegzustand::wechseln(v, art, nummer, mandant, wechsel, zusatz);
            Public::Buchungsbeleg b;
            b.mandant = mandant;
            b.kunde = kunde;
            (art == belegzustand::Art::lieferschein ? b.lieferschein_nr : b.rechnung_nr) = nummer;
            return b;
        });
    return z;
}

bool beleg_ausgeben(const Belegsorte &sorte, const Ausgabeauftrag &auftrag)
{
    return ausgabe_hook()(sorte, auftrag);
}

Ausgabeergebnis beleg_ausgeben_buchen(const Belegsorte &sorte, const Ausgabeauftrag &a, int mandant)
{
    Ausgabeergebnis e;
    e.ausgegeben = beleg_ausgeben(sorte, a);
    // The renderer and the printing tell the user what failed.
    if (!e.ausgegeben || a.nummer <= 0)
        return e;

    // The stored state decides, not the list's: a document another workstation created
    // meanwhile keeps its date, a cancelled one goes out as a copy and stays cancelled.
    belegzustand::Zusatz zusatz;
    if (!sorte.lieferschein)
        zusatz.append({QStringLiteral("Rechnung_Datum"), uhr::jetzt()});
    const Zustandsbuchung b = zustand_buchen(
        sorte.lieferschein ? belegzustand::Art::lieferschein : belegzustand::Art::rechnung,
        a.nummer, mandant, a.kunde, belegzustand::Wechsel::erstellen, belegausgabe_modul, zusatz);
    const Public::Buchungslauf &lauf = b.lauf;
    const belegzustand::Ergebnis &wechsel = b.ergebnis;
    if (lauf.ausgang == Public::Buchungsausgang::unbekannt) {
        forms::MsgBox(buchung_unbekannt_text, forms::vbExclamation | forms::vbOKOnly,
                      QStringLiteral("Fehler"));
        return e;
    }
    if (!lauf.gespeichert()) {
        forms::MsgBox(Public::meldung_mit_ursache(buchung_fehlgeschlagen_text, lauf.ursache),
                      forms::vbExclamation | forms::vbOKOnly, QStringLiteral("Fehler"));
        return e;
    }
    e.gebucht = wechsel.ok();
    const belegzustand::Zustand &z = wechsel.vorher;
    e.storniert = !e.gebucht
        && (z.status == QLatin1String("STORNIERT")
            || z.zahlung_status == QLatin1String("STORNIERT"));
    if (!e.gebucht) {
        if (wechsel.art != belegzustand::Ergebnis::Art::schon)
            protokoll(QStringLiteral("%1 %2 nur ausgegeben: %3")
                          .arg(sorte.art)
                          .arg(a.nummer)
                          .arg(wechsel.meldung));
        return e;
    }

    const auto &protokollieren = public2::fensteranbindung().aktion_status_protokollieren;
    const qint64 beleg = sorte.lieferschein ? a.rechnung_nr : a.nummer;
    if (protokollieren)
        protokollieren(static_cast<qint32>(beleg), static_cast<qint32>(a.kunde),
                       sorte.lieferschein
                           ? QStringLiteral("Lieferschein Nr. %1 erstellt").arg(a.nummer)
                           : QStringLiteral("Rechnung erstellt"));
    return e;
}

} // namespace belege
