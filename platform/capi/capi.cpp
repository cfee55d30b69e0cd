/*
 * Reaches the system's libcapi20 at run time instead of linking against it, so the program also
 * starts where the library is missing. libcapi20_oeffnen loads it, looks up four C functions and
 * hands them to Libcapi20, which turns their result codes (0 is success) into optionals and bools.
 * The id that registrieren returns is what the other calls take as `anwendung`.
 */
#include "platform/capi/capi.h"

#include <QLibrary>

namespace capi {

namespace {

// The C interface of libcapi20 (capi20.h).
using Register = unsigned (*)(unsigned, unsigned, unsigned, unsigned *);
using PutMessage = unsigned (*)(unsigned, unsigned char *);
using GetMessage = unsigned (*)(unsigned, unsigned char **);
using Release = unsigned (*)(unsigned);

class Libcapi20 : public Schnittstelle
{
public:
    Libcapi20(std::unique_ptr<QLibrary> bibliothek, Register r, PutMessage p, GetMessage g,
              Release f)
        : bibliothek_(std::move(bibliothek))
        , register_(r)
        , put_(p)
        , get_(g)
        , release_(f)
    { }

    std::optional<quint32> registrieren(quint32 max_verbindungen, quint32 max_b3_bloecke,
                                        quint32 max_b3_laenge) override
    {
        unsigned id = 0;
        if (register_(max_verbindungen, max_b3_bloecke, max_b3_laenge, &id) != 0)
            return std::nullopt;
        return id;
    }

    bool senden(quint32 anwendung, const QByteArray &nachricht) override
    {
        // The C function takes a non-const pointer; data() detaches the copy, so the caller's
        // bytes stay as they are.
        QByteArray kopie = nachricht;
        return put_(anwendung, reinterpret_cast<unsigned char *>(kopie.data())) == 0;
    }

    std::optional<QByteArray> holen(quint32 anwendung) override
    {
        unsigned char *puffer = nullptr;
        // An empty queue and an error both come back as nullopt; the caller cannot tell them
        // apart.
        if (get_(anwendung, &puffer) != 0 || !puffer)
            return std::nullopt;
        // The message's first two bytes give its whole length.
        const int laenge = puffer[0] | (puffer[1] << 8);
        // The header alone takes 8 bytes, so a smaller length cannot be a message.
        if (laenge < 8)
            return std::nullopt;
        // Copied at once, because the buffer belongs to the library, which may reuse it at the
        // next get.
        return QByteArray(reinterpret_cast<const char *>(puffer), laenge);
    }

    void freigeben(quint32 anwendung) override { release_(anwendung); }

private:
    std::unique_ptr<QLibrary> bibliothek_;
    Register register_;
    PutMessage put_;
    GetMessage get_;
    Release release_;
};

} // namespace

std::unique_ptr<Schnittstelle> libcapi20_oeffnen()
{
    // The 3 is the library's major version: on Linux this looks for libcapi20.so.3.
    auto bibliothek = std::make_unique<QLibrary>(QStringLiteral("capi20"), 3);
    if (!bibliothek->load())
        return nullptr;
    auto r = reinterpret_cast<Register>(bibliothek->resolve("capi20_register"));
    auto p = reinterpret_cast<PutMessage>(bibliothek->resolve("capi20_put_message"));
    auto g = reinterpret_cast<GetMessage>(bibliothek->resolve("capi20_get_message"));
    auto f = reinterpret_cast<Release>(bibliothek->resolve("capi20_release"));
    // One missing function counts like a missing library, so Libcapi20 can call its pointers
    // unchecked.
    if (!r || !p || !g || !f)
        return nullptr;
    return std::make_unique<Libcapi20>(std::move(bibliothek), r, p, g, f);
}

} // namespace capi
