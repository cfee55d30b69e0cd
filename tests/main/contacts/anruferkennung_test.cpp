#include "main/contacts/Capi_Anruferkennung.h"
#include "main/contacts/anrufbehandlung.h"
#include "main/contacts/kontakte_umgebung.h"
#include "platform/capi/nachrichten.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/core/temp_programmordner.h"

#include <QFile>
#include <deque>
#include <gtest/gtest.h>

namespace anruferkennung_test {

// Stands in for the ISDN card: hands out the queued messages and keeps what was sent.
class Kartenersatz : public capi::Schnittstelle
{
public:
    std::optional<quint32> registrieren(quint32 v, quint32 b, quint32 l) override
    {
        registriert = {v, b, l};
        return 0x10007;
    }
    bool senden(quint32 anwendung, const QByteArray &nachricht) override
    {
        EXPECT_EQ(anwendung, 0x10007u);
        gesendet.push_back(nachricht);
        return true;
    }
    std::optional<QByteArray> holen(quint32) override
    {
        if (eingang.empty())
            return std::nullopt;
        QByteArray n = eingang.front();
        eingang.pop_front();
        return n;
    }
    void freigeben(quint32) override { ++freigaben; }

    std::vector<quint32> registriert;
    std::deque<QByteArray> eingang;
    std::vector<QByteArray> gesendet;
    int freigaben = 0;
};

QByteArray hex(const char *h)
{
    return QByteArray::fromHex(h);
}

// A CONNECT_IND of application 7, message number 0x0102, with CIP 0x0010 and these structures.
QByteArray connect_ind(quint32 plci, const QByteArray &strukturen)
{
    QByteArray n;
    const int laenge = 8 + 4 + 2 + int(strukturen.size());
    n.append(char(laenge & 0xFF)).append(char(laenge >> 8));
    n.append(hex("0700"
                 "02"
                 "82"
                 "0201"));
    for (int i = 0; i < 4; ++i)
        n.append(char((plci >> (8 * i)) & 0xFF));
    n.append(hex("1000"));
    return n + strukturen;
}

QByteArray disconnect_ind(quint32 plci, quint16 grund)
{
    QByteArray n = hex("0e00"
                       "0700"
                       "04"
                       "82"
                       "0301");
    for (int i = 0; i < 4; ++i)
        n.append(char((plci >> (8 * i)) & 0xFF));
    n.append(char(grund & 0xFF)).append(char(grund >> 8));
    return n;
}

TEST(CapiNachrichten, AnrufAusConnectInd)
{
    const struct
    {
        const char *strukturen; // called party number, then calling party number
        const char *anrufer;
        const char *msn;
    } faelle[] = {
        {"0481313233"
         "09"
         "0180"
         "33303132333435",
         "03012345", "123"},
        {"0481313233"
         "09"
         "0180"
         "30333031323334",
         "0301234", "123"},
        {"0481313233"
         "02"
         "0120",
         "ISDN Hidden", "123"},
        {"0481313233"
         "02"
         "2121",
         "ISDN Hidden", "123"},
        {"0481313233"
         "02"
         "1020",
         "HideCode  16", "123"},
        {"0481313233"
         "02"
         "0020",
         "Unbekannt", "123"},
        {"0481313233"
         "02"
         "0100",
         "", "123"},
        {"0481313233"
         "00",
         "Error", "123"},
        {"00"
         "05"
         "0180"
         "373737",
         "0777", ""},
        // Lengths that run past the message count only as far as it holds.
        {"c8813132", "Error", "12"},
        {"0181"
         "ff"
         "0180"
         "3132",
         "012", ""},
    };
    for (const auto &f : faelle) {
        const QByteArray nach_plci = hex("1000") + hex(f.strukturen);
        const capi::Anruf a = capi::anruf_lesen(nach_plci);
        EXPECT_EQ(a.anrufer, QString::fromUtf8(f.anrufer)) << f.strukturen;
        EXPECT_EQ(a.msn, QString::fromUtf8(f.msn)) << f.strukturen;
    }
}

TEST(CapiNachrichten, GesendeteNachrichtenByteGenau)
{
    EXPECT_EQ(capi::listen_req(7).toHex(),
              QByteArray("1a00"
                         "0700"
                         "0580"
                         "0100"
                         "01000000"
                         "00000000"
                         "01000000"
                         "00000000"
                         "0000"));
    EXPECT_EQ(capi::alert_req(7, 0x04030201).toHex(),
              QByteArray("1100"
                         "0700"
                         "0180"
                         "0000"
                         "01020304"
                         "0000000000"));
    EXPECT_EQ(capi::connect_resp(7, 0x0102, 0x04030201).toHex(),
              QByteArray("1b00"
                         "0700"
                         "0283"
                         "0201"
                         "01020304"
                         "0100"
                         "00000000000000000000000000"));
    EXPECT_EQ(capi::kurze_antwort(7, capi::DISCONNECT, 0x0301, 0x11).toHex(),
              QByteArray("0c00"
                         "0700"
                         "0483"
                         "0103"
                         "11000000"));
    EXPECT_EQ(capi::kurze_antwort(7, capi::INFO, 5, 0x11).toHex(),
              QByteArray("0c00"
                         "0700"
                         "0883"
                         "0500"
                         "11000000"));
}

TEST(CapiNachrichten, Beendigungsgruende)
{
    const std::pair<quint16, const char *> faelle[] = {
        {0x3304, "Angenommen am Computer"}, {0x3490, "Anrufer hat aufgelegt"},
        {0x349A, "Angenommen am S0-Bus"},   {0x349F, "Anruf umgeleitet"},
        {0x34E6, "Abbruch durch VSt"},      {0x3301, "13057"}};
    for (const auto &[grund, text] : faelle)
        EXPECT_EQ(capi::grund_text(grund), QString::fromUtf8(text));
}

class Anrufe : public ::testing::Test
{
protected:
    QString log() const { return ordner_.datei(QStringLiteral("caller.log")); }

