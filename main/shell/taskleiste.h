#pragma once

// The task bar of the main window: one button per open module window. Windows add themselves
// under their name when they load (taskmanager) and remove themselves when they unload
// (task_kill); a button is known by that name and shows the window's caption (the name when the
// window has none). Positions and widths are kept in twips, as the window design has them.

#include "platform/forms/controlarray.h"

#include <QObject>
#include <QPushButton>
#include <QString>
#include <QStringList>

class QMenu;
class QAction;

namespace shell {

class Taskleiste : public QObject
{
    Q_OBJECT

public:
    // `leiste`: the bar the buttons sit on; `vorlage`: the design's task(0), never a task button.
    Taskleiste(QWidget *leiste, QPushButton *vorlage);

    forms::ControlArray<QPushButton> task;
    int Task_Anzahl = 0;
    int Task_Links = 0; // twips
    QString Aktuelles_Fenster;
    QMenu *mnu_aktuelles_fenster;
    QAction *akt_fenster_wiederherstellen; // "maximieren"
    QAction *akt_fenster_schliessen; // "schließen"

    void taskmanager(const QString &name);
    void task_kill(const QString &name);

    // Left position and width of button i in twips.
    int links(int index) const;
    int breite(int index) const;
    // The window of button i; its shown caption is the button's text.
    QString fenstername(int index) const;
    QStringList fensternamen() const; // buttons 1 to Task_Anzahl
    QStringList beschriftungen() const; // buttons 1 to Task_Anzahl
    // What a button shows for the window of that name.
    static QString beschriftung_von(const QString &name);

    void task_Click(int index);
    void task_MouseDown(int index, Qt::MouseButton button);
    void akt_fenster_wiederherstellen_Click();
    void akt_fenster_schliessen_Click();

    // The windows a button click brings forward, and those the context menu acts on.
    static const QStringList &vorholbare_fenster();
    static const QStringList &kontextmenue_fenster();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *leiste_;
    QPushButton *vorlage_;
};

} // namespace shell
