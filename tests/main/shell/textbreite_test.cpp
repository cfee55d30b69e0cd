#include "main/admin/Datenquellen_Wahl.h"
#include "main/documents/Seriendruck_Seitenauswahl.h"
#include "main/documents/Zahlungseingang_buchen.h"
#include "main/sales/angebotauftraege_dialoge.h"
#include "main/shell/fehlerprot.h"
#include "main/shell/frmLogin_Mandant.h"
#include "main/shell/hinweis_fenster.h"
#include "main/till/Kasse_Zahlung.h"
#include "main/till/Kredit_suche.h"
#include "platform/forms/captionstyle.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/listenbreite.h"
#include "tests/main/shell/programmfenster_test.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextDocument>
#include <QTimeEdit>
#include <QToolTip>
#include <gtest/gtest.h>
#include <map>

namespace {

// Windows the program shows without a menu entry; each is loaded as the program loads it.
struct WeiteresFenster
{
    const char *name;
    std::function<forms::Form *()> laden;
};

QString steuerelement_name(const QWidget *w, const QWidget *fenster)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    // Unnamed: the class, the start of its text and the nearest named parent.
    QString name = QStringLiteral("<") + QString::fromLatin1(w->metaObject()->className());
    QString text;
    if (const auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    else if (const auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    if (!text.isEmpty())
        name += QStringLiteral(" '") + text.left(20) + QStringLiteral("'");
    for (const QWidget *p = w->parentWidget(); p && p != fenster; p = p->parentWidget()) {
        if (!p->objectName().isEmpty()) {
            name += QStringLiteral(" in ") + p->objectName();
            break;
        }
    }
    return name + QStringLiteral(">");
}

QString einzeilig(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

class Messung
{
public:
    Messung(QWidget *fenster, QString name)
        : fenster_(fenster)
        , name_(std::move(name))
    { }

    // "<window>.<control>" -> the failure text.
    std::map<QString, QString> befunde;

    void alle()
    {
        // What a window builds only when first needed is built for the check.
        if (fenster_->metaObject()->indexOfMethod("alle_reiter_bauen()") >= 0)
            QMetaObject::invokeMethod(fenster_, "alle_reiter_bauen", Qt::DirectConnection);
        // Pages never shown yet get the sizes their layouts give them, as when they are shown.
        for (QWidget *w : fenster_->findChildren<QWidget *>())
            if (w->layout())
                w->layout()->activate();
        QStringList namen;
        for (const QWidget *w : fenster_->findChildren<QWidget *>())
            namen << w->objectName();
        for (QWidget *w : fenster_->findChildren<QWidget *>()) {
            if (!eigenes(w))
                continue;
            if (auto *l = qobject_cast<QLabel *>(w))
                beschriftung(l);
            else if (auto *b = qobject_cast<QPushButton *>(w))
                knopf(b, b->text(), QStyle::SE_PushButtonContents);
            else if (auto *c = qobject_cast<QCheckBox *>(w))
                knopf(c, c->text(), QStyle::SE_CheckBoxContents);
            else if (auto *r = qobject_cast<QRadioButton *>(w))
                knopf(r, r->text(), QStyle::SE_RadioButtonContents);
            else if (auto *k = qobject_cast<QComboBox *>(w))
                auswahl(k, namen);
            else if (auto *d = qobject_cast<QDateTimeEdit *>(w))
                datum(d);
            else if (auto *h = qobject_cast<QHeaderView *>(w))
                kopfzeile(h);
        }
    }

private:
    // Windows inside this one (MDI children of the main window) are measured on their own.
    bool eigenes(const QWidget *w) const
    {
        for (const QWidget *p = w; p && p != fenster_; p = p->parentWidget()) {
            if (qobject_cast<const forms::Form *>(p))
                return false;
        }
        return true;
    }

    void melden(const QWidget *w, const QString &zusatz, const QString &text, int braucht, int box,
                const char *mass = "")
    {
        const QString schluessel = steuerelement_name(w, fenster_) + zusatz;
        befunde[schluessel] = QStringLiteral("%1.%2: '%3' needs %4 px%5, box %6 px")
                                  .arg(name_, schluessel, text)
                                  .arg(braucht)
                                  .arg(QString::fromLatin1(mass))
                                  .arg(box);
    }

    void beschriftung(QLabel *l)
    {
        const QString text = einzeilig(l->text());
        if (text.trimmed().isEmpty() || !l->pixmap().isNull())
            return;
        const int rand = l->margin();
        QRect box = l->contentsRect().adjusted(rand, rand, -rand, -rand);
        int einzug = l->indent();
        if (einzug < 0 && l->frameWidth() > 0)
            einzug = l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        if (einzug > 0)
            box.setWidth(box.width() - einzug);
        const bool reich = l->textFormat() == Qt::RichText
            || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (reich) {
            QTextDocument doc;
            doc.setDocumentMargin(0);
            doc.setDefaultFont(l->font());
            doc.setHtml(text);
            if (l->wordWrap()) {
                doc.setTextWidth(box.width());
                const int hoch = qCeil(doc.size().height());
                if (hoch > box.height())
                    melden(l, {}, doc.toPlainText(), hoch, box.height(), " high");
            } else {
                const int breit = qCeil(doc.idealWidth());
                if (breit > box.width())
                    melden(l, {}, doc.toPlainText(), breit, box.width());
            }
            return;
        }
        const int zeichen = l->buddy() ? Qt::TextShowMnemonic : 0;
        const QFontMetrics fm = l->fontMetrics();
        if (l->wordWrap()) {
            const QRect noetig =
                fm.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap | zeichen, text);
            if (noetig.width() > box.width())
                melden(l, {}, text, noetig.width(), box.width());
            else if (noetig.height() > box.height())
                melden(l, {}, text, noetig.height(), box.height(), " high");
            return;
        }
        const int breit = fm.size(zeichen, text).width();
        if (breit > box.width())
            melden(l, {}, text, breit, box.width());
    }

    void knopf(QAbstractButton *b, const QString &roh, QStyle::SubElement inhalt)
    {
        const QString text = einzeilig(roh);
        if (text.trimmed().isEmpty())
            return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = text;
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        if (auto *p = qobject_cast<QPushButton *>(b)) {
            if (p->isFlat())
                opt.features |= QStyleOptionButton::Flat;
            if (p->autoDefault())
                opt.features |= QStyleOptionButton::AutoDefaultButton;
        }
        const QRect rahmen = b->style()->subElementRect(inhalt, &opt, b);
        const QFontMetrics fm = b->fontMetrics();
        // Check box and option button captions wrap in a box of two lines or more, as the kit
        // draws them.
        if (inhalt != QStyle::SE_PushButtonContents && b->icon().isNull()
            && forms::captionWraps(rahmen, fm)) {
            const QRect noetig = fm.boundingRect(QRect(0, 0, rahmen.width(), 100000),
                                                 Qt::TextWordWrap | Qt::TextShowMnemonic, text);
            if (noetig.width() > rahmen.width())
                melden(b, {}, text, noetig.width(), rahmen.width());
            else if (noetig.height() > rahmen.height())
                melden(b, {}, text, noetig.height(), rahmen.height(), " high");
            return;
        }
        const int box = rahmen.width();
        int breit = fm.size(Qt::TextShowMnemonic, text).width();
        if (!b->icon().isNull())
            breit += b->iconSize().width() + 4;
        if (breit > box)
            melden(b, {}, text, breit, box);
    }

    // A date box shows the German format, whatever the desktop's language.
    void datum(QDateTimeEdit *d)
    {
        static const QRegularExpression deutsch(
            QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4}( \\d\\d:\\d\\d(:\\d\\d)?)?$"));
        if (!(d->displayedSections() & QDateTimeEdit::DateSections_Mask))
            return;
        if (!deutsch.match(d->text()).hasMatch())
            befunde[steuerelement_name(d, fenster_)] =
                QStringLiteral("%1.%2: shows the date '%3', not dd.MM.yyyy")
                    .arg(name_, steuerelement_name(d, fenster_), d->text());
    }

    // A combo box that shows a control name ("Combo1") instead of a choice or nothing.
    void auswahl(QComboBox *k, const QStringList &namen)
    {
        static const QRegularExpression steuername(
            QStringLiteral("^(Combo|Cbo|Cmb|List)[_0-9A-Za-z]*$"),
            QRegularExpression::CaseInsensitiveOption);
        const QString text = k->currentText();
        if (!text.isEmpty() && (namen.contains(text) || steuername.match(text).hasMatch()))
            befunde[steuerelement_name(k, fenster_)] =
                QStringLiteral("%1.%2: shows the control name '%3'")
                    .arg(name_, steuerelement_name(k, fenster_), text);
        else
            eintraege(k);
    }

    // A box without room may show its entries whole in its open list instead: the list is as
    // wide as its widest entry and the box's tooltip begins with the chosen entry's whole text
    // on a line of its own.
    static bool liste_zeigt_alles(QComboBox *k)
    {
        // The tooltip as it comes up over the box.
        QHelpEvent zeigen(QEvent::ToolTip, QPoint(2, 2), k->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(k, &zeigen);
        QToolTip::hideText();
        if (!k->currentText().isEmpty()
            && k->toolTip().section(QLatin1Char('\n'), 0, 0) != k->currentText())
            return false;
        const QAbstractItemView *liste = k->view();
        const QFontMetrics fm(liste->font());
        int rand = 2 * liste->frameWidth();
        if (k->count() > k->maxVisibleItems())
            rand += liste->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, liste);
        for (int i = 0; i < k->count(); ++i)
            if (fm.horizontalAdvance(k->itemText(i)) + rand > liste->minimumWidth())
                return false;
        return true;
    }

    // Every entry of a list shows in full once chosen: the box cuts what is wider than its field.
    void eintraege(QComboBox *k)
    {
        // Lists filled from data (the bank directory, the installed fonts) have no longest
        // entry of the window's own.
        static const QStringList daten = {QStringLiteral("Combo_Bankname"),
                                          QStringLiteral("CmbFontName"),
                                          QStringLiteral("CmbFontName2")};
        if (daten.contains(k->objectName()))
            return;
        QStyleOptionComboBox opt;
        opt.initFrom(k);
        opt.editable = k->isEditable();
        const QRect feld =
            k->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, k);
        const QFontMetrics fm = k->fontMetrics();
        for (int i = 0; i < k->count(); ++i) {
            const QString text = k->itemText(i);
            const int breit = fm.horizontalAdvance(text) + (k->isEditable() ? 4 : 0);
            if (!text.trimmed().isEmpty() && breit > feld.width()) {
                if (liste_zeigt_alles(k))
                    return;
                melden(k, QStringLiteral("[%1]").arg(i), text, breit, feld.width());
                return;
            }
        }
    }

    // Titles of grids and lists: the column titles, and the row titles of a flex grid's fixed
    // column (the flex grid shows its fixed row and column as headers).
    void kopfzeile(QHeaderView *h)
    {
        if (h->isHidden() || !h->model())
            return;
        QWidget *tabelle = h->parentWidget();
        while (tabelle && tabelle != fenster_ && tabelle->objectName().isEmpty())
            tabelle = tabelle->parentWidget();
        if (!tabelle || tabelle == fenster_)
            tabelle = h;
        const bool spalten = h->orientation() == Qt::Horizontal;
        const int rand = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int s = 0; s < h->count(); ++s) {
            const int box = spalten ? h->sectionSize(s) : h->width();
            if (h->isSectionHidden(s) || box <= 0)
                continue;
            const QString text = h->model()->headerData(s, h->orientation()).toString();
            if (text.isEmpty())
                continue;
            const int breit = h->fontMetrics().horizontalAdvance(text) + rand;
            if (breit > box)
                melden(tabelle,
                       (spalten ? QStringLiteral("[%1]") : QStringLiteral("[Zeile %1]")).arg(s),
                       text, breit, box);
        }
    }

