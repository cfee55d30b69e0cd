#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream(stderr) << "dbverdichter: Verdichten ist noch nicht gebaut.\n";
    return 1;
}
