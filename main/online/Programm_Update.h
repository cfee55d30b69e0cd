#pragma once

// The update window: fetches the update list and history, shows what the versions above the
// installed one bring, downloads their files into the staging folder, checks them against the
// signed manifest and hands over to the launcher, which replaces the program's files.

#include "launcher/manifest.h"
#include "platform/forms/forms.h"
#include "platform/forms/listview.h"

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringList>
#include <QTextEdit>

class Programm_Update : public forms::Form
{
    Q_OBJECT

public:
    Programm_Update();

    static inline const QString liste_fehlt_text =
        QStringLiteral(" Die Versionsliste konnte nicht vom Server geladen werden.");

    bool updatestart = false; // the confirmation dialog's answer

    QPushButton *Command1;
    QPushButton *cmd_force_update;
    QPushButton *cmd_start_neulader;
    QTextEdit *Infotext;
    QLabel *lbl_update_info;
    QLineEdit *txtStatus;
    QProgressBar *progBar;
    forms::ListView *Tabelle_dateien;
    QWidget *Picture1;
    QLineEdit *txtFile;
    QTextEdit *txtMain;
    QPushButton *cmdGetFile;
    QLabel *Label2;
    QLabel *lbl_Anwendung_Verz_Info;
    QLabel *Label4;
    QLabel *lbl_vexa_manuell_download;
    QLabel *lblURL;
    QLabel *lblTitle;
    QLabel *Label3;

    void Command1_Click();
    void cmd_force_update_Click();
    void cmd_start_neulader_Click();
    void cmdGetFile_Click();
    void LogMsg(const QString &text);

    // The running program's file name without extension ("" when not known).
    static QString programmname();

protected:
    void Form_Load() override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool verbunden();
    void knoepfe(bool an);
    // Downloads the files into `ordner`; false at the first failure ("Error").
    bool herunterladen(const QString &ordner, const QList<neulader::ManifestEintrag> &dateien);
    void uebergeben();
    // Starts the launcher and ends the program; false when it cannot be started.
    bool neulader_starten();
    void fehler_beim_aktualisieren(const QString &beschreibung);
    void neulader_fehlt();

    int vergleichsversion_ = 0;
    bool laeuft_ = false;
};

// The confirmation before the downloads; its answer goes to Programm_Update::updatestart.
class Program_Update_Msg1 : public forms::Form
{
    Q_OBJECT

public:
    explicit Program_Update_Msg1(Programm_Update &update);

    QLabel *lbl_info1;
    QTextEdit *info_history;
    QWidget *Picture2;
    QLabel *Label1;
    QPushButton *cmd_ok;
    QPushButton *cmd_Abbruch;

    void cmd_ok_Click();
    void cmd_Abbruch_Click();

protected:
    void Form_Load() override;

private:
    Programm_Update &update_;
};
