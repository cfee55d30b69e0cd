/*
 * Works out where a customer's files lie below the work folder, and lists, names, creates and
 * deletes them. The folder functions share kundenordner and return an empty string when there is
 * no work folder, which the listing, naming and path functions take as a refusal. Files belong to
 * a customer by name alone: ID, underscore, running number, underscore, entered name.
 * neuer_dateiname builds such names and dateien_des_kunden finds them again, so the two patterns
 * must change together.
 */
#include "main/customers/kundendokumente.h"

#include "main/core/dateien.h"
#include "platform/forms/dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kundendokumente {

namespace {

QString echter_ordner(const QString &ordner)
{
    const QFileInfo info(ordner);
    const QString echt = info.canonicalFilePath();
    // A folder that does not exist has no canonical path; its cleaned absolute path stands in.
    return echt.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : echt;
}

} // namespace

QString kundenordner(const QString &arbeitspfad, const QString &unterordner)
{
    // Without this check a blank work path would give /data/kunden at the root of the drive.
    if (arbeitspfad.trimmed().isEmpty())
        return QString();
    // cleanPath removes the doubled slash: D:/work/ and pics give D:/work/data/kunden/pics.
    return QDir::cleanPath(arbeitspfad + QStringLiteral("/data/kunden/") + unterordner);
}

QString fotoordner(const QString &arbeitspfad)
{
    return kundenordner(arbeitspfad, QStringLiteral("pics"));
}

QString bilderordner(const QString &arbeitspfad)
{
    return kundenordner(arbeitspfad, QStringLiteral("bilder"));
}

QString texteordner(const QString &arbeitspfad)
{
    return kundenordner(arbeitspfad, QStringLiteral("texte"));
}

QString dokumentablage(const QString &arbeitspfad, qint32 kunden_id)
{
    // Otherwise all customers not yet saved would share the folder 0.
    if (kunden_id <= 0)
        return QString();
    return kundenordner(arbeitspfad,
                        QStringLiteral("Dokumentablage/") + QString::number(kunden_id));
}

QStringList dateien_des_kunden(const QString &ordner, qint32 kunden_id, const QStringList &endungen)
{
    if (kunden_id <= 0 || ordner.isEmpty())
        return {};
    QStringList muster;
    for (const QString &endung : endungen)
        muster << QString::number(kunden_id) + QStringLiteral("_*.") + endung;
    return QDir(ordner).entryList(muster, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

std::optional<QString> neuer_dateiname(const QString &ordner, qint32 kunden_id,
                                       const QString &eingabe, const QString &endung,
                                       const QStringList &endungen)
{
    const std::optional<QString> name = Public::sicherer_dateiname(eingabe);
    if (kunden_id <= 0 || ordner.isEmpty() || !name)
        return std::nullopt;
    const QDir dir(ordner);
    // Counting starts at the number of files present, across all of endungen. Example: customer 12
    // has two files and enters Brief, so 12_2_Brief.doc is tried, then 12_3_Brief.doc if that
    // exists. The number only helps to find a free name; after deletions it can occur twice with
    // different names.
    for (qsizetype n = dateien_des_kunden(ordner, kunden_id, endungen).size();; ++n) {
        // Name and ending go in with one arg call, so a percent sign followed by a digit in the
        // entered name is not taken for a placeholder.
        const QString kandidat =
            QStringLiteral("%1_%2_%3.%4").arg(kunden_id).arg(n).arg(*name, endung);
        if (!QFileInfo::exists(dir.filePath(kandidat)))
            return kandidat;
    }
}

std::optional<QString> pfad_im_ordner(const QString &ordner, const QString &name)
{
    // Only a bare file name is accepted; a separator or a dot name could lead out of the folder.
    if (ordner.isEmpty() || name.isEmpty() || name.contains(QLatin1Char('/'))
        || name.contains(QLatin1Char('\\')) || name == QLatin1String(".")
        || name == QLatin1String(".."))
        return std::nullopt;
    const QString pfad = QDir(ordner).filePath(name);
    // Empty for a file that does not exist yet, which is accepted so that callers can also form
    // the path of a new file. The slash added to the folder in the comparison keeps a neighbour
    // such as bilder2 from passing as bilder.
    const QString echt = QFileInfo(pfad).canonicalFilePath();
    // An existing file must really lie in the folder (a link could lead elsewhere).
    if (!echt.isEmpty() && !echt.startsWith(echter_ordner(ordner) + QLatin1Char('/')))
        return std::nullopt;
    return pfad;
}

std::optional<QString> textdokument_anlegen(const QString &arbeitspfad, qint32 kunden_id,
                                            const QString &eingabe)
{
    const QString ordner = texteordner(arbeitspfad);
    if (ordner.isEmpty())
        return std::nullopt;
    // The folder must exist before the file can be opened for writing.
    Public::verzeichnis_anlegen(ordner);
    const std::optional<QString> name =
        neuer_dateiname(ordner, kunden_id, eingabe, QStringLiteral("doc"), text_endungen);
    if (!name)
        return std::nullopt;
    // neuer_dateiname only looks for a free name; opening the file takes it. The document starts
    // empty, is closed when datei goes out of scope, and the caller gets the name without its
    // folder.
    QFile datei(QDir(ordner).filePath(*name));
    // NewOnly: a file that appeared meanwhile is never emptied.
    if (!datei.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        qWarning("Textdokument %s: %s", qPrintable(datei.fileName()),
                 qPrintable(datei.errorString()));
        return std::nullopt;
    }
    return name;
}

bool datei_loeschen_nach_frage(const QString &pfad)
{
    const QString name = QFileInfo(pfad).fileName();
    // The second button, No, is the default, so pressing Enter deletes nothing.
    if (forms::MsgBox(loeschen_frage(name),
                      forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2, loeschen_titel)
        != forms::vbYes)
        return false;
    QFile datei(pfad);
    // False covers both a No and a failed removal; only the failure is logged and shown here.
    if (!datei.remove()) {
        qWarning("Kundendatei %s nicht gelöscht: %s", qPrintable(pfad),
                 qPrintable(datei.errorString()));
        forms::MsgBox(loeschen_fehler_text, forms::vbExclamation, loeschen_titel);
        return false;
    }
    return true;
}

QString textdokument_erzeugt_text(const QString &ordner, const QString &name)
{
    return QStringLiteral("Neues Textdokument wurde in ")
        + QDir::toNativeSeparators(ordner + QLatin1Char('/')) + name + QStringLiteral(" erzeugt.");
}

QString loeschen_frage(const QString &name)
{
    return QStringLiteral("Soll die Datei ") + name + QStringLiteral(" wirklich gelöscht werden?");
}

QString laden_fehler_text(const QString &grund)
{
    return QStringLiteral("Das Dokument konnte nicht geladen werden:\r") + grund;
}

QString speichern_fehler_text(const QString &grund)
{
    return QStringLiteral("Das Dokument konnte nicht gespeichert werden:\r") + grund;
}

} // namespace kundendokumente
