/*
 * Looks up a help text by window name and number, shows it in a small window that stays on top,
 * and shows pictures in a second window that can pass the picture's file on to the desktop. A help
 * request runs from the calling window's name through the text lists into the text box of
 * Quick_help, whose link calls a handler the main window has set. The viewer relies on its caller
 * to fill bild1 with the picture and its tool tip with the path. Both windows take their icon from
 * the main window, and all viewers share one replaceable file opener.
 */
#include "main/core/schnellhilfe.h"

#include "main/core/einstellungen.h"
#include "main/core/programmwerte.h"
#include "platform/forms/events.h"
#include "platform/forms/geometry.h"
#include "platform/forms/mdihost.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QUrl>
#include <array>
#include <stdexcept>

namespace public3 {

namespace {

// The range check uses this bound for all windows alike, not the length of a list. The lists are
// shorter: numbers 0 to 11 have an article text and 0 to 1 a customer text, and the rest up to 30
// give "".
constexpr int hilfetexteAnzahl = 31;

// The position in the list is the help number, so a text put in or taken out in the middle shifts
// every number after it. New texts go at the end.
const QStringList &artikelHilfetexte()
{
    // Built on the first call and kept until the program ends, which is why a reference can be
    // returned. The two literals joined by "+" in the entry on packaging units are one text,
    // number 8; a comma in place of the "+" would split it and move the later ones.
    static const QStringList texte = {
        QStringLiteral(
            "Dem Artikel kann eine neue Kategorie hinterlegt werden, indem sie einfach in das Feld "
            "eingetragen wird. Über die Auswahlliste lassen sich die bereits früher vergebenen "
            "Kategorien schnell wieder auswählen."),
        QStringLiteral("Über die Schaltfläche [Kategorien verwalten...] können vorhandene "
                       "Kategorien gelöscht oder umbenannt werden. Siehe auch \"Kategorien\""),
        QStringLiteral(
            "Die Artikel Hinweise 1 & 2 können einem Artikel optional hinterlegt werden. Sie "
            "werden auf Rechnungen, Lieferscheinen, Angeboten und Aufträgen als zweite und dritte "
            "Zeile unter der Artikelbezeichnung gedruckt. So lassen sich zum Beispiel Maße, "
            "Farben, Materialien oder Garantiehinweise zu einem Artikel mit ausgeben."),
        QStringLiteral(
            "Der vk brutto ist der reguläre Verkaufspreis des Artikel. Aus ihm und dem "
            "hinterlegten Mehrwertsteuersatz wird der Netto Preis berechnet. Wird der Artikel "
            "außer Haus verkauft (z.B. Speisen zum Mitnehmen), kann stattdessen der ermäßigte "
            "Mehrwertsteuersatz angewendet werden, der in der Konfiguration hinterlegt ist."),
        QStringLiteral(
            "Optional können dem Artikel neben dem regulären Verkaufspreis bis zu vier weitere "
            "Netto Preise hinterlegt werden. Sie gelten für die Preisgruppen 2 bis 5. Ist einem "
            "Kunden eine dieser Preisgruppen zugeordnet, wird beim Verkauf an diesen Kunden "
            "automatisch der Preis seiner Preisgruppe verwendet. Ein leerer Preis oder 0 "
            "bedeutet, dass der reguläre Verkaufspreis gilt."),
        QStringLiteral(
            "Wenn die Pfand Funktion aktiviert ist, kann dem Artikel ein Pfandbetrag und eine "
            "Pfandbezeichnung hinterlegt werden. Beim Verkauf des Artikel wird dann automatisch "
            "eine zusätzliche Pfandzeile mit diesem Betrag und dieser Bezeichnung in den Beleg "
            "übernommen. Bei der Rückgabe von Leergut wird die Pfandzeile mit negativer Menge "
            "erfasst, so dass der Pfandbetrag dem Kunden wieder gutgeschrieben wird. Die Pfand "
            "Funktion wird in der Konfiguration aktiviert."),
        QStringLiteral(
            "Hier können dem Artikel Angebotspreise für einen begrenzten Zeitraum hinterlegt "
            "werden. Innerhalb des Zeitraums von Beginn bis Ende wird beim Verkauf statt des "
            "regulären Preises der Angebotspreis angeboten. Zusätzlich kann eine Höchstmenge "
            "angegeben werden, bis zu der das Angebot gilt. Nach Ablauf des Zeitraums gilt "
            "wieder der reguläre Preis."),
        QStringLiteral("Einheit kann auf Rechnungen mit in Artikel Liste ausgeben werden"),
        QStringLiteral(
            "Durch die Definition von Verpackungseinheiten (VPE) kann ein Artikel in "
            "unterschiedlichen Mengen verkauft werden, zum Beispiel einzeln, als Karton mit 12 "
            "Stück oder als Palette. Für jede Verpackungseinheit werden die Bezeichnung und die "
            "Anzahl der enthaltenen Einzelartikel angegeben. Beim Verkauf einer "
            "Verpackungseinheit wird der Bestand um die enthaltene Stückzahl verringert. "
            "Zusätzlich kann für jede Verpackungseinheit ein eigener Netto Preis hinterlegt "
            "werden, der vom Preis der Einzelartikel abweichen darf, um somit beispielsweise "
            "Rabatte einzuräumen.")
            + QStringLiteral(
                "Wird neben dem Netto Preis ebenfalls ein brutto Preis für eine VPE angegeben, "
                "so wird beim Verkauf dieser brutto Preis verwendet und nicht aus dem Netto "
                "Preis berechnet. Bleibt der brutto Preis leer, wird er aus dem Netto Preis und "
                "dem Mehrwertsteuersatz des Artikel ermittelt."),
        QStringLiteral(
            "Übersicht über sämtliche Bestandsveränderungen dieses Artikel. Jede Buchung wird "
            "mit Datum, Uhrzeit, altem und neuem Bestand, gebuchter Menge, Lager, Mitarbeiter "
            "und Herkunft (z.B. Rechnung oder Wareneingang) angezeigt."),
        QStringLiteral(
            "Wenn von diesem Artikel jedes Exemplar eine andere Seriennummer besitzt, können "
            "hier die einzelnen Seriennummern erfasst werden, von Hand oder aus einer Liste. "
            "Beim Verkauf wird dann die Seriennummer des verkauften Exemplars abgefragt und auf "
            "Rechnung und Lieferschein gedruckt. Verkaufte Seriennummern werden als verkauft "
            "markiert, so dass jederzeit nachvollzogen werden kann, welches Exemplar an welchen "
            "Kunden ging."),
        QStringLiteral(
            "Wenn dieser Artikel ein Bundle ist, also aus mehreren anderen Artikeln besteht, "
            "werden hier die enthaltenen Artikel mit ihrer Menge hinterlegt. Beim Verkauf des "
            "Bundles werden die enthaltenen Artikel mit in den Beleg übernommen und ihr Bestand "
            "gebucht."),
    };
    return texte;
}

// Numbered by position like the article list: 0 is the price kept per customer, 1 the price
// groups.
const QStringList &kundenHilfetexte()
{
    static const QStringList texte = {
        QStringLiteral(
            "Bei aktivierter Option wird beim Verkauf eines Artikel an den aktuellen Kunden der "
            "aktuelle Verkaufspreis protokolliert. Beim nächsten Verkauf desselben Artikel an "
            "diesen Kunden wird der zuletzt berechnete Preis wieder angeboten, auch wenn sich "
            "der reguläre Verkaufspreis inzwischen geändert hat. So erhält ein Kunde einen einmal "
            "vereinbarten Preis dauerhaft. Die Option wird in der Konfiguration mit dem Schalter "
            "[Artikelpreise pro Kunde speichern für nächsten Verkauf] für alle Kunden ein- oder "
            "ausgeschaltet. Die gespeicherten Preise bleiben erhalten, wenn die Option später "
            "ausgeschaltet wird, und werden erst wieder verwendet, wenn sie erneut aktiviert "
            "wird."),
        QStringLiteral(
            "Preisgruppe 2 bis 5 können gesetzt werden, wenn der Kunde nicht den regulären "
            "Verkaufspreis erhalten soll. Beim Verkauf an diesen Kunden wird dann automatisch der "
            "Preis der gewählten Preisgruppe verwendet, der in der Artikelverwaltung bei jedem "
            "Artikel hinterlegt ist. Ist beim Artikel für die Preisgruppe kein Preis hinterlegt, "
            "gilt der reguläre Preis."),
    };
    return texte;
}

// The window's name of old is its object name ("KundenVerwaltung" is no class name); a form
// without one goes by its class.
QString fensterName(const QWidget &fenster)
{
    // The object name wins even for a form, so renaming the object of a window changes which help
    // list it finds.
    if (!fenster.objectName().isEmpty())
        return fenster.objectName();
    if (const auto *form = qobject_cast<const forms::Form *>(&fenster))
        return form->formName();
    // A plain widget without an object name has nothing to look up; quick_help_text_zeigen takes
    // the empty result as the sign to stop.
    return QString();
}

} // namespace

QString quick_help_text(const QString &fenstername, int n)
{
    // Tested before the name, so number 31 throws for an unknown window too, while number 30 of an
    // unknown window gives "".
    if (n < 0 || n >= hilfetexteAnzahl)
        throw std::out_of_range("Index außerhalb des gültigen Bereichs");
    // The comparison is exact and case-sensitive. value(n) gives an empty string past the end of
    // the list, where at(n) or [n] would be an invalid access: number 20 of the article window is
    // in range but yields "".
    if (fenstername == QLatin1String("Artikelverwaltung"))
        return artikelHilfetexte().value(n);
    if (fenstername == QLatin1String("KundenVerwaltung"))
        return kundenHilfetexte().value(n);
    return QString();
}

void quick_help_text_zeigen(QWidget &fenster, int n)
{
    // The name is taken from the window that asks for help, not from the help window.
    const QString name = fensterName(fenster);
    if (name.isEmpty())
        return;
    // Fetched before the help window is touched: when the number is out of range the exception
    // leaves here, and an open help window keeps its old text.
    const QString text = quick_help_text(name, n);
    // A named window that has no text for this number still brings up the help window, with an
    // empty box.
    auto *hilfe = forms::instance<Quick_help>();
    forms::setText(hilfe->info, text);
    hilfe->Show();
}

} // namespace public3

