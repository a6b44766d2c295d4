#include "desktop/DesktopRequests.h"

#include "platform/LogCategories.h"

bool DesktopRequests::requestAction(const QString &action)
{
    if (action == checkSelectionAction)
        emit checkSelectionRequested();
    else if (action == checkClipboardAction)
        emit checkClipboardRequested();
    else
        return false;
    qCInfo(lcDesktop, "Desktop request: %s", qPrintable(action));
    return true;
}
