/*
 * Builds one scrollable settings tab per Bau object. The caller picks a column and adds controls;
 * each one is placed at that column's running height, which then moves down by the space used.
 * Check boxes, option buttons, text boxes and combo boxes also go into the window's hashes under
 * their names, while labels, buttons and pictures are reachable only by returned pointer or object
 * name. Positions are kept in twips but fonts are measured in pixels, so values are converted at
 * each placement. The page gets its final size when the Bau object is destroyed.
 */
#pragma once

// How the settings window lays out its pages: controls top-down in columns, each box as high as
// its caption needs. Only the window's own sources include this.

#include "main/settings/Konfiguration.h"
#include "main/settings/geraetebilder.h"

#include <QLabel>
#include <QScrollArea>
#include <QStyleOptionButton>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace konfiguration_bau {

inline constexpr int zeile = 315; // one row of a control, twips
inline constexpr int luecke = 60;

} // namespace konfiguration_bau

// Places controls top-down in columns of a scrollable page, each box as high as its caption
// needs, so no caption is cut.
class Konfiguration::Bau
{
    static constexpr int zeile = konfiguration_bau::zeile;
    static constexpr int luecke = konfiguration_bau::luecke;

public:
    // spalten must be at least 1, since it divides the width. Gaps of 120 twips stand before,
    // between and after the columns: with two, each is (14300 - 360) / 2 = 6970 wide, and the
    // second starts at 7210 and ends at 14180.
    Bau(Konfiguration &k, QTabWidget *reiter, const QString &titel, int spalten)
        : k_(k)
    {
        auto *rollen = new QScrollArea(reiter);
        rollen->setFrameShape(QFrame::NoFrame);
        inhalt = new QWidget(rollen);
        rollen->setWidget(inhalt);
        // The page keeps its own size, so a smaller tab shows scroll bars instead of squeezing the
        // fixed positions.
        rollen->setWidgetResizable(false);
        reiter->addTab(rollen, titel);
        breite_ = (14300 - 120 * (spalten + 1)) / spalten;
        y_.assign(std::size_t(spalten), 120);
        rollen_ = rollen;
    }
    ~Bau() { abschliessen(); }

    // Columns count from 0 and n must stay below the number given to the constructor. Each column
    // keeps its own height, so the caller may switch back and go on below its last control.
    void spalte(int n) { spalte_ = n; }
    int x() const { return 120 + spalte_ * (breite_ + 120); }
    int &y() { return y_[std::size_t(spalte_)]; }
    int breite() const { return breite_; }
    void abstand(int twips) { y() += twips; }

    QCheckBox *check(const QString &name, const QString &beschriftung)
    {
        auto *box = new QCheckBox(beschriftung, inhalt);
        box->setObjectName(name);
        setzen_hoch(box, SE_Check);
        // Names must be unique among the check boxes: a second insert replaces the entry, and the
        // first box would stay on the page without being found by name.
        k_.checks_.insert(name, box);
        return box;
    }
    // Check boxes one under the other: name and caption each.
    struct Schalter
    {
        const char *name;
        const char *beschriftung;
    };
    void checks(std::initializer_list<Schalter> liste)
    {
        for (const Schalter &s : liste)
            check(QString::fromUtf8(s.name), QString::fromUtf8(s.beschriftung));
    }
    QRadioButton *option(const QString &name, const QString &beschriftung)
    {
        // Qt makes option buttons with the same parent exclude each other, and here the whole page
        // is the parent. Independent choices on one page need their own button groups.
        auto *o = new QRadioButton(beschriftung, inhalt);
        o->setObjectName(name);
        setzen_hoch(o, SE_Option);
        k_.optionen_.insert(name, o);
        return o;
    }
    QLabel *label(const QString &beschriftung, const QString &name = {})
    {
        auto *l = new QLabel(beschriftung, inhalt);
        if (!name.isEmpty())
            l->setObjectName(name);
        l->setWordWrap(true);
        const QFontMetrics fm = l->fontMetrics();
        const int b = forms::twips(breite_);
        const int h =
            fm.boundingRect(QRect(0, 0, b, 100000), Qt::TextWordWrap, beschriftung).height() + 2;
        l->setGeometry(forms::twips(x()), forms::twips(y()), b, h);
        y() += forms::toTwips(h) + luecke;
        return l;
    }
    QPushButton *knopf(const QString &name, const QString &beschriftung)
    {
        auto *b = new QPushButton(beschriftung, inhalt);
        b->setObjectName(name);
        const int noetig = b->fontMetrics().horizontalAdvance(beschriftung) + 24;
        // The column width wins over the caption's need and over the minimum of 1200 twips.
        b->setGeometry(forms::twips(x()), forms::twips(y()),
                       std::min(forms::twips(breite_), std::max(noetig, forms::twips(1200))),
                       forms::twips(375));
        y() += 375 + luecke;
        return b;
    }
    // Pictures standing one over the other in a place of the given size (twips), the first
    // caption-less label given stands in for them; each hidden until its rule shows it.
    struct Bild
    {
        const char *name;
        geraetebilder::Motiv motiv;
    };
    void bilder(int b, int h, std::initializer_list<Bild> liste)
    {
        const QRect platz = forms::twipsRect(x(), y(), b, h);
        for (const Bild &eintrag : liste) {
            auto *l = new QLabel(inhalt);
            l->setObjectName(QString::fromUtf8(eintrag.name));
            l->setGeometry(platz);
            l->setPixmap(geraetebilder::bild(eintrag.motiv, platz.size()));
            l->hide();
        }
        // The height moves once for the whole stack, because all pictures share one place.
        y() += h + luecke;
    }
    // A caption and a box after it; feldbreite 0: the rest of the column.
    QLineEdit *text(const QString &name, const QString &beschriftung, int feldbreite = 0)
    {
        auto *t = new QLineEdit(inhalt);
        t->setObjectName(name);
        t->setMaxLength(konfiguration::textlaenge);
        zeile_setzen(beschriftung, t, feldbreite);
        k_.texte_.insert(name, t);
        return t;
    }
    forms::ComboBox *combo(const QString &name, const QString &beschriftung,
                           const QStringList &eintraege, bool editierbar, int feldbreite = 0)
    {
        auto *c = new forms::ComboBox(inhalt);
        c->setObjectName(name);
        c->setEditable(editierbar);
        c->addItems(eintraege);
        // Qt selects the first entry when a list is filled; this clears it, so nothing appears
        // chosen before a value is loaded.
        c->setCurrentIndex(-1);
        zeile_setzen(beschriftung, c, feldbreite);
        k_.combos_.insert(name, c);
        return c;
    }