namespace {

// Asked for at each load rather than stored, because the main window may not exist yet; without an
// MDI host the application's icon stands in.
QIcon hauptfensterSymbol()
{
    if (forms::MdiHost *host = forms::mdiHost())
        return host->mainWindow()->windowIcon();
    return QApplication::windowIcon();
}

// Returns a reference to the one stored function, so that setDateiOeffner can assign to it and
// datei_uebergeben calls whatever was set last. Being a local static, it is ready at its first
// use, whatever the order in which other globals start.
std::function<bool(const QUrl &)> &dateiOeffner()
{
    static std::function<bool(const QUrl &)> oeffner = [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    };
    return oeffner;
}

} // namespace

// The child widgets are created with this window as their parent, which deletes them; the public
// pointers must not be deleted elsewhere. The sizes set here are start values: loading may move
// the window, and resizeEvent fits the text box again.
Quick_help::Quick_help()
    : info(new QTextEdit(this))
    , Label_show_help(new QLabel(QStringLiteral("Programmhilfe zeigen"), this))
{
    // A window of its own that stays above the record window it was opened from.
    setMdiChild(false);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Schnell Hilfe"));
    resize(forms::twips(5400), forms::twips(4200));
    info->setObjectName(QStringLiteral("info"));
    info->setReadOnly(true);
    // Only the position of this rectangle lasts. resizeEvent computes width and height anew but
    // reads the top edge back through y(), so moving the box here also changes its later height.
    info->setGeometry(forms::twipsRect(120, 480, 5000, 3000));
    Label_show_help->setObjectName(QStringLiteral("Label_show_help"));
    Label_show_help->setGeometry(forms::twipsRect(120, 120, 3000, 255));
    Label_show_help->setCursor(Qt::PointingHandCursor);
    QFont link = Label_show_help->font();
    link.setUnderline(true);
    Label_show_help->setFont(link);
    Label_show_help->setStyleSheet(QStringLiteral("color: blue"));
    // A QLabel has no clicked signal, so the window watches the label's events itself and
    // eventFilter picks out the click.
    Label_show_help->installEventFilter(this);
}

