/*
 * Builds the grid errors with their numbers and converts twips to whole pixels.
 */
#include "platform/forms/flexgridsupport.h"

namespace forms {

GridError::GridError(int number, const QString &description)
    : std::runtime_error(QStringLiteral("Fehler %1: %2").arg(number).arg(description).toStdString())
    , number_(number)
    , description_(description)
{ }

namespace grid {

void throwSubscript(const QString &what)
{
    throw GridError(errSubscript, QStringLiteral("Index außerhalb des gültigen Bereichs: ") + what);
}

int pixelsFromTwips(int twips)
{
    // Adding 7 first rounds to the nearest pixel: 22 twips give 1, 23 give 2.
    return (twips + twipsPerPixel / 2) / twipsPerPixel;
}

} // namespace grid
} // namespace forms
