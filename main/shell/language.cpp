/*
 * Records the captions and tool tips of a window's controls and either stores them in table
 * language_global or replaces them with the texts found there. setForm() collects the controls
 * and, in export mode, writes them at the same time; setzen() then does the lookup for
 * translation. Callers can therefore run the same pair, setForm() before setzen(), in both modes.
 * Mode, window and entries live in the one shared instance, the language code in
 * Programm_Bezeichnungen::Sprachcode. The dialog at the end sets mode and code and starts a run
 * for itself or for the loaded windows.
 */
#include "main/shell/language.h"

#include "main/core/datenbank.h"
#include "main/core/verbindung.h"
#include "main/shell/programm_bezeichnungen.h"
#include "platform/ado/engine.h"
#include "platform/forms/forms.h"
#include "platform/text/vb.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

namespace sprache {

const QStringList &sprachen()
{
    static const QStringList liste = {QStringLiteral("de"), QStringLiteral("pl"),
                                      QStringLiteral("en"), QStringLiteral("fr")};
    return liste;
}

bool sprachcode_gueltig(const QString &code)
{
    // The comparison is exact: "de" passes, "DE" does not. The code is later joined into column
    // names, which a query cannot take as a parameter, so this list decides which column names can
    // arise.
    return sprachen().contains(code);
}

QString aktueller_sprachcode()
{
    const QString code = Programm_Bezeichnungen::Sprachcode;
    return sprachcode_gueltig(code) ? code : QString();
}

} // namespace sprache

namespace {

// A text worth exporting: not empty, not "0.00", more than one character.
bool echter_text(const QString &text)
{
    return text.size() > 1 && text != QLatin1String("0.00");
}

// Tests the same widget types as steuerelement_beschriftung(). A type added to one belongs in the
// other too, or its caption would be exported but not set. QAbstractButton also covers check boxes
// and radio buttons.
void beschriftung_setzen(QWidget *steuerelement, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(steuerelement))
        label->setText(text);
    else if (auto *knopf = qobject_cast<QAbstractButton *>(steuerelement))
        knopf->setText(text);
    else if (auto *rahmen = qobject_cast<QGroupBox *>(steuerelement))
        rahmen->setTitle(text);
}

// The result is the Formular value of the rows, so exported texts are found again only while the
// window still gives the same name.
QString fenstername_von(QWidget *fenster)
{
    if (auto *form = qobject_cast<forms::Form *>(fenster))
        return form->formName();
    return fenster->objectName();
}

} // namespace

bool steuerelement_beschriftung(const QWidget *steuerelement, QString &beschriftung)
{
    if (auto *label = qobject_cast<const QLabel *>(steuerelement))
        beschriftung = label->text();
    else if (auto *knopf = qobject_cast<const QAbstractButton *>(steuerelement))
        beschriftung = knopf->text();
    else if (auto *rahmen = qobject_cast<const QGroupBox *>(steuerelement))
        beschriftung = rahmen->title();
    else
        return false;
    return true;
}

language &language::instanz()
{
    static language einzige;
    return einzige;
}

void language::setForm(QWidget *fenster)
{
    // The old entries go first, so a null window leaves an empty list, on which setzen() stops.
    // steuerelemente_erfassen() uses the window without a test and is called only when there is
    // one.
    eintraege_.clear();
    fenster_ = fenster;
    fenstername_ = fenster ? fenstername_von(fenster) : QString();
    if (fenster)
        steuerelemente_erfassen();
}

void language::steuerelemente_erfassen()
{
    // findChildren() searches the whole tree, so labels inside frames are found too.
    const QList<QWidget *> steuerelemente = fenster_->findChildren<QWidget *>();
    for (QWidget *steuerelement : steuerelemente) {
        try {
            steuerelement_aufnehmen(steuerelement);
        } catch (...) {
            // A control that cannot be read is passed over.
        }
    }
}

void language::steuerelement_aufnehmen(QWidget *steuerelement)
{
    QString beschriftung;
    // Controls without a name are parts of other widgets, not controls of the window.
    if (steuerelement->objectName().isEmpty()
        || !steuerelement_beschriftung(steuerelement, beschriftung))
        return;
    Eintrag eintrag;
    eintrag.steuerelement = steuerelement;
    eintrag.beschriftung = beschriftung;
    eintrag.tooltip = steuerelement->toolTip();
    eintrag.name = steuerelement->objectName();
    const QVariant index = steuerelement->property("Index");
    // Example: an element named "Text(3)" with Index 3 is stored as name "Text" and index 3. A
    // control without the property keeps its full name and index 9999. Name and index are part of
    // the row's key, so export and translation must form them alike.
    if (index.isValid()) {
        eintrag.index = index.toInt();
        // Control-array elements are named "name(3)"; the row keeps the array's name.
        static const QRegularExpression klammer(QStringLiteral("\\(\\d+\\)$"));
        eintrag.name.remove(klammer);
    }
    eintraege_.push_back(eintrag);
    // Written control by control: an exception from the database for one of them is caught in
    // steuerelemente_erfassen(), and the next control is still tried.
    if (werte_exportieren)
        exportieren(eintraege_.back(), sprache::aktueller_sprachcode());
}