    QWidget *fenster_;
    QString name_;
};

// The measurement itself, on a window with one case of each kind.
TEST(TextbreiteMessung, FindetAbgeschnitteneTexteAufAllenSeitenUndInTabellenkoepfen)
{
    forms::Form fenster;
    fenster.resize(600, 400);
    const auto platz = [](QWidget *w, const char *name, int breite, int hoehe = 20) {
        w->setObjectName(QString::fromLatin1(name));
        w->setGeometry(0, 0, breite, hoehe);
        return w;
    };
    platz(new QLabel(QStringLiteral("Speichern unter"), &fenster), "lbl_eng", 40);
    platz(new QLabel(QStringLiteral("Speichern unter"), &fenster), "lbl_passt", 200);
    auto *umbruch = new QLabel(QStringLiteral("Ein langer Hinweis, der in drei Zeilen umbricht, "
                                              "aber nur Platz für eine hat."),
                               &fenster);
    umbruch->setWordWrap(true);
    platz(umbruch, "lbl_umbruch", 120);
    platz(new QPushButton(QStringLiteral("Abbrechen"), &fenster), "cmd_eng", 30, 25);
    platz(new QPushButton(QStringLiteral("&OK"), &fenster), "cmd_passt", 80, 25);
    platz(new QCheckBox(QStringLiteral("Preise mit Mehrwertsteuer drucken"), &fenster), "Check_eng",
          90);
    platz(new QRadioButton(QStringLiteral("Ja"), &fenster), "Option_passt", 60);
    // Two lines high: the caption wraps; it fits in two lines, not in three.
    platz(new QCheckBox(QStringLiteral("Preise mit Mehrwertsteuer drucken"), &fenster),
          "Check_zweizeilig", 150, 34);
    platz(new QRadioButton(QStringLiteral("Preise mit Mehrwertsteuer drucken, auch auf "
                                          "Lieferscheinen und Angeboten"),
                           &fenster),
          "Option_dreizeilig", 150, 34);
    auto *combo1 = new QComboBox(&fenster);
    combo1->setEditable(true);
    combo1->setEditText(QStringLiteral("Combo1"));
    platz(combo1, "Combo_Anrede", 100);
    auto *eng = new QComboBox(&fenster);
    eng->addItems({QStringLiteral("Bitte auswählen"), QStringLiteral("Kassenladenöffner Port 1")});
    platz(eng, "Combo_eng", 140);
    auto *herr = new QComboBox(&fenster);
    herr->addItem(QStringLiteral("Herr"));
    platz(herr, "Combo_passt", 100);
    // A narrow box whose open list shows every entry whole, entries added later too. Without
    // the chosen entry's tooltip, or with a list narrower than an entry, the entries are cut.
    const QStringList lang = {QStringLiteral("Bitte auswählen"),
                              QStringLiteral("Kassenladenöffner Port 1")};
    auto *ganz = new QComboBox(&fenster);
    platz(ganz, "Combo_liste_ganz", 60);
    ganz->setToolTip(QStringLiteral("Suche in dieser Spalte")); // a hint stays below the entry
    forms::ganze_eintraege_zeigen(ganz);
    ganz->addItems(lang);
    const QSignalBlocker still(ganz); // chosen without signals: read when the tooltip comes up
    ganz->setCurrentIndex(1);
    const int breit = QFontMetrics(ganz->view()->font()).horizontalAdvance(lang[1]);
    auto *ohne_tipp = new QComboBox(&fenster);
    platz(ohne_tipp, "Combo_liste_ohne_tipp", 60);
    ohne_tipp->addItems(lang);
    ohne_tipp->view()->setMinimumWidth(breit + 40);
    auto *schmal = new QComboBox(&fenster);
    platz(schmal, "Combo_liste_schmal", 60);
    schmal->addItems(lang);
    schmal->setToolTip(lang[0]);
    schmal->view()->setMinimumWidth(breit - 1);
    auto *reiter = new QTabWidget(&fenster);
    reiter->addTab(new QWidget, QStringLiteral("eins"));
    auto *zweite = new QWidget;
    platz(new QLabel(QStringLiteral("Kundennummer"), zweite), "lbl_seite2", 20);
    reiter->addTab(zweite, QStringLiteral("zwei"));
    platz(reiter, "SSTab1", 300, 200);
    auto *tabelle = new QTableWidget(1, 2, &fenster);
    tabelle->setHorizontalHeaderLabels({QStringLiteral("Mitarbeiter_NR"), QStringLiteral("ID")});
    tabelle->setColumnWidth(0, 40);
    tabelle->setColumnWidth(1, 60);
    platz(tabelle, "grdDataGrid", 300, 100);
    auto *flex = new forms::FlexGrid(&fenster);
    flex->setCols(3);
    flex->setRows(3);
    flex->setTextMatrix(0, 1, QStringLiteral("Artikelbezeichnung"));
    flex->setColWidth(1, 600);
    flex->setTextMatrix(0, 2, QStringLiteral("Nr"));
    flex->setColWidth(2, 600);
    flex->setTextMatrix(2, 0, QStringLiteral("Summe netto"));
    flex->setColWidth(0, 300);
    platz(flex, "MSFlexGrid1", 300, 100);
    auto *englisch = new QDateEdit(QDate(2026, 12, 16), &fenster);
    englisch->setDisplayFormat(QStringLiteral("dd MMM yyyy"));
    platz(englisch, "txt_DATUM_von", 100);
    platz(new QDateEdit(QDate(2026, 12, 16), &fenster), "txt_DATUM_bis", 100);
    platz(new QTimeEdit(QTime(9, 5), &fenster), "txt_Zeit", 100);
    // A window inside this one is measured on its own.
    auto *innen = new forms::Form(&fenster);
    platz(new QLabel(QStringLiteral("Speichern unter"), innen), "lbl_innen", 10);

    fenster.ensurePolished();
    for (QWidget *w : fenster.findChildren<QWidget *>())
        w->ensurePolished();
    Messung m(&fenster, QStringLiteral("Test"));
    m.alle();
    EXPECT_EQ(ganz->toolTip(), QStringLiteral("Kassenladenöffner Port 1\nSuche in dieser Spalte"));
    QStringList gefunden;
    for (const auto &[steuerelement, befund] : m.befunde)
        gefunden << steuerelement;
    EXPECT_EQ(gefunden.join(u' ').toStdString(),
              "Check_eng Combo_Anrede Combo_eng[1] Combo_liste_ohne_tipp[0] Combo_liste_schmal[0] "
              "MSFlexGrid1[1] MSFlexGrid1[Zeile 2] Option_dreizeilig "
              "cmd_eng grdDataGrid[0] lbl_eng lbl_seite2 lbl_umbruch txt_DATUM_von");
    const QFontMetrics fm(fenster.font());
    EXPECT_EQ(m.befunde.at(QStringLiteral("lbl_eng")).toStdString(),
              QStringLiteral("Test.lbl_eng: 'Speichern unter' needs %1 px, box 40 px")
                  .arg(fm.horizontalAdvance(QStringLiteral("Speichern unter")))
                  .toStdString());
    for (const auto &[hoch, ende] : {std::pair {"lbl_umbruch", " px high, box 20 px"},
                                     std::pair {"Option_dreizeilig", " px high, box 34 px"}}) {
        const QString befund = m.befunde.at(QString::fromLatin1(hoch));
        EXPECT_TRUE(befund.endsWith(QString::fromLatin1(ende))) << befund.toStdString();
    }
}

