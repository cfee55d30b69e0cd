// The reading of an SMTP server's replies on any bytes a server may send. Input: the bytes; the
// last byte says where they are cut into reads. Read whole and read cut, the replies must be the
// same; a reply of code 0 ends the reading; every other reply has a code of 100 to 599, at least
// one line and at most 64 KiB; EHLO keywords are single capital words; xtext of every line is
// printable ASCII without "=" and decodes back to the line.

#include "platform/mail/smtp.h"
#include "tests/fuzz/fuzz_support.h"

#include <vector>

namespace {

std::vector<mail::Reply> read(const QByteArray &input, qsizetype cut)
{
    mail::ReplyReader reader;
    std::vector<mail::Reply> replies;
    for (qsizetype at = 0; at < input.size(); at += cut) {
        reader.append(input.mid(at, cut));
        while (std::optional<mail::Reply> reply = reader.next())
            replies.push_back(*reply);
    }
    return replies;
}

QByteArray xtextDecoded(const QByteArray &text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == '+' && i + 2 < text.size()) {
            out += char(text.mid(i + 1, 2).toInt(nullptr, 16));
            i += 2;
        } else {
            out += text.at(i);
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray input = fuzz::bytes(data, size - 1);
    const qsizetype cut = 1 + data[size - 1] % 16;
    const std::vector<mail::Reply> whole = read(input, std::max<qsizetype>(1, input.size()));
    const std::vector<mail::Reply> pieces = read(input, cut);
    fuzz::check(whole.size() == pieces.size(), "Antworten hängen vom Zerteilen ab", input);
    for (std::size_t i = 0; i < whole.size(); ++i) {
        fuzz::check(whole[i].code == pieces[i].code && whole[i].lines == pieces[i].lines,
                    "Antwort hängt vom Zerteilen ab", input);
        const mail::Reply &r = whole[i];
        if (r.code == 0) {
            fuzz::check(i + 1 == whole.size(), "nach Code 0 weitergelesen", input);
            continue;
        }
        fuzz::check(r.code >= 100 && r.code <= 599 && !r.lines.isEmpty(), "Antwort ungültig",
                    input);
        fuzz::check(r.lines.join().size() <= 64 * 1024, "Antwort zu lang", input);
        for (const QByteArray &keyword : mail::ehloExtensions(r))
            fuzz::check(!keyword.isEmpty() && !keyword.contains(' ')
                            && keyword == keyword.toUpper(),
                        "Erweiterung kein großes Wort", keyword);
        for (const QByteArray &line : r.lines) {
            const QByteArray x = mail::xtext(line);
            for (char c : x)
                fuzz::check(c >= '!' && c <= '~' && c != '=', "xtext nicht druckbar", x);
            fuzz::check(xtextDecoded(x) == line, "xtext nicht umkehrbar", line);
        }
    }
    return 0;
}
