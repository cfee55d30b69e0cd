#pragma once

// The check shared by the search windows' tests: a search the database refuses.

#include "main/articles/fensterbau.h"
#include "main/core/datenbank.h"
#include "platform/forms/scripteddialogs.h"
#include "tests/main/articles/warnungen.h"

#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>

namespace suchfehlertest {

// Drops `tabelle` and types `text` into the search box of the window titled `fenster`: the user
// is told in a box, the log gets the engine's words, and what `liste` reads of the list (rows,
// count, current row) stays as the search before left it.
inline void abgelehnte_suche_pruefen(QLineEdit *suchfeld, const QString &text,
                                     const QString &tabelle, const QString &fenster,
                                     const std::function<QString()> &liste)
{
    const QString vorher = liste();
    ASSERT_TRUE(Public::Datenbank_schreiben(QStringLiteral("DROP TABLE ") + tabelle).isEmpty());
    forms::ScriptedDialogs dialoge;
    dialoge.expectMessage(artikel::fensterbau::suche_fehlgeschlagen_text, forms::vbOK, fenster);
    Warnungen log;
    suchfeld->setText(text);
    EXPECT_TRUE(dialoge.verify());
    EXPECT_EQ(liste(), vorher);
    EXPECT_TRUE(log.zuletzt_mit_fehlertext(fenster + QStringLiteral(": Suche nicht möglich - ")));
}

} // namespace suchfehlertest
