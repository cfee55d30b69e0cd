/*
 * Inserts text variables into an input field of another window, chosen by double click in a small
 * window that stays on top. init_form sets the target field and fills the categories that belong
 * to the given object name; a category's click lists its variables, and a double click writes the
 * chosen one's placeholder into the target. The mode last shown is kept between calls and is empty
 * after unloading, which makes the next init_form place and fill the window anew. A window that
 * closes can call schliessen_fuer to take this one along.
 */
#include "main/letters/Textvariablen_Auswahl.h"

#include "main/letters/textvariablen_katalog.h"
#include "platform/forms/geometry.h"
#include "platform/forms/listbox.h"
#include "platform/richtext/richtextbox.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace kat = textvariablen_katalog;

Textvariablen_Auswahl::Textvariablen_Auswahl()
{
    setObjectName(QStringLiteral("Textvariablen_Auswahl"));
    setMdiChild(false);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setWindowTitle(QStringLiteral("Textvariablen Auswahl"));
    List_mail_variablen_kategorie = new forms::ListBox(this);
    List_mail_variablen_kategorie->setObjectName(QStringLiteral("List_mail_variablen_kategorie"));
    List_mail_variablen_kategorie->setToolTip(
        QStringLiteral("Kategorie verfügbaren Textvariablen auswählen..."));
    List_mail_variablen_kategorie->setGeometry(forms::twipsRect(0, 0, 2535, 1035));
    List_mail_variablen = new forms::ListBox(this);
    List_mail_variablen->setObjectName(QStringLiteral("List_mail_variablen"));
    List_mail_variablen->setToolTip(
        QStringLiteral("Doppelklick um markierte Textvariable einzufügen..."));
    List_mail_variablen->setGeometry(forms::twipsRect(0, 1080, 2535, 3570));
    resize(forms::twips(2565), forms::twips(5025));
    forms::onClick(List_mail_variablen_kategorie, this,
                   [this] { List_mail_variablen_kategorie_Click(); });
    connect(List_mail_variablen, &forms::ListBox::DblClick, this,
            [this] { List_mail_variablen_DblClick(); });
}

void Textvariablen_Auswahl::Form_Load()
{
    setWindowIcon(QApplication::windowIcon());
}

void Textvariablen_Auswahl::Form_Unload(bool &)
{
    modus_.clear();
}

// Unloads only when the target is the given window or lies inside it. isAncestorOf stops at window
// borders, so a target in a separate top-level window keeps the selection open.
void Textvariablen_Auswahl::schliessen_fuer(const QWidget *fenster)
{
    if (!fenster || !forms::isInstanceLoaded<Textvariablen_Auswahl>())
        return;
    auto *a = forms::instance<Textvariablen_Auswahl>();
    const QWidget *ziel = a->Uebergabe_objekt();
    if (ziel && (ziel == fenster || fenster->isAncestorOf(ziel)))
        a->Unload();
}

void Textvariablen_Auswahl::init_form(const QString &objName, QWidget *ziel, int Pos_left,
                                      int Pos_top, int Height)
{
    ziel_ = ziel;
    // Position and height are taken only on the first call after loading; later calls leave the
    // window where the user has moved it. The height is at least 1500 twips: 900 becomes 1500.
    if (modus_.isEmpty()) {
        move(forms::twips(Pos_left), forms::twips(Pos_top));
        resize(width(), std::max(forms::twips(Height), forms::twips(1500)));
    }
    Show(forms::vbModeless);
    const QString modus = kat::kategorie_modus(objName);
    // Refilled only when the mode changes, so moving between fields of the same mode keeps the
    // chosen category. mid(1) leaves out the catalogue's first entry, whose place the one added
    // here takes.
    if (modus != modus_) {
        List_mail_variablen_kategorie->Clear();
        List_mail_variablen_kategorie->AddItem(kat::keine_kategorie);
        List_mail_variablen_kategorie->setListIndex(0);
        for (const QString &k : kat::kategorien(modus).mid(1))
            List_mail_variablen_kategorie->AddItem(k);
    }
    modus_ = modus;
}

void Textvariablen_Auswahl::List_mail_variablen_kategorie_Click()
{
    // Cleared before the index is tested, so without a category no old names remain.
    List_mail_variablen->Clear();
    const int i = List_mail_variablen_kategorie->ListIndex();
    if (i < 0)
        return;
    for (const QString &n : kat::namen(List_mail_variablen_kategorie->List(i)))
        List_mail_variablen->AddItem(n);
}

void Textvariablen_Auswahl::List_mail_variablen_DblClick()
{
    const int i = List_mail_variablen->ListIndex();
    const QString text = i < 0 ? QString() : kat::platzhalter(List_mail_variablen->List(i));
    if (text.isEmpty() || !ziel_)
        return;
    // Each supported field type has its own way to insert; other widgets get nothing. textCursor()
    // returns a copy, but insertText on it changes the document itself and replaces a selection.
    if (auto *r = qobject_cast<richtext::RichTextBox *>(ziel_.data()))
        r->setSelText(text);
    else if (auto *t = qobject_cast<QTextEdit *>(ziel_.data()))
        t->textCursor().insertText(text);
    else if (auto *p = qobject_cast<QPlainTextEdit *>(ziel_.data()))
        p->textCursor().insertText(text);
    else if (auto *l = qobject_cast<QLineEdit *>(ziel_.data()))
        l->insert(text);
}

void Textvariablen_Auswahl::resizeEvent(QResizeEvent *event)
{
    Form::resizeEvent(event);
    // The inner area: at the load size the lists keep their designed sizes.
    const int breite = std::max(width() - forms::twips(30), 10);
    List_mail_variablen_kategorie->resize(breite, List_mail_variablen_kategorie->height());
    List_mail_variablen->resize(
        breite, std::max(height() - List_mail_variablen->y() - forms::twips(375), 10));
}
