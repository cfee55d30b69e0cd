/*
 * Feeds timed keystrokes to a Scanfolge and checks at the Enter whether the keys before it count
 * as a scanned code or as a person's typing. Small helpers build key sequences with chosen gaps,
 * and one table-driven test replays each sequence against a running clock and a simulated text
 * box. A second test checks the state after a recognised scan. Characters must be reported in time
 * order, each with the box's text as it was before that character.
 */
#include "main/till/kasse_scanfolge.h"

#include <gtest/gtest.h>
#include <vector>

using kasse::Scanfolge;

namespace {

// Keys as they arrive: a character (or '\n' for Enter, '\b' for another key) and the
// milliseconds since the one before.
struct Taste
{
    char zeichen;
    qint64 abstand;
};

struct Fall
{
    const char *name;
    const char *feld; // the box's text before the first key
    std::vector<Taste> tasten;
    const char *code; // nullptr: the Enter is a person's
    // Compared only when code is set, so rows that expect no scan can omit it.
    const char *vorher = "";
};

std::vector<Taste> gleichmaessig(const char *text, qint64 abstand, qint64 enter_nach)
{
    std::vector<Taste> t;
    for (const char *c = text; *c; ++c)
        t.push_back({*c, abstand});
    t.push_back({'\n', enter_nach});
    return t;
}

// A scanner's code after the cashier paused for `pause` ms.
std::vector<Taste> nach_pause(const char *code, qint64 pause, qint64 abstand)
{
    std::vector<Taste> t = gleichmaessig(code, abstand, abstand);
    // The Enter is in the list even for an empty code, so front() has an element.
    t.front().abstand = pause;
    return t;
}

// The first gap in b counts from the last key of a.
std::vector<Taste> verbunden(std::vector<Taste> a, const std::vector<Taste> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

TEST(Scanfolge, TrenntDenScannerVomMenschen)
{
    const auto name = gleichmaessig("Kinderbuch", 150, 0);
    // Without its Enter the name can precede a scan, as each row may hold just one Enter.
    std::vector<Taste> name_ohne_enter(name.begin(), name.end() - 1);
    // The rows pin the limits: gaps of 40 ms still belong to a burst, while 41 ms starts a new
    // one. In the last row that leaves only the five characters "50000" before the Enter, too few
    // for a code, whereas eight suffice in "AR000002".
    const Fall faelle[] = {
        {"scanner into an empty box", "", gleichmaessig("4012345000024", 8, 10), "4012345000024",
         ""},
        {"scanner after a typed name: only the burst is the code", "Kinderbuch Bären",
         verbunden(std::vector<Taste> {{' ', 200}, {'X', 180}},
                   nach_pause("4012345000024", 300, 5)),
         "4012345000024", "Kinderbuch Bären X"},
        {"scanner right after a person typed a name, with a pause", "",
         verbunden(name_ohne_enter, nach_pause("4012345000024", 41, 12)), "4012345000024",
         "Kinderbuch"},
        {"scanner sending capitals, at the slowest it may", "", gleichmaessig("AR000002", 40, 40),
         "AR000002", ""},
        {"a person typing a name", "", name, nullptr},
        {"a person typing fast", "", gleichmaessig("123456789", 60, 60), nullptr},
        {"a short burst (two keys at once, a quantity)", "1", gleichmaessig("12345", 5, 5),
         nullptr},
        {"a person's Enter after a scanned text", "", gleichmaessig("4012345000024", 8, 300),
         nullptr},
        {"a burst broken by another key", "",
         verbunden(std::vector<Taste> {{'4', 0}, {'0', 5}, {'1', 5}, {'2', 5}, {'\b', 5}},
                   gleichmaessig("345", 5, 5)),
         nullptr},
        {"a gap in the middle", "",
         verbunden(std::vector<Taste> {{'4', 0}, {'0', 5}, {'1', 5}, {'2', 5}, {'3', 5}, {'4', 5}},
                   verbunden(std::vector<Taste> {{'5', 41}}, gleichmaessig("0000", 5, 5))),
         nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Scanfolge folge;
        QString feld = QString::fromUtf8(f.feld);
        qint64 ms = 100000;
        std::optional<Scanfolge::Scan> scan;
        int enter = 0;
        for (const Taste &t : f.tasten) {
            ms += t.abstand;
            if (t.zeichen == '\n') {
                scan = folge.enter(ms);
                ++enter;
            } else if (t.zeichen == '\b') {
                folge.abbrechen();
            } else {
                // The text goes in before the character is appended: when the "4" arrives 300 ms
                // after the "X", the box holds "Kinderbuch Bären X", which is the expected vorher.
                folge.zeichen(QLatin1Char(t.zeichen), ms, feld);
                feld += QLatin1Char(t.zeichen);
            }
        }
        ASSERT_EQ(enter, 1);
        if (!f.code) {
            // The streamed text is evaluated only if the expectation fails, so an empty scan is
            // not dereferenced.
            EXPECT_FALSE(scan) << scan->code.toStdString();
            continue;
        }
        ASSERT_TRUE(scan);
        EXPECT_EQ(scan->code, QString::fromUtf8(f.code));
        EXPECT_EQ(scan->vorher, QString::fromUtf8(f.vorher));
    }
}

// The run ends with its Enter: a second Enter at once is no scan again.
TEST(Scanfolge, EinEnterBeendetDenLauf)
{
    Scanfolge folge;
    qint64 ms = 0;
    for (QChar c : QStringLiteral("4012345000017"))
        folge.zeichen(c, ms += 5, QString());
    ASSERT_TRUE(folge.enter(ms += 5));
    // Only 5 ms have passed, so the refusal comes from the ended run and not from a long gap.
    EXPECT_FALSE(folge.enter(ms += 5));
}
