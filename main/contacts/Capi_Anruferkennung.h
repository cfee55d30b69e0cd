#pragma once

// The window "Anruferkennung": incoming ISDN calls with caller, MSN, date, time and how each
// ended, newest first; opens the customer window for a listed caller.

#include "main/contacts/anrufbehandlung.h"
#include "platform/forms/flexgrid.h"
#include "platform/forms/forms.h"

#include <QLabel>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTimer>
#include <memory>

class Capi_Anruferkennung : public forms::Form
{
    Q_OBJECT

public:
    static inline const QString fenstername = QStringLiteral("Capi_Anruferkennung");

    Capi_Anruferkennung();
    ~Capi_Anruferkennung() override;

    forms::FlexGrid *Grid;
    QLabel *Label1;
    QPushButton *cmd_Kundenverwaltung_oeffnen;
    QTimer *Timer1;

    void Get_Capi_Message();
    void anruferkennung_anzeigen();
    void anruferkennung_schliessen();
    // The customer window for the selected call; nothing for a caller without a number.
    void kunde_oeffnen();
    QString tray_tipp() const;

protected:
    void Form_Load() override;
    void Form_Unload(bool &cancel) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void liste_zeigen();

    std::unique_ptr<capi::Schnittstelle> capi_;
    std::unique_ptr<anruferkennung::Anrufbehandlung> behandlung_;
    QSystemTrayIcon *tray_ = nullptr;
    QString tipp_;
};
