#include "main/shell/anrufer.h"

#include "main/core/internet.h"
#include "main/core/programmwerte.h"
#include "main/shell/webbrowser.h"
#include "platform/ado/connection.h"
#include "platform/ado/engine.h"
#include "platform/forms/forms.h"
#include "platform/text/vb.h"

#include <exception>

namespace anrufer {

namespace {

const QStringList telefon_spalten = {
    QStringLiteral("Tel1"),
    QStringLiteral("Tel2"),
    QStringLiteral("mobil"),
    QStringLiteral("Fax"),
    QStringLiteral("Tel1_Liefer_Adr"),
    QStringLiteral("Tel2_Liefer_Adr"),
    QStringLiteral("mobil_Liefer_Adr"),
    QStringLiteral("Fax_Liefer_Adr"),
};

template<class F> void ohne_fehler(F &&schritt)
{
    try {
        schritt();
    } catch (...) {
        // The help entries pass over every failure.
    }
}

WebBrowser *webansicht()
{
    return forms::instance<WebBrowser>();
}

} // namespace

Anruf anruf_nachschlagen(const QString &nummer)
{
    Anruf anruf;
    if (!(text::Val(nummer) > 0))
        return anruf;

    ado::Connection verbindung;
    verbindung.Provider = QStringLiteral("Microsoft.Jet.OLEDB.4.0");
    verbindung.Properties(QStringLiteral("Jet OLEDB:Database Password")).Value =
        Public::DB_Passwort_MDB;
    verbindung.Open(Public::DB_Pfad);

    QStringList bedingungen;
    QVariantList werte;
    for (const QString &spalte : telefon_spalten) {
        bedingungen << spalte + QStringLiteral(" = ?");
        werte << nummer;
    }
    ado::Recordset rs = verbindung.Execute(QStringLiteral("SELECT id, Name FROM Kunden WHERE ")
                                               + bedingungen.join(QStringLiteral(" OR ")),
                                           werte);
    if (rs.RecordCount() > 0) {
        try {
            rs.MoveFirst();
            const QString name = rs.Fields(QStringLiteral("Name")).Value().toString();
            anruf.beschriftung =
                QStringLiteral("Anruf: ") + name + QStringLiteral(" (") + nummer + QLatin1Char(')');
            anruf.name_id = rs.Fields(QStringLiteral("id")).Value().toString();
        } catch (const ado::Error &) {
            // What was read so far stays.
        }
    }
    return anruf;
}

void anrufer_kunde_oeffnen(const QString &name_id,
                           const std::function<void(const QString &id)> &oeffnen)
{
    if (text::Val(name_id) == 0 || !oeffnen)
        return;
    oeffnen(name_id);
}

QString hilfe_lokal_pfad()
{
    return Hauptfenster::Global_Arbeitspfad + QStringLiteral("/hilfe.pdf");
}

QString hilfe_online_adresse(const QString &hersteller_url, const QString &branchen_skin)
{
    return hersteller_url
        + (branchen_skin == QLatin1String("limora.skin")
               ? QStringLiteral("/software/download/limora/hilfe.pdf")
               : QStringLiteral("/software/download/vexa/hilfe.pdf"));
}

QString support_anfrage_adresse(const QString &hersteller_url)
{
    return hersteller_url + QStringLiteral("/mail/online_support_anfrage_korvalis.php");
}

void hilfe_lokal_zeigen()
{
    ohne_fehler([] { webansicht()->Show(); });
    ohne_fehler([] { webansicht()->container()->showMaximized(); });
    ohne_fehler([] { webansicht()->Navigate(hilfe_lokal_pfad()); });
}

void hilfe_online_zeigen(const QString &hersteller_url, const QString &branchen_skin)
{
    ohne_fehler([] { webansicht()->Show(); });
    ohne_fehler([] { webansicht()->container()->showMaximized(); });
    ohne_fehler(
        [&] { webansicht()->Navigate(hilfe_online_adresse(hersteller_url, branchen_skin)); });
}

void online_support_zeigen(const QString &hersteller_url, QWidget *hauptfenster)
{
    if (!Public::internet_verbunden()) {
        forms::MsgBox(QStringLiteral("Bitte eine Internetverbindung herstellen!"),
                      forms::vbOKOnly | forms::vbExclamation, QStringLiteral("Online Verbindung"));
        return;
    }
    ohne_fehler([] { webansicht()->Show(); });
    ohne_fehler([&] {
        QWidget *fenster = webansicht()->container();
        // The width before the resize below, as the window has it now.
        const int links = (hauptfenster ? hauptfenster->width() / 2 : 0) - fenster->width() / 2;
        fenster->move(links, forms::twips(100));
    });
    ohne_fehler([] {
        QWidget *fenster = webansicht()->container();
        fenster->resize(forms::twips(10575), forms::twips(12840));
    });
    ohne_fehler([&] { webansicht()->Navigate(support_anfrage_adresse(hersteller_url)); });
}

} // namespace anrufer
