#pragma once

// The tile menu: a borderless child window behind the module windows that opens the most used
// modules through the main window's menu entries (same checks, same window handling).

#include "main/shell/modulfenster.h"
#include "platform/forms/controlarray.h"
#include "platform/forms/form.h"

#include <QLabel>
#include <QString>
#include <memory>
#include <vector>

class FormResize;
class QPushButton;

// A label that reacts to click, double-click and mouse movement, as the tiles and hot spots do.
class Kachel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

Q_SIGNALS:
    void Click();
    void DblClick();
    void MouseMove();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
};

class Hauptmenu : public forms::Form
{
    Q_OBJECT

public:
    Hauptmenu();
    ~Hauptmenu() override;

    // A tile: its control, its caption, its panel and the main-window menu entry it runs ("" for
    // the quote and order tiles, which open the counter sale themselves).
    struct KachelEintrag
    {
        QString steuerelement;
        QString beschriftung;
        QString rahmen;
        QString menue;
    };
    static const std::vector<KachelEintrag> &kacheln();

    struct Kategorie
    {
        QString hotspot;
        QString rahmen;
        QString text;
        QString doppelklick_menue; // "" does nothing
    };
    static const std::vector<Kategorie> &kategorien();

    // The module checks the tiles run; the program's own unless a test replaces them.
    shell::Pruefumgebung umgebung;
    // Ends the program at once (label_Programmende); tests replace it.
    static inline std::function<void()> programmende;

    Kachel *kachel(const QString &name) const;
    QWidget *rahmen(const QString &name) const;

    Kachel *pic_info;
    QLabel *lbl_progr_name;
    Kachel *Image1;
    QPushButton *cmd_abbruch;
    QPushButton *label_Programmende;
    forms::ControlArray<QLabel> Image_GRAU;

    // The quote (Angebot) and order (Auftrag) tiles.
    void verkauf_mit_art(const QString &verkaufsart);
    // A tile whose window is not built yet is disabled, as its menu entry is.
    void kacheln_aktualisieren();
    // Whether the window a menu entry opens is built ("" for the counter sale of the quote and
    // order tiles).
    static bool fenster_vorhanden(const QString &menue);

protected:
    void Form_Load() override;
    // Like a desktop: raised in the main window (by a click, or by the focus passing on when
    // another window closes), it goes back behind the module windows at once.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void menue_ausfuehren(const QString &menue);
    void groesse_setzen();
    void kategorie_zeigen(const Kategorie &kategorie);
    void nach_hinten();

    std::vector<QWidget *> rahmen_;
    std::vector<Kachel *> kacheln_;
    std::unique_ptr<FormResize> resize_;
};
