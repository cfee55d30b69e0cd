#pragma once

// The customer's files below the work folder: the folders, the names of the files a customer's
// documents and pictures get, and the text documents (rich text in ".doc" files) of the
// documents panel.
//
// Files of all customers share one folder and are told apart by the prefix "<ID>_". Names the
// user types become safe file names (no folder parts, no characters a file system refuses) and
// every generated name is checked to stay in its folder; a name already taken gets the next free
// number, so no file is ever written over. A customer without an ID (none shown, or a new one
// not saved yet) gets no files: its files would carry another customer's prefix.

#include <QString>
#include <QStringList>
#include <optional>

namespace kundendokumente {

// data/kunden/<unterordner> below the work folder; "" without a work folder.
QString kundenordner(const QString &arbeitspfad, const QString &unterordner);
QString fotoordner(const QString &arbeitspfad); // photos: pics
QString bilderordner(const QString &arbeitspfad); // pictures of all customers: bilder
QString texteordner(const QString &arbeitspfad); // text documents of all customers: texte
// The customer's own document folder: Dokumentablage/<ID>; "" for no customer.
QString dokumentablage(const QString &arbeitspfad, qint32 kunden_id);

// File names (without folder) of the customer's files in the folder: "<ID>_*" with one of the
// extensions (lower case, without dot), in name order. Empty for no customer.
QStringList dateien_des_kunden(const QString &ordner, qint32 kunden_id,
                               const QStringList &endungen);

// A free name "<ID>_<n>_<name>.<endung>" in the folder: n starts at the number of the
// customer's files listed there and goes up while the name is taken. Nothing for no customer or
// when the typed name leaves no safe name.
std::optional<QString> neuer_dateiname(const QString &ordner, qint32 kunden_id,
                                       const QString &eingabe, const QString &endung,
                                       const QStringList &endungen);

// The name of a file chosen in a list as a full path in the folder; nothing when the name would
// lead out of the folder.
std::optional<QString> pfad_im_ordner(const QString &ordner, const QString &name);

inline const QStringList text_endungen = {QStringLiteral("doc")};

// Creates the empty text document of the typed name for the customer; its file name, or nothing
// when nothing was created (the reason in the log).
std::optional<QString> textdokument_anlegen(const QString &arbeitspfad, qint32 kunden_id,
                                            const QString &eingabe);

// Asks whether the file shall be deleted and deletes it on Yes. True when it was deleted.
bool datei_loeschen_nach_frage(const QString &pfad);

// --- Texts -----------------------------------------------------------------------------------

inline const QString name_frage = QStringLiteral("Bitte geben Sie einen Namen an...\r\r");
inline const QString name_titel = QStringLiteral("Datei speichern");
inline const QString textdokument_vorschlag = QStringLiteral("Neu_Textdokument");
// "Neues Textdokument wurde in " folder and name " erzeugt."
QString textdokument_erzeugt_text(const QString &ordner, const QString &name);
inline const QString name_ungueltig_text =
    QStringLiteral("Dieser Name kann nicht als Dateiname verwendet werden.\rBitte geben Sie einen "
                   "Namen mit Buchstaben oder Ziffern an.");
inline const QString ohne_kunde_titel = QStringLiteral("Kunde");
inline const QString ohne_kunde_text =
    QStringLiteral("Dokumente und Bilder können erst angelegt werden, wenn ein gespeicherter Kunde "
                   "angezeigt wird.\r\rBitte wählen Sie einen Kunden aus oder speichern Sie den "
                   "neu angelegten Kunden zuerst.");
inline const QString loeschen_titel = QStringLiteral("Datei löschen");
// "Soll die Datei " name " wirklich gelöscht werden?"
QString loeschen_frage(const QString &name);
inline const QString loeschen_fehler_text =
    QStringLiteral("Die Datei konnte nicht gelöscht werden.");
inline const QString dokument_titel = QStringLiteral("Dokument");
// "Das Dokument konnte nicht geladen werden:" CR the reason
QString laden_fehler_text(const QString &grund);
QString speichern_fehler_text(const QString &grund);

} // namespace kundendokumente