class Textbreite : public ProgrammFenster
{
protected:
    static QStringList messen(forms::Form *f, const QString &name)
    {
        Messung m(f, name);
        m.alle();
        QStringList befunde;
        for (const auto &[steuerelement, befund] : m.befunde)
            befunde << befund;
        return befunde;
    }
};

// No label, button, check box or option button holds text wider than its box with the
// program's font; no combo box shows a control name; no grid title is cut; every date box reads
// dd.MM.yyyy. Every registered
// window and the windows the program shows without a menu entry, all tab pages included.
TEST_F(Textbreite, TextePassenInIhreFelder)
{
    forms::ModalHookGuard hook([](forms::Form &f) { f.Hide(); });
    Start_Form *haupt = starten();
    ASSERT_TRUE(dialoge.verify());

    std::vector<std::pair<QString, std::function<forms::Form *()>>> fenster;
    for (const QString &name : shell::registrierte_modulfenster()) {
        fenster.emplace_back(name, [name] {
            vorbereiten(name);
            forms::Form *f = shell::modulfenster_laden(name);
            if (f)
                f->Show();
            return f;
        });
    }
    const std::vector<WeiteresFenster> weitere = {
        {"Start_Form",
         [haupt] {
             return static_cast<forms::Form *>(haupt);
         }},
        {"frmLogin_Mandant",
         [] {
             vorbereiten(QStringLiteral("frmLogin_Mandant"));
             return static_cast<forms::Form *>(forms::instance<frmLogin_Mandant>());
         }},
        {"Datenquellen_Wahl",
         [] {
             return static_cast<forms::Form *>(forms::instance<Datenquellen_Wahl>());
         }},
        {"Hinweis_fenster",
         [] {
             auto *h = forms::instance<Hinweis_fenster>();
             h->Meldung = QStringLiteral("Bitte warten. Die Datenbank wird geprüft.");
             h->Show();
             return static_cast<forms::Form *>(h);
         }},
        {"Support_nachricht_hinweis",
         [] {
             return static_cast<forms::Form *>(forms::instance<Support_nachricht_hinweis>());
         }},
        {"Kasse_Zahlung",
         [] {
             return static_cast<forms::Form *>(forms::instance<Kasse_Zahlung>());
         }},
        {"Kredit_suche",
         [] {
             return static_cast<forms::Form *>(forms::instance<Kredit_suche>());
         }},
        // The page choice of the invoice manager's serial print.
        {"Seriendruck_Seitenauswahl",
         [] {
             return static_cast<forms::Form *>(forms::instance<Seriendruck_Seitenauswahl>());
         }},
        // The payment booking of the payments window.
        {"Zahlungseingang_buchen",
         [] {
             return static_cast<forms::Form *>(forms::instance<Zahlungseingang_buchen>());
         }},
        // The payment question of a quote's or order's conversion.
        {"angebotauftraege_zahlung",
         [] {
             return static_cast<forms::Form *>(forms::instance<angebotauftraege_zahlung>());
         }},
    };
    for (const WeiteresFenster &w : weitere) {
        if (!shell::modulfenster_registriert(QString::fromLatin1(w.name)))
            fenster.emplace_back(QString::fromLatin1(w.name), w.laden);
    }

    QStringList fehler;
    for (const auto &[name, laden] : fenster) {
        SCOPED_TRACE(name.toStdString());
        forms::Form *f = laden();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->isLoaded()) << "unloaded itself while loading";
        fehler << messen(f, name);
        if (f != haupt)
            module_schliessen();
    }
    EXPECT_TRUE(fehler.isEmpty()) << fehler.size() << " Befunde:\n"
                                  << fehler.join(u'\n').toStdString();
    EXPECT_TRUE(dialoge.verify());
}

} // namespace
