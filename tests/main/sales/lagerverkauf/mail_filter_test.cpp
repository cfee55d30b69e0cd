#include "main/sales/mail_filter.h"

#include <gtest/gtest.h>

namespace mail_filter_test {

using namespace Mail_Filter;

// The end-of-auction keys spell the format with a hyphen and some fields too; the table spells
// them with "_". The comparison is exact otherwise; the other four kinds of mail are there too.
TEST(MailFilter, VorgabeJeSchluessel)
{
    const QString nbsp(QChar(0x00A0));
    const std::pair<const char *, QString> faelle[] = {
        {"MAIL_Import_Verkauf_Normale-Auktion_E-Mail_nach_var",
         QStringLiteral(")#vbSp#[Kontakt#vbSp#")},
        {"MAIL_Import_Verkauf_Normale-Auktion_Artikel-ausgelaufen-am_vor_var",
         QStringLiteral("Verkaufsdatum:#vbSp#")},
        {"MAIL_Import_Verkauf_Normale_Auktion_Menge_vor_var", QStringLiteral("Menge:#vbSp##vbSp#")},
        {"MAIL_Import_Verkauf_Normale-Auktion_Porto_nach_var", QStringLiteral("#vbSp##vbCr# ")},
        {"mail_import_verkauf_normale_auktion_menge_vor_var", QString()},
        {"MAIL_Import_Verkauf_Benutzerdefiniert1_Name_vor_var", QString()},
        {"MAIL_Import_Verkauf_Normale_Auktion_Artikel_eingestellt_am_vor_var", QString()},
        {"MAIL_Import_Verkauf_Sofort_Kauf_E_Mail_nach_var",
         QStringLiteral(")#vbSp#[#vbSp#Kontakt#vbSp#mit#vbSp#Käufer#vbSp#aufnehmen#vbSp#]#vbSp#"
                        "#vbSp##vbCr#")},
        {"MAIL_Import_Verkauf_Shop_Porto_nach_var",
         QStringLiteral("#vbSp#für#vbSp#den#vbSp#ersten#vbSp#Artikel,#vbSp#")},
        {"MAIL_Import_Kauf_Normale_Auktion_E-Mail_nach_var",
         QStringLiteral(")#vbSp#[Kontakt#vbSp#zu")},
        {"MAIL_Import_Kauf_Normale_Auktion_Menge_vor_var", QString()},
        {"MAIL_Import_Kauf_Sofort_Kauf_Name_vor_var",
         QStringLiteral("Name:") + QStringLiteral("#vbSp#").repeated(15)},
        {"MAIL_Import_Kauf_Sofort_Kauf_Artikelpreis_vor_var",
         QStringLiteral("Sofort-Kaufen-Preis:#vbSp##vbSp##vbSp#EUR") + nbsp},
    };
    for (const auto &[schluessel, marker] : faelle)
        EXPECT_EQ(mail_filter_vorgabe(QString::fromUtf8(schluessel)), marker) << schluessel;
    EXPECT_EQ(marker_entschluesseln(mail_filter_vorgabe(
                  QStringLiteral("MAIL_Import_Verkauf_Normale-Auktion_E-Mail_nach_var"))),
              QStringLiteral(") [Kontakt "));
}

// Every line end, also a lone CR or LF, is stored as "#vbCr#" and comes back as CR LF; a marked
// "#vbSp#" comes back as a blank (nothing escapes "#").
TEST(MailFilter, VerschluesselnUndZurueck)
{
    struct Fall
    {
        const char *markiert, *gespeichert, *gelesen;
    };
    const Fall faelle[] = {
        {"Name: ", "Name:#vbSp#", "Name: "},
        {"Preis:\r\nEUR ", "Preis:#vbCr#EUR#vbSp#", "Preis:\r\nEUR "},
        {"Herr\rName:", "Herr#vbCr#Name:", "Herr\r\nName:"},
        {"a\nb\r\n\r", "a#vbCr#b#vbCr##vbCr#", "a\r\nb\r\n\r\n"},
        {"x#vbSp#y", "x#vbSp#y", "x y"},
        {"", "", ""},
    };
    for (const Fall &f : faelle) {
        const QString gespeichert = marker_verschluesseln(QString::fromUtf8(f.markiert));
        EXPECT_EQ(gespeichert, QString::fromUtf8(f.gespeichert)) << f.markiert;
        EXPECT_EQ(marker_entschluesseln(gespeichert), QString::fromUtf8(f.gelesen)) << f.markiert;
    }
}

// config.ini keeps 199 characters of the stored form and Windows-1252 only: anything else is
// refused with its reason instead of reading back different.
TEST(MailFilter, SpeicherfehlerMitGrund)
{
    EXPECT_EQ(speicherfehler(QString(199, QLatin1Char('a'))), QString());
    EXPECT_EQ(speicherfehler(QStringLiteral("Preis: 5 € – „netto“")), QString());
    EXPECT_EQ(speicherfehler(marker_verschluesseln(QString(34, QLatin1Char(' ')))),
              QStringLiteral("Der markierte Suchtext ist zu lang: gespeichert hat er 204 Zeichen "
                             "(jedes Leerzeichen und jeder Zeilenumbruch zählt sechs), erlaubt "
                             "sind höchstens 199. Es wurde nichts gespeichert."));
    EXPECT_EQ(speicherfehler(QStringLiteral("Preis → 5 😀 →")),
              QStringLiteral("Der markierte Suchtext enthält Zeichen, die in der Datei config.ini "
                             "nicht gespeichert werden können: → 😀. Es wurde nichts "
                             "gespeichert."));
}

} // namespace mail_filter_test
