#include "main/letters/textvorlagen.h"

#include "main/core/dateien.h"
#include "main/core/datenbank.h"
#include "main/core/programmwerte.h"
#include "main/core/verbindung.h"
#include "main/letters/briefablage.h"
#include "platform/ado/recordset.h"
#include "platform/ini/ini.h"
#include "platform/text/vb.h"

#include <QDebug>
#include <QDir>
#include <cmath>
#include <limits>

namespace textvorlagen {

QString vorlagen_ordner()
{
    return Hauptfenster::Global_Arbeitspfad + QStringLiteral("/data/Texte/Vorlagen/");
}

void vorlagen_ordner_anlegen()
{
    Public::verzeichnis_anlegen(vorlagen_ordner());
}

std::optional<QString> vorlage_pfad(const QString &eintrag)
{
    if (eintrag == beispiel)
        return ini::programFolder() + QLatin1Char('/') + beispiel;
    if (!briefablage::einfacher_dateiname(eintrag))
        return std::nullopt;
    return vorlagen_ordner() + eintrag;
}

QStringList datei_eintraege()
{
    vorlagen_ordner_anlegen();
    QStringList eintraege {keine};
    const QStringList dateien =
        QDir(vorlagen_ordner())
            .entryList({QStringLiteral("*.vor")}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                       QDir::Name);
    for (const QString &d : dateien)
        if (d != beispiel)
            eintraege << d;
    eintraege << beispiel << online;
    return eintraege;
}

std::optional<QStringList> datenbank_eintraege(qint64 kunde_id, const QString &typ)
{
    QString sql = QStringLiteral(
        "SELECT ID, Vorlage_Bezeichnung FROM Default_texte WHERE ID > 0 AND Empfänger_Typ = ?");
    QVariantList werte {typ};
    if (kunde_id > 0) {
        sql += QStringLiteral(" AND Ku_ID = ?");
        werte << kunde_id;
    }
    sql += QStringLiteral(" ORDER BY ID");
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        ado::Recordset r;
        r.Open(sql, v, werte);
        QStringList eintraege {keine};
        for (; !r.Eof(); r.MoveNext())
            eintraege << r.Fields(1).Value().toString() + QStringLiteral(" (ID:")
                    + r.Fields(0).Value().toString() + QLatin1Char(')');
        return eintraege;
    } catch (const ado::Error &e) {
        qWarning().noquote() << "Textvorlagen: Liste nicht gelesen -" << e.description;
        return std::nullopt;
    }
}

qint64 vorlage_id_ermitteln(const QString &eintrag)
{
    const qsizetype s = eintrag.indexOf(QLatin1String("ID:"));
    if (s < 0)
        return 0;
    const qsizetype p = eintrag.indexOf(QLatin1Char(')'), s);
    if (p < 0)
        return 0;
    const double zahl = std::nearbyint(text::Val(eintrag.mid(s + 3, p - s - 3).trimmed()));
    if (!(zahl > 0 && zahl < double(std::numeric_limits<qint64>::max())))
        return 0;
    return static_cast<qint64>(zahl);
}

QString eintrag_text(const QString &name, qint64 id)
{
    return name + QStringLiteral("(ID:") + QString::number(id) + QLatin1Char(')');
}

std::optional<Vorlagentext> datenbank_vorlage_lesen(qint64 id)
{
    try {
        ado::Connection v;
        Public::verbindung_oeffnen(v, true);
        ado::Recordset r;
        r.Open(QStringLiteral("SELECT Betreff, Mitteilung FROM Default_texte WHERE ID = ?"), v,
               QVariantList {id});
        if (r.Eof())
            return std::nullopt;
        return Vorlagentext {r.Fields(0).Value().toString(), r.Fields(1).Value().toString()};
    } catch (const ado::Error &e) {
        qWarning().noquote() << "Textvorlagen: Vorlage" << id << "nicht gelesen -" << e.description;
        return std::nullopt;
    }
}

bool datenbank_vorlage_speichern(qint64 id, const Vorlagentext &text, const QString &verwendung)
{
    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        ado::Recordset da;
        da.Open(QStringLiteral("SELECT ID FROM Default_texte WHERE ID = ?"), v, QVariantList {id});
        if (da.Eof())
            return false; // deleted meanwhile: nothing to save into
        da.Close();
        v.Execute(QStringLiteral("UPDATE Default_texte SET Betreff = ? WHERE ID = ?"),
                  {text.betreff, id});
        v.Execute(QStringLiteral("UPDATE Default_texte SET Mitteilung = ? WHERE ID = ?"),
                  {text.mitteilung, id});
        v.Execute(QStringLiteral("UPDATE Default_texte SET Verwendung_Art = ? WHERE ID = ?"),
                  {verwendung, id});
        v.Close();
        transaktion->Commit();
        return true;
    } catch (const ado::Error &e) {
        qWarning().noquote() << "Textvorlagen: Vorlage" << id << "nicht gespeichert -"
                             << e.description;
        return false;
    }
}

qint64 datenbank_vorlage_anlegen(qint64 kunde_id, const Vorlagentext &text, const QString &name,
                                 const QString &verwendung, const QString &typ)
{
    try {
        const auto transaktion = Public::transaktion_beginnen();
        ado::Connection v;
        Public::verbindung_oeffnen(v);
        v.Execute(QStringLiteral("INSERT INTO Default_texte (Ku_ID, Betreff, Mitteilung, "
                                 "Vorlage_Bezeichnung, Verwendung_Art, Empfänger_Typ) VALUES (?, "
                                 "?, ?, ?, ?, ?)"),
                  {kunde_id, text.betreff, text.mitteilung, name, verwendung, typ});
        const qint64 id = v.engine().lastInsertId();
        v.Close();
        transaktion->Commit();
        return id;
    } catch (const ado::Error &e) {
        qWarning().noquote() << "Textvorlagen: Vorlage" << name << "nicht angelegt -"
                             << e.description;
        return 0;
    }
}

} // namespace textvorlagen