// Looks for the row of window, name and index, inserts it when there is none and otherwise updates
// the two columns of the given language. The columns of the other languages stay untouched.
void language::exportieren(const Eintrag &eintrag, const QString &code)
{
    // One real text is enough to write both: caption "OK" with an empty tool tip is exported,
    // caption "X" with an empty tool tip is not.
    if (code.isEmpty() || !(echter_text(eintrag.beschriftung) || echter_text(eintrag.tooltip)))
        return;
    const QString spalte = QStringLiteral("Bezeichnung_") + code;
    const QString tooltip_spalte = QStringLiteral("Bezeichnung_Tooltip_") + code;
    const QVariantList schluessel = {fenstername_, eintrag.name, eintrag.index};
    const QString suche = QStringLiteral("SELECT ID FROM language_global WHERE Formular = ? AND "
                                         "Objekt = ? AND Index1 = ?");

    // A result that is not above 0 counts as no row. The new row gets deaktiviert 0, so later
    // exports can update it until it is locked.
    if (!(text::Val(Public::Datenbank_Abfrage(suche, schluessel)) > 0)) {
        Public::Datenbank_schreiben(
            QStringLiteral("INSERT INTO language_global (Formular, Objekt, Index1, "
                           "Beschriftungsart, ")
                + spalte + QStringLiteral(", ") + tooltip_spalte
                + QStringLiteral(", deaktiviert) VALUES (?, ?, ?, '', ?, ?, 0)"),
            {fenstername_, eintrag.name, eintrag.index, eintrag.beschriftung, eintrag.tooltip});
        return;
    }
    // A locked row (deaktiviert 1, or no value) keeps its texts.
    const QString id =
        Public::Datenbank_Abfrage(suche + QStringLiteral(" AND deaktiviert <> 1"), schluessel);
    if (!(text::Val(id) > 0))
        return;
    Public::Datenbank_schreiben(QStringLiteral("UPDATE language_global SET Formular = ?, "
                                               "Objekt = ?, Index1 = ?, Beschriftungsart = '', ")
                                    + spalte + QStringLiteral(" = ?, ") + tooltip_spalte
                                    + QStringLiteral(" = ? WHERE ID = ?"),
                                {fenstername_, eintrag.name, eintrag.index, eintrag.beschriftung,
                                 eintrag.tooltip, qint64(text::Val(id))});
}

void language::setzen()
{
    const QString code = sprache::aktueller_sprachcode();
    if (werte_exportieren || code.isEmpty() || eintraege_.empty())
        return;
    // One connection serves all controls of the window. If it cannot be opened, they keep the
    // texts they show.
    ado::Connection verbindung;
    try {
        Public::verbindung_oeffnen(verbindung, true);
    } catch (const ado::Error &) {
        return;
    }
    const QString sql = QStringLiteral("SELECT Bezeichnung_") + code
        + QStringLiteral(", Bezeichnung_Tooltip_") + code
        + QStringLiteral(" FROM language_global WHERE Formular = ? AND Objekt = ? AND "
                         "Index1 = ?");
    for (const Eintrag &eintrag : eintraege_) {
        try {
            // The QPointer is null when the control was destroyed after setForm() recorded it.
            if (!eintrag.steuerelement)
                continue;
            ado::Recordset rs =
                verbindung.Execute(sql, {fenstername_, eintrag.name, eintrag.index});
            if (rs.RecordCount() <= 0)
                continue;
            rs.MoveFirst();
            const QString beschriftung = rs.Fields(0).Value().toString();
            const QString tooltip = rs.Fields(1).Value().toString();
            // An empty or NULL field leaves the text shown now, which may come from an earlier
            // translation; the recorded caption is not put back.
            if (!beschriftung.isEmpty())
                beschriftung_setzen(eintrag.steuerelement, beschriftung);
            if (!tooltip.isEmpty())
                eintrag.steuerelement->setToolTip(tooltip);
        } catch (...) {
            // The next control follows.
        }
    }
}

void sprache_auf_fenster_anwenden()
{
    const QList<forms::Form *> fenster = forms::loadedForms();
    language &sprache = language::instanz();
    for (forms::Form *f : fenster) {
        try {
            // setForm() must come first for each window, since setzen() works on the window
            // recorded last.
            sprache.setForm(f);
            sprache.setzen();
        } catch (...) {
            // A failing window is skipped.
        }
    }
    if (sprache.werte_exportieren)
        forms::MsgBox(QString::number(fenster.size()) + QStringLiteral(" Formulare exportiert."),
                      forms::vbOKOnly | forms::vbInformation,
                      QStringLiteral("Sprache exportieren"));
}

