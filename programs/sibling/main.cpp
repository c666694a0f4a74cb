/*
 * Makes the application object, which runSibling() needs for its arguments and event loop.
 */
#include "programs/sibling/sibling.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    return runSibling();
}
