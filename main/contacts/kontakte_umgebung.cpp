#include "main/contacts/kontakte_umgebung.h"

namespace kontakte {

Umgebung &umgebung()
{
    static Umgebung u;
    return u;
}

} // namespace kontakte