// Builds the dialog at fixed positions; the controls are children of the window, which deletes
// them. The two upper buttons only choose the mode, Command1 and Command2 start a run. Labels and
// buttons get object names because controls without one are not recorded, so this window can be
// translated like others.
language_set::language_set()
    : sprache(new forms::ComboBox(this))
    , Command_set(new QPushButton(QStringLiteral("Bezeichnungen in DB schreiben"), this))
    , Command2_read(new QPushButton(QStringLiteral("Werte aus DB laden"), this))
    , Command1(new QPushButton(QStringLiteral("nur dieses Fenster"), this))
    , Command2(new QPushButton(QStringLiteral("alle derzeit geöffneten Fenster"), this))
    , vorhandene_Sprachen_verwalten(
          new QPushButton(QStringLiteral("vorhandene Sprachbezeichnungen verwalten..."), this))
{
    setWindowTitle(QStringLiteral("Sprachen definieren"));
    setFixedSize(forms::twips(6600), forms::twips(4500));
    const auto label = [this](const QString &name, const QString &text, QRect ort) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setWordWrap(true);
        l->setGeometry(ort);
    };
    label(QStringLiteral("Label1"),
          QStringLiteral("Sprache aus Datenbank lesen / in Datenbank schreiben"),
          forms::twipsRect(240, 120, 6000, 300));
    label(QStringLiteral("Label2"),
          QStringLiteral("aktuelle Schrift Bezeichnungen in die Sprachdatenbank als exportieren"),
          forms::twipsRect(240, 480, 3600, 500));
    label(QStringLiteral("Label3"),
          QStringLiteral("Schrift Bezeichnungenaus der Sprachdatenbank laden"),
          forms::twipsRect(240, 1080, 3600, 500));
    label(QStringLiteral("Label4"), QStringLiteral("Export / Import jetzt starten für:"),
          forms::twipsRect(240, 1800, 3600, 300));

    Command_set->setObjectName(QStringLiteral("Command_set"));
    Command_set->setGeometry(forms::twipsRect(3960, 480, 2400, 495));
    Command2_read->setObjectName(QStringLiteral("Command2_read"));
    Command2_read->setGeometry(forms::twipsRect(3960, 1080, 2400, 495));
    sprache->setObjectName(QStringLiteral("sprache"));
    sprache->setEditable(true);
    sprache->setGeometry(forms::twipsRect(240, 2160, 1200, 315));
    for (const QString &code :
         {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("fr"), QStringLiteral("pl")})
        sprache->AddItem(code);
    // Index 1 is "en" in this list; sprachen() has another order, with "pl" in that place.
    sprache->setCurrentIndex(1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(forms::twipsRect(1560, 2160, 2200, 495));
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(forms::twipsRect(3960, 2160, 2400, 495));
    vorhandene_Sprachen_verwalten->setObjectName(QStringLiteral("vorhandene_Sprachen_verwalten"));
    vorhandene_Sprachen_verwalten->setGeometry(forms::twipsRect(240, 3360, 6120, 495));
    // Without the table explorer the button would do nothing.
    vorhandene_Sprachen_verwalten->setEnabled(static_cast<bool>(tabelle_bearbeiten));

    // The mode sits in the shared instance, so it outlasts this dialog and holds for later runs
    // too.
    forms::onClick(Command_set, this, [] { language::instanz().werte_exportieren = true; });
    forms::onClick(Command2_read, this, [] { language::instanz().werte_exportieren = false; });
    forms::onClick(Command1, this, [this] {
        if (!sprache_uebernehmen())
            return;
        language::instanz().setForm(this);
        language::instanz().setzen();
    });
    forms::onClick(Command2, this, [this] {
        if (sprache_uebernehmen())
            sprache_auf_fenster_anwenden();
    });
    // The button's enabled state is decided once, above, so tabelle_bearbeiten has to be set
    // before the dialog is built. It is tested again here because calling an empty std::function
    // throws.
    forms::onClick(vorhandene_Sprachen_verwalten, this, [] {
        if (tabelle_bearbeiten)
            tabelle_bearbeiten(QStringLiteral("language_global"));
    });
}

bool language_set::sprache_uebernehmen()
{
    // The box is editable, so free text can arrive: " en " becomes "en", while "EN" is refused.
    const QString code = sprache->currentText().trimmed();
    // The code names columns of the table: only the four languages it has.
    if (!sprache::sprachcode_gueltig(code)) {
        forms::MsgBox(QStringLiteral("Bitte eine der Sprachen de, en, fr oder pl wählen."),
                      forms::vbOKOnly | forms::vbExclamation,
                      QStringLiteral("Sprachen definieren"));
        return false;
    }
    // Set only after the check, so a refused input leaves the former language in force.
    Programm_Bezeichnungen::Sprachcode = code;
    return true;
}
