/*
 * Fits the picture, document and communication controls into an already built customer window and
 * connects them to its fields. It builds the documents panel first, then the photo buttons, then
 * the small buttons beside the phone, e-mail, town, address and IP boxes. Handlers hold a pointer
 * to the window and read its boxes and customer ID when clicked, so a change of customer needs no
 * rewiring. Positions are worked out from the current geometry of the existing controls, so these
 * must have their places before dokumente_einbauen runs, and it must run once, since each run
 * narrows boxes further.
 */
#include "main/customers/kundendokumente_anbindung.h"

#include "main/articles/fensterbau.h"
#include "main/core/dateidialoge.h"
#include "main/customers/Kundenverwaltung.h"
#include "main/customers/kommunikation.h"
#include "main/customers/kundenbilder.h"
#include "main/customers/kundendokumente_panel.h"
#include "main/customers/kundenzeile.h"
#include "main/customers/notizen.h"
#include "platform/forms/listenbreite.h"

#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <limits>

namespace kunden {

namespace {

// Gives the box's current text, saved or not. An unknown column and a column without a box both
// give an empty string, so a caller can't tell them from an empty field.
QString feldtext(const Kundenverwaltung &f, const QString &spalte)
{
    const int index = feld_von_spalte(spalte);
    if (index < 0)
        return QString();
    const Textfeld *box = f.txtFields.find(index);
    return box ? box->text() : QString();
}

// Hands feldtext over as the lookup, so the fields are found by column name and kommunikation
// needs to know nothing of the window's boxes.
kommunikation::Kundenfelder kundenfelder(const Kundenverwaltung &f)
{
    return kommunikation::kundenfelder_lesen(
        [&f](const QString &spalte) { return feldtext(f, spalte); });
}

// A small button at the right end of a box, which gives up that room: nothing next to the box
// is covered.
QPushButton *knopf_im_feld(QWidget *box, const char *name, const QString &text, const QString &tipp,
                           int breite = 375)
{
    // The button gets the box's parent, not the box, as its own parent: both geometries are then
    // in the same coordinates.
    auto *knopf = new QPushButton(text, box->parentWidget());
    knopf->setObjectName(QString::fromLatin1(name));
    const QRect r = box->geometry();
    const int b = forms::twips(breite);
    // Both places come from r, the box before it shrinks. If the button is 25 pixels wide and the
    // gap 3, a box from 100 to 299 becomes 172 wide and ends at 271; the button runs from 299 + 1
    // - 25 = 275 to 299. QRect::right() is the last pixel inside, hence the + 1. A second call for
    // the same box starts from the narrowed box and puts its button left of the first.
    box->setGeometry(r.left(), r.top(), r.width() - b - forms::twips(45), r.height());
    knopf->setGeometry(r.right() + 1 - b, r.top(), b, r.height());
    knopf->setToolTip(tipp);
    // Qt doesn't show a child by itself when it is added to a parent that is already visible.
    knopf->show();
    return knopf;
}

// True when no other control of the page lies in the rectangle.
bool platz_frei(QWidget *seite, const QRect &platz, const QWidget *ausser)
{
    // Asks isHidden() and not isVisible(): on a page that isn't on screen yet no control is
    // visible, but only those hidden on purpose may be passed over.
    for (QWidget *w : seite->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != ausser && !w->isHidden() && w->geometry().intersects(platz))
            return false;
    // right() is the last pixel inside the rectangle, so on a page 500 wide 499 still fits and 500
    // doesn't.
    return platz.right() < seite->width();
}

// A map pin, for the map buttons.
QIcon kartensymbol()
{
    QPixmap bild(16, 16);
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(Qt::NoPen);
    maler.setBrush(QColor(0xd0, 0x30, 0x30));
    // The order makes the shape: the disc covers the flat top edge of the triangle, and the white
    // hole has to come last to lie on the disc.
    maler.drawPolygon(QPolygonF({QPointF(3.5, 7), QPointF(12.5, 7), QPointF(8, 15.5)}));
    maler.drawEllipse(QPointF(8, 6), 5, 5);
    maler.setBrush(Qt::white);
    maler.drawEllipse(QPointF(8, 6), 2, 2);
    return QIcon(bild);
}

} // namespace

// The one place where the window's ID is turned into an ID for files. Callers treat 0 as "no
// customer" and must not build file names from it.
qint32 dateien_kunden_id(const Kundenverwaltung &f)
{
    // Asked before the ID, so that a record still being entered gives 0 whatever ID the form
    // reports.
    if (f.maske.DATENSATZ_STATUS == Status::NEU)
        return 0;
    const std::optional<qint64> id = f.maske.gezeigte_id();
    // The form's ID has 64 bits, file names use 32. An ID of 2147483648 gives 0 here; a plain cast
    // would turn it into a negative number.
    if (!id || *id <= 0 || *id > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(*id);
}

// The returned panel belongs to its notebook page through Qt's parent link, so the caller must not
// delete it.
KundenDokumente *dokumente_einbauen(Kundenverwaltung &f)
{
    Kundenverwaltung *fenster = &f;

    // --- The documents panel ---
    QWidget *seite = f.SSTab_Notizen->widget(notiz_dokumente);
    auto *dokumente = new KundenDokumente(seite);
    // The panel takes the whole page and grows with it.
    auto *rahmen = new QVBoxLayout(seite);
    rahmen->setContentsMargins(0, 0, 0, 0);
    rahmen->addWidget(dokumente);
    // Passed as functions, not values: the panel asks again each time and so gets the customer
    // shown at that moment.
    dokumente->kunden_id = [fenster] {
        return dateien_kunden_id(*fenster);
    };
    dokumente->kundenfelder = [fenster] {
        return kundenfelder(*fenster);
    };
    // A text of the customer's folder opens in the letter editor when the program has one.
    if (kommunikation::anbindung().texteditor_datei)
        dokumente->texteditor_oeffnen = kommunikation::anbindung().texteditor_datei;
    // Bringing the tab to the front goes back to the text view with a fresh list, even when
    // pictures were shown there before.
    forms::on(f.SSTab_Notizen, &QTabWidget::currentChanged, dokumente, [dokumente](int tab) {
        if (tab == notiz_dokumente)
            dokumente->cmd_texte_ankucken_Click();
    });
    // Back on the notes with the documents in front: the list follows the customer shown now.
    forms::on(f.SSTab1, &QTabWidget::currentChanged, dokumente, [fenster, dokumente](int tab) {
        if (tab == tab_notizen && fenster->SSTab_Notizen->currentIndex() == notiz_dokumente)
            dokumente->cmd_texte_ankucken_Click();
    });

    // --- The photo ---
    const kundenbilder::Fotofeld foto {
        [fenster] { return fenster->txtFields(feld::Bild1)->text(); },
        [fenster](const QString &pfad) {
            // Setting the text is enough to change the picture too: the textChanged handler below
            // redraws it.
            fenster->txtFields(feld::Bild1)->setText(pfad);
        }};
    kundenbilder::fotoziel_registrieren(foto);
    // The functions in foto keep the window pointer. The target for the open dialog is therefore
    // taken out when the panel, which lives inside the window, is destroyed.
    QObject::connect(dokumente, &QObject::destroyed, [] {
        Public::dateiziel_entfernen(Public::Dateidialog::Oeffnen,
                                    QStringLiteral("Kundenverwaltung"));
    });
    auto *oeffnen = new QPushButton(QStringLiteral("&öffnen"), f.Bild1->parentWidget());
    oeffnen->setObjectName(QStringLiteral("cmd_oeffne_kunde_bild"));
    oeffnen->setToolTip(QStringLiteral("Foto mit dem Bildprogramm öffnen"));
    {
        // Both rectangles are copied before a button moves; the sums below need the old outer
        // edges.
        const QRect b = f.bild_scannen_2->geometry();
        const QRect a = f.cmd_suche_Bild->geometry();
        // The three buttons share the photo's width; "&öffnen" is the shortest.
        const int kurz = forms::twips(700);
        // With a left edge of 0, a right edge of 199, a short button of 47 and gaps of 4 this
        // gives (199 - 47 - 8) / 2 = 72: the buttons lie at 0 to 71, 76 to 147 and 153 to 199. The
        // third is set from the right edge, so a rounding remainder only widens the gap before it.
        const int breite = (b.right() - a.left() - kurz - 2 * forms::twips(60)) / 2;
        f.cmd_suche_Bild->setGeometry(a.left(), a.top(), breite, a.height());
        f.bild_scannen_2->setGeometry(a.left() + breite + forms::twips(60), a.top(), breite,
                                      a.height());
        oeffnen->setGeometry(b.right() + 1 - kurz, a.top(), kurz, a.height());
    }
    f.cmd_suche_Bild->setToolTip(QStringLiteral("Foto auswählen..."));
    forms::onClick(f.cmd_suche_Bild, fenster, [fenster, foto] {
        kundenbilder::foto_aus_datei(foto, dateien_kunden_id(*fenster));
    });
    forms::onClick(f.bild_scannen_2, fenster, [fenster, foto] {
        kundenbilder::foto_scannen(foto, dateien_kunden_id(*fenster),
                                   bilddateien::scanquelle_ermitteln());
    });
    forms::onClick(oeffnen, fenster, [foto] { kundenbilder::foto_oeffnen(foto.lesen()); });
    new artikel::fensterbau::Klick(f.Bild1, [foto] { kundenbilder::foto_zeigen(foto.lesen()); });
    // The path box drives the picture: a path typed by hand and one set through foto reach the
    // display the same way.
    QObject::connect(f.txtFields(feld::Bild1), &Textfeld::textChanged, fenster, [fenster] {
        kundenbilder::bild_anzeigen(fenster->Bild1, fenster->txtFields(feld::Bild1)->text());
    });

    // --- Communication ---
    const auto felder = [fenster] {
        // Read at the click, not while the window is built. The handlers below each keep a copy of
        // this small function.
        return kundenfelder(*fenster);
    };
    const std::pair<const char *, int> telefone[] = {{"Tel1", 1}, {"Tel2", 2}, {"mobil", 3}};
    for (const auto &[spalte, nummer] : telefone) {
        Textfeld *box = f.txtFields.find(feld_von_spalte(QLatin1String(spalte)));
        if (!box)
            continue;
        auto *k =
            knopf_im_feld(box, "cmd_anrufen", QStringLiteral("☎"), QStringLiteral("Nummer wählen"));
        // The three phone buttons share one object name; this property tells them apart.
        k->setProperty("Index", nummer);
        // The number is copied into the handler, since the loop variable is gone by the time of
        // the click.
        forms::onClick(k, fenster, [felder, n = nummer] { kommunikation::anrufen(felder(), n); });
    }
    if (Textfeld *box = f.txtFields.find(feld_von_spalte(QStringLiteral("E_Mail")))) {
        // The covering-mail templates right of the box where that room is free, else in it.
        QWidget *seite = box->parentWidget();
        // The free room is measured before any button is put into the box, while its right edge is
        // still the old one.
        const QRect r = box->geometry();
        const QRect platz(r.right() + 1 + forms::twips(60), r.top(), forms::twips(2100),
                          r.height());
        const QString tipp = QStringLiteral("E-Mail Textvorlagen dieses Kunden");
        QPushButton *vorlagen = nullptr;
        if (platz_frei(seite, platz, nullptr)) {
            vorlagen = new QPushButton(QStringLiteral("Vorlagen anzeigen..."), seite);
            vorlagen->setObjectName(QStringLiteral("cmd_Default_Textvorlagen"));
            vorlagen->setToolTip(tipp);
            vorlagen->setGeometry(platz);
        } else {
            vorlagen = knopf_im_feld(box, "cmd_Default_Textvorlagen", QStringLiteral("V"), tipp);
        }
        vorlagen->show();
        // Looked up at each click, unlike the panel's texteditor_oeffnen, which was copied once
        // above. Without a hook the click does nothing.
        forms::onClick(vorlagen, fenster, [fenster] {
            if (kommunikation::anbindung().textvorlagen)
                kommunikation::anbindung().textvorlagen(dateien_kunden_id(*fenster));
        });
        // Each call takes the right end of what is left of the box, so from the right come "V" (if
        // it had to go inside), the pen and "@".
        auto *brief = knopf_im_feld(box, "cmd_texteditor", QStringLiteral("✎"),
                                    QStringLiteral("Brief an den Kunden schreiben"));
        forms::onClick(brief, fenster, [fenster] {
            if (kommunikation::anbindung().texteditor)
                kommunikation::anbindung().texteditor(dateien_kunden_id(*fenster));
        });
        auto *k = knopf_im_feld(box, "cmd_e_mail_editor_oeffnen", QStringLiteral("@"),
                                QStringLiteral("E-Mail senden"));
        forms::onClick(k, fenster, [fenster, felder] {
            kommunikation::e_mail_schreiben(felder(), dateien_kunden_id(*fenster));
        });
    }
    const std::pair<const char *, int> orte[] = {{"Ort", 0}, {"Ort_Liefer_Adr", 1}};
    // Here the index counts from 0, not from 1 as for the phones; kartenadresse gets it to choose
    // between the two addresses.
    for (const auto &[spalte, index] : orte) {
        Textfeld *box = f.txtFields.find(feld_von_spalte(QLatin1String(spalte)));
        if (!box)
            continue;
        auto *k = knopf_im_feld(box, "cmd_google_maps_rechnungsadresse", QString(),
                                QStringLiteral("Adresse bei Google Maps öffnen"));
        k->setIcon(kartensymbol());
        k->setProperty("Index", index);
        forms::onClick(k, fenster, [felder, i = index] {
            kommunikation::adresse_oeffnen(kommunikation::kartenadresse(felder(), i));
        });
    }
    const struct
    {
        const char *spalte;
        const char *name;
        void (*oeffnen)(const kommunikation::Kundenfelder &);
    } adressen[] = {
        {"FTP", "cmd_oeffne_explorer_ftp", &kommunikation::ftp_oeffnen},
        {"Internet", "cmd_oeffne_explorer_internet", &kommunikation::internet_oeffnen},
        {"TELNET", "cmd_oeffne_explorer_telnet", &kommunikation::telnet_oeffnen},
    };
    for (const auto &a : adressen) {
        Textfeld *box = f.txtFields.find(feld_von_spalte(QLatin1String(a.spalte)));
        if (!box)
            continue;
        auto *k =
            knopf_im_feld(box, a.name, QStringLiteral("..."), QStringLiteral("Adresse öffnen"));
        // Copies the function pointer out of the table, which is a local and ends with this
        // method.
        forms::onClick(k, fenster, [felder, o = a.oeffnen] { o(felder()); });
    }
    // The remote-control choice right of the IP box where that room is free, else in the
    // box's own room (the box keeps enough for an address).
    if (Textfeld *box = f.txtFields.find(feld_von_spalte(QStringLiteral("IP")))) {
        QWidget *seite = box->parentWidget();
        auto *wahl = new forms::ComboBox(seite);
        wahl->setObjectName(QStringLiteral("Combo_IP_Adresse_externe_Anwendung"));
        forms::ganze_eintraege_zeigen(wahl);
        const QRect r = box->geometry();
        QRect platz(r.right() + 1 + forms::twips(60), r.top(), forms::twips(3000), r.height());
        // The new combo box is already a child of the page and would count as an obstacle itself,
        // so it is left out of the test.
        if (!platz_frei(seite, platz, wahl)) {
            // At most half the box is taken: for a box of 120 pixels and a wish of 200 the choice
            // gets 60, and the box keeps 57 with a gap of 3.
            const int b = std::min(forms::twips(3000), r.width() / 2);
            box->setGeometry(r.left(), r.top(), r.width() - b - forms::twips(45), r.height());
            platz = QRect(r.right() + 1 - b, r.top(), b, r.height());
        }
        wahl->setGeometry(platz);
        wahl->setPlaceholderText(QStringLiteral("Fernwartung"));
        wahl->AddItem(kommunikation::fernwartung_rdp);
        wahl->AddItem(kommunikation::fernwartung_vnc);
        wahl->AddItem(kommunikation::fernwartung_explorer);
        wahl->setToolTip(QStringLiteral("Fernwartung des Kundenrechners (Feld IP) starten"));
        wahl->show();
        forms::onClick(wahl, fenster, [wahl, felder] {
            kommunikation::fernwartung_starten(wahl->currentText(), felder());
        });
    }
    return dokumente;
}

} // namespace kunden