// The stored placement comes first, then the corrections to it.
void Quick_help::Form_Load()
{
    Public::fenster_position_laden(*this);
    setWindowIcon(hauptfensterSymbol());
    // Clears the minimised bit alone and leaves others such as maximised as they are, so that help
    // that was asked for does not open as a minimised window.
    setWindowState(windowState() & ~Qt::WindowMinimized);
}

// Stores the placement that Form_Load reads back the next time. The cancel flag is left untouched,
// so this window does not object to being closed.
void Quick_help::Form_Unload(bool &cancel)
{
    Q_UNUSED(cancel);
    Public::fenster_position_speichern(*this);
}

// Fits the text box to the window. With a frame of 5400 by 4200 twips and the box at 480 from the
// top, the box becomes 5000 wide and 4200 - 600 - 480 = 3120 high, and its text wraps at 4700.
void Quick_help::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    // These are the outer measures including title bar and borders, so the amounts subtracted
    // below have to cover the frame as well as the margins.
    const int breite = frameGeometry().width();
    const int hoehe = frameGeometry().height();
    info->setLineWrapMode(QTextEdit::FixedPixelWidth);
    // The wrap width is 300 twips less than the width of the box, so lines break before its right
    // edge. The lower limits of 1 here and 0 below keep a very small window from producing
    // negative sizes.
    info->setLineWrapColumnOrWidth(std::max(1, breite - forms::twips(700)));
    info->resize(std::max(0, breite - forms::twips(400)),
                 std::max(0, hoehe - forms::twips(600) - info->y()));
}

