#pragma once

#include <QString>

class QWidget;

namespace neulader {

// Everything the launcher tells or asks the user; tests record and answer it.
class Meldungen
{
public:
    enum class Art { Ohne, Information, Kritisch };

    virtual ~Meldungen() = default;
    virtual void zeigen(Art art, const QString &titel, const QString &text) = 0;
    // Retry / Cancel; true for Retry.
    virtual bool wiederholen(const QString &text) = 0;
    // Yes / No with an empty title; true for Yes.
    virtual bool jaNein(const QString &text) = 0;
};

// Qt message boxes; CR in the texts becomes a line break.
class QtMeldungen : public Meldungen
{
public:
    explicit QtMeldungen(QWidget *eltern = nullptr)
        : m_eltern(eltern)
    { }
    void zeigen(Art art, const QString &titel, const QString &text) override;
    bool wiederholen(const QString &text) override;
    bool jaNein(const QString &text) override;

private:
    QWidget *m_eltern;
};

} // namespace neulader
