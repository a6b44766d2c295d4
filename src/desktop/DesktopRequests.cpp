#include "DesktopRequests.h"

bool DesktopRequests::requestAction(const QString &action)
{
    if (action == checkSelectionAction)
        emit checkSelectionRequested();
    else if (action == checkClipboardAction)
        emit checkClipboardRequested();
    else
        return false;
    return true;
}