bool Quick_help::eventFilter(QObject *watched, QEvent *event)
{
    // The type is tested before the cast, as only mouse events may be read as QMouseEvent. Other
    // buttons and other events go on to the base class.
    if (watched == Label_show_help && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        // The click runs through forms::guarded under this form's name, since it arrives as a raw
        // event and not through forms::onClick as the viewer's buttons do.
        forms::guarded(formName(), [this] { Label_show_help_Click(); });
        // True ends the handling of this release here; the label itself no longer sees it.
        return true;
    }
    return forms::Form::eventFilter(watched, event);
}

void Quick_help::Label_show_help_Click()
{
    // Calling an empty std::function throws std::bad_function_call, so before the main window has
    // set the handler a click on the link does nothing.
    if (Hauptfenster::mnu_hilfe_lokal_Click)
        Hauptfenster::mnu_hilfe_lokal_Click();
}

// Both buttons lead to datei_uebergeben. The viewer loads no picture itself: whoever opens it sets
// the pixmap and the tool tip of bild1.
bildbetrachter::bildbetrachter()
    : bild1(new QLabel(this))
    , mnu_bearbeiten(new QPushButton(QStringLiteral("bearbeiten"), this))
    , Command1(new QPushButton(QStringLiteral("mit Windows standard Anwendung anzeigen"), this))
{
    setWindowTitle(QStringLiteral("Bildbetrachter"));
    bild1->setObjectName(QStringLiteral("bild1"));
    bild1->setScaledContents(true);
    // resizeEvent spreads the picture over the whole window, including the strip with the buttons.
    // It has to lie beneath them, or it would hide them and take their clicks.
    bild1->lower();
    mnu_bearbeiten->setObjectName(QStringLiteral("mnu_bearbeiten"));
    mnu_bearbeiten->setGeometry(forms::twipsRect(0, 0, 1095, 315));
    Command1->setObjectName(QStringLiteral("Command1"));
    // Starts at 1095, where the first button ends, and reaches to 4470, just inside the 4600 twips
    // of width that platz gives the window.
    Command1->setGeometry(forms::twipsRect(1095, 0, 3375, 315));
    forms::onClick(Command1, this, [this] { datei_uebergeben(); });
    forms::onClick(mnu_bearbeiten, this, [this] { datei_uebergeben(); });
}

// Half of the space left over goes to each side: if the width comes to 307 pixels, an area 1000
// wide gives a left edge of 693 / 2 = 346. An area smaller than the window gives a negative edge,
// so the window overlaps on both sides.
QRect bildbetrachter::platz(const QSize &hauptfensterInnen)
{
    const int breite = forms::twips(4600);
    const int hoehe = forms::twips(3600);
    return QRect((hauptfensterInnen.width() - breite) / 2, (hauptfensterInnen.height() - hoehe) / 2,
                 breite, hoehe);
}

// Takes effect for every viewer, including those already open. An empty function brings back the
// desktop's own opener, so the stored one can be called without a test.
void bildbetrachter::setDateiOeffner(std::function<bool(const QUrl &)> oeffner)
{
    dateiOeffner() = oeffner ? std::move(oeffner) : [](const QUrl &url) {
        return QDesktopServices::openUrl(url);
    };
}

void bildbetrachter::Form_Load()
{
    setWindowIcon(hauptfensterSymbol());
    QSize innen;
    // A child window is centred in the visible part of the MDI area, one outside it on the primary
    // screen less the space kept by panels.
    if (forms::MdiHost *host = forms::mdiHost(); host && mdiChild())
        innen = host->mdiArea()->viewport()->size();
    else if (const QScreen *bildschirm = QGuiApplication::primaryScreen())
        innen = bildschirm->availableGeometry().size();
    const QRect ziel = platz(innen);
    // Container and form both get the size, but only the container is moved.
    container()->resize(ziel.size());
    resize(ziel.size());
    container()->move(ziel.topLeft());
}

void bildbetrachter::resizeEvent(QResizeEvent *event)
{
    forms::Form::resizeEvent(event);
    // Follows each change of size, so the picture is stretched to the window without keeping its
    // proportions.
    bild1->setGeometry(0, 0, width(), height());
}

// "open" and "edit" both go to the desktop's application for the file type: Linux desktops
// know no separate edit association.
void bildbetrachter::datei_uebergeben()
{
    // Read at the moment of the click, so the buttons act on the picture shown now, even when the
    // window has been filled again since it was loaded.
    const QString pfad = bild1->toolTip();
    // No path, a file deleted meanwhile or a folder: the click is ignored without a message.
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile())
        return;
    // Made absolute first, because a file URL built from a relative path would carry no folder for
    // the other application to find it by. The opener's result is not used.
    dateiOeffner()(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()));
}