    QByteArray log_inhalt() const
    {
        QFile f(log());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    anruferkennung::Rueckrufe rueckrufe()
    {
        anruferkennung::Rueckrufe r;
        r.anrufer_melden = [this](const QString &a) {
            gemeldet << a;
            if (nachschlagen_scheitert)
                throw std::runtime_error("Datenbank nicht erreichbar");
        };
        r.neuer_anruf = [this](const QString &z) {
            angezeigt << z;
        };
        r.datum = [] {
            return QStringLiteral("18.12.2026");
        };
        r.zeit = [] {
            return QStringLiteral("09:15:02");
        };
        return r;
    }

    TempProgrammordner ordner_;
    Kartenersatz karte;
    QStringList gemeldet, angezeigt;
    bool nachschlagen_scheitert = false;
};

TEST_F(Anrufe, UeberlappendeAnrufeEndenJederAufSeinerZeile)
{
    anruferkennung::Anrufbehandlung b(&karte, log(), rueckrufe());
    b.starten();
    EXPECT_EQ(karte.registriert, (std::vector<quint32> {2, 7, 2048}));
    ASSERT_EQ(karte.gesendet.size(), 1u);
    EXPECT_EQ(karte.gesendet[0], capi::listen_req(7));

    // The look-up fails: the call is still listed and answered.
    nachschlagen_scheitert = true;
    karte.eingang = {connect_ind(0x101,
                                 hex("0481313233"
                                     "09"
                                     "0180"
                                     "33303132333435")),
                     hex("0e00"
                         "0700"
                         "0581"
                         "0100"
                         "07000000"
                         "0000"), // LISTEN_CONF: dropped
                     connect_ind(0x201,
                                 hex("0481343536"
                                     "02"
                                     "0120")),
                     hex("0e00"
                         "0700"
                         "0882"
                         "0401"
                         "01010000"
                         "0000"),
                     disconnect_ind(0x101, 0x349A),
                     disconnect_ind(0x201, 0x3301)};
    for (int i = 0; i < 7; ++i)
        b.nachricht_holen();

    EXPECT_EQ(gemeldet, (QStringList {"03012345", "ISDN Hidden"}));
    EXPECT_EQ(angezeigt,
              (QStringList {"03012345\t123\t18.12.2026\t09:15:02",
                            "ISDN Hidden\t456\t18.12.2026\t09:15:02"}));
    ASSERT_EQ(b.anrufe().size(), 2);
    EXPECT_EQ(b.anrufe()[0].felder,
              (QStringList {"ISDN Hidden", "456", "18.12.2026", "09:15:02", "13057"}));
    EXPECT_EQ(b.anrufe()[1].felder,
              (QStringList {"03012345", "123", "18.12.2026", "09:15:02", "Angenommen am S0-Bus"}));
    EXPECT_EQ(log_inhalt(),
              QByteArray("03012345\t123\t18.12.2026\t09:15:02\tAngenommen am S0-Bus\r\n"
                         "ISDN Hidden\t456\t18.12.2026\t09:15:02\t13057\r\n"));
    const std::vector<QByteArray> antworten = {
        capi::listen_req(7),
        capi::alert_req(7, 0x101),
        capi::connect_resp(7, 0x0102, 0x101),
        capi::alert_req(7, 0x201),
        capi::connect_resp(7, 0x0102, 0x201),
        capi::kurze_antwort(7, capi::INFO, 0x0104, 0x101),
        capi::kurze_antwort(7, capi::DISCONNECT, 0x0103, 0x101),
        capi::kurze_antwort(7, capi::DISCONNECT, 0x0103, 0x201)};
    EXPECT_EQ(karte.gesendet, antworten);
    b.beenden();
    EXPECT_EQ(karte.freigaben, 1);
}

TEST_F(Anrufe, ProtokollNeuesteZuerstUndOhneKarte)
{
    QFile f(log());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("0301\t1\t01.12.2026\t08:00:00\tAnruf umgeleitet\r\n"
            "0302\t1\t02.12.2026\t08:00:00\tAbbruch durch VSt\r\n"
            "M\xfcller, 0303\t2\t03.12.2026\t08:00:00\t13057\r\n");
    f.close();
    anruferkennung::Anrufbehandlung b(nullptr, log(), rueckrufe());
    b.starten();
    b.nachricht_holen();
    ASSERT_EQ(b.anrufe().size(), 3);
    EXPECT_EQ(b.anrufe()[0].felder, (QStringList {"Müller", "", "", "", ""}));
    EXPECT_EQ(b.anrufe()[1].felder.first(), "0302");
    EXPECT_EQ(b.anrufe()[2].felder.first(), "0301");
}

TEST_F(Anrufe, FensterListetAnrufeUndOeffnetNurMitNummerUndRecht)
{
    forms::ScriptedDialogs dialoge;
    kontakte::Umgebung vorher = kontakte::umgebung();
    auto *karte_im_fenster = new Kartenersatz;
    QStringList geoeffnet;
    bool recht = false;
    kontakte::umgebung().capi_oeffnen = [karte_im_fenster] {
        return std::unique_ptr<capi::Schnittstelle>(karte_im_fenster);
    };
    kontakte::umgebung().recht_pruefen = [&](const QString &r) {
        EXPECT_EQ(r, "PW_Kundenverwaltung");
        return recht;
    };
    kontakte::umgebung().kunde_nach_telefon_zeigen = [&](const QString &n) {
        geoeffnet << n;
    };
    kontakte::umgebung().anrufer_melden = [](const QString &) {
    };

    auto *f = forms::instance<Capi_Anruferkennung>();
    f->Show();
    EXPECT_EQ(f->Grid->Rows(), 2);
    EXPECT_EQ(f->tray_tipp(), "<Kein Anruf>");
    karte_im_fenster->eingang = {connect_ind(0x101,
                                             hex("0481313233"
                                                 "09"
                                                 "0180"
                                                 "33303132333435")),
                                 connect_ind(0x201,
                                             hex("0481343536"
                                                 "02"
                                                 "0120"))};
    f->Get_Capi_Message();
    f->Get_Capi_Message();
    ASSERT_EQ(f->Grid->Rows(), 3);
    EXPECT_EQ(f->Grid->TextMatrix(1, 0), "ISDN Hidden");
    EXPECT_EQ(f->Grid->TextMatrix(2, 0), "03012345");
    EXPECT_EQ(f->tray_tipp(),
              "ISDN Hidden\t456\t" + f->Grid->TextMatrix(1, 2) + "\t" + f->Grid->TextMatrix(1, 3));

    f->Grid->setRow(1);
    f->kunde_oeffnen();
    f->Grid->setRow(2);
    f->kunde_oeffnen();
    EXPECT_TRUE(geoeffnet.isEmpty());
    recht = true;
    f->cmd_Kundenverwaltung_oeffnen->click();
    EXPECT_EQ(geoeffnet, (QStringList {"03012345"}));

    f->anruferkennung_schliessen();
    EXPECT_FALSE(forms::isInstanceLoaded<Capi_Anruferkennung>());
    kontakte::umgebung() = vorher;
}

} // namespace anruferkennung_test
