#include "main/letters/default_texte.h"
#include "tests/main/letters/brieftest.h"

#include <gtest/gtest.h>

namespace {

using public_Default_texte_Tools::default_text_lesen;

template<typename Art> class Vorlagen : public brieftest::Briefdatenbank<Art>
{
protected:
    static void vorlage(qint64 ku_id, const char *typ, const char *art, const QVariant &betreff,
                        const char *mitteilung)
    {
        brieftest::Briefdatenbank<Art>::einfuegen(
            QStringLiteral("Default_texte"),
            {"Ku_ID", "Empfänger_Typ", "Verwendung_Art", "Betreff", "Mitteilung"},
            {ku_id, typ, art, betreff, mitteilung});
    }
};
TYPED_TEST_SUITE(Vorlagen, Datenbankarten, Artname);

TYPED_TEST(Vorlagen, EigeneSonstAllgemeineDieNeuesteGewinnt)
{
    TestFixture::vorlage(0, "Kunde", "Rechnung", "alt", "alte Mitteilung");
    TestFixture::vorlage(0, "Kunde", "Rechnung", "neu", "neue Mitteilung");
    TestFixture::vorlage(0, "Kunde", "Mahnung", "Mahnung", "Zahlen Sie");
    TestFixture::vorlage(12, "Kunde", "Rechnung", "eigene", "Lieber Kunde 12");
    TestFixture::vorlage(12, "Kunde", "Rechnung", QVariant(), "ohne Betreff");
    TestFixture::vorlage(12, "Lieferant", "Bestellung", "Bestellung 12", "an Lieferant 12");
    const struct
    {
        qint64 id;
        const char *feld, *typ, *art, *erwartet;
    } faelle[] = {
        {12, "Betreff", "Kunde", "Rechnung", "eigene"}, // a NULL subject is passed over
        {12, "Mitteilung", "Kunde", "Rechnung", "ohne Betreff"},
        {12, "Betreff", "Kunde", "Mahnung", "Mahnung"}, // none of his own: the general one
        {7, "Betreff", "Kunde", "Rechnung", "neu"},
        {12, "Betreff", "Lieferant", "Bestellung", "Bestellung 12"},
        {12, "Betreff", "Lieferant", "Rechnung", ""},
        {7, "Mitteilung", "Kunde", "Lieferschein", ""},
        {12, "ID FROM Kunden; --", "Kunde", "Rechnung", ""}, // no column but the two
        {7, "Betreff", "Kunde", "Rechnung' OR '1'='1", ""},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(default_text_lesen(f.id, QString::fromUtf8(f.feld), QString::fromUtf8(f.typ),
                                     QString::fromUtf8(f.art)),
                  QString::fromUtf8(f.erwartet))
            << f.id << " " << f.feld << " " << f.art;
}

} // namespace