    QWidget *inhalt;
    // The caption of the last row with one, for its tooltip.
    QLabel *beschriftung() const { return beschriftung_; }

private:
    QLabel *beschriftung_ = nullptr;
    enum Art { SE_Check, SE_Option };

    void setzen_hoch(QAbstractButton *b, Art art)
    {
        const int w = forms::twips(breite_);
        const QFontMetrics fm = b->fontMetrics();
        // A provisional size, because the style works out the caption's area from the button's
        // current rectangle. The final height is set below.
        b->setGeometry(forms::twips(x()), forms::twips(y()), w, 2 * fm.lineSpacing() + 6);
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = b->text();
        const QRect innen = b->style()->subElementRect(
            art == SE_Check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &opt,
            b);
        const int einzeilig = fm.size(Qt::TextShowMnemonic, b->text()).width();
        int h = forms::twips(zeile);
        // A caption that fits on one line keeps the normal row height; a longer one gets its
        // wrapped height, but at least two lines.
        if (einzeilig > innen.width()) {
            const QRect noetig =
                fm.boundingRect(QRect(0, 0, innen.width(), 100000),
                                Qt::TextWordWrap | Qt::TextShowMnemonic, b->text());
            h = std::max(noetig.height() + 6, 2 * fm.lineSpacing() + 2);
        }
        b->resize(w, h);
        y() += forms::toTwips(h) + luecke;
    }
    void zeile_setzen(const QString &beschriftung, QWidget *feld, int feldbreite)
    {
        int lx = x();
        int h = zeile;
        if (!beschriftung.isEmpty()) {
            auto *l = new QLabel(beschriftung, inhalt);
            l->setWordWrap(true);
            const QFontMetrics fm = l->fontMetrics();
            // Widest the caption may be before it wraps. In a column of 4606 twips, a field of
            // 1500 leaves it 3046; without a field width it gets half, 2303. A shorter caption
            // takes only its own width.
            const int maxb = feldbreite > 0 ? breite_ - feldbreite - 60 : breite_ / 2;
            const int b = std::min(forms::twips(maxb), fm.horizontalAdvance(beschriftung) + 4);
            const int lh =
                fm.boundingRect(QRect(0, 0, b, 100000), Qt::TextWordWrap, beschriftung).height()
                + 2;
            l->setGeometry(forms::twips(lx), forms::twips(y()), b,
                           std::max(lh, forms::twips(zeile)));
            // A row without a caption leaves this pointer at the earlier label, and it is null
            // until the first captioned row.
            beschriftung_ = l;
            h = std::max(h, forms::toTwips(l->height()));
            lx += forms::toTwips(b) + 60;
        }
        const int fb = feldbreite > 0 ? feldbreite : x() + breite_ - lx;
        feld->setGeometry(forms::twipsRect(lx, y(), fb, zeile));
        // The field stays one row high, but a wrapped caption pushes the next row down by its full
        // height.
        y() += h + luecke;
    }
    void abschliessen()
    {
        // The tallest column decides: with columns ending at 3000 and 4500, the page becomes 4620
        // twips high, including the lower margin.
        int hoehe = 0;
        for (int v : y_)
            hoehe = std::max(hoehe, v);
        inhalt->resize(forms::twips(14300), forms::twips(hoehe + 120));
    }

    Konfiguration &k_;
    QScrollArea *rollen_;
    int breite_;
    int spalte_ = 0;
    // Next free top edge of each column, in twips.
    std::vector<int> y_;
};
