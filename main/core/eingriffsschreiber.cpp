/*
 * Holds the single shared writer, empty until someone assigns it through the returned reference.
 */
#include "main/core/eingriffsschreiber.h"

namespace Public {

Eingriffsschreiber &eingriffsschreiber()
{
    static Eingriffsschreiber schreiber;
    return schreiber;
}

} // namespace Public
