#pragma once

// The measurement of the texts of a window with the program's font: what does not fit into its
// box (labels, buttons, check and option buttons, list entries, grid headings), what lies under
// another control, combo boxes that show a control name and date boxes not in dd.MM.yyyy. The
// test over every window runs it on each as it opens; a window test runs it where a window's
// texts come from data (a grid's columns, a counted line).

#include "platform/forms/captionstyle.h"
#include "platform/forms/form.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLayout>
#include <QMetaObject>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QTextDocument>
#include <QToolTip>
#include <QtMath>
#include <map>

namespace textbreite {

inline QString steuerelement_name(const QWidget *w, const QWidget *fenster)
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

inline QString einzeilig(QString text)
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
        const QSize noetig = textgroesse(l, text, box);
        if (noetig.width() > box.width())
            melden(l, {}, klartext(l, text), noetig.width(), box.width());
        else if (l->wordWrap() && noetig.height() > box.height())
            melden(l, {}, klartext(l, text), noetig.height(), box.height(), " high");
        else {
            const QRect bereich = QStyle::alignedRect(l->layoutDirection(), l->alignment(),
                                                      noetig.boundedTo(box.size()), box);
            if (!abgeschnitten(l, klartext(l, text), bereich))
                verdeckt(l, klartext(l, text), bereich);
        }
    }

    // A text whose box fits it may still be cut where the panels around it end (a panel made
    // narrower by the window's resize rule). The window's own edge cuts as well; a scroll
    // area's page does not, its viewport is scrolled to what lies beyond. Measured on what
    // shows: pages not in front get their places only when they come forward. Cut in height
    // shows as a width that is whole.
    bool abgeschnitten(const QWidget *w, const QString &text, const QRect &bereich)
    {
        if (!w->isVisible())
            return false;
        QRect sichtbar = bereich.translated(w->pos());
        const QWidget *schnitt = nullptr;
        for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
            if (const auto *rolle = qobject_cast<const QAbstractScrollArea *>(p->parentWidget());
                rolle && rolle->viewport() == p)
                return false;
            const QRect vorher = sichtbar;
            sichtbar &= p->rect();
            if (sichtbar != vorher && !schnitt)
                schnitt = p;
            if (p == fenster_ || p->isWindow())
                break;
            sichtbar.translate(p->pos());
        }
        // Wholly outside is out of sight by design (a panel that widens on a button), not cut.
        if (!schnitt || sichtbar.isEmpty())
            return false;
        const QString schluessel = steuerelement_name(w, fenster_);
        befunde[schluessel] = QStringLiteral("%1.%2: '%3' is cut by %4: %5 of %6 px show")
                                  .arg(name_, schluessel, text,
                                       schnitt == fenster_ ? QStringLiteral("the window")
                                                           : steuerelement_name(schnitt, fenster_))
                                  .arg(sichtbar.width())
                                  .arg(bereich.width());
        return true;
    }

    static bool reich(const QLabel *l, const QString &text)
    {
        return l->textFormat() == Qt::RichText
            || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    }

    static QString klartext(const QLabel *l, const QString &text)
    {
        if (!reich(l, text))
            return text;
        QTextDocument doc;
        doc.setHtml(text);
        return doc.toPlainText();
    }

    // The room the label's text takes: one line, or wrapped in the box's width.
    static QSize textgroesse(const QLabel *l, const QString &text, const QRect &box)
    {
        if (reich(l, text)) {
            QTextDocument doc;
            doc.setDocumentMargin(0);
            doc.setDefaultFont(l->font());
            doc.setHtml(text);
            if (!l->wordWrap())
                return {qCeil(doc.idealWidth()), qCeil(doc.size().height())};
            doc.setTextWidth(box.width());
            return {qMin(qCeil(doc.idealWidth()), box.width()), qCeil(doc.size().height())};
        }
        const int zeichen = l->buddy() ? Qt::TextShowMnemonic : 0;
        const QFontMetrics fm = l->fontMetrics();
        if (l->wordWrap())
            return fm
                .boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap | zeichen, text)
                .size();
        return fm.size(zeichen, text);
    }

    // A label's text lies under no other control of its panel: a shown sibling drawn over the
    // text's room hides it, as does the text of another label there. Plain panels without a
    // frame are seen through; what they hold counts.
    void verdeckt(QLabel *l, const QString &text, const QRect &textbereich)
    {
        QWidget *eltern = l->parentWidget();
        if (!eltern || versteckt(l))
            return;
        const QRect bereich = textbereich.translated(l->pos());
        bool darueber = false; // siblings after the label are drawn over it
        for (QObject *o : eltern->children()) {
            auto *nachbar = qobject_cast<QWidget *>(o);
            if (nachbar == l)
                darueber = true;
            if (!nachbar || nachbar == l || versteckt(nachbar) || nachbar->isWindow())
                continue;
            if (const QWidget *ueber = ueberdeckt(nachbar, bereich, darueber)) {
                befunde[steuerelement_name(l, fenster_) + QStringLiteral("/")
                        + steuerelement_name(ueber, fenster_)] =
                    QStringLiteral("%1.%2: '%3' lies under %4")
                        .arg(name_, steuerelement_name(l, fenster_), text,
                             steuerelement_name(ueber, fenster_));
            }
        }
    }

    // Where a label's text is drawn, in its parent's coordinates.
    static QRect textbereich(const QLabel *l)
    {
        const QString text = einzeilig(l->text());
        if (text.trimmed().isEmpty() || !l->pixmap().isNull())
            return {};
        const QRect box = l->contentsRect();
        const QSize noetig = textgroesse(l, text, box);
        return QStyle::alignedRect(l->layoutDirection(), l->alignment(),
                                   noetig.boundedTo(box.size()), box)
            .translated(l->pos());
    }

    // The control of `w` (itself or, for a plain panel, one inside) that hides part of
    // `bereich` (in the coordinates of w's parent): another label's text, or a control drawn
    // over the label (`darueber`).
    static const QWidget *ueberdeckt(const QWidget *w, const QRect &bereich, bool darueber)
    {
        if (!w->geometry().intersects(bereich))
            return nullptr;
        if (const auto *l = qobject_cast<const QLabel *>(w))
            return textbereich(l).intersects(bereich) ? w : nullptr;
        if (!durchsichtig(w))
            return darueber ? w : nullptr;
        const QRect innen = bereich.translated(-w->pos());
        for (const QWidget *k : w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (versteckt(k) || k->isWindow())
                continue;
            if (const QWidget *t = ueberdeckt(k, innen, darueber))
                return t;
        }
        return nullptr;
    }

    // A panel that paints nothing of its own: no background, no frame, not a control.
    static bool durchsichtig(const QWidget *w)
    {
        if (w->autoFillBackground())
            return false;
        for (const char *art : {"QFrame", "QAbstractButton", "QComboBox", "QLineEdit",
                                "QAbstractSpinBox", "QTabBar", "QAbstractSlider", "QProgressBar"})
            if (w->inherits(art))
                return false;
        return w->metaObject() == &QWidget::staticMetaObject
            || !w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty();
    }

    // Hidden by the program (not merely not shown yet, as in a window still to open).
    static bool versteckt(const QWidget *w)
    {
        return w->testAttribute(Qt::WA_WState_Hidden)
            && w->testAttribute(Qt::WA_WState_ExplicitShowHide);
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
        else if (inhalt == QStyle::SE_PushButtonContents)
            abgeschnitten(b, text, b->rect());
        else
            abgeschnitten(b, text, QRect(rahmen.topLeft(), QSize(breit, rahmen.height())));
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

// The findings of the window `fenster`, named `name` in them.
inline QStringList befunde(QWidget *fenster, const QString &name)
{
    Messung m(fenster, name);
    m.alle();
    QStringList b;
    for (const auto &[steuerelement, befund] : m.befunde)
        b << befund;
    return b;
}

// Labels of `fenster` that show a figure get a wide one of their kind, as a shop with many
// articles and a large turnover sees them: an amount "1.234.567,89" (with the unit it showed,
// "€"), a count "65623" where the label's name says it counts.
inline void breite_zahlen_einsetzen(QWidget *fenster)
{
    static const QRegularExpression betrag(
        QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}(\\s*(€|EUR))?$"));
    static const QRegularExpression anzahl(QStringLiteral("^-?\\d{1,5}$"));
    // Counts, not numbers of a day or a page.
    static const QRegularExpression zaehler(
        QStringLiteral("anzahl|menge|bestand|datens|stueck|stück|summe"),
        QRegularExpression::CaseInsensitiveOption);
    for (QLabel *l : fenster->findChildren<QLabel *>()) {
        const QString text = l->text().trimmed();
        if (const QRegularExpressionMatch m = betrag.match(text); m.hasMatch())
            l->setText(QStringLiteral("1.234.567,89") + m.captured(2));
        else if (anzahl.match(text).hasMatch() && zaehler.match(l->objectName()).hasMatch())
            l->setText(QStringLiteral("65623"));
    }
}

// The headings of one grid that do not fit their columns. A highlighted column paints its
// caption bold, so each caption is measured in the bold header font, with the header's margins.
inline QStringList kopfbefunde(const QAbstractItemView *tabelle)
{
    const QHeaderView *h = nullptr;
    if (const auto *t = qobject_cast<const QTableView *>(tabelle))
        h = t->horizontalHeader();
    if (!h || !h->model())
        return {QStringLiteral("%1: no heading").arg(tabelle->objectName())};
    QFont fett = h->font();
    fett.setBold(true);
    const QFontMetrics fm(fett);
    const int rand = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    QStringList b;
    for (int s = 0; s < h->count(); ++s) {
        const QString text = h->model()->headerData(s, Qt::Horizontal).toString();
        if (h->isSectionHidden(s) || h->sectionSize(s) <= 0 || text.isEmpty())
            continue;
        const int braucht = fm.horizontalAdvance(text) + rand;
        if (braucht > h->sectionSize(s))
            b << QStringLiteral("%1[%2]: '%3' needs %4 px, column %5 px")
                     .arg(tabelle->objectName())
                     .arg(s)
                     .arg(text)
                     .arg(braucht)
                     .arg(h->sectionSize(s));
    }
    return b;
}

} // namespace textbreite
