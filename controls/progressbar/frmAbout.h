#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The progress bar's about box: product name, version and the maker's notice.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    explicit frmAbout(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *Label1;
    QLabel *lblVersion;
    QLabel *lblCopy;
    QLabel *Label2;
    QPushButton *Command1;
};

namespace farbleiste {
// Version of this library as the about box shows it.
constexpr int versionMajor = 1;
constexpr int versionMinor = 0;
constexpr int versionRevision = 0;
} // namespace farbleiste
