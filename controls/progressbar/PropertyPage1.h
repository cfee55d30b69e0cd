#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace farbleiste {
struct Seitenfelder;
}

// The progress bar's property page "Main Settings" in a small frame with OK, Abbrechen and
// Übernehmen. It edits Max, Value, Styling, UserStyle, Enabled and Percentage of the first
// selected control (eigenschaftsseite.h holds what it reads and writes). Every edit, from the
// user or from loading, marks the page changed; Übernehmen is offered only then.
class PropertyPage1 : public QDialog
{
    Q_OBJECT

public:
    explicit PropertyPage1(QWidget *parent = nullptr);

    // The frame's notifications. A control that is gone meanwhile is left alone.
    void SelectionChanged(const QList<QObject *> &auswahl);
    void ApplyChanges();

    bool Changed() const { return changed_; }
    void setChanged(bool changed);

    QTabWidget *tabs;
    QWidget *seite; // the page itself, the frame's first tab
    QLabel *lblmax;
    QLineEdit *txtmax;
    QLabel *lblValue;
    QLineEdit *txtValue;
    QLabel *Label1;
    QComboBox *Combo1;
    QLabel *Label2;
    QComboBox *Combo2;
    QCheckBox *chkEnabled;
    QCheckBox *chkPercentage;
    QPushButton *cmdOK;
    QPushButton *cmdAbbrechen;
    QPushButton *cmdUebernehmen;

private:
    farbleiste::Seitenfelder felder() const;
    void felderZeigen(const farbleiste::Seitenfelder &felder);

    QList<QPointer<QObject>> auswahl_;
    bool changed_ = false;
};
